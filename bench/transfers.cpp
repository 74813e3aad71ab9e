// Send with read-back and receive of a full program against the line's
// minimum.
//
// Runs the control-unit emulator on a pseudo-terminal with both directions
// paced at 38400 baud and the program's own link (its real intervals: a tick
// a second), and times from the call to the link's verdict:
//
// 1. Send with read-back: the upload of a program whose every step differs
//    (20 segments per half-hour, 2720 bytes), then the read-back that
//    checks the unit holds it.
// 2. Receive: asking for the program and taking its 40 steps.
//
// Each is set beside the line's minimum, the time the bytes of the transfer
// take on the line at 10 bits a byte: the upload, the request (12 bytes) and
// the answer (40 steps of 60 bytes); a status tick and its answer that fall
// into a transfer are not counted. Prints each run, the medians and their
// ratio to the minimum, and the load average.
//
//   build/bench/transfers [RUNS]   (7 runs unless given)

#include "device/devicelink.h"
#include "device/uploadbuilder.h"

#include "emulatordriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

QString loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(load.readLine()).section(QLatin1Char(' '), 0, 2);
}

// Runs the event loop until done() holds or ms passed; false on the time.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

double lineSeconds(qint64 bytes)
{
    return bytes * 10.0 / 38400.0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// Bytes of one answer of a full-program unit: 40 steps of frames of 17, 17,
// 13 and 13 bytes.
constexpr qint64 AnswerBytes = 40 * (17 + 17 + 13 + 13);
constexpr qint64 RequestBytes = 12;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 7;
    const QString loadBefore = loadAverage();

    QTemporaryDir dir;
    EmulatorDriver unit;
    if (!dir.isValid()
        || !unit.start(dir.filePath(QStringLiteral("unit.json")),
                       {QStringLiteral("--serial"), QStringLiteral("202550098"), QStringLiteral("--pace"),
                        QStringLiteral("on")})) {
        std::fprintf(stderr, "transfers: the emulator did not start\n");
        return 1;
    }
    DeviceLink link;
    if (!link.open(unit.path()) || !waitFor([&link] { return link.isConnected(); }, 5000)) {
        std::fprintf(stderr, "transfers: the emulator does not answer\n");
        return 1;
    }

    // Every step of both half-hours differs: one interval record a step.
    QList<int> base[2] = {QList<int>(40, 0), QList<int>(40, 0)};
    QList<IntervalSpan> spans[2];
    for (int h = 0; h < 2; ++h) {
        for (int pair = 0; pair < 40; pair += 3)
            base[h][pair] = 25 + 5 * ((pair + h) % 30);
        for (int t = 0; t < UploadBuilder::StepsPerHalfhour; ++t)
            spans[h].append({(7 * t + h) % 40, 30 + 5 * ((t + h) % 28), t, t + 1});
    }
    const QByteArray upload = UploadBuilder::fullProgram(link.startLetter(), base, spans);
    const QList<int> table = UploadBuilder::unitTable(base, spans);
    const double sendMinimum = lineSeconds(upload.size() + RequestBytes + AnswerBytes);
    const double receiveMinimum = lineSeconds(RequestBytes + AnswerBytes);

    int verdict = 0; // 1 verified, -1 failed
    QList<int> received;
    bool broken = false;
    QObject::connect(&link, &DeviceLink::uploadVerified, [&verdict] { verdict = 1; });
    QObject::connect(&link, &DeviceLink::uploadFailed, [&verdict] { verdict = -1; });
    QObject::connect(&link, &DeviceLink::programReceived,
                     [&received](const QList<int> &widths) { received = widths; });
    QObject::connect(&link, &DeviceLink::receiveBroken, [&broken] { broken = true; });

    std::printf("Send with read-back and receive of a full program, emulator on a pseudo-terminal, "
                "both directions paced at 38400 baud, %d runs\n",
                runs);
    std::printf("  upload %lld bytes (%lld segments of 68), request %lld, answer %lld\n",
                qlonglong(upload.size()), qlonglong(upload.size() / 68), qlonglong(RequestBytes),
                qlonglong(AnswerBytes));
    QList<double> sends, receives;
    int sendAttempts = 0, receiveAttempts = 0;
    QObject::connect(&link, &DeviceLink::receiveAttemptStarted, [&](int) {
        if (link.isVerifying())
            ++sendAttempts;
        else
            ++receiveAttempts;
    });
    for (int run = 0; run < runs; ++run) {
        // Between transfers the line rests a moment, as between two
        // commands of an operator.
        waitFor([] { return false; }, 300);
        verdict = 0;
        QElapsedTimer clock;
        clock.start();
        link.sendUpload(upload, table);
        if (!waitFor([&verdict] { return verdict != 0; }, 30000) || verdict < 0) {
            std::fprintf(stderr, "transfers: the send's read-back failed (%s)\n",
                         qPrintable(DeviceLink::failureText(link.lastFailure())));
            return 1;
        }
        sends << clock.nsecsElapsed() / 1e9;

        waitFor([] { return false; }, 300);
        received.clear();
        broken = false;
        clock.restart();
        link.startReceive();
        if (!waitFor([&] { return !received.isEmpty() || broken; }, 30000) || received != table) {
            std::fprintf(stderr, "transfers: the receive failed (%s)\n",
                         qPrintable(DeviceLink::failureText(link.lastFailure())));
            return 1;
        }
        receives << clock.nsecsElapsed() / 1e9;
        std::printf("  run %d: send with read-back %.3f s, receive %.3f s\n", run + 1, sends.constLast(),
                    receives.constLast());
        std::fflush(stdout);
    }
    const double send = median(sends);
    const double receive = median(receives);
    std::printf("  send with read-back: median %.3f s, line minimum %.3f s, ratio %.2f (%d answers)\n", send,
                sendMinimum, send / sendMinimum, sendAttempts);
    std::printf("  receive:             median %.3f s, line minimum %.3f s, ratio %.2f (%d answers)\n",
                receive, receiveMinimum, receive / receiveMinimum, receiveAttempts);
    std::printf("  load average before: %s, after: %s\n", qPrintable(loadBefore), qPrintable(loadAverage()));
    return 0;
}
