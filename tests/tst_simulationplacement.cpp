#include "app/windowsize.h"
#include "intervals/intervalsimulation.h"
#include "testablemainwindow.h"
#include "view/body.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// Where Interval > Show puts the simulation on the screens the trainers
// have, 1280 x 1024 and 1024 x 768, with the main window as it opens
// there: beside the figures of the body picture, not over them, wherever
// the screen has room for that, as a low strip if need be; where it has
// none, over the half not played, which keeps the half played in view.
namespace {
// The offscreen platform's screens for this test, side by side.
const char *const Screens = R"({"screens": [
    {"name": "1280x1024", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "dpr": 1},
    {"name": "1024x768", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": 1}
]})";

QScreen *screenNamed(const QString &name)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

class TestSimulationPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
        if (!screenNamed(QStringLiteral("1280x1024")))
            QSKIP("the screens of this test are the offscreen platform's");
    }

    // A dialog that fits beside an area goes there; one that does not,
    // nowhere.
    void besideAnArea_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("right") << QRect(100, 50, 500, 500) << QSize(586, 286) << true << QPoint(608, 50);
        QTest::newRow("below, centred")
            << QRect(200, 10, 800, 700) << QSize(888, 92) << true << QPoint(155, 718);
        QTest::newRow("nowhere") << QRect(200, 100, 800, 850) << QSize(586, 286) << false << QPoint();
    }

    void besideAnArea()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, outer);
        QFETCH(bool, fits);
        QFETCH(QPoint, expected);
        const QRect available(0, 0, 1280, 1024);
        QPoint at;
        QCOMPARE(IntervalSimulation::besideArea(area, outer, available, &at), fits);
        if (!fits)
            return;
        QCOMPARE(at, expected);
        QVERIFY(available.contains(QRect(at, outer)));
        QVERIFY(!QRect(at, outer).intersects(area));
    }

    void besideTheFigures_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("upperHalf");
        QTest::addColumn<bool>("room");
        // 1280 x 1024: no room beside the window nor beside the figures for
        // the usual form, but under the feet for the strip.
        QTest::newRow("1280 x 1024, upper half") << "1280x1024" << true << true;
        QTest::newRow("1280 x 1024, lower half") << "1280x1024" << false << true;
        // 1024 x 768: the figures leave 93 pixels under the feet and less
        // than 280 beside them, too little for either form.
        QTest::newRow("1024 x 768, upper half") << "1024x768" << true << false;
        QTest::newRow("1024 x 768, lower half") << "1024x768" << false << false;
    }

    void besideTheFigures()
    {
        QFETCH(QString, screen);
        QFETCH(bool, upperHalf);
        QFETCH(bool, room);
        QScreen *on = screenNamed(screen);
        QVERIFY(on);
        TestableMainWindow main;
        main.setScreen(on);
        main.move(on->availableGeometry().topLeft());
        WindowSize::fit(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCoreApplication::processEvents();
        QCOMPARE(main.screen(), on);
        const QRect available = on->availableGeometry();

        auto *view = main.findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        QWidget *viewport = view->viewport();
        const QRect shown = view->mapFromScene(main.programScene()->body()->figureArea()).boundingRect();
        const QRect figures(viewport->mapToGlobal(shown.topLeft()), shown.size());
        QVERIFY(available.contains(figures));
        // Where the pairs of the half played lie on the screen.
        QRect half;
        const QList<DotsPair *> &pairs = main.programScene()->suit()->pairs();
        for (int id = upperHalf ? 0 : 24; id < (upperHalf ? 24 : 40); ++id) {
            for (Dot *dot : {pairs.at(id)->dot1(), pairs.at(id)->dot2()}) {
                const QRect r = view->mapFromScene(dot->sceneBoundingRect()).boundingRect();
                half |= QRect(viewport->mapToGlobal(r.topLeft()), r.size());
            }
        }

        IntervalSimulation simulation(main.model(), main.programScene()->body(), main.programScene()->suit(),
                                      upperHalf);
        const QRect inner = main.geometry();
        const QRect outer = main.frameGeometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        const QRect dialog(simulation.pos(), simulation.size().grownBy(frame));
        const QString where =
            QStringLiteral("dialog %1, figures %2").arg(describe(dialog), describe(figures));
        QVERIFY2(available.contains(dialog), qPrintable(where));
        if (room) {
            QVERIFY2(!dialog.intersects(figures), qPrintable(where));
            QVERIFY(simulation.isStrip());
            QCOMPARE(simulation.size(), IntervalSimulation::StripSize);
        } else {
            // Neither form has a place clear of the figures; the half
            // played stays in view all the same.
            QPoint at;
            QVERIFY(!IntervalSimulation::besideArea(figures, QSize(578, 250).grownBy(frame), available, &at));
            QVERIFY(!IntervalSimulation::besideArea(figures, IntervalSimulation::StripSize.grownBy(frame),
                                                    available, &at));
            QVERIFY(!simulation.isStrip());
            QVERIFY2(!dialog.intersects(half),
                     qPrintable(where + QStringLiteral(", half ") + describe(half)));
        }
    }

private:
    QTemporaryDir m_dir;
};

int main(int argc, char **argv)
{
    // The offscreen platform reads its screens from a file named in its
    // options, which are separated by colons: the file lies in the current
    // folder, so that its path holds none (nor a drive letter).
    QTemporaryDir folder;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (folder.isValid() && (platform.isEmpty() || platform == "offscreen")) {
        QFile config(folder.filePath(QStringLiteral("screens.json")));
        if (config.open(QIODevice::WriteOnly) && config.write(Screens) > 0) {
            config.close();
            QDir::setCurrent(folder.path());
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
        }
    }
    QApplication app(argc, argv);
    TestSimulationPlacement test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_simulationplacement.moc"
