/*
 * Drives the main window through a fixed series of steps and prints the process's resident memory
 * along the way. The steps hand over to each other through single-shot timers, so the event loop
 * runs between them: the wait for the highlights, the pointer sweep, a cycle of opening and
 * closing pop-ups, then the preview. m_part and m_opened carry the pop-up cycle along, while
 * m_waits limits two separate waits.
 */
#include "app/memoryprobe.h"

#include "app/mainwindow.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/hoverpixmapitem.h"
#include "view/popbodypart.h"
#include "view/programscene.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {
// Pause between the steps of the path: long enough for the event loop to
// paint and to delete what a step leaves for deferred deletion.
const int kStep = 50;

// Sends press and release straight to the target, whatever has the keyboard focus. sendEvent()
// returns only after the event is handled, so both events can live on the stack.
void sendKey(QWidget *target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}
} // namespace

MemoryProbe::MemoryProbe(MainWindow *window)
    : QObject(window)
    , m_window(window)
{}

void MemoryProbe::walk(MainWindow *window)
{
    // The window owns the probe and the timer has the probe as its context, so destroying the
    // window also drops the pending step.
    auto *probe = new MemoryProbe(window);
    QTimer::singleShot(kStep, probe, &MemoryProbe::waitForHighlights);
}

long MemoryProbe::residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For a line such as "VmRSS:   5120 kB", mid(6) drops the label, trimmed() leaves "5120
        // kB" and the first field gives 5120.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

void MemoryProbe::report(const char *stage)
{
    std::printf("startup-probe memory %s %ld\n", stage, residentKilobytes());
    std::fflush(stdout);
    // memory:<stage> ends the program after that stage, so that a heap
    // profiler sees what it holds there.
    if (qgetenv("MEVOLTA_STARTUP_PROBE") == QByteArray("memory:") + stage)
        std::exit(0);
}

void MemoryProbe::waitForHighlights()
{
    // The window is at rest once the pictures that light the parts are
    // decoded (or after some 10 s in any case).
    Body *body = m_window->programScene()->body();
    bool all = true;
    for (int i = 0; i < Body::PARTS; ++i) {
        BodyPart *part = body->part(i);
        if (part
            && !(part->images1()[BodyPart::Highlight]->isLoaded()
                 && part->images2()[BodyPart::Highlight]->isLoaded()))
            all = false;
    }
    if (!all && ++m_waits < 100) {
        QTimer::singleShot(100, this, &MemoryProbe::waitForHighlights);
        return;
    }
    QTimer::singleShot(300, this, [this] {
        report("start");
        sweep();
    });
}

void MemoryProbe::sweep()
{
    auto *view = m_window->findChild<QGraphicsView *>();
    if (view) {
        QWidget *viewport = view->viewport();
        for (int round = 0; round < 2; ++round) {
            for (int y = 40; y < 900; y += 30) {
                for (int x = 20; x < 890; x += 6) {
                    // The grid has 29 rows (40 to 880) of 145 points (20 to 884), so a round sends
                    // 4205 moves and both rounds 8410. The points are scene coordinates, mapped so
                    // that they fit the view's current scale.
                    const QPoint pos = view->mapFromScene(QPointF(x, y));
                    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport->mapToGlobal(pos)),
                                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(viewport, &move);
                    // Lets work that a move has posted, such as repaints, run before the next
                    // move; the loops do not return to the event loop until the sweep is over.
                    QApplication::processEvents();
                }
            }
        }
    }
    QTimer::singleShot(300, this, [this] {
        report("hover");
        openNextPopup();
    });
}

void MemoryProbe::openNextPopup()
{
    auto *view = m_window->findChild<QGraphicsView *>();
    if (!view || m_part >= Body::PARTS) {
        std::printf("startup-probe popups opened %d\n", m_opened);
        QTimer::singleShot(300, this, [this] {
            report("popups");
            openPreview();
        });
        return;
    }
    // From no mark, Tab marks the first part of the reading order, each
    // further Tab the next one; Enter opens the marked part.
    for (int i = 0; i <= m_part; ++i)
        sendKey(view, Qt::Key_Tab);
    sendKey(view, Qt::Key_Return);
    ++m_part;
    QTimer::singleShot(kStep, this, &MemoryProbe::closePopup);
}

void MemoryProbe::closePopup()
{
    Body *body = m_window->programScene()->body();
    for (int i = 0; i < Body::PARTS; ++i) {
        // A part may have no pop-up object; one counts as opened only while its first photo is on
        // a scene.
        if (body->pop(i) && body->pop(i)->photo1()->scene())
            ++m_opened;
    }
    if (auto *view = m_window->findChild<QGraphicsView *>())
        sendKey(view, Qt::Key_Escape);
    QTimer::singleShot(kStep, this, &MemoryProbe::openNextPopup);
}

void MemoryProbe::openPreview()
{
    auto *action = m_window->findChild<QAction *>(QStringLiteral("actionPrintPreview"));
    if (!action) {
        std::printf("startup-probe memory none\n");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
    // The counter is shared with waitForHighlights() and may already stand at 100, which would end
    // the wait for the preview at its first check.
    m_waits = 0;
    // Armed before trigger(), because inPreview() has to run inside the preview's own loop and
    // close it; a timer armed afterwards would start only once the preview was gone.
    QTimer::singleShot(kStep, this, &MemoryProbe::inPreview);
    // Runs the preview's own event loop until it is closed.
    action->trigger();
    QTimer::singleShot(300, this, [this] {
        report("closed");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}

void MemoryProbe::inPreview()
{
    auto *preview = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    auto *pages = preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr;
    // Looks again every 100 ms until the preview has pages; when the count reaches 100 the walk
    // goes on with whatever is there.
    if ((!pages || pages->pageCount() == 0) && ++m_waits < 100) {
        QTimer::singleShot(100, this, &MemoryProbe::inPreview);
        return;
    }
    QTimer::singleShot(300, this, [this, preview] {
        report("picture");
        if (auto *choice =
                preview ? preview->findChild<QComboBox *>(QStringLiteral("previewChoice")) : nullptr)
            choice->setCurrentIndex(1);
        QTimer::singleShot(500, this, [this, preview] {
            report("sheet");
            if (preview)
                preview->reject();
        });
    });
}
