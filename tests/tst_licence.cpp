#include "app/licencetext.h"
#include "testablemainwindow.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

// The agreement viewer and its printing.
namespace {
class PrintingLicenceText : public LicenceText
{
public:
    bool accept = false;
    QString printFile;
    int dialogsShown = 0;

protected:
    bool acceptPrintDialog(QPrinter *printer) override
    {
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
        QCOMPARE(licence.windowTitle(), QStringLiteral("Licence agreement"));
        QVERIFY(!licence.windowIcon().isNull());
        QPushButton *print = licence.findChild<QPushButton *>(QStringLiteral("pushButton"));
        QVERIFY(print);
        QCOMPARE(print->text(), QStringLiteral("Print"));
    }

    void showsAgreementReadOnly()
    {
        QFile resource(QStringLiteral(":/data/licenceAgreement.txt"));
        QVERIFY(resource.open(QIODevice::ReadOnly));
        QByteArray bytes = resource.readAll();
        // The resource starts with a byte-order mark that is not shown.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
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
        QFile::remove(licence.printFile);
        QTest::mouseClick(licence.findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
        QCOMPARE(licence.dialogsShown, 1);
        QCOMPARE(QFile::exists(licence.printFile), accept);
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
        TestableMainWindow window;
        bool seen = false;
        QTimer::singleShot(50, [&seen] {
            LicenceText *licence = qobject_cast<LicenceText *>(QApplication::activeModalWidget());
            seen = licence && !licence->parentWidget();
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
        });
        window.findChild<QAction *>(QStringLiteral("actionLicence"))->trigger();
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(QApplication::topLevelWidgets().size() >= 1);
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<LicenceText *>(widget));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestLicence)
#include "tst_licence.moc"
