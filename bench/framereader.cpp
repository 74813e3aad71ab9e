// Frame reader throughput and the cost of an upload.
//
// 1. Feeds the reader 1 MB and 2 MB of the control unit's traffic (pair
//    frame sets, status answers, frames with spoilt checksums and runs of
//    noise) in small chunks, one pass per chunk as the serial port delivers
//    them, and prints the throughput of each, the ratio of their times, the
//    frames taken against the good frames in the traffic, and the most bytes
//    left waiting after a pass. Linear work gives a ratio near 2.
//    With an argument 1 or 2 it feeds only that many megabytes, once, so
//    that valgrind --tool=callgrind can count the instructions of each.
// 2. Builds the upload of a program with 40 interval records per half-hour,
//    writes it to a file, and compares the time with the time the bytes take
//    on the line at 38400 baud.

#include "device/framecodec.h"
#include "device/framereader.h"
#include "device/uploadbuilder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QByteArray statusAnswer(quint32 serial)
{
    QByteArray frame(12, '\0');
    frame[0] = 'A';
    frame[1] = 'H';
    frame[2] = 0x09;
    frame[3] = 0x24;
    for (int i = 0; i < 4; ++i)
        frame[7 + i] = char((serial >> (8 * i)) & 0xFF);
    frame[11] = char(FrameCodec::checksum(frame.constData(), 11));
    return frame;
}

// Traffic of about `size` bytes: mostly good frames, with noise and broken
// frames mixed in. `good` counts the good frames (pair frames and answers).
QByteArray traffic(qsizetype size, quint32 seed, qint64 *good = nullptr)
{
    qint64 goodFrames = 0;
    QRandomGenerator random(seed);
    QByteArray bytes;
    bytes.reserve(size + 128);
    QList<int> widths(40, 0);
    while (bytes.size() < size) {
        const int kind = int(random.bounded(100));
        if (kind < 60) {
            for (int &w : widths)
                w = random.bounded(4) ? 25 + 5 * int(random.bounded(30)) : 0;
            bytes += FrameCodec::pairFrames('A', widths);
            goodFrames += FrameCodec::PairFrameCount;
        } else if (kind < 75) {
            bytes += statusAnswer(202550098u);
            ++goodFrames;
        } else if (kind < 90) {
            const int n = 1 + int(random.bounded(8));
            for (int i = 0; i < n; ++i)
                bytes += char(random.bounded(256));
        } else {
            QByteArray bad = FrameCodec::pairFrames('A', widths).left(17);
            bad[16] = char(bad[16] ^ 0x21);
            bytes += bad;
        }
    }
    if (good)
        *good = goodFrames;
    return bytes;
}

struct Run
{
    double seconds = 0;
    qint64 frames = 0;
    qsizetype peakBuffer = 0;
};

Run feed(const QByteArray &bytes, int chunk)
{
    FrameReader reader;
    Run run;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype offset = 0; offset < bytes.size(); offset += chunk) {
        run.frames += reader.pass(bytes.mid(offset, chunk)).size();
        run.peakBuffer = std::max(run.peakBuffer, reader.bufferedSize());
    }
    // Whatever a pass left waiting would be taken by later passes; the
    // reader leaves nothing whole behind, so these find nothing more.
    for (int i = 0; i < 1000000; ++i) {
        const qsizetype before = reader.bufferedSize();
        run.frames += reader.pass(QByteArray()).size();
        if (reader.bufferedSize() == before)
            break;
    }
    run.seconds = clock.nsecsElapsed() / 1e9;
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quiet); // the reader's debug lines for the noise
    QTextStream out(stdout);

    const int chunk = 64;
    // "framereader 1" or "framereader 2" feeds only that many megabytes once,
    // for counting instructions under valgrind --tool=callgrind.
    if (argc > 1) {
        const Run run = feed(traffic(qsizetype(QByteArray(argv[1]).toInt()) << 20, 7), chunk);
        out << run.frames << " frames\n";
        return 0;
    }
    qint64 goodOne = 0, goodTwo = 0;
    const QByteArray oneMB = traffic(1 << 20, 7, &goodOne);
    const QByteArray twoMB = traffic(2 << 20, 7, &goodTwo);
    const int repeats = 9;
    // Alternate the two sizes so both see the same machine load.
    Run small, large;
    for (int i = 0; i < repeats; ++i) {
        const Run a = feed(oneMB, chunk);
        const Run b = feed(twoMB, chunk);
        if (i == 0 || a.seconds < small.seconds)
            small = a;
        if (i == 0 || b.seconds < large.seconds)
            large = b;
    }

    out << "Frame reader, " << chunk << "-byte chunks, best of " << repeats << " runs\n";
    out << QString("  1 MB: %1 ms, %2 MB/s, %3 frames taken of %4 good, peak buffer %5 bytes\n")
               .arg(small.seconds * 1e3, 0, 'f', 1)
               .arg(oneMB.size() / small.seconds / 1e6, 0, 'f', 1)
               .arg(small.frames)
               .arg(goodOne)
               .arg(small.peakBuffer);
    out << QString("  2 MB: %1 ms, %2 MB/s, %3 frames taken of %4 good, peak buffer %5 bytes\n")
               .arg(large.seconds * 1e3, 0, 'f', 1)
               .arg(twoMB.size() / large.seconds / 1e6, 0, 'f', 1)
               .arg(large.frames)
               .arg(goodTwo)
               .arg(large.peakBuffer);
    out << QString("  time 2 MB / time 1 MB: %1 (goal at most 2.5)\n")
               .arg(large.seconds / small.seconds, 0, 'f', 2);

    // An upload of a program with 40 records per half-hour.
    QList<int> base[2] = {QList<int>(40, 0), QList<int>(40, 0)};
    QList<IntervalSpan> spans[2];
    QRandomGenerator random(11);
    for (int h = 0; h < 2; ++h) {
        for (int i = 0; i < 40; ++i) {
            const int start = int(random.bounded(20));
            const int end = start + 1 + int(random.bounded(20 - start));
            spans[h].append({int(random.bounded(40)), 25 + 5 * int(random.bounded(30)), start, end});
        }
        for (int &w : base[h])
            w = random.bounded(2) ? 50 : 0;
    }
    QTemporaryFile file;
    if (!file.open()) {
        out << "cannot open a temporary file\n";
        return 1;
    }
    const int uploads = 1000;
    qsizetype bytes = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < uploads; ++i) {
        const QByteArray upload = UploadBuilder::fullProgram('A', base, spans);
        bytes = upload.size();
        file.seek(0);
        file.write(upload);
        file.flush();
    }
    const double buildSeconds = clock.nsecsElapsed() / 1e9 / uploads;
    const double lineSeconds = bytes * 10.0 / 38400.0; // 8N1: ten bits per byte
    const int segments = int(UploadBuilder::segments(base[0], spans[0], 0).size()
                             + UploadBuilder::segments(base[1], spans[1], 1).size());
    out << "Upload of a program with 40 records per half-hour\n";
    out << QString("  %1 segments, %2 bytes\n").arg(segments).arg(bytes);
    out << QString("  build and write: %1 us (mean of %2)\n").arg(buildSeconds * 1e6, 0, 'f', 1).arg(uploads);
    out << QString("  on the line at 38400 baud: %1 ms, %2 times the build\n")
               .arg(lineSeconds * 1e3, 0, 'f', 1)
               .arg(lineSeconds / buildSeconds, 0, 'f', 0);
    return 0;
}
