#include "clicommands.h"

#include "clisupport.h"
#include "exitcode.h"
#include "model/filenames.h"
#include "model/partstatus.h"
#include "device/devicelink.h"
#include "device/framereader.h"
#include "model/programdocument.h"
#include "programdescription.h"
#include "device/framecodec.h"
#include "progressbar.h"
#include "model/version.h"
#include "model/programstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// A failure of the link as one line: the plain sentence, then what the
// line did (attempt by attempt, or the system's words).
QString linkFailure(const QString &reason, const QString &detail)
{
    QString line = reason;
    if (!detail.isEmpty())
        line += QLatin1Char(' ') + QString(detail).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// People count pairs, heaters and parts from 1, as the program sheet and
// the editor's hints do; the JSON keeps the indexes from 0.
int number(const QJsonValue &index)
{
    return index.toInt() + 1;
}

// Minutes from the start of the half-hour at a step, as the program sheet
// writes them (1.5 min a step).
QString minutes(int step)
{
    return QString::number(step * 1.5, 'g', 4);
}

// A span of steps start <= t < end, in minutes and in steps with the end
// said to be excluded, and, for times beyond the axis (a file may hold
// them), the steps it is used as.
QString spanText(int start, int end)
{
    const int usedStart = StepTable::onAxis(start);
    const int usedEnd = StepTable::onAxis(end);
    QString text = QStringLiteral("%1-%2 min (steps %3 to %4, end excluded")
                       .arg(minutes(usedStart), minutes(qMax(usedStart, usedEnd)))
                       .arg(start)
                       .arg(end);
    if (usedStart != start || usedEnd != end)
        text += QStringLiteral("; used as %1 to %2").arg(usedStart).arg(usedEnd);
    return text + QLatin1Char(')');
}

// What a base width means where a pair cannot give it as it is.
QString baseRemark(int us)
{
    if (!StepTable::isHoldable(us))
        return QStringLiteral("  (no pair gives %1 us: off)").arg(us);
    if (us > StepTable::WidestCodedWidth)
        return QStringLiteral("  (sent as %1 us)").arg(StepTable::WidestCodedWidth);
    return QString();
}

QString describeText(const QJsonObject &program)
{
    QString text;
    QTextStream s(&text);
    s << "Halfhour mode: " << (program.value("halfhourMode").toBool() ? "on" : "off") << '\n';
    for (const QJsonValue &halfValue : program.value("halfhours").toArray()) {
        const QJsonObject half = halfValue.toObject();
        s << "\nHalf-hour " << half.value("halfhour").toInt() + 1 << "\n  Base impulses:\n";
        for (const QJsonValue &p : half.value("pairs").toArray()) {
            const QJsonObject pair = p.toObject();
            const int us = pair.value("us").toInt();
            s << "    " << qSetFieldWidth(2) << number(pair.value("id")) << qSetFieldWidth(0) << "  "
              << (us ? QStringLiteral("%1 us").arg(us, 3) : QStringLiteral("off   ")) << "  "
              << pair.value("name").toString() << baseRemark(us) << '\n';
        }
        for (const char *bodyHalf : {"upper", "lower"}) {
            const QJsonArray records = half.value("intervals").toObject().value(bodyHalf).toArray();
            s << "  Intervals, " << bodyHalf << " body:" << (records.isEmpty() ? " none" : "") << '\n';
            for (const QJsonValue &r : records) {
                const QJsonObject record = r.toObject();
                s << "    pair " << number(record.value("pair")) << "  "
                  << spanText(record.value("start").toInt(), record.value("end").toInt()) << "  "
                  << record.value("us").toInt() << " us  " << record.value("name").toString() << '\n';
            }
        }
        // The runs say what the unit runs where records overlap or switch
        // a pair off.
        const QJsonArray runs = half.value("runs").toArray();
        s << "  Pairs on, step by step as the unit runs them:" << (runs.isEmpty() ? " none" : "") << '\n';
        for (const QJsonValue &r : runs) {
            const QJsonObject run = r.toObject();
            s << "    pair " << qSetFieldWidth(2) << number(run.value("pair")) << qSetFieldWidth(0) << "  "
              << QStringLiteral("%1 us").arg(run.value("us").toInt(), 3) << "  "
              << spanText(run.value("start").toInt(), run.value("end").toInt()) << '\n';
        }
        s << "  Part statuses:";
        const QJsonArray statuses = half.value("partStatuses").toArray();
        for (int part = 0; part < statuses.size(); ++part) {
            s << (part % 6 == 0 ? "\n    " : "  ") << part + 1 << ' '
              << PartStatus::name(statuses.at(part).toInt());
        }
        s << '\n';
    }
    QStringList heaters;
    for (const QJsonValue &h : program.value("heatersOn").toArray())
        heaters << QString::number(number(h));
    s << "\nHeaters on: " << (heaters.isEmpty() ? QStringLiteral("none") : heaters.join(' ')) << '\n';
    return text;
}

// The link's intervals from MEVOLTA_LINK_TIMING ("tick,disconnect,silence"
// or "tick,disconnect,silence,limit" in milliseconds), which tests set to run the link faster; the program's
// own intervals otherwise.
DeviceLink::Timing linkTiming()
{
    DeviceLink::Timing timing;
    const QString text = qEnvironmentVariable("MEVOLTA_LINK_TIMING");
    if (text.isEmpty())
        return timing;
    const QStringList parts = text.split(QLatin1Char(','));
    QList<int> values;
    for (const QString &part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok || value <= 0)
            break;
        values.append(value);
    }
    if (values.size() != parts.size() || (values.size() != 3 && values.size() != 4)) {
        std::fprintf(
            stderr,
            "mevolta-cli: MEVOLTA_LINK_TIMING ignored: \"%s\" is not three or four numbers of milliseconds\n",
            text.toLocal8Bit().constData());
        return timing;
    }
    timing.tickMs = values.at(0);
    timing.disconnectMs = values.at(1);
    timing.receiveSilenceMs = values.at(2);
    if (values.size() == 4)
        timing.receiveLimitMs = values.at(3);
    return timing;
}

