#pragma once

#include "commandline.h"

#include <QByteArray>
#include <QString>

// The commands of mevolta-cli. Each returns the tool's exit code and
// reports failures on standard error.
class CliCommands
{
public:
    static int run(const CommandLine &line);

    static int info(const CommandLine &line);
    static int convert(const CommandLine &line);
    static int ports(const CommandLine &line);
    static int send(const CommandLine &line);
    static int receive(const CommandLine &line);
    static int exportPdf(const CommandLine &line);

    // Writes the bytes to the file so that it is either replaced by the
    // complete bytes or left as it was.
    static bool writeWhole(const QString &fileName, const QByteArray &bytes, QString *error);

    // Set from a signal handler: a wait for the unit or a transfer ends as
    // soon as it is seen.
    static void requestStop();

private:
    static int fail(int code, const QString &message);
};
