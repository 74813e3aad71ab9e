/*
 * Tests the agreement window, first on its own and then opened from the main window. The tests
 * that use it alone check its form, its text and its printing, with a subclass answering the print
 * dialog. Those that open it from the menu must plan its closing beforehand, because the call that
 * opens it waits until it is closed. Two more compare the agreement files and the translation
 * source as plain data. The tests share a temporary directory that is made the current one, and
 * they run in the order of declaration.
 */
#include "app/licencetext.h"
#include "testablemainwindow.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QXmlStreamReader>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

// The agreement viewer and its printing.
namespace {
// Answers the print dialog in code, so that a click on Print runs to its end with nobody there to
// confirm it.
class PrintingLicenceText : public LicenceText
{
public:
    bool accept = false;
    QString printFile;
    int dialogsShown = 0;

protected:
    // With accept set, the printer is turned to a PDF file, so no real printer is needed.
    // Otherwise it stays as it came and false reports a cancelled dialog.
    bool acceptPrintDialog(QPrinter *printer) override
    {
        // Counted before the choice, so a cancelled dialog counts too.
        ++dialogsShown;
        if (accept) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(printFile);
        }
        return accept;
    }
};
} // namespace

class TestLicence : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the tests, and a failed check here keeps them from running.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
    }

    void form()
    {
        LicenceText licence;
        QCOMPARE(licence.objectName(), QStringLiteral("LicenceText"));
        QCOMPARE(licence.size(), QSize(649, 462));
        QCOMPARE(licence.windowTitle(), QStringLiteral("License agreement"));
        QVERIFY(!licence.windowIcon().isNull());
        QPushButton *print = licence.findChild<QPushButton *>(QStringLiteral("pushButton"));
        QVERIFY(print);
        QCOMPARE(print->text(), QStringLiteral("Print"));
        QCOMPARE(print->accessibleName(), QStringLiteral("Print the agreement"));
        QPushButton *close = licence.findChild<QPushButton *>(QStringLiteral("closeButton"));
        QVERIFY(close);
        QCOMPARE(close->text(), QStringLiteral("Close"));
        QVERIFY(close->isDefault());
        QCOMPARE(licence.findChild<QTextEdit *>(QStringLiteral("textEdit"))->accessibleName(),
                 QStringLiteral("License agreement text"));
    }

    void showsAgreementReadOnly()
    {
        QFile resource(QStringLiteral(":/data/licenceAgreement.txt"));
        QVERIFY(resource.open(QIODevice::ReadOnly));
        QByteArray bytes = resource.readAll();
        // The resource starts with a byte-order mark that is not shown.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The first three bytes are the mark checked above. QTextEdit gives its lines back with a
        // bare line feed, so "1. A\r\n2. B" in the file must become "1. A\n2. B" before the two
        // compare equal.
        const QString expected =
            QString::fromUtf8(bytes.mid(3)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

        LicenceText licence;
        QTextEdit *text = licence.findChild<QTextEdit *>(QStringLiteral("textEdit"));
        QVERIFY(text);
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->font().pointSize(), 10);
        QCOMPARE(text->toPlainText(), expected);
        QVERIFY(!text->toPlainText().startsWith(QChar(0xFEFF)));
    }

    void printing_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void printing()
    {
        QFETCH(bool, accept);
        PrintingLicenceText licence;
        licence.accept = accept;
        licence.printFile = m_dir.filePath(QStringLiteral("agreement.pdf"));
        // Both rows use the same file name. Without this, the PDF made by the accepted row would
        // still be there for the cancelled one, which expects none.
        QFile::remove(licence.printFile);
        QTest::mouseClick(licence.findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
        QCOMPARE(licence.dialogsShown, 1);
        // Checks both ways: a file after acceptance, none after cancelling.
        QCOMPARE(QFile::exists(licence.printFile), accept);
        // An extra check where the pdfinfo tool is installed; elsewhere the existence of the file
        // has to do.
        if (accept && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
            QProcess info;
            info.start(QStringLiteral("pdfinfo"), {licence.printFile});
            QVERIFY(info.waitForFinished(30000));
            const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
            QVERIFY(out.contains(QLatin1String("Pages:")));
        }
    }

    void openedModallyFromSettings()
    {
        // No language file has been written when this runs in the usual order, hence the Russian
        // caption expected below.
        TestableMainWindow window;
        bool seen = false;
        // Set before the trigger, which does not return while the dialog is open; the timer then
        // fires inside the dialog's own event loop.
        QTimer::singleShot(50, [&seen] {
            LicenceText *licence = qobject_cast<LicenceText *>(QApplication::activeModalWidget());
            seen = licence && !licence->parentWidget();
            // Its Close button, in the window's Russian, ends it.
            auto *close =
                licence ? licence->findChild<QPushButton *>(QStringLiteral("closeButton")) : nullptr;
            seen = seen && close && close->isVisible() && close->text() == QString::fromUtf8("Закрыть");
            // Whatever modal window is open has to be closed here, even a wrong one, or the
            // trigger below would never return and the test would hang instead of failing.
            if (close)
                QTest::mouseClick(close, Qt::LeftButton);
            else if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
        });
        window.findChild<QAction *>(QStringLiteral("actionLicence"))->trigger();
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        // The main window is still among the top-level widgets, so the loop below has something to
        // look at.
        QVERIFY(QApplication::topLevelWidgets().size() >= 1);
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<LicenceText *>(widget));
    }

    // The English agreement has the form of the Russian one: UTF-8 with a
    // byte-order mark, the same numbered clauses.
    void englishAgreementMatchesTheRussian()
    {
        // Indexed by the flag of the loop: 0 is Russian, 1 is English.
        QStringList clauses[2];
        for (const bool english : {false, true}) {
            QFile file(LicenceText::agreementFile(english));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
            const QString text = QString::fromUtf8(bytes.mid(3));
            // Decoding puts this character in place of bytes that are not valid UTF-8.
            QVERIFY(!text.contains(QChar::ReplacementCharacter));
            // Takes one or two numbers at the start of a line, followed by a space: "3. " gives
            // "3." and "3.4. " gives "3.4.", while "3.4.5. " does not match. The multiline option
            // lets ^ match at each line, not just at the start of the text.
            const QRegularExpression clause(QStringLiteral("^(\\d+\\.(\\d+\\.)?) "),
                                            QRegularExpression::MultilineOption);
            for (auto it = clause.globalMatch(text); it.hasNext();)
                clauses[english] << it.next().captured(1);
        }
        // Two empty lists would compare equal, so a pattern that finds nothing must fail here.
        QVERIFY(clauses[0].size() > 30);
        QCOMPARE(clauses[1], clauses[0]);
        QFile english(LicenceText::agreementFile(true));
        QVERIFY(english.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(english.readAll());
        QVERIFY(text.contains(QStringLiteral("License Agreement")));
        // No Cyrillic letter is left in the English text.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("[\u0400-\u04FF]"))));
    }

    // Settings > License, clicked in the menus, shows the agreement in the
    // language of the interface.
    void agreementInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::newRow("Russian") << "Russian" << false << QString::fromUtf8("Лицензионное соглашение");
        QTest::newRow("English") << "English" << true << "License agreement";
    }

    void agreementInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, english);
        QFETCH(QString, title);
        // Written before the window is made, so that the window starts in this row's language.
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath(QStringLiteral("trInfo.save")), language));
        TestableMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QString shownTitle, shownText;
        QTimer::singleShot(50, [&] {
            auto *licence = qobject_cast<LicenceText *>(QApplication::activeModalWidget());
            if (!licence)
                return;
            shownTitle = licence->windowTitle();
            shownText = licence->findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText();
            QTest::keyClick(licence, Qt::Key_Escape);
        });
        QMenu *settings = window.findChild<QMenu *>(QStringLiteral("menuSettings"));
        QAction *entry = window.findChild<QAction *>(QStringLiteral("actionLicence"));
        QTest::mouseClick(window.menuBar(), Qt::LeftButton, {},
                          window.menuBar()->actionGeometry(settings->menuAction()).center());
        // The menu has to be open before its entry can be clicked at its place.
        QVERIFY(QTest::qWaitFor([settings] { return settings->isVisible(); }));
        QTest::mouseClick(settings, Qt::LeftButton, {}, settings->actionGeometry(entry).center());
        // Runs the event loop until the timer's function has stored the title, or fails after the
        // time limit.
        QTRY_COMPARE(shownTitle, title);
        QFile file(LicenceText::agreementFile(english));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Line ends are not converted here, so this holds for a file with bare line feeds.
        QCOMPARE(shownText, QString::fromUtf8(file.readAll().mid(3)));
        QVERIFY(!QApplication::activeModalWidget());
        QFile::remove(m_dir.filePath(QStringLiteral("trInfo.save")));
    }

    // One spelling for English readers: no text of the program says
    // "Licence".
    void oneSpellingOfLicense()
    {
        QFile ts(QStringLiteral(MEVOLTA_TEST_DATA "/../../resources/i18n/Mevolta_en_US.ts"));
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&ts);
        int sources = 0;
        // Reading also ends at an XML error, so a broken file could pass with few texts checked;
        // the count after the loop rules that out.
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("source")) {
                const QString source = xml.readElementText();
                ++sources;
                QVERIFY2(!source.contains(QLatin1String("Licence")), qPrintable(source));
            }
        }
        QVERIFY(sources > 100);
        QFile english(LicenceText::agreementFile(true));
        QVERIFY(english.open(QIODevice::ReadOnly));
        QVERIFY(!english.readAll().contains("Licence"));
    }

private:
    // Current directory of the tests; holds the language file and the printed PDF, and is deleted
    // with this object.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestLicence)
#include "tst_licence.moc"