// One command's time with the unit: the program's link, and a local event
// loop that runs until what the command waits for has happened, the port is
// lost, the time is up or a stop was requested. The port is closed when the
// session ends.
class UnitSession
{
public:
    UnitSession()
    {
        m_link.setTiming(linkTiming());
        QObject::connect(&m_link, &DeviceLink::unitAnswered, &m_link, [this] {
            answered = true;
            wake();
        });
        QObject::connect(&m_link, &DeviceLink::portLost, &m_link, [this](const QString &reason) {
            lost = true;
            lostReason = linkFailure(DeviceLink::failureText(DeviceLink::PortLost), reason);
            wake();
        });
        QObject::connect(&m_link, &DeviceLink::bytesWritten, &m_link, [this] { wake(); });
    }

    DeviceLink &link() { return m_link; }

    // Runs the event loop until finished() holds, the port is lost, timeoutMs
    // passed (no limit when negative) or a stop was requested. Returns
    // finished().
    bool run(const std::function<bool()> &finished, int timeoutMs)
    {
        QEventLoop loop;
        bool timedOut = false;
        // Wakes the loop to look at the stop flag, which a signal handler sets.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop] {
            if (stopRequested)
                loop.quit();
        });
        poll.start(20);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
            timedOut = true;
            loop.quit();
        });
        if (timeoutMs >= 0)
            deadline.start(timeoutMs);
        m_loop = &loop;
        while (!finished() && !lost && !stopRequested && !timedOut)
            loop.exec();
        m_loop = nullptr;
        return finished();
    }

    // Ends the running wait so that its conditions are looked at again.
    void wake()
    {
        if (m_loop)
            m_loop->quit();
    }

    // Why a wait ended without what it waited for, when not by its time.
    QString interruption() const
    {
        if (lost)
            return lostReason;
        if (stopRequested)
            return QStringLiteral("interrupted");
        return QString();
    }

    bool answered = false;
    bool lost = false;
    QString lostReason;

private:
    DeviceLink m_link;
    QEventLoop *m_loop = nullptr;
};

// Opens the port, waits for the unit's first status answer and names the
// unit on standard output.
bool connectUnit(UnitSession &session, const CommandLine &line, QString *error)
{
    DeviceLink &link = session.link();
    QString reason;
    if (!link.open(line.port, &reason)) {
        *error = QStringLiteral("cannot open port %1: %2").arg(line.port, reason);
        return false;
    }
    // The first tick at once; the link goes on with one every tick interval.
    link.sendStatusTick();
    if (!session.run([&session] { return session.answered; }, line.waitMs)) {
        *error = session.interruption();
        if (error->isEmpty())
            *error = QStringLiteral("the unit on %1 did not answer within %2 s")
                         .arg(line.port)
                         .arg(line.waitMs / 1000.0);
        return false;
    }
    CliSupport::out(
        QStringLiteral("Unit S/N %1 (%2)\n")
            .arg(link.serialNumber())
            .arg(link.isSingleState() ? QStringLiteral("single-state") : QStringLiteral("full-program")));
    return true;
}
} // namespace

