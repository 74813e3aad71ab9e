/*
 * Shows the receive dialog under a Russian and an English catalogue, for a first and a second
 * attempt, and measures whether everything in it fits. Each data row installs a translator, builds
 * a fresh dialog, waits until it is on screen and then reads the geometry of its child widgets,
 * which are found by object name. The run ends with a click on the cancel button, which has to
 * reject and hide the dialog.
 */
#include "app/recievedialog.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

// The receive dialog keeps its small fixed size and still shows its whole
// message, in either language.
class TestRecieveDialog : public QObject
{
    Q_OBJECT

private slots:
    // The ending is the tail of the message expected in that language, so a Russian row fails if
    // the source text is still shown. Attempt 2 adds the attempt line, which leaves the layout
    // more to fit.
    void messageShownWhole_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("attempt");
        QTest::newRow("russian") << ":/i18n/Mevolta_ru_RU" << QString::fromUtf8("подождите...") << 1;
        QTest::newRow("russian, second attempt")
            << ":/i18n/Mevolta_ru_RU" << QString::fromUtf8("подождите...") << 2;
        QTest::newRow("english") << ":/i18n/Mevolta_en_US"
                                 << "Please, wait..." << 1;
        QTest::newRow("english, second attempt") << ":/i18n/Mevolta_en_US"
                                                 << "Please, wait..." << 2;
    }

    void messageShownWhole()
    {
        QFETCH(QString, catalogue);
        QFETCH(QString, ending);
        QFETCH(int, attempt);
        QTranslator translator;
        QVERIFY(translator.load(catalogue));
        // The English catalogue holds only the unit µs: the dialog shows
        // its source texts.
        QCoreApplication::installTranslator(&translator);

        // Built after the translator is installed, so that texts looked up during construction
        // already come from the catalogue.
        RecieveDialog dialog;
        dialog.setAttempt(attempt, 3);
        dialog.show();
        // Layouts settle when the dialog is shown, so sizes are read only from here on.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(400, attempt > 1 ? 100 : 80));

        auto *label = dialog.findChild<QLabel *>(QStringLiteral("label"));
        auto *bar = dialog.findChild<QProgressBar *>(QStringLiteral("progressBar"));
        QVERIFY(label && bar);
        QVERIFY(label->text().endsWith(ending));
        QVERIFY(label->wordWrap());
        // The label is tall enough for its wrapped lines and no line is
        // wider than the label.
        QVERIFY2(
            label->heightForWidth(label->width()) <= label->height(),
            qPrintable(
                QStringLiteral("%1 > %2").arg(label->heightForWidth(label->width())).arg(label->height())));
        // The 1000 pixel height leaves room for wrapping. A single word too long for the label
        // cannot wrap and would make this rectangle wider than the label.
        const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1000),
                                                               Qt::TextWordWrap, label->text());
        QVERIFY(needed.width() <= label->width());
        QVERIFY(needed.height() <= label->height());
        // The bar and the attempt line lie inside the dialog, below the label.
        QVERIFY(dialog.rect().contains(label->geometry()));
        QVERIFY(dialog.rect().contains(bar->geometry()));
        QVERIFY(bar->y() >= label->geometry().bottom());
        QVERIFY(bar->height() >= bar->minimumSizeHint().height());
        // Cancel beside the bar, whole, and it rejects the dialog.
        auto *cancel = dialog.findChild<QPushButton *>(QStringLiteral("cancelButton"));
        QVERIFY(cancel && cancel->isVisible());
        QVERIFY(dialog.rect().contains(cancel->geometry()));
        QVERIFY(cancel->x() >= bar->geometry().right());
        QVERIFY(cancel->width() >= cancel->sizeHint().width());
        QCOMPARE(cancel->text(),
                 catalogue.contains("ru") ? QString::fromUtf8("Отмена") : QStringLiteral("Cancel"));
        if (attempt > 1) {
            auto *line = dialog.findChild<QLabel *>(QStringLiteral("labelAttempt"));
            QVERIFY(line && line->isVisible());
            QVERIFY(dialog.rect().contains(line->geometry()));
            QVERIFY(line->y() >= bar->geometry().bottom());
            QVERIFY(line->height() >= line->fontMetrics().height());
        }
        // The spy has to exist before the click, because mouseClick delivers its events before it
        // returns.
        QSignalSpy rejected(&dialog, &QDialog::rejected);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QCOMPARE(rejected.size(), 1);
        QVERIFY(!dialog.isVisible());
        // A failed check returns earlier than this; the destructor of QTranslator then removes it
        // from the application.
        QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(TestRecieveDialog)
#include "tst_recievedialog.moc"
