#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/dotspair.h"
#include "intervals/intervaldialog.h"
#include "model/intervaldotspair.h"
#include "intervals/intervalsimulation.h"
#include "view/miosuit.h"
#include "intervals/pointer.h"
#include "intervals/timeaxis.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTranslator>
#include <QtTest>

// The interval dialog edits the program's records in place.
class TestIntervalDialog : public QObject
{
    Q_OBJECT

private:
    MioSuit *suit = nullptr;
    Body *body = nullptr;
    IntervalDialog *dialog = nullptr;

    template <typename T>
    T *child(const char *name) const
    {
        T *found = dialog->findChild<T *>(name);
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    TimeAxis *axisUp() const { return child<TimeAxis>("timeAxisUp"); }
    TimeAxis *axisDown() const { return child<TimeAxis>("timeAxisDown"); }
    QListWidget *listUp() const { return child<QListWidget>("listWidgetUp"); }
    QListWidget *listDown() const { return child<QListWidget>("listWidgetDown"); }
    QSpinBox *spinStart() const { return child<QSpinBox>("spinBoxStart"); }
    QSpinBox *spinEnd() const { return child<QSpinBox>("spinBoxEnd"); }

    IntervalDotsPair *addRecord(bool upperHalf, int id, int value, int start, int end)
    {
        const DotsPair *pair = suit->pairs().at(id);
        auto *record = new IntervalDotsPair(pair->partId(), id, suit->pairNames().at(id));
        record->setValue(value);
        record->setStart(start);
        record->setEnd(end);
        suit->intervals(upperHalf).append(record);
        body->setPartStatus(pair->partId(), AbstractBodyPart::Intervals);
        return record;
    }

    // Two upper pairs of one part and one upper pair of another part.
    void pickUpperPairs(int &a, int &b, int &other) const
    {
        a = b = other = -1;
        for (int i = 0; i < 24 && b < 0; ++i)
            for (int j = i + 1; j < 24; ++j)
                if (suit->pairs().at(i)->partId() == suit->pairs().at(j)->partId()) {
                    a = i;
                    b = j;
                    break;
                }
        for (int k = 0; k < 24; ++k)
            if (suit->pairs().at(k)->partId() != suit->pairs().at(a)->partId()) {
                other = k;
                break;
            }
    }

    void showDialog()
    {
        dialog->setModal(true);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    // Drags a marker of the shown axis by dx pixels with real mouse events.
    void drag(TimeAxis *axis, const char *marker, int dx)
    {
        auto *pointer = axis->findChild<Pointer *>(marker);
        QVERIFY(pointer && pointer->isVisible());
        QWindow *window = dialog->windowHandle();
        const QPoint from = pointer->mapTo(dialog, QPoint(5, 7));
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + QPoint(dx, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }

    void clickRow(QListWidget *list, int row)
    {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    static void type(QSpinBox *spin, const QString &text)
    {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, text);
    }

private slots:
    void initTestCase()
    {
        body = Body::instance();
        suit = MioSuit::instance();
        QCOMPARE(suit->pairs().size(), 40);
    }

    void init()
    {
        suit->clear();
        body->clearStatuses();
        dialog = new IntervalDialog;
    }

    void cleanup()
    {
        delete dialog;
        dialog = nullptr;
    }

    void cleanupTestCase()
    {
        delete suit;
        delete body;
    }

    void form()
    {
        QCOMPARE(dialog->objectName(), QStringLiteral("IntervalDialog"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Interval"));
        QCOMPARE(dialog->minimumWidth(), 578);
        QCOMPARE(dialog->maximumWidth(), 578);
        QCOMPARE(dialog->minimumHeight(), 260);
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->isUpSelected());
        auto *combo = child<QComboBox>("comboBox");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("Up"));
        QCOMPARE(combo->itemText(1), QStringLiteral("Down"));
        QCOMPARE(combo->width(), 60);
        QCOMPARE(child<QPushButton>("pushButtonAdd")->text(), QStringLiteral("Add"));
        QCOMPARE(child<QPushButton>("pushButtonDelete")->text(), QStringLiteral("Delete"));
        QCOMPARE(child<QPushButton>("pushButtonShow")->text(), QStringLiteral("Show"));
        QCOMPARE(child<QPushButton>("pushButtonSave")->text(), QStringLiteral("Save"));
        QCOMPARE(child<QLabel>("label")->text(), QStringLiteral("Start"));
        QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("End"));
        QCOMPARE(spinStart()->minimum(), 0);
        QCOMPARE(spinStart()->maximum(), 20);
        QCOMPARE(spinStart()->value(), 0);
        QCOMPARE(spinEnd()->maximum(), 20);
        QCOMPARE(spinEnd()->value(), 20);

        showDialog();
        QVERIFY(axisUp()->isVisible());
        QVERIFY(listUp()->isVisible());
        QVERIFY(!axisDown()->isVisible());
        QVERIFY(!listDown()->isVisible());
    }

    // Inside a window the dialog builds its form only when first shown, and
    // then lists the records as they are by then; hidden, it is the named,
    // titled, empty dialog.
    void formBuiltWhenFirstShownInsideAWindow()
    {
        QWidget window;
        auto *inside = new IntervalDialog(&window);
        QCOMPARE(inside->objectName(), QStringLiteral("IntervalDialog"));
        QCOMPARE(inside->windowTitle(), QStringLiteral("Interval"));
        QVERIFY(inside->isUpSelected());
        QVERIFY(!inside->findChild<TimeAxis *>("timeAxisUp"));
        inside->retranslate();
        inside->reload();
        QVERIFY(!inside->findChild<QListWidget *>("listWidgetUp"));

        int a, b, other;
        pickUpperPairs(a, b, other);
        addRecord(true, a, 50, 2, 6);
        IntervalDotsPair *last = addRecord(true, other, 60, 8, 12);
        inside->setModal(true);
        inside->show();
        QVERIFY(QTest::qWaitForWindowExposed(inside));
        auto *list = inside->findChild<QListWidget *>("listWidgetUp");
        auto *axis = inside->findChild<TimeAxis *>("timeAxisUp");
        QVERIFY(list && axis);
        QCOMPARE(list->count(), 2);
        QCOMPARE(axis->barCount(), 2);
        QCOMPARE(inside->currentInterval(), last);
        QCOMPARE(inside->findChild<QSpinBox *>("spinBoxStart")->value(), 8);
        QCOMPARE(inside->findChild<QSpinBox *>("spinBoxEnd")->value(), 12);
        QCOMPARE(inside->minimumWidth(), 578);
    }

    void emptyListsShowNothingAndDeleteDoesNothing()
    {
        dialog->reload();
        showDialog();
        for (TimeAxis *axis : {axisUp(), axisDown()}) {
            QCOMPARE(axis->barCount(), 0);
            QVERIFY(!axis->findChild<Pointer *>("startPointer")->isVisible());
            QVERIFY(!axis->findChild<Pointer *>("endPointer")->isVisible());
        }
        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        QCOMPARE(listUp()->count(), 0);
        QVERIFY(!dialog->currentInterval());
    }

    void reloadBuildsBothHalves()
    {
        addRecord(true, 0, 40, 2, 9);
        IntervalDotsPair *lastUp = addRecord(true, 1, 45, 11, 17);
        IntervalDotsPair *down = addRecord(false, 30, 50, 4, 6);
        dialog->reload();
        showDialog();

        QCOMPARE(listUp()->count(), 2);
        QCOMPARE(listUp()->item(0)->text(), suit->pairNames().at(0));
        QCOMPARE(listUp()->item(1)->text(), suit->pairNames().at(1));
        QCOMPARE(listDown()->count(), 1);
        QCOMPARE(listDown()->item(0)->text(), suit->pairNames().at(30));
        QCOMPARE(axisUp()->barCount(), 2);
        QCOMPARE(axisUp()->barAt(0)->geometry(), QRect(30 + 50, 30, 175, 15));
        QCOMPARE(axisUp()->barAt(1)->geometry(), QRect(30 + 275, 30, 150, 15));
        QCOMPARE(axisDown()->barCount(), 1);
        QCOMPARE(axisDown()->barAt(0)->geometry(), QRect(30 + 100, 30, 50, 15));

        QCOMPARE(axisUp()->selectedBarIndex(), 1);
        QCOMPARE(listUp()->currentRow(), 1);
        QCOMPARE(dialog->currentInterval(), lastUp);
        QCOMPARE(spinStart()->value(), 11);
        QCOMPARE(spinEnd()->value(), 17);
        // Reloading changes no record.
        QCOMPARE(lastUp->start(), 11);
        QCOMPARE(lastUp->end(), 17);
        QCOMPARE(down->start(), 4);
        QCOMPARE(down->end(), 6);

        // A second reload replaces, not adds.
        dialog->reload();
        QCOMPARE(listUp()->count(), 2);
        QCOMPARE(axisUp()->barCount(), 2);
        QCOMPARE(axisDown()->barCount(), 1);
    }

    void markersAndSpinBoxesEditTheRecord()
    {
        IntervalDotsPair *record = addRecord(true, 2, 40, 0, 20);
        dialog->reload();
        showDialog();

        drag(axisUp(), "startPointer", 125);
        QCOMPARE(record->start(), 5);
        QCOMPARE(spinStart()->value(), 5);
        QCOMPARE(axisUp()->startPosition(), 5);

        type(spinStart(), "7");
        QCOMPARE(axisUp()->startPosition(), 7);
        QCOMPARE(record->start(), 7);
        QCOMPARE(axisUp()->barAt(0)->x(), 30 + 175);

        drag(axisUp(), "endPointer", -80);
        QCOMPARE(record->end(), 17);
        QCOMPARE(spinEnd()->value(), 17);

        type(spinEnd(), "12");
        QCOMPARE(record->end(), 12);
        QCOMPARE(axisUp()->endPosition(), 12);
        QCOMPARE(axisUp()->barAt(0)->width(), 125);

        // The spin boxes may cross; the record then covers nothing.
        type(spinStart(), "15");
        QCOMPARE(record->start(), 15);
        QCOMPARE(record->end(), 12);
        QCOMPARE(axisUp()->barAt(0)->width(), 0);
    }

    void clickingARowSelectsItsRecord()
    {
        IntervalDotsPair *first = addRecord(true, 0, 40, 3, 8);
        IntervalDotsPair *second = addRecord(true, 1, 45, 10, 14);
        dialog->reload();
        showDialog();
        clickRow(listUp(), 0);
        QCOMPARE(dialog->currentInterval(), first);
        QCOMPARE(axisUp()->selectedBarIndex(), 0);
        QCOMPARE(spinStart()->value(), 3);
        QCOMPARE(spinEnd()->value(), 8);
        drag(axisUp(), "endPointer", 50);
        QCOMPARE(first->end(), 10);
        QCOMPARE(second->start(), 10);
        QCOMPARE(second->end(), 14);
        QCOMPARE(first->start(), 3);
    }

    void reloadInDownModeEditsTheLowerRecord()
    {
        IntervalDotsPair *up = addRecord(true, 0, 40, 0, 20);
        addRecord(false, 24, 40, 0, 20);
        IntervalDotsPair *lastDown = addRecord(false, 25, 40, 0, 20);
        showDialog();
        child<QComboBox>("comboBox")->setCurrentIndex(1);
        QVERIFY(!dialog->isUpSelected());
        QVERIFY(axisDown()->isVisible());
        QVERIFY(!axisUp()->isVisible());
        QVERIFY(listDown()->isVisible());
        dialog->reload();
        QCOMPARE(dialog->currentInterval(), lastDown);

        drag(axisDown(), "startPointer", 100);
        QCOMPARE(lastDown->start(), 4);
        type(spinEnd(), "9");
        QCOMPARE(lastDown->end(), 9);
        QCOMPARE(axisDown()->endPosition(), 9);
        QCOMPARE(up->start(), 0);
        QCOMPARE(up->end(), 20);
        QCOMPARE(axisUp()->barAt(0)->width(), 500);
    }

    void switchingHalvesKeepsEachSelection()
    {
        IntervalDotsPair *up0 = addRecord(true, 0, 40, 1, 5);
        addRecord(true, 1, 40, 6, 9);
        IntervalDotsPair *down = addRecord(false, 26, 40, 12, 18);
        dialog->reload();
        showDialog();
        clickRow(listUp(), 0);
        auto *combo = child<QComboBox>("comboBox");

        combo->setCurrentIndex(1);
        QCOMPARE(dialog->currentInterval(), down);
        QCOMPARE(spinStart()->value(), 12);
        QCOMPARE(spinEnd()->value(), 18);
        type(spinStart(), "13");
        QCOMPARE(down->start(), 13);
        QCOMPARE(up0->start(), 1);

        combo->setCurrentIndex(0);
        QVERIFY(dialog->isUpSelected());
        QCOMPARE(axisUp()->selectedBarIndex(), 0);
        QCOMPARE(dialog->currentInterval(), up0);
        QCOMPARE(spinStart()->value(), 1);
        QCOMPARE(spinEnd()->value(), 5);
        QCOMPARE(axisDown()->selectedBarIndex(), 0);
    }

    void deletingClearsThePartMarkWithItsLastRecord()
    {
        int a, b, other;
        pickUpperPairs(a, b, other);
        QVERIFY(other >= 0);
        const int part = suit->pairs().at(a)->partId();
        addRecord(true, a, 40, 0, 10);
        addRecord(true, other, 40, 5, 15);
        addRecord(true, b, 40, 10, 20);
        dialog->reload();
        showDialog();

        clickRow(listUp(), 0);
        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        QCOMPARE(suit->intervals(true).size(), 2);
        QCOMPARE(listUp()->count(), 2);
        QCOMPARE(axisUp()->barCount(), 2);
        QCOMPARE(body->partStatus(part), int(AbstractBodyPart::Intervals));
        // The last row takes over.
        QCOMPARE(listUp()->currentRow(), 1);
        QCOMPARE(axisUp()->selectedBarIndex(), 1);
        QCOMPARE(dialog->currentInterval(), suit->intervals(true).at(1));
        QCOMPARE(suit->intervals(true).at(1)->id(), b);

        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        QCOMPARE(suit->intervals(true).size(), 1);
        QCOMPARE(suit->intervals(true).at(0)->id(), other);
        QCOMPARE(body->partStatus(part), int(AbstractBodyPart::BothDisabled));
        QCOMPARE(body->partStatus(suit->pairs().at(other)->partId()), int(AbstractBodyPart::Intervals));

        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        QCOMPARE(suit->intervals(true).size(), 0);
        QCOMPARE(listUp()->count(), 0);
        QCOMPARE(axisUp()->barCount(), 0);
        QVERIFY(!dialog->currentInterval());
        QVERIFY(!axisUp()->findChild<Pointer *>("startPointer")->isVisible());
    }

    // A body half without records leaves the start and end boxes empty and
    // disabled; the other half's numbers come back with its record.
    void emptyHalfClearsTheSpinBoxes()
    {
        IntervalDotsPair *record = addRecord(true, 0, 40, 4, 11);
        dialog->reload();
        showDialog();
        QVERIFY(spinStart()->isEnabled());
        QCOMPARE(spinStart()->text(), QStringLiteral("4"));
        QCOMPARE(spinEnd()->text(), QStringLiteral("11"));

        auto *combo = child<QComboBox>("comboBox");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1);
        QVERIFY(!dialog->currentInterval());
        QVERIFY(spinStart()->text().isEmpty());
        QVERIFY(spinEnd()->text().isEmpty());
        QVERIFY(!spinStart()->isEnabled());
        QVERIFY(!spinEnd()->isEnabled());

        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(dialog->currentInterval(), record);
        QVERIFY(spinStart()->isEnabled());
        QVERIFY(spinEnd()->isEnabled());
        QCOMPARE(spinStart()->text(), QStringLiteral("4"));
        QCOMPARE(spinEnd()->text(), QStringLiteral("11"));

        // Deleting the last record empties them as well.
        clickRow(listUp(), 0);
        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        QVERIFY(spinStart()->text().isEmpty());
        QVERIFY(spinEnd()->text().isEmpty());
        QVERIFY(!spinStart()->isEnabled());
        QVERIFY(!spinEnd()->isEnabled());
    }

    void emptyDialogHasNoNumbers()
    {
        dialog->reload();
        showDialog();
        QVERIFY(spinStart()->text().isEmpty());
        QVERIFY(spinEnd()->text().isEmpty());
        QVERIFY(!spinStart()->isEnabled());
        QVERIFY(!spinEnd()->isEnabled());
    }

    void deleteTakesTheRowTheUserSees()
    {
        addRecord(true, 0, 40, 0, 5);
        addRecord(true, 1, 40, 5, 10);
        addRecord(true, 2, 40, 10, 15);
        dialog->reload();
        showDialog();
        clickRow(listUp(), 0);
        // The keyboard moves the current row without a click.
        listUp()->setFocus();
        QTest::keyClick(listUp(), Qt::Key_Down);
        QCOMPARE(listUp()->currentRow(), 1);
        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        const QList<IntervalDotsPair *> &left = suit->intervals(true);
        QCOMPARE(left.size(), 2);
        QCOMPARE(left.at(0)->id(), 0);
        QCOMPARE(left.at(1)->id(), 2);
        QCOMPARE(listUp()->item(0)->text(), suit->pairNames().at(0));
        QCOMPARE(listUp()->item(1)->text(), suit->pairNames().at(2));
        QCOMPARE(axisUp()->barAt(0)->geometry(), QRect(30, 30, 125, 15));
        QCOMPARE(axisUp()->barAt(1)->geometry(), QRect(30 + 250, 30, 125, 15));
        QCOMPARE(dialog->currentInterval(), left.at(1));
    }

    void addAndSaveHandOverToTheBody_data()
    {
        QTest::addColumn<int>("half");
        QTest::newRow("Up") << 0;
        QTest::newRow("Down") << 1;
    }

    void addAndSaveHandOverToTheBody()
    {
        QFETCH(int, half);
        showDialog();
        child<QComboBox>("comboBox")->setCurrentIndex(half);
        QSignalSpy adds(dialog, SIGNAL(add()));
        QSignalSpy parts(dialog, SIGNAL(partChanged(int)));
        QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);
        QCOMPARE(adds.size(), 1);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.at(0).at(0).toInt(), half);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QVERIFY(!dialog->currentInterval());

