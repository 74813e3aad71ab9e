/*
 * Drives the splash through its real start-up and checks its layout, the one progress value that
 * closes it and the hand-over to the main window. The tests never build the main window
 * themselves: showing a splash sets the start-up going, and they poll the application's top-level
 * widgets until the window turns up. A test that waits for the window deletes it at the end,
 * because one left behind would be found at once by the next search. Progress is read from debug
 * output, which a message handler gathers in a list shared at file level.
 */
#include "app/dialog.h"
#include "app/mainwindow.h"
#include "view/body.h"
#include "view/programscene.h"
#include "view/bodypart.h"
#include "view/hoverpixmapitem.h"
#include "view/textrect.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QtTest>

// The loading splash and the start-up sequence.
namespace {
QStringList debugLines;
QtMessageHandler previousHandler = nullptr;

// Keeps the text of debug messages and passes messages of every type on to the handler that was
// installed before, so the test log loses nothing while lines are being collected.
void collectDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// The start-up code hands out no pointer to its window, so the search goes by type. Null means
// that no main window exists yet, which is what the polling loops test for.
MainWindow *findMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (MainWindow *window = qobject_cast<MainWindow *>(widget))
            return window;
    }
    return nullptr;
}
} // namespace

class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The main window reads and writes its language file in the
        // current folder; keep that away from the source tree.
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
    }

    void form()
    {
        Dialog splash;
        QCOMPARE(splash.objectName(), QStringLiteral("Dialog"));
        QCOMPARE(splash.size(), QSize(764, 527));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.windowTitle(), QStringLiteral("Dialog"));

        QLabel *label = splash.findChild<QLabel *>(QStringLiteral("label"));
        QVERIFY(label);
        QCOMPARE(label->geometry(), QRect(0, 0, 764, 527));
        QVERIFY(label->text().isEmpty());
        QVERIFY(!label->hasScaledContents());
        QCOMPARE(label->pixmap().size(), QSize(764, 527));
        // The banner shown from its uncompressed copy is banner.jpg, pixel
        // for pixel.
        QCOMPARE(label->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(QStringLiteral(":/icons/icons/banner.jpg")).convertToFormat(QImage::Format_RGB32));

        QProgressBar *bar = splash.findChild<QProgressBar *>(QStringLiteral("progressBar"));
        QVERIFY(bar);
        QCOMPARE(bar->geometry(), QRect(17, 500, 740, 15));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 100);
        QVERIFY(bar->isTextVisible());
        QCOMPARE(bar->text(), QStringLiteral("0%"));
        // The bar lies on top of the banner.
        const QObjectList children = splash.children();
        // Sibling widgets are stacked in child order, later ones on top, so a higher index means
        // the bar is drawn over the banner.
        QVERIFY(children.indexOf(bar) > children.indexOf(label));
    }

    void onlyHundredCloses_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("closes");
        QTest::newRow("30") << 30 << false;
        QTest::newRow("90") << 90 << false;
        QTest::newRow("99") << 99 << false;
        QTest::newRow("100") << 100 << true;
        // 99 and 101 stand on both sides of 100, so closing on "100 or more" would fail here.
        QTest::newRow("101") << 101 << false;
    }

    void onlyHundredCloses()
    {
        QFETCH(int, value);
        QFETCH(bool, closes);
        Dialog splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        splash.setProgress(value);
        QCOMPARE(splash.isVisible(), !closes);
        QProgressBar *bar = splash.findChild<QProgressBar *>(QStringLiteral("progressBar"));
        // A QProgressBar does not take a value above its maximum, so the 101 row has no bar value
        // to compare.
        if (value <= bar->maximum())
            QCOMPARE(bar->value(), value);
    }

    void startUpSequence()
    {
        debugLines.clear();
        // Installed before the splash exists, so that no line of the sequence can be missed.
        previousHandler = qInstallMessageHandler(collectDebug);

        Dialog splash;
        splash.show();
        QProgressBar *bar = splash.findChild<QProgressBar *>(QStringLiteral("progressBar"));
        // Nothing happens before half a second has passed.
        QTest::qWait(300);
        QVERIFY(!findMainWindow());
        QCOMPARE(bar->value(), 0);
        QVERIFY(splash.isVisible());

        // The window can be found from its construction on, shown or not. The visibility checks
        // below therefore rely on the start-up running through to the end before control comes
        // back to this loop.
        QTRY_VERIFY_WITH_TIMEOUT(findMainWindow(), 20000);
        MainWindow *window = findMainWindow();
        qInstallMessageHandler(previousHandler);

        // The window is shown in the same slot call that closed the splash.
        QVERIFY(window->isVisible());
        QVERIFY(!splash.isVisible());
        QCOMPARE(bar->value(), 100);

        QStringList reports;
        for (const QString &line : std::as_const(debugLines)) {
            // Other debug output may be mixed in, so just the start line and lines that begin with
            // a digit count. The empty check has to come first because at(0) needs a character.
            if (line == QLatin1String("MainWindow start") || (!line.isEmpty() && line.at(0).isDigit()))
                reports << line;
        }
        QCOMPARE(reports,
                 QStringList({"MainWindow start", "30", "60", "65", "70", "75", "80", "85", "90", "100"}));
        delete window;
    }

    // Once the main window is on the screen, idle moments decode what the
    // first hover needs, the pictures that light the parts included, and
    // show none of it.
    void hoverPreparedAfterFirstFrame()
    {
        Dialog splash;
        splash.show();
        QTRY_VERIFY_WITH_TIMEOUT(findMainWindow(), 20000);
        MainWindow *window = findMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Body *body = window->programScene()->body();
        // Both highlight pictures of a part have to be loaded; the first one that is not ends the
        // walk.
        const auto allLoaded = [body] {
            for (int i = 0; i < Body::PARTS; ++i) {
                if (!body->part(i)->images1()[BodyPart::Highlight]->isLoaded()
                    || !body->part(i)->images2()[BodyPart::Highlight]->isLoaded())
                    return false;
            }
            return true;
        };
        // Waiting runs the event loop, which gives the idle work its chance to decode.
        QTRY_VERIFY_WITH_TIMEOUT(allLoaded(), 20000);
        // False reports that nothing is left to prepare, so the idle work has reached its end.
        QVERIFY(!body->prepareNextHighlight());
        for (int i = 0; i < Body::PARTS; ++i) {
            QVERIFY(!body->part(i)->images1()[BodyPart::Highlight]->isVisible());
            QVERIFY(!body->part(i)->images2()[BodyPart::Highlight]->isVisible());
            QVERIFY(!body->part(i)->hint1()->isVisible());
        }
        delete window;
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
