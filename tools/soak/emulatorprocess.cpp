/*
 * Runs the emulator as a child process, sending commands as lines on its input and reading
 * confirmations from its output. The unit's state comes by another way, a JSON file that is read
 * afresh at each dump(). start() must have succeeded first, since it sets the terminal path and
 * the dump path.
 */
#include "emulatorprocess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

EmulatorProcess::~EmulatorProcess()
{
    stop();
}

bool EmulatorProcess::start(const QString &program, const QString &dumpPath, const QStringList &arguments)
{
    m_dumpPath = dumpPath;
    m_process.setProgram(program);
    m_process.setArguments(QStringList{ QStringLiteral("--dump"), dumpPath } + arguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return false;
    // Output may arrive in pieces, so this waits for a whole line. The first one must be the
    // terminal's absolute path; anything else counts as a failed start.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(5000))
            return false;
    }
    m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return m_path.startsWith(QLatin1Char('/'));
}

void EmulatorProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit\n");
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    // Returns at once if the process has already ended; after kill() it waits for the end.
    m_process.waitForFinished(3000);
}

bool EmulatorProcess::command(const QString &line)
{
    m_process.write((line + QLatin1Char('\n')).toUtf8());
    m_process.waitForBytesWritten(1000);
    // Only the first word is confirmed: "drop 0.5" waits for "ok drop". Other lines are read and
    // thrown away.
    const QByteArray confirmation = "ok " + line.section(QLatin1Char(' '), 0, 0).toUtf8();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        while (m_process.canReadLine()) {
            const QByteArray event = m_process.readLine().trimmed();
            if (event == confirmation)
                return true;
            if (event.startsWith("unknown-command") || event.startsWith("load-failed"))
                return false;
        }
        // Short waits let the loop check its 5 s limit even when nothing arrives.
        m_process.waitForReadyRead(100);
    }
    return false;
}

// A missing file or one that does not parse gives an empty object.
QJsonObject EmulatorProcess::dump() const
{
    QFile file(m_dumpPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QList<QList<int>> EmulatorProcess::program() const
{
    QList<QList<int>> table;
    const QJsonArray rows = dump().value(QStringLiteral("program")).toArray();
    for (const QJsonValue &row : rows) {
        QList<int> steps;
        for (const QJsonValue &width : row.toArray())
            steps.append(width.toInt());
        table.append(steps);
    }
    return table;
}

qint64 EmulatorProcess::residentKb() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // A line with "5120 kB" after the label gives 5120.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
