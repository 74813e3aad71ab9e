#pragma once

#include <QString>
#include <QStringList>

// The parsed command line of mevolta-cli: one command with its file, output,
// port and switches. Everything wrong with it is a usage error.
class CommandLine
{
public:
    enum Command { None, Help, Version, Info, Convert, Ports, Send, Receive, ExportPdf };

    // Parses the arguments (argv without the program name); false with a
    // reason when they do not make a valid command.
    bool parse(const QStringList &arguments, QString *error);

    static QString usage();

    Command command = None;
    QString file;
    QString output;
    QString port;
    int waitMs = 5000;
    bool json = false;
    bool heat = false;
    bool noVerify = false; // send: skip reading the program back
    bool clamp = false;    // send: widths above 175 us go out as 175 us
    bool sheet = false;    // export-pdf: the program sheet instead of the body view
    QString language;      // export-pdf --sheet: "en" (the default) or "ru"
};
