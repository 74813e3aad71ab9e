/*
 * Starts the emulator, talks to it line by line and reads back its state. start() takes the
 * terminal's path from the first line of output and must succeed before command() can be answered.
 * command() sends one line and reads events until its answer appears. State comes another way:
 * dump() reads the JSON file named by --dump afresh at each call, and storedProgram() and
 * current() pick their arrays from it. On Windows the same steps run over files in a control
 * directory, with m_eventsRead keeping the place in the events.
 */
#include "emulatordriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QJsonArray>
#include <QJsonDocument>

#ifdef Q_OS_WIN
namespace {
QString unixPath(const QString &path);
bool isWindowsPath(const QString &text);
} // namespace
#endif

// The count is not checked here: the emulator takes 40 or 1600 numbers and reports load-failed for
// other counts. An empty list writes no bytes and so returns false.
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
    // A restart without --dump must not read the file of the run before.
    m_dumpPath.clear();
    const int dump = arguments.indexOf(QStringLiteral("--dump"));
    if (dump >= 0 && dump + 1 < arguments.size())
        m_dumpPath = arguments.at(dump + 1);
#ifdef Q_OS_WIN
    return startUnderWine(arguments);
#endif
    m_process.start(m_programPath, arguments);
    if (!m_process.waitForStarted(5000))
        return false;
    // The five seconds hold for each wait for more output, not for the whole start.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(5000))
            return false;
    }
    m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return m_path.startsWith('/');
}

void EmulatorDriver::stop()
{
#ifdef Q_OS_WIN
    if (m_running) {
        command(QStringLiteral("quit"));
        QElapsedTimer clock;
        clock.start();
        // command() does not wait for an answer to quit, so the ended file shows the end. The
        // script writes it last, after removing the link and the lock, so the port number is free
        // again by then.
        while (!QFile::exists(m_controlDir + QStringLiteral("/ended")) && clock.elapsed() < 5000)
            QThread::msleep(10);
        m_running = false;
        QDir(m_controlDir).removeRecursively();
    }
    return;
#endif
    // The destructor comes here too, so a driver that never started or has already stopped must
    // pass through.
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
#ifdef Q_OS_WIN
    QFile commands(m_controlDir + QStringLiteral("/commands"));
    if (!commands.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    // Files named in a command ("load C:/...") are Unix paths to the emulator.
    QStringList words = line.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (isWindowsPath(word))
            word = unixPath(word);
    }
    commands.write((words.join(QLatin1Char(' ')) + '\n').toUtf8());
    commands.close();
#else
    m_process.write((line + '\n').toUtf8());
    m_process.waitForBytesWritten(1000);
#endif
    // The answer repeats only the first word: "load /tmp/a" is done when "ok load" comes.
    const QByteArray word = line.section(' ', 0, 0).toUtf8();
    if (word == "quit" || word == "hangup")
        return true;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
#ifdef Q_OS_WIN
        const QList<QByteArray> events = readEvents().split('\n');
#else
        QList<QByteArray> events;
        while (m_process.canReadLine())
            events.append(m_process.readLine());
#endif
        // The order counts: a load that fails prints load-failed and then still ok load, so the
        // first match decides. Other events, such as "stored half 0", are passed over.
        for (const QByteArray &line : events) {
            const QByteArray event = line.trimmed();
            if (event == "ok " + word)
                return true;
            if (event.startsWith("load-failed") || event.startsWith("unknown-command")
                || event.startsWith("bad-arguments") || event.startsWith("bad-steps"))
                return false;
        }
#ifdef Q_OS_WIN
        QThread::msleep(10);
#else
        m_process.waitForReadyRead(100);
#endif
    }
    return false;
}

