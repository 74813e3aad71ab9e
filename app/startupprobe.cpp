#include "app/startupprobe.h"

#include "app/mainwindow.h"
#include "app/memoryprobe.h"
#include "view/programscene.h"

#include "view/body.h"
#include "view/bodypart.h"
#include "view/hoverpixmapitem.h"

#include <QApplication>
#include <QFile>
#include <QElapsedTimer>
#include <QEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
// Started while the program's statics are initialised, before main().
const QElapsedTimer &sinceStart()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
const QElapsedTimer &g_startTimer = sinceStart();

// A point of the body picture on the second muscle of part 17, whose
// pictures are the last to be decoded ahead of time.
const QPointF kMusclePoint(145, 546);
const int kMusclePart = 17;
} // namespace

StartupProbe::StartupProbe(QWidget *window)
    : QObject(window)
    , m_window(window)
{}

void StartupProbe::watch(QWidget *window)
{
    if (!window || qEnvironmentVariableIsEmpty("MEVOLTA_STARTUP_PROBE"))
        return;
    window->installEventFilter(new StartupProbe(window));
}

void StartupProbe::say(const QByteArray &line)
{
    // A window program's standard output may lead nowhere (on Windows, and
    // under Wine to a pipe): MEVOLTA_STARTUP_PROBE_OUT names a file instead.
    const QString out = qEnvironmentVariable("MEVOLTA_STARTUP_PROBE_OUT");
    if (!out.isEmpty()) {
        QFile file(out);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(line + '\n');
        return;
    }
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

bool StartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_done && event->type() == QEvent::Paint) {
        m_done = true;
        say("startup-probe visible " + QByteArray::number(g_startTimer.nsecsElapsed() / 1e6, 'f', 1));
        const QByteArray mode = qgetenv("MEVOLTA_STARTUP_PROBE");
        if (mode.startsWith("hover:"))
            QTimer::singleShot(mode.mid(6).toInt(), this, &StartupProbe::hoverOnce);
        else if (mode == "title")
            printTitleOnceNamed();
        else if (mode == "ratio")
            printRatio();
        else if (mode.startsWith("memory") && qobject_cast<MainWindow *>(m_window))
            MemoryProbe::walk(qobject_cast<MainWindow *>(m_window));
        else
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
}

void StartupProbe::printRatio()
{
    // The screen's scaling against the pictures the body is drawn from: at
    // 150 % and 200 % the large ones, of ratio 2.
    qreal drawn = 0;
    if (auto *window = qobject_cast<MainWindow *>(m_window)) {
        for (const QGraphicsItem *item : window->programScene()->scene()->items()) {
            if (const auto *picture = qgraphicsitem_cast<const QGraphicsPixmapItem *>(item))
                drawn = qMax(drawn, picture->pixmap().devicePixelRatio());
        }
    }
    say("startup-probe ratio " + QByteArray::number(m_window->devicePixelRatioF()) + " pictures "
        + QByteArray::number(drawn));
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void StartupProbe::printTitleOnceNamed()
{
    // A file given on the command line opens once the window is up; the
    // title then names it (or the window says why it could not).
    const QString title = m_window->windowTitle();
    if ((title != QLatin1String("Mevolta") || ++m_titleChecks > 200) && !QApplication::activeModalWidget()) {
        say("startup-probe title " + title.toUtf8());
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    if (QWidget *box = QApplication::activeModalWidget()) {
        say("startup-probe box " + box->windowTitle().toUtf8());
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    QTimer::singleShot(100, this, &StartupProbe::printTitleOnceNamed);
}

void StartupProbe::hoverOnce()
{
    auto *view = m_window->findChild<QGraphicsView *>();
    auto *window = qobject_cast<MainWindow *>(m_window);
    BodyPart *part = window ? window->programScene()->body()->part(kMusclePart) : nullptr;
    if (view && part) {
        QWidget *viewport = view->viewport();
        const QPoint pos = view->mapFromScene(kMusclePoint);
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport->mapToGlobal(pos)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(viewport, &move);
        QApplication::processEvents();
        const bool lit = part->images2()[BodyPart::Highlight]->isVisible();
        std::printf("startup-probe hover %.2f %s\n", timer.nsecsElapsed() / 1e6, lit ? "lit" : "unlit");
    } else {
        std::printf("startup-probe hover none\n");
    }
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
