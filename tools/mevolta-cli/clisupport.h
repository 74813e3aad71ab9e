#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

class CommandLine;
class ProgramDocument;
class QSaveFile;

// What the commands of mevolta-cli share, in the tool and in mevolta-pdf,
// which draws its PDF exports: the output, the messages on standard error
// and the program files read and written as the window does.
class CliSupport
{
public:
    // The arguments after the program's name, as the user typed them.
    static QStringList arguments(int argc, char *argv[]);
    // Reads the command line into *line; on a usage error says so on
    // standard error, with the hint to --help, and returns false.
    static bool parseCommandLine(int argc, char *argv[], CommandLine *line);

    // Writes the text to standard output.
    static void out(const QString &text);
    // Writes the text to a standard stream: to a console in every letter,
    // elsewhere in the system's 8-bit encoding.
    static void write(FILE *stream, const QString &text);
    // Says "mevolta-cli: message" on standard error and returns the code.
    static int fail(int code, const QString &message);
    // Says on standard error what a unit leaves out of a program, or what a
    // file held that is read differently.
    static void note(const QString &text);
    // The tool writes microseconds as "us", readable on any terminal.
    static QString plain(QString text);

    // Opens a program file as the Open command does, after the same
    // whole-file check, and says once what it held that is read
    // differently, as the window's status bar does.
    static bool openProgram(ProgramDocument &document, const QString &fileName, QString *error);

    // Opens the output before any work, so an output that cannot be written
    // is reported before a transfer starts; nothing reaches the file's name
    // until commitOutput().
    static bool openOutput(QSaveFile *file, QString *error);
    static bool commitOutput(QSaveFile *file, const QByteArray &bytes, QString *error);

    // The library's debug lines are the program's diagnostics, not the
    // tool's output; only warnings and worse reach standard error.
    static void installMessageHandler();
};
