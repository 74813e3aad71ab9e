#ifndef EMULATORPROCESS_H
#define EMULATORPROCESS_H

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

// The control-unit emulator as a child process: its pseudo-terminal, its
// commands on standard input and the JSON dump of what it holds.
class EmulatorProcess
{
public:
    ~EmulatorProcess();

    bool start(const QString &program, const QString &dumpPath, const QStringList &arguments);
    void stop();
    // Sends a command and waits until the emulator confirms it.
    bool command(const QString &line);

    QString path() const { return m_path; }
    QJsonObject dump() const;
    // The stored 40-step program, [pair][step], widths in microseconds.
    QList<QList<int>> program() const;
    // Resident memory of the emulator process in kB, 0 if unknown.
    qint64 residentKb() const;

private:
    QProcess m_process;
    QString m_path;
    QString m_dumpPath;
};

#endif // EMULATORPROCESS_H