void CliCommands::requestStop()
{
    stopRequested = 1;
}

int CliCommands::fail(int code, const QString &message)
{
    return CliSupport::fail(code, message);
}

int CliCommands::run(const CommandLine &line)
{
    switch (line.command) {
    case CommandLine::Help:
        CliSupport::out(CommandLine::usage());
        return ExitOk;
    case CommandLine::Version:
        CliSupport::out(QStringLiteral("mevolta-cli %1\n").arg(QLatin1String(mevoltaVersion())));
        return ExitOk;
    case CommandLine::Info:
        return info(line);
    case CommandLine::Convert:
        return convert(line);
    case CommandLine::Ports:
        return ports(line);
    case CommandLine::Send:
        return send(line);
    case CommandLine::Receive:
        return receive(line);
    case CommandLine::ExportPdf:
        return exportPdf(line);
    case CommandLine::None:
        break;
    }
    return fail(ExitUsage, QStringLiteral("no command given"));
}

bool CliCommands::writeWhole(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QString reason;
    if (!ProgramStore::writeWhole(fileName, bytes, &reason)) {
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, reason);
        return false;
    }
    return true;
}

int CliCommands::info(const CommandLine &line)
{
    ProgramDocument document;
    QString error;
    if (!CliSupport::openProgram(document, line.file, &error))
        return fail(ExitInvalidInput, error);
    const QJsonObject program = ProgramDescription::describe(document.program());
    if (line.json)
        CliSupport::out(QString::fromUtf8(QJsonDocument(program).toJson(QJsonDocument::Indented)));
    else
        CliSupport::out(describeText(program));
    return ExitOk;
}

int CliCommands::convert(const CommandLine &line)
{
    ProgramDocument document;
    QString error;
    if (!CliSupport::openProgram(document, line.file, &error))
        return fail(ExitInvalidInput, error);
    QSaveFile file(FileNames::withSuffix(line.output, QStringLiteral(".mio")));
    if (!CliSupport::openOutput(&file, &error)
        || !CliSupport::commitOutput(&file, ProgramDocument::serialize(document.program()), &error))
        return fail(ExitOutputNotWritable, error);
    CliSupport::out(QStringLiteral("%1\n").arg(file.fileName()));
    return ExitOk;
}

int CliCommands::ports(const CommandLine &line)
{
    const QList<SerialPort::Info> infos = SerialPort::availablePorts();
    if (line.json) {
        QJsonArray list;
        for (const SerialPort::Info &info : infos) {
            QJsonObject port{{"name", info.portName},
                             {"location", info.systemLocation},
                             {"description", info.description},
                             {"manufacturer", info.manufacturer},
                             {"serialNumber", info.serialNumber}};
            if (info.vendorId >= 0)
                port.insert("vendorId", info.vendorId);
            if (info.productId >= 0)
                port.insert("productId", info.productId);
            list.append(port);
        }
        CliSupport::out(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented)));
        return ExitOk;
    }
    if (infos.isEmpty())
        std::fprintf(stderr, "mevolta-cli: no serial ports found\n");
    for (const SerialPort::Info &info : infos) {
        QString text = info.portName + QLatin1Char('\t') + info.systemLocation;
        if (!info.description.isEmpty())
            text += QLatin1Char('\t') + info.description;
        if (!info.manufacturer.isEmpty())
            text += QStringLiteral(" (%1)").arg(info.manufacturer);
        CliSupport::out(text + QLatin1Char('\n'));
    }
    return ExitOk;
}

