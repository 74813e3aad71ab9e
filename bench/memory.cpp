// Resident memory along one path through the program, beside a bare Qt main
// window (bench/barewindow.cpp) launched the same way in the same run. Both
// are started with MEVOLTA_STARTUP_PROBE=memory, alternately: the program
// walks the path (see app/memoryprobe.h: start, two hover sweeps, each of the
// 18 pop-ups opened and closed, the print preview of the picture and of the
// sheet, the preview closed) and writes its resident memory (VmRSS) after
// each stage; the bare window writes its own a second after its first paint.
//
// Run: build-x/bench/memory [RUNS]   (3 runs by default; uses the offscreen
// platform unless QT_QPA_PLATFORM is set, e.g. under Xvfb:
// xvfb-run -a env QT_QPA_PLATFORM=xcb build-x/bench/memory)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const char *const kStages[] = {"start", "hover", "popups", "picture", "sheet", "closed"};
const char *const kStageNames[] = {"after start",
                                   "after two hover sweeps",
                                   "after all 18 pop-ups opened and closed",
                                   "print preview of the picture open",
                                   "print preview of the sheet open",
                                   "after the preview closed"};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

QString loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromLatin1(load.readLine()).trimmed();
}

// The stages a launched process reports, in MB; empty when it reported none.
QMap<QByteArray, double> launch(const QString &program, const QString &workDir, int *popups)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MEVOLTA_STARTUP_PROBE"), QStringLiteral("memory"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, {});
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    QMap<QByteArray, double> stages;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 4 && words.at(0) == "startup-probe" && words.at(1) == "memory")
            stages.insert(words.at(2), words.at(3).toDouble() / 1024.0);
        else if (words.size() == 4 && words.at(1) == "popups" && popups)
            *popups = words.at(3).toInt();
    }
    return stages;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = qMax(1, argc > 1 ? QByteArray(argv[1]).toInt() : 3);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString program = dir + QStringLiteral("/../mevolta");
    const QString bare = dir + QStringLiteral("/barewindow");
    if (!QFile::exists(program) || !QFile::exists(bare)) {
        std::printf("%s or %s not built\n", qPrintable(program), qPrintable(bare));
        return 1;
    }
    QTemporaryDir workDir; // no language settings file: the program starts as after installation
    const QString loadBefore = loadAverage();
    QList<double> bareStart;
    QMap<QByteArray, QList<double>> figures;
    int popups = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < runs; ++i) {
        const QMap<QByteArray, double> b = launch(bare, workDir.path(), nullptr);
        const QMap<QByteArray, double> p = launch(program, workDir.path(), &popups);
        if (!b.contains("start") || !p.contains("closed")) {
            std::printf("No figures from %s\n", !b.contains("start") ? "the bare window" : "the program");
            return 1;
        }
        bareStart << b.value("start");
        for (const char *stage : kStages)
            figures[stage] << p.value(stage);
    }
    const qreal bareMb = median(bareStart);
    std::printf("Resident memory (VmRSS), medians of %d runs, program and bare window launched alternately "
                "(platform %s):\n",
                runs,
                qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  bare Qt main window: %.1f MB\n", bareMb);
    for (int s = 0; s < int(std::size(kStages)); ++s) {
        const double mb = median(figures.value(kStages[s]));
        std::printf("  program %-40s %6.1f MB  %.2fx the bare window\n", kStageNames[s], mb, mb / bareMb);
    }
    const double before = median(figures.value("popups"));
    const double after = median(figures.value("closed"));
    std::printf("  pop-ups opened: %d of 18\n", popups);
    std::printf("  after the preview against before it: %+.1f MB (%+.1f %%)\n", after - before,
                100 * (after - before) / before);
    std::printf("  goals: start at most 1.5x, after the pop-ups at most 1.8x, preview closed within 10 %%\n");
    std::printf("  %.1f s; machine load average before: %s, after: %s\n", timer.elapsed() / 1000.0,
                qPrintable(loadBefore), qPrintable(loadAverage()));
    return 0;
}
