/*
 * Covers a program file named at start-up, from parsing the arguments to the window that shows the
 * file. The command line rows check StartOptions alone, without a window. The other tests go
 * through start(), which gives the file to a splash, waits for the main window and hands it to the
 * test, which must delete it. Since the file opens after the window is on the screen, results are
 * polled instead of read straight away, and the window's state is read from its title, its scene
 * caption and its pair widths.
 */
#include "programfixtures.h"
#include "testsupport.h"
#include "app/dialog.h"
#include "app/mainwindow.h"
#include "app/startoptions.h"
#include "modalanswerer.h"
#include "testablemainwindow.h"
#include "view/dotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QtTest>

// `mevolta FILE`: the file named on the command line (as the desktop starts
// the program for a file opened in the file manager) opens once the main
// window is on the screen, and a file that cannot be opened is refused as
// File ▸ Open refuses it.
namespace {

MainWindow *findMainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (MainWindow *window = qobject_cast<MainWindow *>(widget))
            return window;
    }
    return nullptr;
}

// The caption is recognised by being a text item at (0, 890), so moving it in the scene breaks
// this search. A missing item gives "(no caption)", which keeps it apart from a caption that is
// there but empty.
QString sceneCaption(MainWindow *window)
{
    QGraphicsView *view = window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
    for (QGraphicsItem *item : view->scene()->items()) {
        if (item->type() == QGraphicsTextItem::Type && item->pos() == QPointF(0, 890))
            return static_cast<QGraphicsTextItem *>(item)->toPlainText();
    }
    return QStringLiteral("(no caption)");
}

// The widths come in the order of the suit's pairs, so the list index is the pair's id: pair 2 is
// at index 1.
QList<int> shownWidths(MainWindow *window)
{
    QList<int> widths;
    for (DotsPair *pair : window->programScene()->suit()->pairs())
        widths << pair->value();
    return widths;
}

} // namespace

class TestStartFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath("trInfo.save")));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("ports");
        // Expected paths are built from the current path and not from m_dir, because the two can
        // be spelled differently when the temporary folder is reached through a symbolic link.
        const QString here = QDir::currentPath();
        QTest::newRow("none") << QStringList() << QString() << QStringList();
        QTest::newRow("relative") << QStringList{"demo.mio"} << here + "/demo.mio" << QStringList();
#ifdef Q_OS_WIN
        const QString absolute = QStringLiteral("C:/Programs/a b.mio");
#else
        // An absolute path must come out unchanged, space included. What counts as absolute
        // depends on the platform, hence the two spellings.
        const QString absolute = QStringLiteral("/srv/programs/a b.mio");
#endif
        QTest::newRow("absolute") << QStringList{absolute} << absolute << QStringList();
        QTest::newRow("with a port") << QStringList{"--port", "/dev/pts/7", "x.mio"} << here + "/x.mio"
                                     << QStringList{"/dev/pts/7"};
        // The second name is dropped without an error.
        QTest::newRow("first of two")
            << QStringList{"one.mio", "two.mio"} << here + "/one.mio" << QStringList();
    }

    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(QStringList, ports);
        QCommandLineParser parser;
        StartOptions::describe(&parser);
        // The parser takes the first entry for the program's name, so one is put in front. parse()
        // returns false on bad arguments, where process() would end the test program.
        QVERIFY(parser.parse(QStringList{"mevolta"} + arguments));
        const StartOptions options = StartOptions::read(parser);
        QCOMPARE(options.file, file);
        QCOMPARE(options.ports, ports);
        QVERIFY(parser.helpText().contains(QLatin1String("[file]")));
    }

    // The splash builds the window, the window appears, then the file opens.
    void opensTheFile()
    {
        QVERIFY(TestSupport::writeProgramFile(m_dir.filePath("demo.mio"), TestSupport::demoProgram()));
        MainWindow *window = start(m_dir.filePath("demo.mio"));
        // windowTitle() returns the text with its "[*]" placeholder still in it; whether the mark
        // is shown is asked separately through isWindowModified().
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("demo[*] \u2014 Mevolta"));
        QVERIFY(!window->isWindowModified());
        QCOMPARE(sceneCaption(window), QStringLiteral("demo"));
        // The demo program: pair 2 at 60 µs, pair 5 at 45 µs (ids 1 and 4).
        QCOMPARE(shownWidths(window).value(1), 60);
        QCOMPARE(shownWidths(window).value(4), 45);
        delete window;
    }

    void refusesWhatCannotOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // null: the file does not exist
        QTest::newRow("missing") << "missing.mio" << QByteArray();
        QTest::newRow("not a program") << "notes.mio" << QByteArray("Shopping list\nmilk\n");
    }

    void refusesWhatCannotOpen()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString fileName = m_dir.filePath(name);
        // The file object closes at the end of this block, so the bytes are on disk before the
        // program is started on them.
        if (!bytes.isNull()) {
            QFile file(fileName);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // Has to be in place before start(), which already runs the event loop, so the message box
        // may appear before that call returns.
        ModalAnswerer answerer({QStringLiteral("OK")});
        MainWindow *window = start(fileName);
        QTRY_COMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.first().title, QStringLiteral("Unable to open file"));
        QVERIFY(answerer.seen.first().hasParent);
        // The box is recorded before it has gone, so the window is examined once no modal widget
        // is left.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // An empty program without a file, as after a plain start.
        QCOMPARE(window->windowTitle(), QStringLiteral("Mevolta"));
        QVERIFY(!window->isWindowModified());
        QCOMPARE(sceneCaption(window), QString());
        // All 40 pairs are off, so nothing of the refused file has reached the suit.
        QCOMPARE(shownWidths(window), QList<int>(40, 0));
        delete window;
    }

private:
    // Starts as main() does with a file on the command line.
    MainWindow *start(const QString &fileName)
    {
        // The splash lives for this call alone, while the window outlives it. The file name must
        // be set before the splash is shown and the sequence begins.
        Dialog splash;
        splash.setStartFile(fileName);
        splash.show();
        // On failure the QTRY and QVERIFY macros execute a plain return, which does not compile in
        // a function that returns a pointer. The lambda gives them a void function to leave;
        // execution then goes on here, hence the null check below.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(findMainWindow(), 20000); }();
        MainWindow *window = findMainWindow();
        if (window)
            [&] { QVERIFY(QTest::qWaitForWindowExposed(window)); }();
        return window;
    }

    TemporarySettings m_settings;
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestStartFile)
#include "tst_startfile.moc"