namespace {

// Reads the program back from the unit after an upload and compares it
// with what the upload must leave there.
bool verifyUpload(UnitSession &session, const ProgramDocument &document, bool singleState, QString *error)
{
    DeviceLink &link = session.link();
    QObject scope;
    bool verified = false;
    bool failed = false;
    QString reason;
    QStringList differences;
    ProgressBar progress(QStringLiteral("Checking"), singleState ? 1 : 40);
    QObject::connect(&link, &DeviceLink::receiveProgress, &scope,
                     [&progress](int step) { progress.setValue(step); });
    QObject::connect(&link, &DeviceLink::receiveAttemptStarted, &scope,
                     [&progress](int attempt, int attempts) { progress.setAttempt(attempt, attempts); });
    QObject::connect(&link, &DeviceLink::uploadVerified, &scope, [&] {
        verified = true;
        session.wake();
    });
    QObject::connect(&link, &DeviceLink::uploadFailed, &scope,
                     [&](const QString &why, const QStringList &lines, const QString &detail) {
                         failed = true;
                         reason = linkFailure(why, detail);
                         differences = lines;
                         session.wake();
                     });
    link.startVerify(document.unitContents(singleState));
    session.run([&] { return verified || failed; }, -1);
    progress.finish();
    link.cancelReceive();
    if (verified)
        return true;
    if (!failed)
        reason = session.interruption();
    *error = reason;
    if (!differences.isEmpty())
        *error += QStringLiteral("; differences: ") + differences.join(QStringLiteral("; "));
    return false;
}

} // namespace

int CliCommands::send(const CommandLine &line)
{
    ProgramDocument document;
    QString error;
    if (!CliSupport::openProgram(document, line.file, &error))
        return fail(ExitInvalidInput, error);
    // A width above what a pair code carries goes out as 175 us only when
    // asked for, and the question comes before the port is opened: the
    // unit's kind is not known then, so what either kind would get counts.
    QList<ProgramDocument::WideWidth> wide = document.widthsBeyondCode(false);
    for (const ProgramDocument::WideWidth &width : document.widthsBeyondCode(true)) {
        bool listed = false;
        for (const ProgramDocument::WideWidth &known : std::as_const(wide))
            listed = listed || (known.pair == width.pair && known.halfhour == width.halfhour);
        if (!listed)
            wide.append(width);
    }
    if (!wide.isEmpty() && !line.clamp)
        return fail(ExitWidthBeyondCode,
                    CliSupport::plain(ProgramDocument::widthsBeyondCodeText(wide))
                        + QStringLiteral(" Nothing was sent; --clamp sends them as %1 us.")
                              .arg(StepTable::WidestCodedWidth));
    UnitSession session;
    if (!connectUnit(session, line, &error))
        return fail(ExitNoAnswer, error);
    DeviceLink &link = session.link();
    const bool singleState = link.isSingleState();
    // A single-state unit keeps the widths of the half-hour shown alone, and
    // no unit is sent heater states: said before the upload and again with
    // its outcome.
    const ProgramDocument::SingleStateLimits limits = document.singleStateLimits();
    const QString leftOut = singleState ? ProgramDocument::leftOutText(limits) : QString();
    const QString heaters = ProgramDocument::heatersText(limits);
    const QString keeps = QStringLiteral("The single-state unit keeps only the widths of half-hour %1.")
                              .arg(limits.shownHalfhour + 1);
    if (!leftOut.isEmpty())
        CliSupport::note(keeps + QLatin1Char(' ') + leftOut);
    if (!heaters.isEmpty())
        CliSupport::note(heaters);
    const QByteArray bytes = document.uploadBytes(singleState, link.startLetter());
    if (!link.write(bytes, &error))
        return fail(ExitLinkBroken, QStringLiteral("the port refused the data: %1").arg(error));
    // Done once the port has passed every byte on; at 38400 baud they take
    // about 0.26 ms each on the line.
    if (!session.run([&link] { return link.bytesToWrite() == 0; }, 5000 + int(bytes.size()))) {
        error = session.lost ? session.lostReason
                             : QStringLiteral("the port did not pass the data on: %1")
                                   .arg(link.serialPort().errorString());
        return fail(ExitLinkBroken, error);
    }
    const auto afterNotes = [&](const QString &widthsAlone) {
        if (!leftOut.isEmpty())
            CliSupport::note(widthsAlone + leftOut);
        if (!heaters.isEmpty())
            CliSupport::note(heaters);
        if (!document.widthsBeyondCode(singleState).isEmpty())
            CliSupport::note(
                QStringLiteral("Widths above %1 us were sent as %1 us.").arg(StepTable::WidestCodedWidth));
    };
    if (line.noVerify) {
        CliSupport::out(QStringLiteral("Sent %1 bytes (not checked)\n").arg(bytes.size()));
        afterNotes(QStringLiteral("Only the widths were sent. "));
        return ExitOk;
    }
    if (!verifyUpload(session, document, singleState, &error))
        return fail(ExitLinkBroken, error);
    CliSupport::out(QStringLiteral("Sent %1 bytes; the unit holds the program\n").arg(bytes.size()));
    afterNotes(QStringLiteral("The unit holds the widths alone. "));
    return ExitOk;
}

