#include "programfixtures.h"
#include "recordsupport.h"
#include "print/programpreview.h"
#include "print/programprinter.h"
#include "testablemainwindow.h"

#include "model/catalogue.h"
#include "model/intervaldotspair.h"
#include "model/programdocument.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/hoverpixmapitem.h"
#include "view/miosuit.h"
#include "view/popbodypart.h"
#include "view/programscene.h"

#include <QGraphicsView>
#include <QComboBox>
#include <QToolBar>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

// Printing and PDF export: a program drawn on a scene of its own, and the
// window's commands that print the program it shows.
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

// The bytes of a PDF without the moment it was made.
QByteArray pdfWithoutDate(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QString text = QString::fromLatin1(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("/CreationDate \\(D:[0-9Z+\\-']*\\)")));
    return text.toLatin1();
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

// Two half-hours that differ, each with widths, a record in the first, a
// heater on.
Program fixture()
{
    Program p;
    p.halfhourMode = true;
    p.impulses[0][1] = 45;
    p.impulses[0][30] = 90;
    p.records[Program::Upper][0].append(TestSupport::catalogueRecord(7, 30, 5, 10));
    p.impulses[1][13] = 50;
    p.impulses[1][27] = 120;
    p.heaters[5] = true;
    p.colourHalfhour(0, Catalogue::contacts());
    p.colourHalfhour(1, Catalogue::contacts());
    return p;
}

