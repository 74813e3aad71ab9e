#include "app/firstframe.h"

#include <QPainter>
#include <QWidget>
#include <QtTest>

// Work that waits for a window's first frame.
namespace {
class CountingWidget : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};
} // namespace

class TestFirstFrame : public QObject
{
    Q_OBJECT

private slots:
    // Nothing runs before the window is painted; then the work runs once,
    // from the event loop after the frame, not inside the paint.
    void runsOnceAfterTheFirstFrame()
    {
        CountingWidget window;
        window.resize(200, 100);
        int runs = 0;
        int paintsWhenRun = -1;
        FirstFrame::thenIdle(&window, [&] {
            ++runs;
            paintsWhenRun = window.paints;
        });
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsWhenRun >= 1);

        window.repaint();
        window.hide();
        window.show();
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }

    // A window that goes before its first frame takes the work with it.
    void goneWindowRunsNothing()
    {
        int runs = 0;
        {
            QWidget window;
            FirstFrame::thenIdle(&window, [&] { ++runs; });
        }
        QTest::qWait(20);
        QCOMPARE(runs, 0);
        FirstFrame::thenIdle(nullptr, [&] { ++runs; });
        QCOMPARE(runs, 0);
    }
};

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
