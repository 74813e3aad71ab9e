#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// The control-unit emulator (suit-emulator) as a child process, for the
// tests and the soak: its pseudo-terminal, its commands on standard input
// and the JSON dump of what it holds. It drives the emulator from outside,
// as a user's shell would; the emulator itself shares no code with the
// program.
//
// A Windows build runs its tests under Wine, while the emulator stays a
// Linux program on a pseudo-terminal: there the driver starts it through
// Wine, passes commands and events through files, and offers the terminal
// as a COM port of the Wine prefix (path() is then "COM12", say).
class EmulatorDriver
{
public:
    using Table = QList<QList<int>>; // [pair][step], 40 x 40

    // Writes the widths as a file the emulator's "load" command reads:
    // 1600 (40 pairs x 40 steps, index 40 * pair + step) or 40 of them.
    static bool writeLoadFile(const QString &path, const QList<int> &widths);

    // The emulator of this build.
    static QString program();

    ~EmulatorDriver() { stop(); }

    // Starts the emulator with the arguments and reads the path of its
    // pseudo-terminal.
    bool start(const QStringList &arguments);
    // Starts it with a dump file and further arguments.
    bool start(const QString &dumpPath, const QStringList &extra)
    {
        return start(QStringList{"--dump", dumpPath} + extra);
    }
    void stop();

    // Sends a command and waits until the unit has taken it.
    bool command(const QString &line);

    QJsonObject dump() const;
    // The stored 40-step program, [pair][step], widths in microseconds.
    Table storedProgram() const;
    // The current values of a single-state unit.
    QList<int> current() const;

    QString path() const { return m_path; }
    // Resident memory of the emulator process in kB, 0 if unknown.
    qint64 residentKb() const;

    // Another emulator program than the one of this build.
    void setProgramPath(const QString &path) { m_programPath = path; }

private:
#ifdef Q_OS_WIN
    bool startUnderWine(const QStringList &arguments);
    QByteArray readEvents();

    QString m_controlDir;
    qint64 m_eventsRead = 0;
    bool m_running = false;
#endif
    QString m_programPath = program();
    QProcess m_process;
    QString m_path;
    QString m_dumpPath;
};