int CliCommands::receive(const CommandLine &line)
{
    QString error;
    QSaveFile file(FileNames::withSuffix(line.output, QStringLiteral(".mio")));
    if (!CliSupport::openOutput(&file, &error))
        return fail(ExitOutputNotWritable, error);

    ProgramDocument document;
    UnitSession session;
    if (!connectUnit(session, line, &error))
        return fail(ExitNoAnswer, error);
    DeviceLink &link = session.link();
    const bool singleState = link.isSingleState();
    std::fflush(stdout);

    bool done = false;
    bool failed = false;
    QString reason;
    QObject::connect(&link, &DeviceLink::receiveBroken, &link,
                     [&](const QString &why, const QString &detail) {
                         failed = true;
                         reason = linkFailure(why, detail);
                         session.wake();
                     });
    // The link asks again when an answer breaks, and reports only a whole
    // program (or a whole single-state set); the file is written from that
    // alone.
    QObject scope;
    ProgressBar progress(QStringLiteral("Recieving data"), singleState ? 1 : 40);
    progress.setValue(0);
    QObject::connect(&link, &DeviceLink::receiveProgress, &scope,
                     [&progress](int step) { progress.setValue(step); });
    QObject::connect(&link, &DeviceLink::receiveAttemptStarted, &scope,
                     [&progress](int attempt, int attempts) { progress.setAttempt(attempt, attempts); });
    QObject::connect(&link, &DeviceLink::programReceived, &scope, [&](const QList<int> &received) {
        document.applyReceivedTable(received.constData());
        progress.setValue(40);
        done = true;
        session.wake();
    });
    QObject::connect(&link, &DeviceLink::singleStateReceived, &scope, [&](const QList<int> &widths) {
        document.applySingleStateWidths(widths);
        progress.setValue(1);
        done = true;
        session.wake();
    });
    if (link.startReceive())
        session.run([&] { return done || failed; }, -1);
    progress.finish();
    const bool received = done && !failed;
    if (!received)
        error = failed ? reason : session.interruption();
    link.close();
    if (!received)
        return fail(ExitLinkBroken, error);
    if (!CliSupport::commitOutput(&file, ProgramDocument::serialize(document.program()), &error))
        return fail(ExitOutputNotWritable, error);
    CliSupport::out(QStringLiteral("%1\n").arg(file.fileName()));
    // The file is the unit's widths alone: all a single-state unit holds.
    if (singleState)
        CliSupport::note(
            QStringLiteral("A single-state unit holds one set of widths and no interval records, "
                           "heaters or second half-hour: %1 holds its widths as a program of one "
                           "half-hour.")
                .arg(file.fileName()));
    return ExitOk;
}

int CliCommands::exportPdf(const CommandLine &)
{
    // Drawing takes the window system's libraries and the pictures, which
    // the other commands have no use for: mevolta-pdf, beside the tool, has
    // them and is handed the command line as it was given. What it writes
    // goes straight to the tool's own output, and its exit code is the
    // tool's.
    const QString folder = QCoreApplication::applicationDirPath();
    const QString helper = QStandardPaths::findExecutable(QStringLiteral("mevolta-pdf"), {folder});
    if (helper.isEmpty())
        return fail(ExitFailure,
                    QStringLiteral("the PDF could not be rendered: mevolta-pdf is missing from %1")
                        .arg(QDir::toNativeSeparators(folder)));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(helper, QCoreApplication::arguments().mid(1));
    if (!process.waitForStarted(-1))
        return fail(ExitFailure, QStringLiteral("the PDF could not be rendered: %1: %2")
                                     .arg(QDir::toNativeSeparators(helper), process.errorString()));
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit)
        return fail(ExitFailure, QStringLiteral("the PDF could not be rendered: %1 ended abnormally")
                                     .arg(QDir::toNativeSeparators(helper)));
    return process.exitCode();
}
