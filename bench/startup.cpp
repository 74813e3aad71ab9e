// Cold start: the program and a bare Qt main window (bench/barewindow.cpp)
// launched as separate processes, alternately, timed from launch until their
// first window is painted (both print a marker when MEVOLTA_STARTUP_PROBE is
// set), and the first hover of a fresh process. Then, in this process: start-up and hover figures of the main window, and the cost of holding
// the body view's pictures the naive way (every picture decoded in full at
// start) against the way the program holds them (cropped to their opaque
// pixels, decoded when first shown).
//
// Run: build-x/bench/startup   (uses the offscreen platform unless
// QT_QPA_PLATFORM is set; MEVOLTA_BENCH_COLD_ONLY=1 stops after the launched
// processes' figures)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include "view/body.h"
#include "model/catalogue.h"
#include "view/hoverpixmapitem.h"
#include "app/mainwindow.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "model/programmodel.h"

#include <QGraphicsScene>
#include "view/picturecache.h"
#include "view/popbodypart.h"

namespace {

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

qint64 pixmapBytes(const QPixmap &p)
{
    return qint64(p.width()) * p.height() * p.depth() / 8;
}

double mb(qint64 bytes)
{
    return bytes / (1024.0 * 1024.0);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

struct PicturePath
{
    QString path;
    int scaledWidth;
};

// Every picture of the body view, as the catalogues name them.
QList<PicturePath> allPictures()
{
    QList<PicturePath> pictures;
    for (const PartRow &row : Catalogue::readParts()) {
        for (const QString &p : row.images1 + row.images2)
            pictures.append({p, 0});
    }
    for (const PopRow &row : Catalogue::readPops()) {
        for (const QString &p : row.images1 + row.images2)
            pictures.append({p, PopBodyPart::SCALED_WIDTH});
    }
    for (const HeaterRow &row : Catalogue::readHeaters()) {
        for (const QString &p : row.images)
            pictures.append({p, 0});
    }
    return pictures;
}

// Sweeps the pointer across the body picture, row by row; returns the time
// per move in milliseconds, each move handled and painted.
double sweep(QGraphicsView *view, int *moves, double *slowest)
{
    *slowest = 0;
    QWidget *viewport = view->viewport();
    QElapsedTimer timer;
    int count = 0;
    timer.start();
    for (int y = 40; y < 900; y += 30) {
        for (int x = 20; x < 890; x += 6) {
            const QPoint pos = view->mapFromScene(QPointF(x, y));
            QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport->mapToGlobal(pos)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QElapsedTimer one;
            one.start();
            QApplication::sendEvent(viewport, &move);
            QApplication::processEvents();
            *slowest = qMax(*slowest, one.nsecsElapsed() / 1e6);
            ++count;
        }
    }
    *moves = count;
    return timer.nsecsElapsed() / 1e6 / count;
}

struct ColdStart
{
    double ms = -1;        // launch until the first paint, measured here
    double ownMs = -1;     // the same by the program's own clock (from its static initialisation)
    double peakMb = -1;    // peak resident memory when the window is painted
    double hoverMs = -1;   // the first hover, handled and painted (hover modes)
    bool hoverLit = false; // whether that hover lit the part under the pointer
};

double peakMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

ColdStart launch(const QString &program, const QString &workDir, const QString &mode = QStringLiteral("1"))
{
    ColdStart result;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MEVOLTA_STARTUP_PROBE"), mode);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workDir);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray out;
    const bool hover = mode.startsWith(QStringLiteral("hover"));
    while (timer.elapsed() < 30000 && process.waitForReadyRead(int(30000 - timer.elapsed()))) {
        out += process.readAllStandardOutput();
        const int at = out.indexOf("startup-probe visible ");
        if (result.ms < 0 && at >= 0 && out.indexOf('\n', at) > 0) {
            result.ms = timer.nsecsElapsed() / 1e6;
            result.peakMb = peakMegabytes(process.processId());
            result.ownMs = out.mid(at + 22, out.indexOf('\n', at) - at - 22).toDouble();
            if (!hover)
                break;
        }
        const int hoverAt = out.indexOf("startup-probe hover ");
        if (hover && hoverAt >= 0 && out.indexOf('\n', hoverAt) > 0) {
            const QList<QByteArray> words =
                out.mid(hoverAt + 20, out.indexOf('\n', hoverAt) - hoverAt - 20).split(' ');
            bool ok = false;
            result.hoverMs = words.value(0).toDouble(&ok);
            result.hoverLit = ok && words.value(1) == "lit";
            if (!ok)
                result.hoverMs = -1;
            break;
        }
    }
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
    }
    return result;
}

QString loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (!load.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromLatin1(load.readLine()).trimmed();
}

// Launches both programs alternately; prints medians, the ratio and the load.
void coldStarts(int runs)
{
    const QString dir = QCoreApplication::applicationDirPath();
    const QString program = dir + QStringLiteral("/../mevolta");
    const QString bare = dir + QStringLiteral("/barewindow");
    if (!QFile::exists(program) || !QFile::exists(bare)) {
        std::printf("Cold start: %s or %s not built\n", qPrintable(program), qPrintable(bare));
        return;
    }
    QTemporaryDir workDir; // no language settings file: the program starts as after installation
    const QString loadBefore = loadAverage();
    QList<double> bareMs, programMs, bareOwn, programOwn, barePeak, programPeak;
    launch(bare, workDir.path()); // one of each first, to have the libraries in the page cache
    launch(program, workDir.path());
    for (int i = 0; i < runs; ++i) {
        const ColdStart b = launch(bare, workDir.path());
        const ColdStart p = launch(program, workDir.path());
        if (b.ms < 0 || p.ms < 0) {
            std::printf("Cold start: no marker from %s\n", b.ms < 0 ? "the bare window" : "the program");
            return;
        }
        bareMs << b.ms;
        programMs << p.ms;
        bareOwn << b.ownMs;
        programOwn << p.ownMs;
        barePeak << b.peakMb;
        programPeak << p.peakMb;
    }
    const double splash = 500;
    const double ratio = (median(programMs) - splash) / qMax(0.001, median(bareMs));
    std::printf(
        "Cold start, launch until the main window is painted, %d runs each, alternately (platform %s):\n",
        runs, qPrintable(QGuiApplication::platformName()));
    std::printf("  bare Qt main window: median %.1f ms (min %.1f, max %.1f; %.1f ms by its own clock)\n",
                median(bareMs), *std::min_element(bareMs.begin(), bareMs.end()),
                *std::max_element(bareMs.begin(), bareMs.end()), median(bareOwn));
    std::printf("  program: median %.1f ms (min %.1f, max %.1f; %.1f ms by its own clock), %.1f ms less the "
                "500 ms splash delay\n",
                median(programMs), *std::min_element(programMs.begin(), programMs.end()),
                *std::max_element(programMs.begin(), programMs.end()), median(programOwn),
                median(programMs) - splash);
    std::printf("  ratio (program - 500 ms) / bare window: %.2f (goal at most 1.5)\n", ratio);
    std::printf("  peak resident memory when painted: bare %.1f MB, program %.1f MB\n", median(barePeak),
                median(programPeak));
    std::printf("  machine load average before: %s, after: %s\n", qPrintable(loadBefore),
                qPrintable(loadAverage()));
}

// The first hover of a fresh process: the pointer moved onto a muscle once the
// window is painted, timed until the hover is handled and painted.
void firstHovers(int runs)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../mevolta");
    if (!QFile::exists(program))
        return;
    QTemporaryDir workDir;
    std::printf(
        "First hover in a fresh process (pointer onto a muscle, handled and painted), %d runs each:\n", runs);
    const struct
    {
        const char *mode;
        const char *what;
    } modes[] = {{"hover:0", "at once after the first frame"},
                 {"hover:100", "100 ms after the first frame"},
                 {"hover:1000", "1 s after the first frame"}};
    for (const auto &m : modes) {
        QList<double> ms;
        int lit = 0;
        for (int i = 0; i < runs; ++i) {
            const ColdStart r = launch(program, workDir.path(), QString::fromLatin1(m.mode));
            if (r.hoverMs < 0) {
                std::printf("  %s: no hover marker\n", m.what);
                ms.clear();
                break;
            }
            ms << r.hoverMs;
            lit += r.hoverLit ? 1 : 0;
        }
        if (ms.isEmpty())
            continue;
        std::printf("  %s: median %.2f ms (min %.2f, max %.2f), part lit in %d of %d (goal under 16 ms)\n",
                    m.what, median(ms), *std::min_element(ms.begin(), ms.end()),
                    *std::max_element(ms.begin(), ms.end()), lit, runs);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    coldStarts(7);
    firstHovers(5);
    if (qEnvironmentVariableIsSet("MEVOLTA_BENCH_COLD_ONLY"))
        return 0;
    const double rssBase = residentMegabytes();

    // 1. Construction of the main window: catalogues, pictures, scene.
    // Every run starts without decoded pictures.
    const int runs = 7;
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        PictureCache::clear();
        QElapsedTimer timer;
        timer.start();
        auto *window = new MainWindow(nullptr);
        times << timer.nsecsElapsed() / 1e6;
        delete window;
        QApplication::processEvents();
    }

