#include "print/sceneprinter.h"
#include "testablemainwindow.h"

#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QToolButton>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Printing and PDF export of the scene.
namespace {
// The page count as pdfinfo reports it, -1 when it cannot tell.
int pdfPages(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {fileName});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return -1;
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n');
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// The first page rendered at a low resolution.
QImage pdfPicture(const QString &fileName, const QString &folder)
{
    const QString prefix = folder + QStringLiteral("/page");
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {"-r", "30", "-png", "-singlefile", fileName, prefix});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QImage();
    return QImage(prefix + QStringLiteral(".png"));
}

// The text of a PDF as pdftotext reads it.
QString pdfText(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {"-enc", "UTF-8", fileName, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The bounding box of the pixels that are not (nearly) white.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftoppm) are needed; scripts/install-deps.sh installs them");
    }

    void onePageKeepingProportions_data()
    {
        QTest::addColumn<QSizeF>("sceneSize");
        QTest::newRow("body picture") << QSizeF(904, 919);
        QTest::newRow("wide") << QSizeF(1800, 600);
        QTest::newRow("tall") << QSizeF(300, 1500);
    }

    void onePageKeepingProportions()
    {
        QFETCH(QSizeF, sceneSize);
        QGraphicsScene scene;
        scene.addRect(QRectF(QPointF(0, 0), sceneSize), QPen(Qt::NoPen), QBrush(Qt::black));
        const QString fileName = m_dir.filePath(QStringLiteral("proportions.pdf"));
        QVERIFY(ScenePrinter::exportPdf(&scene, fileName));
        QCOMPARE(pdfPages(fileName), 1);
        const QImage page = pdfPicture(fileName, m_dir.path());
        QVERIFY(!page.isNull());
        const QRect box = inkBox(page);
        QVERIFY(box.isValid());
        const double ratio = double(box.width()) / box.height();
        const double wanted = sceneSize.width() / sceneSize.height();
        QVERIFY2(qAbs(ratio - wanted) / wanted < 0.05,
                 qPrintable(QStringLiteral("ratio %1, scene %2").arg(ratio).arg(wanted)));
        // Scaled to fit: it touches two opposite edges of the printable area.
        QVERIFY(box.width() > page.width() * 0.8 || box.height() > page.height() * 0.8);
    }

    void unwritableFileWritesNothing()
    {
        QGraphicsScene scene;
        scene.addRect(0, 0, 10, 10);
        const QString fileName = m_dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
        QVERIFY(!ScenePrinter::exportPdf(&scene, fileName));
        QVERIFY(!QFile::exists(fileName));
    }

    void exportNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix") << "report"
                                   << "report.pdf";
        QTest::newRow("lower case") << "report.pdf"
                                    << "report.pdf";
        QTest::newRow("upper case") << "report.PDF"
                                    << "report.PDF.pdf";
        QTest::newRow("other suffix") << "report.mio"
                                      << "report.mio.pdf";
    }

    void exportNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QTemporaryDir folder;
        TestableMainWindow window;
        window.nextExport = folder.filePath(chosen);
        window.findChild<QAction *>(QStringLiteral("actionExport"))->trigger();
        QCOMPARE(window.dialogsShown, 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList(written));
        QCOMPARE(pdfPages(folder.filePath(written)), 1);
    }

    void exportShowsScene()
    {
        TestableMainWindow window;
        QGraphicsScene *scene = window.findChild<QGraphicsView *>(QStringLiteral("graphicsView"))->scene();
        QVERIFY(scene);
        // A caption is on the page with the rest of the scene.
        QGraphicsTextItem *name = nullptr;
        for (QGraphicsItem *item : scene->items()) {
            if (item->type() == QGraphicsTextItem::Type && item->pos() == QPointF(0, 890))
                name = static_cast<QGraphicsTextItem *>(item);
        }
        QVERIFY(name);
        window.nextExport = m_dir.filePath(QStringLiteral("scene"));
        window.run("onExportClicked");
        const QString fileName = m_dir.filePath(QStringLiteral("scene.pdf"));
        QCOMPARE(pdfPages(fileName), 1);
        const QImage page = pdfPicture(fileName, m_dir.path());
        QVERIFY(inkBox(page).isValid());
    }

    // The picture's caption names the file last opened or saved, as the
    // title and the program sheet do: opened as Bravo, saved as Alpha, the
    // exported picture says Alpha.
    void captionFollowsTheFileSavedLast()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing (poppler-utils, scripts/install-deps.sh)");
        TestableMainWindow window;
        window.nextOpen = m_dir.filePath(QStringLiteral("Bravo.mio"));
        {
            QFile file(window.nextOpen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(510, '\0'));
        }
        window.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
        QCOMPARE(caption(&window), QStringLiteral("Bravo"));
        window.nextSave = m_dir.filePath(QStringLiteral("Alpha"));
        window.findChild<QAction *>(QStringLiteral("actionSave"))->trigger();
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Alpha.mio"))));
        QCOMPARE(caption(&window), QStringLiteral("Alpha"));

        window.nextExport = m_dir.filePath(QStringLiteral("captioned"));
        window.findChild<QAction *>(QStringLiteral("actionExport"))->trigger();
        const QString picture = pdfText(m_dir.filePath(QStringLiteral("captioned.pdf")));
        QVERIFY(picture.contains(QStringLiteral("Alpha")));
        QVERIFY(!picture.contains(QStringLiteral("Bravo")));
        window.nextSheet = m_dir.filePath(QStringLiteral("captioned-sheet"));
        window.findChild<QAction *>(QStringLiteral("actionExportSheet"))->trigger();
        const QString sheet = pdfText(m_dir.filePath(QStringLiteral("captioned-sheet.pdf")));
        QVERIFY(sheet.contains(QStringLiteral("Alpha")));
        QVERIFY(!sheet.contains(QStringLiteral("Bravo")));
    }

    void cancelledExportWritesNothing()
    {
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        TestableMainWindow window;
        window.nextExport.clear();
        window.run("onExportClicked");
        QCOMPARE(window.dialogsShown, 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).filter(QStringLiteral(".pdf")), QStringList());
        QDir::setCurrent(m_dir.path());
    }

    void print_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void print()
    {
        QFETCH(bool, accept);
        TestableMainWindow window;
        window.acceptPrint = accept;
        window.printFile = m_dir.filePath(QStringLiteral("printed.pdf"));
        QFile::remove(window.printFile);
        window.findChild<QToolButton *>(QStringLiteral("toolButtonPrint"))->click();
        QCOMPARE(window.dialogsShown, 1);
        QCOMPARE(QFile::exists(window.printFile), accept);
        if (accept)
            QCOMPARE(pdfPages(window.printFile), 1);
        window.findChild<QAction *>(QStringLiteral("actionPrint"))->trigger();
        QCOMPARE(window.dialogsShown, 2);
    }

private:
    static QString caption(MainWindow *window)
    {
        QGraphicsScene *scene = window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"))->scene();
        for (QGraphicsItem *item : scene->items()) {
            if (item->type() == QGraphicsTextItem::Type && item->pos() == QPointF(0, 890))
                return static_cast<QGraphicsTextItem *>(item)->toPlainText();
        }
        return QStringLiteral("(none)");
    }

    QTemporaryDir m_dir;
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