// What the window's scene shows, item by item: whether it is shown, where,
// and its picture or text.
QStringList sceneState(QGraphicsScene *scene)
{
    QStringList state;
    for (QGraphicsItem *item : scene->items(Qt::AscendingOrder)) {
        QString line = QStringLiteral("%1 %2 %3,%4 %5")
                           .arg(quintptr(item))
                           .arg(item->isVisible())
                           .arg(item->pos().x())
                           .arg(item->pos().y())
                           .arg(item->opacity());
        if (auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(item))
            line += QStringLiteral(" p%1").arg(pixmap->pixmap().cacheKey());
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item))
            line += QStringLiteral(" t") + text->toPlainText();
        state << line;
    }
    return state;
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
        m_program = m_dir.filePath(QStringLiteral("Leg day.mio"));
        QVERIFY(TestSupport::writeProgramFile(m_program, fixture()));
    }

    // The whole scene on one page, scaled to fit with its proportions kept,
    // whatever the page.
    void onePageKeepingProportions_data()
    {
        QTest::addColumn<QSizeF>("pageSize"); // millimetres
        QTest::newRow("A4 portrait") << QSizeF(210, 297);
        QTest::newRow("A4 landscape") << QSizeF(297, 210);
        QTest::newRow("wide") << QSizeF(400, 100);
        QTest::newRow("tall") << QSizeF(100, 400);
    }

    void onePageKeepingProportions()
    {
        QFETCH(QSizeF, pageSize);
        // One half-hour: a print of one of two also names it, which the
        // window's scene does not.
        Program program = fixture();
        program.halfhourMode = false;
        // The scene as it is, drawn at its own size: the proportions of its
        // ink, and how much of the scene's width and height the ink takes.
        double wanted = 0;
        QSizeF share;
        {
            ProgramModel model;
            model.newProgram(program);
            ProgramScene scene(&model);
            const QRectF rect = scene.scene()->sceneRect();
            QImage image(rect.size().toSize() / 4, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            scene.scene()->render(&painter, QRectF(image.rect()), rect, Qt::IgnoreAspectRatio);
            painter.end();
            const QRect box = inkBox(image);
            QVERIFY(box.isValid());
            wanted = double(box.width()) / box.height();
            share = QSizeF(double(box.width()) / image.width(), double(box.height()) / image.height());
        }

        const QString fileName = m_dir.filePath(QStringLiteral("proportions.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
        printer.setPageSize(QPageSize(pageSize, QPageSize::Millimeter));
        ProgramPrinter picture(program);
        QVERIFY(picture.print(&printer));
        QCOMPARE(pdfPages(fileName), 1);
        const QImage page = pdfPicture(fileName, m_dir.path());
        QVERIFY(!page.isNull());
        const QRect box = inkBox(page);
        QVERIFY(box.isValid());
        const double ratio = double(box.width()) / box.height();
        QVERIFY2(qAbs(ratio - wanted) / wanted < 0.05,
                 qPrintable(QStringLiteral("ratio %1, scene %2").arg(ratio).arg(wanted)));
        // Scaled to fit: the scene spans the printable area one way.
        const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
        const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Millimeter);
        const double across = share.width() * printable.width() / paper.width() * page.width();
        const double down = share.height() * printable.height() / paper.height() * page.height();
        QVERIFY2(qAbs(box.width() - across) < 0.05 * across || qAbs(box.height() - down) < 0.05 * down,
                 qPrintable(QStringLiteral("ink %1 x %2, scene across %3, down %4")
                                .arg(box.width())
                                .arg(box.height())
                                .arg(across)
                                .arg(down)));
    }

    void unwritableFileWritesNothing()
    {
        ProgramPrinter picture(fixture());
        const QString fileName = m_dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        QVERIFY(!picture.exportPdf(fileName));
        QVERIFY(!QFile::exists(fileName));
    }

    // The half-hour, the heat view and the captions are what the printer is
    // told; the captions are the PDF's text.
    void printerDrawsWhatItIsTold()
    {
        const QString first = m_dir.filePath(QStringLiteral("first.pdf"));
        const QString second = m_dir.filePath(QStringLiteral("second.pdf"));
        const QString heat = m_dir.filePath(QStringLiteral("heat.pdf"));
        {
            ProgramPrinter picture(fixture());
            picture.setCaption(QStringLiteral("Leg day"));
            picture.setSerialNumber(QStringLiteral("S/N 202550098"));
            QVERIFY(picture.exportPdf(first));
            picture.setHalfhour(1);
            QVERIFY(picture.exportPdf(second));
            picture.setHeat(true);
            QVERIFY(picture.exportPdf(heat));
        }
        QVERIFY(pdfWithoutDate(first) != pdfWithoutDate(second));
        QVERIFY(pdfWithoutDate(second) != pdfWithoutDate(heat));
        // The same settings draw the same page.
        const QString again = m_dir.filePath(QStringLiteral("again.pdf"));
        {
            ProgramPrinter picture(fixture());
            picture.setCaption(QStringLiteral("Leg day"));
            picture.setSerialNumber(QStringLiteral("S/N 202550098"));
            picture.setHalfhour(1);
            QVERIFY(picture.exportPdf(again));
        }
        QCOMPARE(pdfWithoutDate(again), pdfWithoutDate(second));

        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is missing (poppler-utils, scripts/install-deps.sh)");
        const QString text = pdfText(first);
        QVERIFY2(text.contains(QStringLiteral("Leg day")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("S/N 202550098")));
        // The pairs carry their widths, in the half-hour drawn.
        QVERIFY(text.contains(QStringLiteral("45")));
        QVERIFY(!text.contains(QStringLiteral("120")));
        QVERIFY(pdfText(second).contains(QStringLiteral("120")));
        // A picture of one of two half-hours names it.
        QVERIFY(text.contains(QStringLiteral("First half-hour")));
        QVERIFY(!text.contains(QStringLiteral("Second half-hour")));
        QVERIFY(pdfText(second).contains(QStringLiteral("Second half-hour")));
        // The heat view shows no pair.
        QVERIFY(!pdfText(heat).contains(QStringLiteral("120")));
        QVERIFY(pdfText(heat).contains(QStringLiteral("Leg day")));
    }

    // The picture of one half-hour for the program sheet: that half-hour's
    // photograph area with the pairs, whatever the printer is set to draw,
    // and without the captions; the printer's settings stay.
    void halfhourPicture()
    {
        const auto picture = [](ProgramPrinter &printer, int halfhour) {
            QImage image(452, 460, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            printer.renderHalfhour(halfhour, &painter, QRectF(image.rect()));
            painter.end();
            return image;
        };
        ProgramPrinter plain(fixture());
        const QImage first = picture(plain, 0);
        const QImage second = picture(plain, 1);
        QVERIFY(first != second);

        const QString before = m_dir.filePath(QStringLiteral("set-up.pdf"));
        const QString after = m_dir.filePath(QStringLiteral("after-pictures.pdf"));
        ProgramPrinter setUp(fixture());
        setUp.setHalfhour(1);
        setUp.setHeat(true);
        setUp.setCaption(QStringLiteral("Leg day"));
        setUp.setSerialNumber(QStringLiteral("S/N 202550098"));
        QVERIFY(setUp.exportPdf(before));
        QCOMPARE(picture(setUp, 0), first);
        QCOMPARE(picture(setUp, 1), second);
        QVERIFY(setUp.exportPdf(after));
        QCOMPARE(pdfWithoutDate(after), pdfWithoutDate(before));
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
        window.trigger("actionExport");
        QCOMPARE(window.dialogsShown, 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList(written));
        QCOMPARE(pdfPages(folder.filePath(written)), 1);
    }

    // Print and Export of the window draw the program it shows: the
    // half-hour on screen, the heat view if it is on, and the captions; the
    // window's own scene stays as it is, an open pop-up included.
    void windowPrintsWhatItShows_data()
    {
        QTest::addColumn<int>("halfhour");
        QTest::addColumn<bool>("heat");
        QTest::addColumn<bool>("print");
        QTest::newRow("export, first half-hour") << 0 << false << false;
        QTest::newRow("export, second half-hour") << 1 << false << false;
        QTest::newRow("export, heat view") << 1 << true << false;
        QTest::newRow("print, second half-hour") << 1 << false << true;
    }

    void windowPrintsWhatItShows()
    {
        QFETCH(int, halfhour);
        QFETCH(bool, heat);
        QFETCH(bool, print);
        TestableMainWindow window;
        window.nextOpen = m_program;
        window.trigger("actionOpen");
        ProgramModel *model = window.model();
        QVERIFY(model->isHalfhourMode());
        model->showHalfhour(halfhour);
        if (heat)
            window.findChild<QToolButton *>(QStringLiteral("toolButtonHeat"))->click();
        else
            emit window.programScene()->body()->clickedBodyPart(Catalogue::contacts().at(1).partId);
        const bool popUp =
            bool(window.programScene()->body()->pop(Catalogue::contacts().at(1).partId)->photo1()->scene());
        QCOMPARE(popUp, !heat);
        const QString caption = window.programScene()->programNameItem()->toPlainText();
        QCOMPARE(caption, QStringLiteral("Leg day"));
        QGraphicsScene *scene = window.programScene()->scene();
        const QStringList before = sceneState(scene);
        const Program program = model->program();

        const QString fromWindow = m_dir.filePath(QStringLiteral("window.pdf"));
        QFile::remove(fromWindow);
        if (print) {
            window.acceptPrint = true;
            window.printFile = fromWindow;
            window.trigger("actionPrint");
        } else {
            window.nextExport = fromWindow;
            window.trigger("actionExport");
        }
        QVERIFY(QFile::exists(fromWindow));
        QCOMPARE(sceneState(scene), before);
        QCOMPARE(
            bool(window.programScene()->body()->pop(Catalogue::contacts().at(1).partId)->photo1()->scene()),
            popUp);
        QCOMPARE(model->program(), program);
        QCOMPARE(model->shownHalfhour(), halfhour);
        QCOMPARE(model->undoStack()->count(), 0);

        // The same as the program drawn on its own with those settings.
        const QString expected = m_dir.filePath(QStringLiteral("expected.pdf"));
        ProgramPrinter picture(program);
        picture.setHalfhour(halfhour);
        picture.setHeat(heat);
        picture.setCaption(caption);
        if (print) {
            QPrinter printer(QPrinter::ScreenResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(expected);
            QVERIFY(picture.print(&printer));
        } else {
            QVERIFY(picture.exportPdf(expected));
        }
        QVERIFY2(pdfWithoutDate(fromWindow) == pdfWithoutDate(expected), "the PDFs differ");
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
        QVERIFY(TestSupport::writeProgramFile(window.nextOpen));
        window.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
        QCOMPARE(caption(&window), QStringLiteral("Bravo"));
        window.nextSave = m_dir.filePath(QStringLiteral("Alpha"));
        window.findChild<QAction *>(QStringLiteral("actionSaveAs"))->trigger();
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

    // File > Print preview shows the picture Print prints, one page, or the
    // program sheet, page by page, as chosen in the dialog.
    void printPreview()
    {
        TestableMainWindow window;
        // The smallest window a 1024 x 768 screen gives.
        window.resize(window.minimumSize());
        window.model()->setHalfhourMode(true); // a sheet of three pages
        int picturePages = -1;
        int sheetPages = -1;
        bool choiceInSight = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *preview = qobject_cast<ProgramPreview *>(QApplication::activeModalWidget());
            auto *pages = preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr;
            if (!pages || !pages->isVisible())
                return;
            poll.stop();
            QCoreApplication::processEvents();
            picturePages = pages->pageCount();
            auto *choice = preview->findChild<QComboBox *>(QStringLiteral("previewChoice"));
            // Not behind the tool bar's "»": shown whole inside the bar.
            auto *bar = preview->findChild<QToolBar *>();
            choiceInSight = choice->isVisible() && bar
                            && bar->rect().contains(QRect(choice->mapTo(bar, QPoint(0, 0)), choice->size()));
            choice->setCurrentIndex(ProgramPreview::Sheet);
            QCoreApplication::processEvents();
            sheetPages = pages->pageCount();
            preview->reject();
        });
        poll.start(20);
        window.trigger("actionPrintPreview");
        QCOMPARE(picturePages, 1);
        QCOMPARE(sheetPages, 3);
        QVERIFY(choiceInSight);
        // Previewing changes nothing.
        QCOMPARE(window.model()->undoStack()->count(), 1);
    }

    void cancelledExportWritesNothing()
    {
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        TestableMainWindow window;
        window.nextExport.clear();
        window.trigger("actionExport");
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
        window.trigger("actionPrint");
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
    QString m_program;
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
