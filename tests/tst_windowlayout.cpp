/*
 * Opens real main windows and checks their geometry: size against the screen, widgets against each
 * other, menu entries against their texts, and the simulation dialog against the picture.
 * WindowSize::fitting and IntervalSimulation::placement are also tested as plain calculations with
 * fixed numbers, apart from any window. The tests share one temporary directory, made the working
 * directory before the first of them; those that depend on the language write its file there
 * before they create the window. Geometry is read only after the window has been exposed or
 * activated, since a layout isn't settled before that.
 */
#include "app/windowsize.h"
#include "intervals/intervalsimulation.h"
#include "testablemainwindow.h"
#include "testsupport.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"

#include <QAction>
#include <QDir>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The main window on small and large screens, in both languages: it opens
// within the screen with its proportions, and no widget lies over another,
// the half-hour buttons included.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the other slots. Relative paths lead into the temporary
    // directory from then on, so files the tests write stay out of the directory they were started
    // from.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void fitting_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("expected");
        const QMargins frame = WindowSize::AssumedFrame; // 8 wide, 36 high
        // A larger screen doesn't enlarge the window: the form's size is the upper limit.
        QTest::newRow("large screen: the form's size") << QSize(1920, 1080) << QSize(944, 844);
        // The screen is exactly 952 x 880, the form plus its frame, so a limit that is off by one
        // pixel shows here.
        QTest::newRow("just enough") << QSize(944, 844).grownBy(frame) << QSize(944, 844);
        // 732 / 844 of the form's size.
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QSize(818, 732);
        // A panel of 32 pixels as well.
        QTest::newRow("1024 x 736") << QSize(1024, 736) << QSize(782, 700);
        // Narrow: the width decides.
        QTest::newRow("narrow") << QSize(808, 1024) << QSize(800, 715);
    }

    void fitting()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, expected);
        const QSize size = WindowSize::fitting(QSize(944, 844), available, WindowSize::AssumedFrame);
        QCOMPARE(size, expected);
        // The frame is added back before the comparison: a size that fits without its title bar
        // would still reach beyond the screen.
        QVERIFY(QRect(QPoint(), available).contains(QRect(QPoint(), size.grownBy(WindowSize::AssumedFrame))));
        // Proportions kept to a pixel.
        QVERIFY(qAbs(size.width() * 844 - size.height() * 944) <= 944);
    }

    // The window opens within the screen's available area, frame included,
    // with the form's proportions.
    void opensWithinTheScreen()
    {
        TestableMainWindow window;
        const QRect available = window.screen()->availableGeometry();
        // Fitted before it is shown, so the window opens at its final size.
        WindowSize::fit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // For a window, pos() is the corner of the frame while size() leaves the frame out, so the
        // frame's margins have to be added to the size.
        const QRect outer(window.pos(), window.size().grownBy(WindowSize::AssumedFrame));
        QVERIFY2(available.contains(outer), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                           .arg(outer.width())
                                                           .arg(outer.height())
                                                           .arg(available.width())
                                                           .arg(available.height())));
        // Cross-multiplied to stay in whole numbers. One pixel of height changes the difference by
        // 944, so rounding down passes: 818 x 732 gives 690392 - 691008, a difference of 616.
        QVERIFY(qAbs(window.width() * 844 - window.height() * 944) <= 944);
        QVERIFY(window.width() >= window.minimumWidth() && window.height() >= window.minimumHeight());
    }

    // At the minimum size, at the size the window opens with on a 1024 x 768
    // screen and on a large screen, in Russian and English, with and without
    // the half-hour buttons: every widget of the window lies wholly inside
    // it and over no other.
    void noWidgetOverAnother_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("halfhours");
        // Two languages, four sizes and two modes make 16 rows, each with a name of its own.
        for (const QString &language : {QStringLiteral("Russian"), QStringLiteral("English")}) {
            for (const QSize size : {QSize(900, 700), QSize(818, 732), QSize(944, 844), QSize(1200, 980)}) {
                for (const bool halfhours : {false, true}) {
                    QTest::addRow("%s %dx%d%s", qPrintable(language), size.width(), size.height(),
                                  halfhours ? ", two half-hours" : "")
                        << language << size << halfhours;
                }
            }
        }
    }

    void noWidgetOverAnother()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(bool, halfhours);
        // Has to come before the window is created, so that the file is in place when the window
        // starts.
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath(QStringLiteral("trInfo.save")), language));
        TestableMainWindow window;
        // A widget can't be resized below its minimum, so the minimum is lowered where the row
        // asks for less; where it is already smaller, it stays.
        window.setMinimumSize(window.minimumSize().boundedTo(size));
        window.resize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (halfhours) {
            window.findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
            // Lets the layout react to the buttons that have just appeared before any position is
            // read.
            QCoreApplication::processEvents();
        }
        // Checked after the mode switch, so half-hour buttons that push the window larger fail
        // here.
        QCOMPARE(window.size(), size);
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("firstHalfhourButton"))->isVisible(),
                 halfhours);

        QList<QWidget *> widgets;
        for (QToolButton *button : window.findChildren<QToolButton *>()) {
            // The name filter leaves out tool buttons that Qt's own widgets create, such as the
            // extension button of a menu bar.
            if (button->objectName().startsWith(QLatin1String("toolButton")))
                widgets << button;
        }
        widgets << window.findChild<QLabel *>(QStringLiteral("labelDeviceStatus"))
                << window.findChild<QPushButton *>(QStringLiteral("firstHalfhourButton"))
                << window.findChild<QPushButton *>(QStringLiteral("secondHalfhourButton"))
                << window.findChild<QGraphicsView *>(QStringLiteral("graphicsView")) << window.menuBar()
                << window.statusBar();
        // Each visible widget is compared with those already in this list and then added, so every
        // pair is checked once.
        QList<QPair<QWidget *, QRect>> shown;
        for (QWidget *widget : std::as_const(widgets)) {
            // Without the half-hour mode its buttons are hidden and take no part; their old
            // rectangles could otherwise count as overlaps.
            if (!widget->isVisible())
                continue;
            // The widgets may have different parents, so their corners are brought into the
            // window's coordinates before they are compared.
            const QRect rect(widget->mapTo(&window, QPoint()), widget->size());
            QVERIFY2(window.rect().contains(rect), qPrintable(widget->objectName()));
            // A tool button is as large as its caption and icon need.
            QVERIFY2(widget->width() >= widget->minimumSizeHint().width(), qPrintable(widget->objectName()));
            // Rectangles that only touch pass: one ending at x = 9 doesn't intersect one starting
            // at x = 10.
            for (const auto &[other, otherRect] : std::as_const(shown))
                QVERIFY2(!rect.intersects(otherRect),
                         qPrintable(widget->objectName() + QStringLiteral(" over ") + other->objectName()));
            shown.append({widget, rect});
        }
        // The caption of each button fits its width.
        for (QWidget *widget : std::as_const(widgets)) {
            // The cast takes in tool buttons and push buttons alike and gives null for the label,
            // the view and the bars.
            auto *button = qobject_cast<QAbstractButton *>(widget);
            if (!button || !button->isVisible())
                continue;
            // A caption can have several lines, and each must fit by itself with 4 pixels to
            // spare.
            for (const QString &line : button->text().split(QLatin1Char('\n')))
                QVERIFY2(button->fontMetrics().horizontalAdvance(line) + 4 <= button->width(),
                         qPrintable(line));
        }
        // The whole body picture is in view.
        auto *view = window.findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        // The scene's rectangle is mapped through the view's current scale, and the check below
        // allows one pixel on each side for rounding.
        const QRect picture = view->mapFromScene(view->sceneRect()).boundingRect();
        QVERIFY(view->viewport()->rect().adjusted(-1, -1, 1, 1).contains(picture));
    }

    // Edit > Undo and Redo, with the longest texts a step gives them, show
    // their keys whole beside the text in both languages.
    void editMenuKeysWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Russian") << QStringLiteral("Russian");
        QTest::newRow("English") << QStringLiteral("English");
    }

    void editMenuKeysWhole()
    {
        QFETCH(QString, language);
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath(QStringLiteral("trInfo.save")), language));
        TestableMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // A step undone: Redo carries the step's name.
        window.findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        // Undo needs a step to take back, since triggering a disabled action does nothing; the
        // mode switch above supplies it.
        window.findChild<QAction *>(QStringLiteral("actionUndo"))->trigger();
        // The bare word Redo has 4 characters, so a text without the step's name fails here
        // instead of making the width check below too easy.
        QVERIFY(window.findChild<QAction *>(QStringLiteral("actionRedo"))->text().size() > 12);
        QMenu *edit = window.findChild<QMenu *>(QStringLiteral("menuEdit"));
        // The menu is opened by a real click on its title, because the entries are measured as the
        // popup lays them out on the screen.
        QTest::mouseClick(window.menuBar(), Qt::LeftButton, {},
                          window.menuBar()->actionGeometry(edit->menuAction()).center());
        QTRY_VERIFY(edit->isVisible());
        const QFontMetrics metrics(edit->font());
        for (QAction *action : edit->actions()) {
            if (action->isSeparator())
                continue;
            const QString keys = action->shortcut().toString(QKeySequence::NativeText);
            // Every entry except the separators must have a shortcut, so adding one without keys
            // to this menu fails the test.
            QVERIFY2(!keys.isEmpty(), qPrintable(action->text()));
            const QRect entry = edit->actionGeometry(action);
            QVERIFY2(edit->rect().contains(entry), qPrintable(action->text()));
            // Text and keys share one line, so the entry must be at least as wide as both
            // together, measured in the menu's own font.
            QVERIFY2(entry.width()
                         >= metrics.horizontalAdvance(action->text()) + metrics.horizontalAdvance(keys),
                     qPrintable(action->text() + QLatin1Char('\t') + keys));
        }
        QVERIFY(window.screen()->availableGeometry().contains(edit->geometry()));
        // Closes the popup before the window goes out of scope.
        QTest::keyClick(edit, Qt::Key_Escape);
    }

    // The simulation dialog: beside the picture where the screen has room,
    // else at the window's edge over the half not played.
    void simulationPlacement_data()
    {
        QTest::addColumn<QRect>("picture");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<bool>("upperHalf");
        // The corner of the dialog with its frame. Beside the picture a gap of 8 pixels is kept:
        // in the first row 100 + 500 + 8 = 608, level with the picture's top at 50.
        QTest::addColumn<QPoint>("expected");
        // On a 1280 x 1024 screen, a dialog of 586 x 286 with its frame.
        QTest::newRow("room on the right")
            << QRect(100, 50, 500, 500) << QRect(0, 0, 700, 600) << true << QPoint(608, 50);
        // On the right, 1200 + 8 + 586 would pass 1280, so the dialog goes left: 700 - 8 - 586 =
        // 106.
        QTest::newRow("room on the left")
            << QRect(700, 50, 500, 500) << QRect(600, 0, 680, 600) << true << QPoint(106, 50);
        // Neither side has 586 pixels free. Below, y is 10 + 600 + 8 = 618, and x centres the
        // dialog on the picture: QRect's centre is 649, less 293 gives 356.
        QTest::newRow("room below only")
            << QRect(400, 10, 500, 600) << QRect(300, 0, 700, 700) << false << QPoint(356, 618);
        // Below the picture, 968 + 286 would pass 1024, so the dialog covers the window's lower
        // edge, away from the upper half being played.
        QTest::newRow("no room, upper half: lower edge")
            << QRect(120, 60, 800, 900) << QRect(0, 0, 1000, 1000) << true << QPoint(226, 1000 - 286);
        QTest::newRow("no room, lower half: upper edge")
            << QRect(120, 60, 800, 900) << QRect(0, 0, 1000, 1000) << false << QPoint(226, 0);
        // The window ends at 1100, below the screen, so the screen's edge at 1024 limits the
        // dialog instead of the window's.
        QTest::newRow("window beyond the screen")
            << QRect(120, 60, 800, 1000) << QRect(0, 0, 1000, 1100) << true << QPoint(226, 1024 - 286);
    }

    void simulationPlacement()
    {
        QFETCH(QRect, picture);
        QFETCH(QRect, window);
        QFETCH(bool, upperHalf);
        QFETCH(QPoint, expected);
        const QRect available(0, 0, 1280, 1024);
        const QSize outer(586, 286);
        const QPoint at = IntervalSimulation::placement(picture, window, outer, available, upperHalf);
        QCOMPARE(at, expected);
        QVERIFY(available.contains(QRect(at, outer)));
    }

    // Played from the main window, the simulation leaves the half it plays
    // in view, whatever room the screen has beside the window.
    void simulationLeavesThePlayedHalfInView_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::addColumn<bool>("upperHalf");
        // The offscreen screen is 800 x 800.
        QTest::newRow("small window, upper") << QRect(0, 0, 420, 440) << true;
        QTest::newRow("small window, lower") << QRect(0, 0, 420, 440) << false;
        QTest::newRow("window as large as the screen, upper") << QRect(0, 0, 780, 740) << true;
        QTest::newRow("window as large as the screen, lower") << QRect(0, 0, 780, 740) << false;
    }

    void simulationLeavesThePlayedHalfInView()
    {
        QFETCH(QRect, window);
        QFETCH(bool, upperHalf);
        TestableMainWindow main;
        // Replaces the form's own minimum, which could otherwise keep the window larger than the
        // row asks for.
        main.setMinimumSize(window.size());
        main.setGeometry(window);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCoreApplication::processEvents();
        auto *view = main.findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        // Where the pairs of the half played lie on the screen.
        QRect half;
        const QList<DotsPair *> &pairs = main.programScene()->suit()->pairs();
        // Pairs 0 to 23 make up the upper half and 24 to 39 the lower.
        for (int id = upperHalf ? 0 : 24; id < (upperHalf ? 24 : 40); ++id) {
            for (Dot *dot : {pairs.at(id)->dot1(), pairs.at(id)->dot2()}) {
                const QRect r = view->mapFromScene(dot->sceneBoundingRect()).boundingRect();
                // Goes from scene to viewport to screen coordinates, the ones the dialog's
                // position is given in. Uniting with the empty rectangle of the first round just
                // gives the dot's own.
                half |= QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size());
            }
        }
        // An empty rectangle intersects nothing, so without this check the last one could pass
        // without testing anything.
        QVERIFY(!half.isEmpty());
        // The position is read without showing the dialog, so it has to be chosen during
        // construction.
        IntervalSimulation simulation(main.model(), main.programScene()->body(), main.programScene()->suit(),
                                      upperHalf);
        const QRect dialog(simulation.pos(), simulation.size().grownBy(WindowSize::AssumedFrame));
        QVERIFY(main.screen()->availableGeometry().contains(dialog));
        QVERIFY2(!dialog.intersects(half), qPrintable(QStringLiteral("dialog %1,%2 %3x%4, half %5,%6 %7x%8")
                                                          .arg(dialog.x())
                                                          .arg(dialog.y())
                                                          .arg(dialog.width())
                                                          .arg(dialog.height())
                                                          .arg(half.x())
                                                          .arg(half.y())
                                                          .arg(half.width())
                                                          .arg(half.height())));
    }

private:
    // Lives as long as the test object and removes the directory when destroyed, so the working
    // directory exists throughout all tests.
    QTemporaryDir m_dir;
};

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
