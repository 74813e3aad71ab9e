#include "app/aboutbox.h"
#include "app/dialog.h"
#include "app/licencetext.h"
#include "app/recievedialog.h"
#include "intervals/intervaldialog.h"
#include "intervals/intervalsimulation.h"
#include "view/programscene.h"
#include "testablemainwindow.h"
#include "testsupport.h"
#include "view/customsliderwidget.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

// Every tool button and every control of the dialogs has a name that a
// screen reader reads out, in both languages.
namespace {

// The controls of `top`: what a user presses, moves, chooses or reads
// from, the markers of a time axis included.
QList<QWidget *> controls(QWidget *top)
{
    QList<QWidget *> found;
    for (QWidget *widget : top->findChildren<QWidget *>()) {
        // Qt's own parts of a widget (scroll bars, the menu bar's overflow
        // button) and pictures drawn off the screen are no controls.
        const QWidget *parent = widget->parentWidget();
        if (widget->objectName().startsWith(QLatin1String("qt_"))
            || (parent && parent->objectName().startsWith(QLatin1String("qt_")))
            || widget->testAttribute(Qt::WA_DontShowOnScreen))
            continue;
        if (qobject_cast<QAbstractButton *>(widget) || qobject_cast<QAbstractSlider *>(widget)
            || qobject_cast<QAbstractSpinBox *>(widget) || qobject_cast<QComboBox *>(widget)
            || qobject_cast<QListWidget *>(widget) || qobject_cast<QTextEdit *>(widget)
            || qobject_cast<QProgressBar *>(widget) || widget->inherits("Pointer"))
            found << widget;
    }
    return found;
}

QString accessibleName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Russian") << QStringLiteral("Russian");
        QTest::newRow("English") << QStringLiteral("English");
    }

    void everyControlIsNamed()
    {
        QFETCH(QString, language);
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath(QStringLiteral("trInfo.save")), language));
        TestableMainWindow window;
        QList<QWidget *> tops = {&window};
        AboutBox about(&window);
        LicenceText licence(nullptr, language == QLatin1String("English"));
        RecieveDialog recieve;
        CustomSliderWidget slider;
        ProgramScene *shown = window.programScene();
        IntervalSimulation upper(window.model(), shown->body(), shown->suit(), true);
        IntervalSimulation lower(window.model(), shown->body(), shown->suit(), false);
        Dialog splash;
        tops << &about << &licence << &recieve << &slider << &upper << &lower << &splash;
        QStringList unnamed;
        for (QWidget *top : std::as_const(tops)) {
            const QList<QWidget *> named = controls(top);
            for (QWidget *control : named) {
                if (accessibleName(control).isEmpty())
                    unnamed << QStringLiteral("%1 %2 in %3")
                                   .arg(QString::fromLatin1(control->metaObject()->className()),
                                        control->objectName(), top->objectName());
            }
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("; "))));
        // The tool column, half-hour buttons and slider included.
        QVERIFY(controls(&window).size() >= 11);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