        showDialog();
        parts.clear();
        QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
        QCOMPARE(parts.size(), 1);
        QCOMPARE(parts.at(0).at(0).toInt(), int(Body::WHOLE_BODY));
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->isModal());
    }

    void showAddedIntervalsListsTheNewRecords()
    {
        IntervalDotsPair *old = addRecord(true, 0, 40, 3, 6);
        dialog->reload();
        showDialog();
        QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);

        addRecord(true, 3, 50, 0, 20);
        IntervalDotsPair *last = addRecord(true, 4, 55, 0, 20);
        dialog->showAddedIntervals(2);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QCOMPARE(listUp()->count(), 3);
        QCOMPARE(listUp()->item(2)->text(), suit->pairNames().at(4));
        QCOMPARE(listUp()->currentRow(), 2);
        QCOMPARE(axisUp()->barCount(), 3);
        QCOMPARE(axisUp()->selectedBarIndex(), 2);
        QCOMPARE(axisUp()->barAt(1)->geometry(), QRect(30, 30, 500, 15));
        QCOMPARE(dialog->currentInterval(), last);
        QCOMPARE(old->start(), 3);
        QCOMPARE(old->end(), 6);

        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        drag(axisUp(), "endPointer", -250);
        QCOMPARE(last->end(), 10);
        QCOMPARE(suit->intervals(true).at(1)->end(), 20);
    }

    void addWithoutNewRecordsLeavesTheDialogHidden()
    {
        IntervalDotsPair *record = addRecord(true, 0, 40, 0, 20);
        dialog->reload();
        showDialog();
        QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);
        dialog->showAddedIntervals(0);
        QVERIFY(!dialog->isVisible());

        // Reopened from the main window, the markers still edit the record
        // whose bar they sit on.
        showDialog();
        QCOMPARE(dialog->currentInterval(), record);
        drag(axisUp(), "startPointer", 50);
        QCOMPARE(record->start(), 2);
    }

    void showPlaysTheSimulationAndRestoresThePicture()
    {
        const int base = 2; // on another part than pair 0
        suit->pairs().at(base)->setValue(30);
        suit->pairs().at(base)->redraw();
        const int basePart = suit->pairs().at(base)->partId();
        body->setPartStatus(basePart, suit->isFirstMuscle(base) ? AbstractBodyPart::FirstEnabled
                                                                : AbstractBodyPart::SecondEnabled);
        const int statusBefore = body->partStatus(basePart);
        IntervalDotsPair *record = addRecord(true, 0, 70, 0, 20);
        const int part = record->partId();
        dialog->reload();
        showDialog();

        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            auto *sim = qobject_cast<IntervalSimulation *>(QApplication::activeModalWidget());
            QVERIFY(sim);
            QVERIFY(!dialog->isVisible());
            auto *axis = sim->findChild<TimeAxis *>("timeAxis");
            while (axis->currentSimulationTime() < 3)
                axis->simulationStep();
            QCOMPARE(suit->pairs().at(0)->value(), 70);
            QVERIFY(body->partStatus(part) != int(AbstractBodyPart::Intervals));
            ran = true;
            sim->findChild<QPushButton *>("pushButton")->click();
        });
        QTest::ignoreMessage(QtDebugMsg, "Show");
        QTest::mouseClick(child<QPushButton>("pushButtonShow"), Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(dialog->isVisible());
        QCOMPARE(suit->pairs().at(0)->value(), 0);
        QCOMPARE(suit->pairs().at(base)->value(), 30);
        QCOMPARE(body->partStatus(part), int(AbstractBodyPart::Intervals));
        QCOMPARE(body->partStatus(basePart), statusBefore);
        QCOMPARE(record->start(), 0);
        QCOMPARE(record->end(), 20);
        QCOMPARE(record->value(), 70);
    }

    void retranslateAppliesTheLanguage()
    {
        QTranslator russian;
        QVERIFY(russian.load(QStringLiteral(":/i18n/Mevolta_ru_RU")));
        QCoreApplication::installTranslator(&russian);
        auto *combo = child<QComboBox>("comboBox");
        combo->setCurrentIndex(1);
        dialog->retranslate();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Интервал"));
        QCOMPARE(combo->itemText(0), QStringLiteral("Верх"));
        QCOMPARE(combo->itemText(1), QStringLiteral("Низ"));
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(child<QPushButton>("pushButtonAdd")->text(), QStringLiteral("Добавить"));
        QCOMPARE(child<QPushButton>("pushButtonDelete")->text(), QStringLiteral("Удалить"));
        QCOMPARE(child<QPushButton>("pushButtonShow")->text(), QStringLiteral("Просмотр"));
        QCOMPARE(child<QPushButton>("pushButtonSave")->text(), QStringLiteral("Сохранить"));
        QCOMPARE(child<QLabel>("label")->text(), QStringLiteral("Начало"));
        QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("Конец"));
        QCoreApplication::removeTranslator(&russian);
        dialog->retranslate();
        QCOMPARE(child<QPushButton>("pushButtonAdd")->text(), QStringLiteral("Add"));
    }
};

QTEST_MAIN(TestIntervalDialog)
#include "tst_intervaldialog.moc"
