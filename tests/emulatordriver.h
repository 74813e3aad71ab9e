#pragma once

// The control-unit emulator (tools/suit-emulator) as a child process for the
// tests and the soak (tools/soak): its pseudo-terminal, its commands on
// standard input and the JSON dump of what it holds. Whoever includes it
// defines MEVOLTA_BINARY_DIR, the build folder the emulator was built in.

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

class EmulatorDriver
{
public:
    // Writes the widths as a file the emulator's "load" command reads:
    // 1600 (40 pairs x 40 steps, index 40 * pair + step) or 40 of them.
    static bool writeLoadFile(const QString &path, const QList<int> &widths)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QStringList words;
        for (int w : widths)
            words << QString::number(w);
        return file.write(words.join(QLatin1Char(' ')).toUtf8()) > 0;
    }

    using Table = QList<QList<int>>; // [pair][step], 40 x 40

    ~EmulatorDriver() { stop(); }

    static QString program()
    {
        return QStringLiteral(MEVOLTA_BINARY_DIR "/tools/suit-emulator/suit-emulator");
    }

    // Starts the emulator with the arguments and reads the path of its
    // pseudo-terminal.
    bool start(const QStringList &arguments)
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

    // Starts it with a dump file and further arguments.
    bool start(const QString &dumpPath, const QStringList &extra)
    {
        return start(QStringList{"--dump", dumpPath} + extra);
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.write("quit\n");
        m_process.waitForBytesWritten(1000);
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }

    // Sends a command and waits until the unit has taken it.
    bool command(const QString &line)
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
                if (event.startsWith("load-failed") || event.startsWith("unknown-command"))
                    return false;
            }
            m_process.waitForReadyRead(100);
        }
        return false;
    }

    QJsonObject dump() const
    {
        QFile file(m_dumpPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // The stored 40-step program, [pair][step], widths in microseconds.
    Table storedProgram() const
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

    // The current values of a single-state unit.
    QList<int> current() const
    {
        QList<int> values;
        for (const QJsonValue &v : dump().value("current").toArray())
            values.append(v.toInt());
        return values;
    }

    QString path() const { return m_path; }

    // Resident memory of the emulator process in kB, 0 if unknown.
    qint64 residentKb() const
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

    // Another emulator program than the one of this build.
    void setProgramPath(const QString &path) { m_programPath = path; }

private:
    QString m_programPath = program();
    QProcess m_process;
    QString m_path;
    QString m_dumpPath;
};