    // Where the time goes: the body view's share of the construction.
    QList<double> bodyNew, bodyScene, suitNew, suitScene;
    for (int i = 0; i < runs; ++i) {
        PictureCache::clear();
        QGraphicsScene scene;
        QElapsedTimer step;
        ProgramModel model;
        step.start();
        auto *body = new Body(&model);
        bodyNew << step.nsecsElapsed() / 1e6;
        step.restart();
        body->addToScene(&scene);
        bodyScene << step.nsecsElapsed() / 1e6;
        step.restart();
        auto *suit = new MioSuit(&model);
        suitNew << step.nsecsElapsed() / 1e6;
        step.restart();
        suit->addToScene(&scene);
        suitScene << step.nsecsElapsed() / 1e6;
        delete suit;
        delete body;
    }

    PictureCache::clear();
    QElapsedTimer timer;
    timer.start();
    auto *window = new MainWindow(nullptr);
    const double lastConstruction = timer.nsecsElapsed() / 1e6;
    window->resize(1280, 1000);
    window->show();
    QApplication::processEvents();
    const double rssWindow = residentMegabytes();
    Body *windowBody = window->programScene()->body();
    const qint64 startBytes = PictureCache::bytes() + pixmapBytes(windowBody->background()->pixmap());
    const int startPictures = PictureCache::count();