// The emulator writes a temporary file and renames it over this one, so a read finds a whole dump,
// old or new. A missing or unparsable file gives an empty object.
QJsonObject EmulatorDriver::dump() const
{
    QFile file(m_dumpPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Widths come back as the unit's codes hold them, not as they were loaded: 47 is stored as step
// (47 - 20) / 5 = 5 and reads 20 + 5 * 5 = 45. Without a dump the table is empty.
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
        // "VmRSS:    1234 kB" loses its six-character label and the padding, and the first word
        // left is 1234.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

#ifdef Q_OS_WIN
// Running under Wine: the emulator is a Linux program, started through
// Wine's way of running Unix programs, which gives it no standard input or
// output a Windows program could hold. A small shell script stands between:
// it feeds the emulator the lines appended to a commands file, writes its
// output to an events file, and links its terminal into the Wine prefix as
// a COM port, which it removes again when the emulator ends.

#include <windows.h>

namespace {

// The Unix path of a Windows path, as Wine maps it.
QString unixPath(const QString &path)
{
    using UnixFileName = char *(CDECL *)(const wchar_t *);
    // Only Wine's kernel32 exports this function; elsewhere the lookup gives null and paths stay
    // as they are.
    static const auto toUnix = reinterpret_cast<UnixFileName>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return path;
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(path));
    char *name = toUnix(reinterpret_cast<const wchar_t *>(native.utf16()));
    if (!name)
        return path;
    const QString result = QString::fromUtf8(name);
    // The name was allocated on the process heap for the caller, so it is freed here, after the
    // copy into result.
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

bool isWindowsPath(const QString &text)
{
    // The size test comes first so that at() stays in range; a bare "C:" does not count as a path.
    return text.size() > 2 && text.at(0).isLetter() && text.at(1) == QLatin1Char(':');
}

QString shellQuoted(QString text)
{
    // Between single quotes the shell takes all but the quote itself literally, so it's becomes
    // 'it'\''s'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

} // namespace

QByteArray EmulatorDriver::readEvents()
{
    QFile events(m_controlDir + QStringLiteral("/events"));
    if (!events.open(QIODevice::ReadOnly) || !events.seek(m_eventsRead))
        return {};
    QByteArray bytes = events.readAll();
    // Only whole lines; the rest comes with the next read.
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    // With "ok dump\nsto" waiting, the place moves on by 8 bytes and "sto" is read again later.
    // Without a line end it does not move.
    m_eventsRead += bytes.size();
    return bytes;
}

bool EmulatorDriver::startUnderWine(const QStringList &arguments)
{
    // An earlier emulator has to end first, because stop() works on m_controlDir, which is
    // replaced below.
    stop();
    // A COM port number of our own: the lock file is made exclusively, and
    // removed with the link when the emulator ends.
    const QString dosDevices = QFileInfo(QDir::cleanPath(unixPath(QStringLiteral("C:\\")))).path();
    const QString tmp = unixPath(QDir::tempPath());
    int number = 10;
    for (; number < 250; ++number) {
        QFile lock(QStringLiteral("Z:%1/mevolta-com%2.lock").arg(tmp).arg(number));
        if (lock.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
    }
    if (number == 250)
        return false;
    QDir control(QDir::tempPath());
    const QString name = QStringLiteral("mevolta-emulator-%1").arg(number);
    control.mkpath(name);
    m_controlDir = control.filePath(name);
    m_eventsRead = 0;
    // An ended file left by an earlier run with this number would make the wait below give up at
    // once.
    QFile::remove(m_controlDir + QStringLiteral("/ended"));
    const QString dir = unixPath(m_controlDir);
    const QString link = QStringLiteral("%1/com%2").arg(dosDevices).arg(number);
    QStringList command{shellQuoted(unixPath(m_programPath))};
    for (const QString &argument : arguments)
        command << shellQuoted(isWindowsPath(argument) ? unixPath(argument) : argument);
    // Descriptor 3 carries the followed commands file to the emulator's input, and --pid ends tail
    // with the script. The linked file is made only after the link, since the wait below takes it
    // as the sign that the port can be opened.
    const QString script =
        QStringLiteral(
            "#!/bin/bash\n"
            "dir=%1\n"
            ": > \"$dir/commands\"; : > \"$dir/events\"\n"
            "exec 3< <(exec tail -s 0.02 -n +1 -f --pid=$$ \"$dir/commands\")\n"
            "timeout 1800 %2 <&3 3<&- >\"$dir/events\" 2>\"$dir/errors\" &\n"
            "emulator=$!\n"
            "while kill -0 $emulator 2>/dev/null && ! grep -q . \"$dir/events\"; do sleep 0.01; done\n"
            "ln -sfn \"$(head -n 1 \"$dir/events\")\" %3\n"
            ": > \"$dir/linked\"\n"
            "wait $emulator\n"
            "rm -f %3 %4\n"
            ": > \"$dir/ended\"\n")
            .arg(shellQuoted(dir), command.join(QLatin1Char(' ')), shellQuoted(link),
                 shellQuoted(QStringLiteral("%1/mevolta-com%2.lock").arg(tmp).arg(number)));
    QFile file(m_controlDir + QStringLiteral("/launch.sh"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(script.toUtf8());
    file.close();
    if (!QProcess::startDetached(QStringLiteral("Z:/bin/bash"), {dir + QStringLiteral("/launch.sh")}))
        return false;
    // Set before the wait, so that stop() also ends an emulator whose link did not appear in time.
    m_running = true;
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(m_controlDir + QStringLiteral("/linked"))) {
        if (clock.elapsed() > 10000 || QFile::exists(m_controlDir + QStringLiteral("/ended")))
            return false;
        QThread::msleep(10);
    }
    // The first event is the terminal's path, which the link now names.
    const QByteArray first = readEvents();
    // The read matters for moving m_eventsRead past the path, so command() starts at the events
    // after it.
    Q_UNUSED(first);
    m_path = QStringLiteral("COM%1").arg(number);
    return true;
}
#endif
