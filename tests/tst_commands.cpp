#include "filenames.h"
#include "modalanswerer.h"
#include "testablemainwindow.h"

#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The main window's commands on files: open and save with their naming
// rules and failure boxes.
namespace {
QGraphicsTextItem *programNameItem(MainWindow *window)
{
    QGraphicsScene *scene = window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"))->scene();
    for (QGraphicsItem *item : scene->items()) {
        if (item->type() == QGraphicsTextItem::Type && item->pos() == QPointF(0, 890))
            return static_cast<QGraphicsTextItem *>(item);
    }
    return nullptr;
}

void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

[[maybe_unused]] QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
} // namespace

class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        // English texts, so the boxes compare with the source texts.
        QByteArray english;
        QDataStream stream(&english, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        stream << QStringLiteral("English");
        writeFile(m_dir.filePath(QStringLiteral("trInfo.save")), english);
    }

    void caption_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("two points") << "/home/user/program.final.mio" << "program.final";
        QTest::newRow("no point") << "/home/user/program" << "program";
        QTest::newRow("backslash") << "C:\\Programs\\legs.mio" << "legs";
        QTest::newRow("mixed") << "C:\\a/b\\c.d.mio" << "c.d";
        QTest::newRow("point in folder") << "/home/u.v/program" << "program";
        QTest::newRow("bare name") << "arms.mio" << "arms";
        QTest::newRow("leading point") << "/x/.mio" << "";
    }

    void caption()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(FileNames::caption(path), caption);
    }

    void suffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("result");
        QTest::newRow("mio kept") << "x.mio" << ".mio" << "x.mio";
        QTest::newRow("MIO extended") << "x.MIO" << ".mio" << "x.MIO.mio";
        QTest::newRow("none") << "x" << ".mio" << "x.mio";
        QTest::newRow("pdf kept") << "report.pdf" << ".pdf" << "report.pdf";
        QTest::newRow("PDF extended") << "report.PDF" << ".pdf" << "report.PDF.pdf";
        QTest::newRow("near miss") << "xmio" << ".mio" << "xmio.mio";
    }

    void suffix()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        QFETCH(QString, result);
        QCOMPARE(FileNames::withSuffix(name, suffix), result);
    }

    void cancelledOpenChangesNothing()
    {
        TestableMainWindow window;
        programNameItem(&window)->setPlainText(QStringLiteral("before"));
        ModalAnswerer answerer;
        window.run("onOpenClicked");
        QCOMPARE(window.dialogsShown, 1);
        QCOMPARE(programNameItem(&window)->toPlainText(), QStringLiteral("before"));
        QVERIFY(answerer.seen.isEmpty());
    }

    void missingFileShowsBox()
    {
        TestableMainWindow window;
        window.nextOpen = m_dir.filePath(QStringLiteral("absent.program.mio"));
        ModalAnswerer answerer({QStringLiteral("OK")});
        window.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).title, QStringLiteral("Unable to open file"));
        QVERIFY(!answerer.seen.at(0).text.isEmpty());
        QVERIFY(answerer.seen.at(0).hasParent);
        QCOMPARE(answerer.seen.at(0).icon, QMessageBox::Information);
        // The caption was set before the file was tried.
        QCOMPARE(programNameItem(&window)->toPlainText(), QStringLiteral("absent.program"));
    }

    void saveUnderUnwritableName()
    {
        TestableMainWindow window;
        window.nextSave = m_dir.filePath(QStringLiteral("no/such/folder/x"));
        programNameItem(&window)->setPlainText(QStringLiteral("kept"));
        ModalAnswerer answerer({QStringLiteral("OK")});
        window.findChild<QToolButton *>(QStringLiteral("toolButtonSave"))->click();
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).title, QStringLiteral("Unable to open file"));
        QVERIFY(!QFile::exists(window.nextSave + QStringLiteral(".mio")));
        QCOMPARE(programNameItem(&window)->toPlainText(), QStringLiteral("kept"));
    }

    void cancelledSaveWritesNothing()
    {
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        TestableMainWindow window;
        window.run("onSaveClicked");
        QCOMPARE(window.dialogsShown, 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        QDir::setCurrent(m_dir.path());
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