    std::printf("Main window construction (catalogues, pictures, scene), %d runs:\n", runs + 1);
    std::printf("  first %.1f ms, median %.1f ms, min %.1f ms, max %.1f ms\n", times.first(),
                median(times + QList<double>{lastConstruction}),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
    std::printf("  of which (medians): Body %.1f ms + on the scene %.1f ms,"
                " MioSuit %.1f ms + on the scene %.1f ms\n",
                median(bodyNew), median(bodyScene), median(suitNew), median(suitScene));
    std::printf("Resident memory: %.1f MB after the shown main window (%.1f MB before any window)\n",
                rssWindow, rssBase);

    // 2. Mouse moves over the body picture: the first sweep decodes the
    // highlights of every part it crosses, the second finds them decoded.
    auto *view = window->findChild<QGraphicsView *>();
    if (view) {
        int moves = 0;
        double coldSlowest = 0, warmSlowest = 0;
        const double cold = sweep(view, &moves, &coldSlowest);
        const double warm = sweep(view, &moves, &warmSlowest);
        std::printf("Mouse moves over the body picture (%d moves per sweep, hover handled and painted):\n",
                    moves);
        std::printf("  first sweep %.3f ms per move (slowest %.1f ms), second sweep %.3f ms per move "
                    "(slowest %.1f ms)\n",
                    cold, coldSlowest, warm, warmSlowest);
        std::printf("Resident memory after the sweeps: %.1f MB\n", residentMegabytes());
    }

    // 3. Picture memory and loading: the program's way against the naive way.
    const QList<PicturePath> pictures = allPictures();
    timer.restart();
    for (const PicturePath &p : pictures)
        PictureCache::picture(p.path, p.scaledWidth);
    const double allCroppedMs = timer.nsecsElapsed() / 1e6;
    const qint64 allBytes = PictureCache::bytes() + pixmapBytes(windowBody->background()->pixmap());

    const double rssBeforeNaive = residentMegabytes();
    QList<QPixmap> naive;
    timer.restart();
    naive << QPixmap(QStringLiteral(":/body/bodyBlue.jpg"));
    for (const PicturePath &p : pictures) {
        QPixmap pixmap(p.path);
        if (p.scaledWidth > 0)
            pixmap = pixmap.scaledToWidth(p.scaledWidth, Qt::FastTransformation);
        naive << pixmap;
    }
    const double naiveMs = timer.nsecsElapsed() / 1e6;
    qint64 naiveBytes = 0;
    for (const QPixmap &p : naive)
        naiveBytes += pixmapBytes(p);
    const double rssNaive = residentMegabytes() - rssBeforeNaive;

    std::printf("Pictures of the body view: %lld (plus the body photograph)\n", qlonglong(pictures.size()));
    std::printf(
        "  naive, all decoded in full at start: %.1f MB of pixmaps, %.1f ms to load, +%.1f MB resident\n",
        mb(naiveBytes), naiveMs, rssNaive);
    std::printf("  program, at start (%d decoded, cropped): %.1f MB   -> %.1fx less than naive\n",
                startPictures + 1, mb(startBytes), double(naiveBytes) / qMax<qint64>(1, startBytes));
    std::printf("  program, every picture shown once (cropped): %.1f MB, %.1f ms to decode the rest"
                "   -> %.1fx less than naive\n",
                mb(allBytes), allCroppedMs, double(naiveBytes) / qMax<qint64>(1, allBytes));

    const double constructionMedian = median(times + QList<double>{lastConstruction});
    std::printf("  naive picture loading alone takes %.1fx the program's whole median construction\n",
                naiveMs / qMax(0.001, constructionMedian));

    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly | QIODevice::Text))
        std::printf("Machine load average during the run: %s", load.readLine().constData());

    delete window;
    return 0;
}
