#pragma once

#include "emulatordriver.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class MainWindow;
class ProgramModel;

// Runs the main window's Send and Recieve against the emulator for a number
// of cycles while the emulator spoils the line. Each cycle puts a random
// program into the editor and sends it (the unit must store exactly that
// program), puts another random program into the editor, and receives: the
// receive must either end complete with the editor holding exactly the sent
// program, or be reported incomplete with the editor's program untouched.
// Resident memory is sampled after every cycle.
class SoakRunner
{
public:
    struct Options
    {
        int cycles = 200;
        double garbage = 0.034; // bursts of 1..8 bytes before this share of frames: ~1 % of the bytes
        double drop = 0.01;     // share of the unit's frames that never arrive
        quint32 seed = 1;
        QString emulator;
        qint64 memoryLimitKb = 4096; // allowed growth after the warm-up cycles
    };

    using Table = QList<QList<int>>; // [pair][step], 40 x 40 widths

    explicit SoakRunner(const Options &options);
    ~SoakRunner();

    // Runs every cycle and prints the figures; 0 when every check held.
    int run();

    // Debug lines of the program, counted by text (installed as the message handler).
    static void countMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

private:
    bool setUp();
    bool cycle(int index);
    bool waitFor(const std::function<bool()> &condition, int milliseconds);
    bool waitConnected();
    void clearProgram();
    bool loadRandomProgram(); // true when its two half-hours differ
    Table modelTable();
    static bool halvesDiffer(const Table &table);
    static QString difference(const Table &a, const Table &b);
    static qint64 residentKb();
    void fail(int index, const QString &what);
    void report(qint64 elapsedMs);

    Options m_options;
    QRandomGenerator m_random;
    QTemporaryDir m_dir;
    EmulatorDriver m_emulator;
    MainWindow *m_window = nullptr;
    ProgramModel *m_model = nullptr;

    int m_uploadsEqual = 0;
    int m_uploadsVerified = 0;
    int m_uploadsUnverified = 0;
    int m_complete = 0;
    int m_incomplete = 0;
    int m_wrongPrograms = 0;   // complete receives that differ from the unit's program
    int m_falseSuccesses = 0;  // uploads reported held that the unit does not hold
    int m_receiveAttempts = 0; // attempts of all receives, for the cost of the combining rule
    int m_halfhourPrograms = 0;
    QStringList m_failures;
    QList<qint64> m_rss; // kB after each cycle
    QList<qint64> m_emulatorRss;
    qint64 m_rssAtStart = 0;
    static QMap<QString, int> s_messages;
};
