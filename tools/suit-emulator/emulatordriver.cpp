#include "emulatordriver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

bool EmulatorDriver::writeLoadFile(const QString &path, const QList<int> &widths)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringList words;
    for (int w : widths)
        words << QString::number(w);
    return file.write(words.join(QLatin1Char(' ')).toUtf8()) > 0;
}

QString EmulatorDriver::program()
{
    return QStringLiteral(MEVOLTA_EMULATOR_PROGRAM);
}

bool EmulatorDriver::start(const QStringList &arguments)
{
    m_dumpPath.clear();
    const int dump = arguments.indexOf(QStringLiteral("--dump"));
    if (dump >= 0 && dump + 1 < arguments.size())
        m_dumpPath = arguments.at(dump + 1);
    m_process.start(m_programPath, arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(5000))
            return false;
    }
    m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return m_path.startsWith('/');
}

void EmulatorDriver::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit\n");
    m_process.waitForBytesWritten(1000);
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(3000);
}

bool EmulatorDriver::command(const QString &line)
{
    m_process.write((line + '\n').toUtf8());
    m_process.waitForBytesWritten(1000);
    const QByteArray word = line.section(' ', 0, 0).toUtf8();
    if (word == "quit" || word == "hangup")
        return true;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        while (m_process.canReadLine()) {
            const QByteArray event = m_process.readLine().trimmed();
            if (event == "ok " + word)
                return true;
            if (event.startsWith("load-failed") || event.startsWith("unknown-command")
                || event.startsWith("bad-arguments") || event.startsWith("bad-steps"))
                return false;
        }
        m_process.waitForReadyRead(100);
    }
    return false;
}

QJsonObject EmulatorDriver::dump() const
{
    QFile file(m_dumpPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

EmulatorDriver::Table EmulatorDriver::storedProgram() const
{
    Table table;
    const QJsonArray rows = dump().value("program").toArray();
    for (const QJsonValue &row : rows) {
        QList<int> steps;
        for (const QJsonValue &v : row.toArray())
            steps.append(v.toInt());
        table.append(steps);
    }
    return table;
}

QList<int> EmulatorDriver::current() const
{
    QList<int> values;
    for (const QJsonValue &v : dump().value("current").toArray())
        values.append(v.toInt());
    return values;
}

qint64 EmulatorDriver::residentKb() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}
