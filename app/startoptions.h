#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

// What `mevolta [--port PATH]... [FILE]` asks for: extra ports for
// Device ▸ Ports and a program file to open once the window is up (the
// desktop hands a file opened from the file manager over this way).
struct StartOptions
{
    QStringList ports;
    // Absolute path of the file to open, empty for none.
    QString file;

    // The options and the file argument the program understands.
    static void describe(QCommandLineParser *parser);
    // What the parser found after it has parsed the command line. A
    // relative file name is taken from the current folder; of several files
    // the first is opened.
    static StartOptions read(const QCommandLineParser &parser);
};
