// Start-up and hover figures of the main window, and the cost of holding
// the body view's pictures the naive way (every picture decoded in full at
// start) against the way the program holds them (cropped to their opaque
// pixels, decoded when first shown).
//
// Run: build-x/bench/startup   (uses the offscreen platform unless
// QT_QPA_PLATFORM is set)

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <cstdio>

#include "view/body.h"
#include "model/catalogue.h"
#include "view/hoverpixmapitem.h"
#include "app/mainwindow.h"
#include "view/miosuit.h"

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

struct PicturePath {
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
double sweep(QGraphicsView *view, int *moves)
{
    QWidget *viewport = view->viewport();
    QElapsedTimer timer;
    int count = 0;
    timer.start();
    for (int y = 40; y < 900; y += 30) {
        for (int x = 20; x < 890; x += 6) {
            const QPoint pos = view->mapFromScene(QPointF(x, y));
            QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport->mapToGlobal(pos)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
            QApplication::processEvents();
            ++count;
        }
    }
    *moves = count;
    return timer.nsecsElapsed() / 1e6 / count;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
        step.start();
        Body *body = Body::instance();
        bodyNew << step.nsecsElapsed() / 1e6;
        step.restart();
        body->addToScene(&scene);
        bodyScene << step.nsecsElapsed() / 1e6;
        step.restart();
        MioSuit *suit = MioSuit::instance();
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
    const qint64 startBytes = PictureCache::bytes() + pixmapBytes(Body::instance()->background()->pixmap());
    const int startPictures = PictureCache::count();

    std::printf("Main window construction (catalogues, pictures, scene), %d runs:\n", runs + 1);
    std::printf("  first %.1f ms, median %.1f ms, min %.1f ms, max %.1f ms\n", times.first(),
                median(times + QList<double>{lastConstruction}),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
    std::printf("  of which (medians): Body %.1f ms + on the scene %.1f ms (decodes the hover detectors),"
                " MioSuit %.1f ms + on the scene %.1f ms\n",
                median(bodyNew), median(bodyScene), median(suitNew), median(suitScene));
    std::printf("Resident memory: %.1f MB after the shown main window (%.1f MB before any window)\n",
                rssWindow, rssBase);

    // 2. Mouse moves over the body picture: the first sweep decodes the
    // highlights of every part it crosses, the second finds them decoded.
    auto *view = window->findChild<QGraphicsView *>();
    if (view) {
        int moves = 0;
        const double cold = sweep(view, &moves);
        const double warm = sweep(view, &moves);
        std::printf("Mouse moves over the body picture (%d moves per sweep, hover handled and painted):\n", moves);
        std::printf("  first sweep %.3f ms per move, second sweep %.3f ms per move\n", cold, warm);
    }

    // 3. Picture memory and loading: the program's way against the naive way.
    const QList<PicturePath> pictures = allPictures();
    timer.restart();
    for (const PicturePath &p : pictures)
        PictureCache::picture(p.path, p.scaledWidth);
    const double allCroppedMs = timer.nsecsElapsed() / 1e6;
    const qint64 allBytes = PictureCache::bytes() + pixmapBytes(Body::instance()->background()->pixmap());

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
    std::printf("  naive, all decoded in full at start: %.1f MB of pixmaps, %.1f ms to load, +%.1f MB resident\n",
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
