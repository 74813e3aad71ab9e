/*
 * Drives an IntervalDialog with simulated mouse and key input and checks that its lists, axes,
 * spin boxes, the model and the undo history agree afterwards. One model and one scene serve the
 * whole run, while init() empties the model and makes a new dialog for each test. A test usually
 * gathers records in `program` with addRecord(), hands them over with load(), shows the dialog and
 * then acts on it; a record added after load() reaches the model only with another load(). The
 * expected pixels rest on one scale: the track begins at x 30, a step is 25 pixels wide, and the
 * 20 steps of a half-hour take 500.
 */
#include "intervals/intervalaxis.h"
#include "intervals/intervaldialog.h"
#include "intervals/intervalsimulation.h"
#include "intervals/timeaxis.h"
#include "model/catalogue.h"
#include "model/intervaldotspair.h"
#include "model/partstatus.h"
#include "model/programmodel.h"
#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/dotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

// The interval dialog shows the records of the model's half-hour on screen
// and edits them through the model, one step per finished edit.
class TestIntervalDialog : public QObject
{
    Q_OBJECT

private:
    // Made once in initTestCase() and shared by the tests, so whatever a test leaves in the model
    // has to be wiped by init().
    ProgramModel *model = nullptr;
    ProgramScene *scene = nullptr;
    // Lives for one test: made in init(), deleted in cleanup().
    IntervalDialog *dialog = nullptr;
    // The program load() gives the model.
    Program program;

    // Looks a widget up by its object name and type. A missing one ends the whole run through
    // qFatal(), so callers use the result without a null check.
    template <typename T>
    T *child(const char *name) const
    {
        T *found = dialog->findChild<T *>(name);
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
    IntervalAxis *axisUp() const { return child<IntervalAxis>("timeAxisUp"); }
    IntervalAxis *axisDown() const { return child<IntervalAxis>("timeAxisDown"); }
    QListWidget *listUp() const { return child<QListWidget>("listWidgetUp"); }
    QListWidget *listDown() const { return child<QListWidget>("listWidgetDown"); }
    QSpinBox *spinStart() const { return child<QSpinBox>("spinBoxStart"); }
    QSpinBox *spinEnd() const { return child<QSpinBox>("spinBoxEnd"); }

    // The pair id is the index into the contacts table, so it has to be a valid one; at() does not
    // accept -1 or an id past the end.
    static const ContactRow &contact(int id) { return Catalogue::contacts().at(id); }
    static int partOf(int id) { return contact(id).partId; }
    static QString nameOf(int id) { return contact(id).name; }
    // The row of the record of pair `id` in its half's list.
    QString rowOf(int id) const
    {
        // Searches only the half-hour the model has on screen, upper half first. A pair without a
        // record there gives an empty string, which then fails the comparison with a real row
        // text.
        for (Program::BodyHalf half : {Program::Upper, Program::Lower})
            for (const IntervalDotsPair *record : model->records(half).items())
                if (record->id() == id)
                    return dialog->rowText(*record);
        return QString();
    }

    // Takes the part and the name from the contacts table, so that a record always matches its
    // pair. Value and span are set as given, without a check here.
    static IntervalDotsPair makeRecord(int id, int value, int start, int end)
    {
        IntervalDotsPair record(partOf(id), id, nameOf(id));
        record.setValue(value);
        record.setStart(start);
        record.setEnd(end);
        return record;
    }
    // Appends to the test's own program only; the order of the calls becomes the order of the
    // rows. Tests that leave out `halfhour` fill the first half-hour.
    void addRecord(bool upperHalf, int id, int value, int start, int end, int halfhour = 0)
    {
        program.records[upperHalf ? Program::Upper : Program::Lower][halfhour].append(
            makeRecord(id, value, start, end));
    }
    // The program becomes the model's, with the part statuses its pairs and
    // records give; the history starts empty.
    void load()
    {
        // Has to come after the records are appended, because the part statuses are worked out
        // from them. The two half-hours coloured are the ones the tests fill.
        program.colourHalfhour(0, Catalogue::contacts());
        program.colourHalfhour(1, Catalogue::contacts());
        // `program` keeps its records, so a second load() hands over the same ones again.
        model->newProgram(program);
    }
    // The index counts within the half's list of the half-hour on screen, so the same index means
    // another record after showHalfhour().
    const IntervalDotsPair *rec(Program::BodyHalf half, int index) const
    {
        return model->record(half, index);
    }
    // Counts the commands held by the stack. An undone command stays on it until a new edit
    // replaces it, so undo() alone does not lower this number.
    int steps() const { return model->undoStack()->count(); }

    // Two upper pairs of one part and one upper pair of another part.
    static void pickUpperPairs(int &a, int &b, int &other)
    {
        // The search needs two upper pairs that share a part; without them `a` would stay -1 and
        // partOf(a) below would be out of range. `other` stays -1 if all upper pairs belong to one
        // part.
        a = b = other = -1;
        for (int i = 0; i < Program::FirstLowerPair && b < 0; ++i)
            for (int j = i + 1; j < Program::FirstLowerPair; ++j)
                if (partOf(i) == partOf(j)) {
                    // Once b is set, the break leaves the inner loop and the `b < 0` condition
                    // ends the outer one, so the first match in id order wins.
                    a = i;
                    b = j;
                    break;
                }
        for (int k = 0; k < Program::FirstLowerPair; ++k)
            if (partOf(k) != partOf(a)) {
                other = k;
                break;
            }
    }

    // Waits until the window is exposed, because the mouse helpers need a native window and
    // laid-out geometry. Modality is set on each call, since Add and Save switch it off.
    void showDialog()
    {
        dialog->setModal(true);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
    }

    // Drags a marker of the shown axis by dx pixels with real mouse events,
    // in moves of at most `stride` pixels.
    void drag(IntervalAxis *axis, const char *marker, int dx, int stride = 1000)
    {
        // A name other than "startPointer" means the end marker.
        const QRect rect =
            qstrcmp(marker, "startPointer") == 0 ? axis->startMarkerRect() : axis->endMarkerRect();
        // A marker has a valid rectangle only while a record is selected, and the events only
        // reach the axis of the half being shown.
        QVERIFY(rect.isValid() && axis->isVisible());
        QWindow *window = dialog->windowHandle();
        // The events go to the dialog's window, so the point is mapped from the axis to the
        // dialog. The offset puts the press inside the marker instead of on its corner.
        const QPoint from = axis->mapTo(dialog, rect.topLeft() + QPoint(5, 7));
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        int moved = 0;
        while (moved != dx) {
            // The last move is cut to what is left: 125 pixels with a stride of 10 make twelve
            // moves of 10 and one of 5, while -80 with the default stride is a single move. The
            // bounds work for both directions, but a stride of 0 would never finish.
            moved += qBound(-stride, dx - moved, stride);
            // Positions are counted from the point of the press, so they don't depend on where the
            // marker has moved to meanwhile.
            QTest::mouseMove(window, from + QPoint(moved, 0));
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }

    // The rectangle of an item is in viewport coordinates, which is why the viewport and not the
    // list gets the click. The row has to exist.
    void clickRow(QListWidget *list, int row)
    {
        const QRect rect = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Types a number over the spin box's text, key by key, without
    // confirming it.
    static void type(QSpinBox *spin, const QString &text)
    {
        // With the old text selected, the first key replaces it; otherwise the digits would be
        // inserted into the number already there.
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, text);
    }
    // Types a number and confirms it with Enter.
    static void enter(QSpinBox *spin, const QString &text)
    {
        type(spin, text);
        QTest::keyClick(spin, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        model = new ProgramModel;
        scene = new ProgramScene(model);
        // The tests use pair ids as indices into this list as well as into the contacts table, so
        // the suit has to have all its pairs before any of them runs.
        QCOMPARE(scene->suit()->pairs().size(), 40);
    }

    void init()
    {
        // Both the test's program and the model's are emptied before the dialog is made, so it
        // starts without records and with no undo steps.
        program = Program();
        model->newProgram();
        // Without a parent window the dialog has its form at once, so a test can look up its
        // widgets before showing it.
        dialog = new IntervalDialog(model, scene->body(), scene->suit());
    }

    void cleanup()
    {
        // The dialog goes before the next init() resets the model, so no dialog of an earlier test
        // is left to react to that.
        delete dialog;
        dialog = nullptr;
    }

    void cleanupTestCase()
    {
        // The scene was built on the model, so it is deleted first.
        delete scene;
        delete model;
    }

    // Checks the texts and limits a user meets before any record exists. The widgets are read
    // before the dialog is shown, and their visibility only after it.
    void form()
    {
        QCOMPARE(dialog->objectName(), QStringLiteral("IntervalDialog"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Interval"));
        // Equal minimum and maximum fix the width, while the height has only a lower limit.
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
        // The limits of a dialog without records: the full range of 20 steps. With a record
        // selected they narrow to the spans that record may take.
        QCOMPARE(spinStart()->minimum(), 0);
        QCOMPARE(spinStart()->maximum(), 20);
        QCOMPARE(spinEnd()->maximum(), 20);
        // A typed number counts once confirmed, and Enter confirms it
        // without pressing a button.
        QVERIFY(!spinStart()->keyboardTracking());
        QVERIFY(!spinEnd()->keyboardTracking());
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
            QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        }

        showDialog();
        // Each half has its own axis and list, and only those of the chosen half are on screen.
        // The two spin boxes are shared.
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
        // The window on the stack owns this second dialog and deletes it at the end of the test;
        // cleanup() deletes only the member.
        auto *inside = new IntervalDialog(model, scene->body(), scene->suit(), &window);
        QCOMPARE(inside->objectName(), QStringLiteral("IntervalDialog"));
        QCOMPARE(inside->windowTitle(), QStringLiteral("Interval"));
        QVERIFY(inside->isUpSelected());
        QVERIFY(!inside->findChild<IntervalAxis *>("timeAxisUp"));
        // Translating has to cope with a form that isn't built yet.
        inside->retranslate();
        QCOMPARE(inside->currentIndex(), -1);

        int a, b, other;
        pickUpperPairs(a, b, other);
        addRecord(true, a, 50, 2, 6);
        addRecord(true, other, 60, 8, 12);
        load();
        // Loading a program doesn't build the form either; only show() does.
        QVERIFY(!inside->findChild<QListWidget *>("listWidgetUp"));
        inside->setModal(true);
        inside->show();
        QVERIFY(QTest::qWaitForWindowExposed(inside));
        auto *list = inside->findChild<QListWidget *>("listWidgetUp");
        auto *axis = inside->findChild<IntervalAxis *>("timeAxisUp");
        QVERIFY(list && axis);
        QCOMPARE(list->count(), 2);
        QCOMPARE(axis->barCount(), 2);
        // With no earlier choice the last record is selected: of two records that is index 1, so
        // the boxes show 8 and 12 and not 2 and 6.
        QCOMPARE(inside->currentIndex(), 1);
        QCOMPARE(inside->findChild<QSpinBox *>("spinBoxStart")->value(), 8);
        QCOMPARE(inside->findChild<QSpinBox *>("spinBoxEnd")->value(), 12);
        QCOMPARE(inside->minimumWidth(), 578);
    }

    void emptyListsShowNothingAndDeleteDoesNothing()
    {
        showDialog();
        for (IntervalAxis *axis : {axisUp(), axisDown()}) {
            QCOMPARE(axis->barCount(), 0);
            // Without a selected record there are no markers, which an invalid rectangle
            // expresses.
            QVERIFY(!axis->startMarkerRect().isValid());
            QVERIFY(!axis->endMarkerRect().isValid());
        }
        // With nothing selected, Delete must not reach the model: no row changes and no undo step
        // is made.
        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        QCOMPARE(listUp()->count(), 0);
        QCOMPARE(dialog->currentIndex(), -1);
        QCOMPARE(steps(), 0);
    }

    void buildsBothHalvesFromTheModel()
    {
        addRecord(true, 0, 40, 2, 9);
        addRecord(true, 1, 45, 11, 17);
        addRecord(false, 30, 50, 4, 6);
        load();
        showDialog();

        QCOMPARE(listUp()->count(), 2);
        QCOMPARE(listUp()->item(0)->text(), rowOf(0));
        QCOMPARE(listUp()->item(1)->text(), rowOf(1));
        QCOMPARE(listDown()->count(), 1);
        QCOMPARE(listDown()->item(0)->text(), rowOf(30));
        QCOMPARE(axisUp()->barCount(), 2);
        // Start 2 gives x = 30 + 2 * 25 = 80, and the span 2 to 9 is 7 steps, so 7 * 25 = 175
        // wide.
        QCOMPARE(axisUp()->barRect(0), QRect(30 + 50, 30, 175, 15));
        QCOMPARE(axisUp()->barRect(1), QRect(30 + 275, 30, 150, 15));
        QCOMPARE(axisDown()->barCount(), 1);
        QCOMPARE(axisDown()->barRect(0), QRect(30 + 100, 30, 50, 15));

        // After loading, the last record is selected, and axis, list, dialog and spin boxes have
        // to agree on it.
        QCOMPARE(axisUp()->selectedBarIndex(), 1);
        QCOMPARE(listUp()->currentRow(), 1);
        QCOMPARE(dialog->currentIndex(), 1);
        QCOMPARE(spinStart()->value(), 11);
        QCOMPARE(spinEnd()->value(), 17);
        // Showing the records changes none.
        QCOMPARE(steps(), 0);
        QCOMPARE(rec(Program::Upper, 1)->start(), 11);
        QCOMPARE(rec(Program::Upper, 1)->end(), 17);
        QCOMPARE(rec(Program::Lower, 0)->start(), 4);
        QCOMPARE(rec(Program::Lower, 0)->end(), 6);

        // Another program replaces the lists, it adds nothing to them.
        load();
        QCOMPARE(listUp()->count(), 2);
        QCOMPARE(axisUp()->barCount(), 2);
        QCOMPARE(axisDown()->barCount(), 1);
    }

    void markersAndSpinBoxesEditTheRecord()
    {
        addRecord(true, 2, 40, 0, 20);
        load();
        showDialog();
        // Asks the model anew on each call, so that no check reads through a pointer taken before
        // an edit or an undo.
        const auto record = [this] { return rec(Program::Upper, 0); };

        // A marker dragged over several steps is one edit.
        drag(axisUp(), "startPointer", 125, 10);
        // 125 pixels at 25 a step move the start from 0 to 5. The thirteen mouse moves on the way
        // leave a single undo step, made for the drag as a whole.
        QCOMPARE(record()->start(), 5);
        QCOMPARE(spinStart()->value(), 5);
        QCOMPARE(axisUp()->startPosition(), 5);
        QCOMPARE(steps(), 1);

        enter(spinStart(), "7");
        QCOMPARE(axisUp()->startPosition(), 7);
        QCOMPARE(record()->start(), 7);
        QCOMPARE(axisUp()->barRect(0).x(), 30 + 175);
        QCOMPARE(steps(), 2);

        // 80 pixels are 3.2 steps, which would put the end at 16.8; the marker settles on the
        // whole step 17.
        drag(axisUp(), "endPointer", -80);
        QCOMPARE(record()->end(), 17);
        QCOMPARE(spinEnd()->value(), 17);
        QCOMPARE(steps(), 3);

        enter(spinEnd(), "12");
        QCOMPARE(record()->end(), 12);
        QCOMPARE(axisUp()->endPosition(), 12);
        // From 7 to 12 is 5 steps, or 125 pixels. After the undo below the end is 17 again, so the
        // bar is 10 steps, or 250 pixels.
        QCOMPARE(axisUp()->barRect(0).width(), 125);
        QCOMPARE(steps(), 4);
        // Enter pressed no button: the dialog is still open.
        QVERIFY(dialog->isVisible());

        // Undo takes back one edit, and the dialog shows the record so.
        model->undoStack()->undo();
        QCOMPARE(record()->end(), 17);
        QCOMPARE(spinEnd()->value(), 17);
        QCOMPARE(axisUp()->endPosition(), 17);
        QCOMPARE(axisUp()->barRect(0).width(), 250);
        QCOMPARE(dialog->currentIndex(), 0);
    }

    // A number typed into a spin box reaches the model once it is confirmed
    // (Enter, or the focus leaves the box), as one step, however many keys
    // it took.
    void typedNumberCountsWhenConfirmed_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<bool>("withEnter");
        QTest::newRow("start, Enter") << true << true;
        QTest::newRow("start, focus leaves") << true << false;
        QTest::newRow("end, Enter") << false << true;
        QTest::newRow("end, focus leaves") << false << false;
    }

    void typedNumberCountsWhenConfirmed()
    {
        QFETCH(bool, start);
        QFETCH(bool, withEnter);
        addRecord(true, 2, 40, 0, 20);
        load();
        showDialog();
        dialog->activateWindow();
        // Focus only moves between widgets of the active window, and the cases without Enter
        // depend on the box losing it.
        QVERIFY(QTest::qWaitForWindowActive(dialog));

        QSpinBox *spin = start ? spinStart() : spinEnd();
        type(spin, QStringLiteral("12"));
        // Both digits are in the box, but the model still has the old span and no undo step.
        QCOMPARE(steps(), 0);
        QCOMPARE(rec(Program::Upper, 0)->start(), 0);
        QCOMPARE(rec(Program::Upper, 0)->end(), 20);

        if (withEnter)
            QTest::keyClick(spin, Qt::Key_Return);
        else
            listUp()->setFocus();
        QCOMPARE(steps(), 1);
        // Only the edited side changes: 0 to 20 becomes 12 to 20 through the start box, or 0 to 12
        // through the end box.
        QCOMPARE(rec(Program::Upper, 0)->start(), start ? 12 : 0);
        QCOMPARE(rec(Program::Upper, 0)->end(), start ? 20 : 12);
        QCOMPARE(start ? axisUp()->startPosition() : axisUp()->endPosition(), 12);
        QVERIFY(dialog->isVisible());
        // No keystroke left a step of its own: one Undo restores the record.
        model->undoStack()->undo();
        QCOMPARE(rec(Program::Upper, 0)->start(), 0);
        QCOMPARE(rec(Program::Upper, 0)->end(), 20);
        QCOMPARE(spin->value(), start ? 0 : 20);
    }

    // A record always starts before it ends: the markers stop a step apart,
    // the spin boxes offer only such spans, and a span the model refuses
    // changes nothing.
    void aRecordKeepsItsStartBeforeItsEnd()
    {
        addRecord(true, 2, 40, 3, 8);
        load();
        showDialog();
        const auto record = [this] { return rec(Program::Upper, 0); };
        // For the record 3 to 8 the start may go up to 8 - 1 = 7 and the end down to 3 + 1 = 4.
        QCOMPARE(spinStart()->maximum(), 7);
        QCOMPARE(spinEnd()->minimum(), 4);

        // 400 pixels are 16 steps, which would take the start from 3 to 19. It stops at 7, one
        // step before the end, and the end isn't pushed along.
        drag(axisUp(), "startPointer", 400);
        QCOMPARE(record()->start(), 7);
        QCOMPARE(record()->end(), 8);
        // The limit of the other box follows the edit: with the start at 7, the end may not go
        // below 8.
        QCOMPARE(spinEnd()->minimum(), 8);
        QCOMPARE(spinEnd()->maximum(), 20);

        drag(axisUp(), "endPointer", 50);
        QCOMPARE(record()->end(), 10);
        QCOMPARE(spinStart()->maximum(), 9);
        // The same stop from the other side: 16 steps back from 10 would be -6, but the end halts
        // at 8, one above the start.
        drag(axisUp(), "endPointer", -400);
        QCOMPARE(record()->start(), 7);
        QCOMPARE(record()->end(), 8);
        QCOMPARE(spinStart()->maximum(), 7);
        QCOMPARE(spinStart()->minimum(), 0);

        // The box takes no digit that would put the start at or past the
        // end: of "15" it keeps the "1".
        enter(spinStart(), QStringLiteral("15"));
        QCOMPARE(record()->start(), 1);
        QCOMPARE(record()->end(), 8);
        QCOMPARE(axisUp()->startPosition(), 1);
        QCOMPARE(spinStart()->value(), 1);

        const int before = steps();
        // Four refused spans: one of no length, one reversed, one starting below 0 and one ending
        // past 20. Each returns false, leaves the record alone and adds no undo step.
        QVERIFY(!model->changeRecord(Program::Upper, 0, 8, 8));
        QVERIFY(!model->changeRecord(Program::Upper, 0, 9, 4));
        QVERIFY(!model->changeRecord(Program::Upper, 0, -1, 4));
        QVERIFY(!model->changeRecord(Program::Upper, 0, 0, 21));
        QCOMPARE(steps(), before);
        QCOMPARE(record()->end(), 8);
    }

    void clickingARowSelectsItsRecord()
    {
        addRecord(true, 0, 40, 3, 8);
        addRecord(true, 1, 45, 10, 14);
        load();
        showDialog();
        // The last record is selected after loading, so choosing row 0 is a real change of
        // selection.
        clickRow(listUp(), 0);
        QCOMPARE(dialog->currentIndex(), 0);
        QCOMPARE(axisUp()->selectedBarIndex(), 0);
        QCOMPARE(spinStart()->value(), 3);
        QCOMPARE(spinEnd()->value(), 8);
        drag(axisUp(), "endPointer", 50);
        QCOMPARE(rec(Program::Upper, 0)->end(), 10);
        QCOMPARE(rec(Program::Upper, 0)->start(), 3);
        // The first record's end now equals the second one's start. Records of one half are edited
        // independently, so the neighbour keeps its span.
        QCOMPARE(rec(Program::Upper, 1)->start(), 10);
        QCOMPARE(rec(Program::Upper, 1)->end(), 14);
        // The row stays selected as the dialog shows the changed record.
        QCOMPARE(dialog->currentIndex(), 0);
        QCOMPARE(listUp()->currentRow(), 0);
    }

    void downModeEditsTheLowerRecord()
    {
        addRecord(true, 0, 40, 0, 20);
        addRecord(false, 24, 40, 0, 20);
        addRecord(false, 25, 40, 0, 20);
        load();
        showDialog();
        // Index 1 is the lower half. The switch swaps axis and list and points the shared spin
        // boxes at the lower records.
        child<QComboBox>("comboBox")->setCurrentIndex(1);
        QVERIFY(!dialog->isUpSelected());
        QVERIFY(axisDown()->isVisible());
        QVERIFY(!axisUp()->isVisible());
        QVERIFY(listDown()->isVisible());
        // A new program in Down mode: the last lower record is edited.
        load();
        // Loading again keeps the chosen half and selects the last of its two records.
        QCOMPARE(dialog->currentIndex(), 1);

        drag(axisDown(), "startPointer", 100);
        // 100 pixels are 4 steps. The checks that follow make sure that neither the other lower
        // record nor the upper one, which has the same span, took the edit.
        QCOMPARE(rec(Program::Lower, 1)->start(), 4);
        enter(spinEnd(), "9");
        QCOMPARE(rec(Program::Lower, 1)->end(), 9);
        QCOMPARE(axisDown()->endPosition(), 9);
        QCOMPARE(rec(Program::Lower, 0)->start(), 0);
        QCOMPARE(rec(Program::Upper, 0)->start(), 0);
        QCOMPARE(rec(Program::Upper, 0)->end(), 20);
        QCOMPARE(axisUp()->barRect(0).width(), 500);
    }

    void switchingHalvesKeepsEachSelection()
    {
        addRecord(true, 0, 40, 1, 5);
        addRecord(true, 1, 40, 6, 9);
        addRecord(false, 26, 40, 12, 18);
        load();
        showDialog();
        // Picks the row that isn't selected by default, so that finding row 0 again later shows
        // the selection was kept and not made anew.
        clickRow(listUp(), 0);
        auto *combo = child<QComboBox>("comboBox");

        combo->setCurrentIndex(1);
        // The dialog's index is that of the half on screen, so it is 0 here for the only lower
        // record.
        QCOMPARE(dialog->currentIndex(), 0);
        QCOMPARE(spinStart()->value(), 12);
        QCOMPARE(spinEnd()->value(), 18);
        enter(spinStart(), "13");
        QCOMPARE(rec(Program::Lower, 0)->start(), 13);
        QCOMPARE(rec(Program::Upper, 0)->start(), 1);

        combo->setCurrentIndex(0);
        QVERIFY(dialog->isUpSelected());
        QCOMPARE(axisUp()->selectedBarIndex(), 0);
        QCOMPARE(dialog->currentIndex(), 0);
        QCOMPARE(spinStart()->value(), 1);
        QCOMPARE(spinEnd()->value(), 5);
        // The axis now hidden still has its own selected bar.
        QCOMPARE(axisDown()->selectedBarIndex(), 0);
    }

    void deletingClearsThePartMarkWithItsLastRecord()
    {
        int a, b, other;
        pickUpperPairs(a, b, other);
        QVERIFY(other >= 0);
        const int part = partOf(a);
        // The order matters: the two records of one part stand around the record of another, so
        // the deletions below first leave the part with a record and then without any.
        addRecord(true, a, 40, 0, 10);
        addRecord(true, other, 40, 5, 15);
        addRecord(true, b, 40, 10, 20);
        load();
        showDialog();
        // The model's status and the body picture's.
        const auto status = [this](int p) {
            const int shown = scene->body()->part(p)->status();
            return shown == model->partStatus(p) ? shown : -1;
        };

        clickRow(listUp(), 0);
        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        QCOMPARE(model->records(Program::Upper).size(), 2);
        QCOMPARE(steps(), 1);
        QCOMPARE(listUp()->count(), 2);
        QCOMPARE(axisUp()->barCount(), 2);
        // Pair b still has a record on this part, so the part keeps its mark.
        QCOMPARE(status(part), int(PartStatus::Intervals));
        // The last row takes over.
        QCOMPARE(listUp()->currentRow(), 1);
        QCOMPARE(axisUp()->selectedBarIndex(), 1);
        QCOMPARE(dialog->currentIndex(), 1);
        QCOMPARE(rec(Program::Upper, 1)->id(), b);

        // Removes row 1, which is b's record and the last one on the part; only now does the part
        // lose its mark, while the other part keeps its own.
        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        QCOMPARE(model->records(Program::Upper).size(), 1);
        QCOMPARE(rec(Program::Upper, 0)->id(), other);
        QCOMPARE(status(part), int(PartStatus::BothDisabled));
        QCOMPARE(status(partOf(other)), int(PartStatus::Intervals));

        // Undo brings the record back, with its mark and its row.
        model->undoStack()->undo();
        QCOMPARE(listUp()->count(), 2);
        QCOMPARE(listUp()->item(1)->text(), rowOf(b));
        QCOMPARE(status(part), int(PartStatus::Intervals));
        // Redo repeats the deletion, so the list goes from two rows back to one.
        model->undoStack()->redo();
        QCOMPARE(listUp()->count(), 1);

        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        QCOMPARE(model->records(Program::Upper).size(), 0);
        QCOMPARE(listUp()->count(), 0);
        QCOMPARE(axisUp()->barCount(), 0);
        QCOMPARE(dialog->currentIndex(), -1);
        QVERIFY(!axisUp()->startMarkerRect().isValid());
        QCOMPARE(status(partOf(other)), int(PartStatus::BothDisabled));
    }

    // A body half without records leaves the start and end boxes empty and
    // disabled; the other half's numbers come back with its record.
    void emptyHalfClearsTheSpinBoxes()
    {
        addRecord(true, 0, 40, 4, 11);
        load();
        showDialog();
        QVERIFY(spinStart()->isEnabled());
        // Compares the text and not value(), because a spin box with an emptied text still returns
        // a number.
        QCOMPARE(spinStart()->text(), QStringLiteral("4"));
        QCOMPARE(spinEnd()->text(), QStringLiteral("11"));

        auto *combo = child<QComboBox>("comboBox");
        combo->setFocus();
        // The half is changed by keyboard here, as a user would do it, and not by
        // setCurrentIndex().
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(dialog->currentIndex(), -1);
        QVERIFY(spinStart()->text().isEmpty());
        QVERIFY(spinEnd()->text().isEmpty());
        QVERIFY(!spinStart()->isEnabled());
        QVERIFY(!spinEnd()->isEnabled());

        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(dialog->currentIndex(), 0);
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
        load();
        showDialog();
        clickRow(listUp(), 0);
        // The keyboard moves the current row without a click.
        listUp()->setFocus();
        // Clicked row and current row now differ: 0 was clicked, 1 is current. Delete has to take
        // row 1, which leaves pairs 0 and 2.
        QTest::keyClick(listUp(), Qt::Key_Down);
        QCOMPARE(listUp()->currentRow(), 1);
        QTest::mouseClick(child<QPushButton>("pushButtonDelete"), Qt::LeftButton);
        const RecordList &left = model->records(Program::Upper);
        QCOMPARE(left.size(), 2);
        QCOMPARE(left.at(0).id(), 0);
        QCOMPARE(left.at(1).id(), 2);
        QCOMPARE(listUp()->item(0)->text(), rowOf(0));
        QCOMPARE(listUp()->item(1)->text(), rowOf(2));
        QCOMPARE(axisUp()->barRect(0), QRect(30, 30, 125, 15));
        // The bar of pair 2 has moved up to index 1 and keeps its span 10 to 15: x = 30 + 10 * 25,
        // width 5 * 25.
        QCOMPARE(axisUp()->barRect(1), QRect(30 + 250, 30, 125, 15));
        QCOMPARE(dialog->currentIndex(), 1);
    }

    void addAndSaveHandOverToTheBody_data()
    {
        QTest::addColumn<int>("half");
        QTest::newRow("Up") << 0;
        QTest::newRow("Down") << 1;
    }

    // Add and Save both hide the dialog and end its modality, and only Add emits the signal. Runs
    // once for each half, as the receiver reads the half from isUpSelected().
    void addAndSaveHandOverToTheBody()
    {
        QFETCH(int, half);
        showDialog();
        child<QComboBox>("comboBox")->setCurrentIndex(half);
        QSignalSpy adds(dialog, &IntervalDialog::add);
        QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);
        QCOMPARE(adds.size(), 1);
        // The half the body picture takes the records of.
        QCOMPARE(dialog->isUpSelected(), half == 0);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->isModal());

        // Shown again because Add has hidden it; the spy is cleared so that the count below
        // belongs to Save alone.
        showDialog();
        adds.clear();
        QTest::mouseClick(child<QPushButton>("pushButtonSave"), Qt::LeftButton);
        QCOMPARE(adds.size(), 0);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->isModal());
        QCOMPARE(steps(), 0);
    }

    void showAddedIntervalsListsTheNewRecords()
    {
        int a, b, other;
        pickUpperPairs(a, b, other);
        addRecord(true, other, 40, 3, 6);
        load();
        showDialog();
        // Add hides the dialog; showAddedIntervals() further down is what brings it back.
        QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);

        // The body picture adds the part's pairs as records.
        QCOMPARE(model->addRecords(partOf(a), Program::Upper, {{a, 50}, {b, 55}}), 2);
        // The argument is the number of records just added. Being above 0, it makes the dialog
        // show itself again, modal, with the last new record selected.
        dialog->showAddedIntervals(2);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->isModal());
        QCOMPARE(listUp()->count(), 3);
        QCOMPARE(listUp()->item(2)->text(), rowOf(b));
        QCOMPARE(listUp()->currentRow(), 2);
        QCOMPARE(axisUp()->barCount(), 3);
        QCOMPARE(axisUp()->selectedBarIndex(), 2);
        // An added record covers the whole half-hour, 0 to 20, hence the full 500 pixels.
        QCOMPARE(axisUp()->barRect(1), QRect(30, 30, 500, 15));
        QCOMPARE(dialog->currentIndex(), 2);
        QCOMPARE(rec(Program::Upper, 0)->start(), 3);
        QCOMPARE(rec(Program::Upper, 0)->end(), 6);

        // The dialog was shown by showAddedIntervals() and not by showDialog(), so the wait before
        // using the mouse has to be made here.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // 250 pixels are 10 steps, so the end goes from 20 to 10. The record added with it has the
        // same bar, but only the selected one changes.
        drag(axisUp(), "endPointer", -250);
        QCOMPARE(rec(Program::Upper, 2)->end(), 10);
        QCOMPARE(rec(Program::Upper, 1)->end(), 20);
    }

    void addWithoutNewRecordsLeavesTheDialogHidden()
    {
        addRecord(true, 0, 40, 0, 20);
        load();
        showDialog();
        QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);
        // Zero new records leave the dialog closed.
        dialog->showAddedIntervals(0);
        QVERIFY(!dialog->isVisible());

        // Reopened from the main window, the markers still edit the record
        // whose bar they sit on.
        showDialog();
        QCOMPARE(dialog->currentIndex(), 0);
        drag(axisUp(), "startPointer", 50);
        // 50 pixels are 2 steps, so the start moves from 0 to 2.
        QCOMPARE(rec(Program::Upper, 0)->start(), 2);
    }

    // Whoever changes the model, the dialog shows it: another view, Undo,
    // the half-hour on screen, Clear.
    void followsTheModel()
    {
        program.halfhourMode = true;
        // One record in the first half-hour and two in the second, so the row count tells which of
        // them is shown.
        addRecord(true, 0, 40, 2, 9);
        addRecord(true, 1, 45, 11, 17, 1);
        addRecord(true, 2, 45, 0, 4, 1);
        load();
        showDialog();
        QCOMPARE(listUp()->count(), 1);

        // Changed through the model and not through the dialog. The span 4 to 6 gives a bar at 30
        // + 100, 50 wide, and a highest start of 5.
        QVERIFY(model->changeRecord(Program::Upper, 0, 4, 6));
        QCOMPARE(axisUp()->barRect(0), QRect(30 + 100, 30, 50, 15));
        QCOMPARE(spinStart()->value(), 4);
        QCOMPARE(spinEnd()->value(), 6);
        QCOMPARE(spinStart()->maximum(), 5);
        model->undoStack()->undo();
        QCOMPARE(spinStart()->value(), 2);
        QCOMPARE(spinEnd()->value(), 9);

        model->showHalfhour(1);
        QCOMPARE(listUp()->count(), 2);
        QCOMPARE(listUp()->item(0)->text(), rowOf(1));
        QCOMPARE(axisUp()->barCount(), 2);
        // The last of the second half-hour's two records is selected: pair 2 with the span 0 to 4.
        QCOMPARE(dialog->currentIndex(), 1);
        drag(axisUp(), "endPointer", 50);
        // The drag of 2 steps takes that record's end from 4 to 6 in the half-hour on screen; the
        // first half-hour isn't touched.
        QCOMPARE(model->program().records[Program::Upper][1].at(1).end(), 6);
        QCOMPARE(model->program().records[Program::Upper][0].at(0).end(), 9);

        // Clears only the half-hour on screen, as the first one still has its record when shown
        // again below.
        model->clear();
        QCOMPARE(listUp()->count(), 0);
        QCOMPARE(axisUp()->barCount(), 0);
        QCOMPARE(dialog->currentIndex(), -1);
        QVERIFY(!spinStart()->isEnabled());
        model->showHalfhour(0);
        QCOMPARE(listUp()->count(), 1);
        QCOMPARE(dialog->currentIndex(), 0);
    }

    // Choosing records, with the arrow keys or the mouse, is no edit: the
    // markers and spin boxes follow each record chosen, and no span, not
    // even one whose end is the next one's start, is clamped by the span
    // shown before it.
    void walkingTheListChangesNothing()
    {
        // The spans are chosen to trip a careless update. Going from 11-14 to 14-17, a start of 14
        // set while the old maximum of 13 still holds would become 13; going back, an end of 14
        // under the old minimum of 15 would become 15.
        const QList<QPair<int, int>> spans = {{0, 3},   {2, 20}, {11, 14}, {14, 17}, {5, 6},
                                              {19, 20}, {0, 1},  {3, 9},   {9, 10},  {1, 19}};
        for (int i = 0; i < spans.size(); ++i)
            addRecord(true, i, 40 + 5 * i, spans.at(i).first, spans.at(i).second);
        load();
        showDialog();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Taken after loading, since the point is that walking the list doesn't alter the flag,
        // whichever way it stands.
        const bool modified = model->isModified();
        // Compares every record with the span it was given, not just the chosen one, and names the
        // first that differs. It also requires an empty history and the same modified flag.
        const auto unchanged = [&] {
            for (int i = 0; i < spans.size(); ++i) {
                const QPair<int, int> now(rec(Program::Upper, i)->start(), rec(Program::Upper, i)->end());
                if (now != spans.at(i)) {
                    qWarning("record %d is now %d-%d", i, now.first, now.second);
                    return false;
                }
            }
            return steps() == 0 && model->isModified() == modified;
        };

        clickRow(listUp(), 0);
        QCOMPARE(listUp()->currentRow(), 0);
        for (int row = 1; row < spans.size(); ++row) {
            QTest::keyClick(listUp(), Qt::Key_Down);
            QCOMPARE(listUp()->currentRow(), row);
            QCOMPARE(spinStart()->value(), spans.at(row).first);
            QCOMPARE(spinEnd()->value(), spans.at(row).second);
            QVERIFY(unchanged());
        }
        // The way down ended on the last row, 9, so the first Up lands on 8.
        for (int row = int(spans.size()) - 2; row >= 0; --row) {
            QTest::keyClick(listUp(), Qt::Key_Up);
            QCOMPARE(dialog->currentIndex(), row);
            QVERIFY(unchanged());
        }
        // Jumps back and forth between rows that aren't neighbours, ending on row 8.
        for (int row : {3, 2, 9, 4, 7, 8})
            clickRow(listUp(), row);
        QCOMPARE(dialog->currentIndex(), 8);
        QTest::keyClick(listUp(), Qt::Key_Home);
        QTest::keyClick(listUp(), Qt::Key_End);
        QCOMPARE(dialog->currentIndex(), 9);
        QVERIFY(unchanged());

        // A click on the axis chooses the bar it hits: the chosen one where
        // it lies, else the last record over the step.
        const QList<QPair<int, int>> clicks = {{12, 9}, {19, 5}, {0, 6}, {9, 9}, {4, 9}};
        for (const QPair<int, int> &click : clicks) {
            // Half a step to the right and 7 pixels down aim at the middle of the step's 25 by 15
            // pixel cell, away from its edges.
            const QPoint at(IntervalAxis::xOf(click.first) + 12, IntervalAxis::TrackY + 7);
            QTest::mouseClick(axisUp(), Qt::LeftButton, {}, at);
            QCOMPARE(dialog->currentIndex(), click.second);
            QCOMPARE(listUp()->currentRow(), click.second);
            QCOMPARE(axisUp()->selectedBarIndex(), click.second);
        }
        QVERIFY(unchanged());
    }

    void showPlaysTheSimulationAndRestoresThePicture()
    {
        const int base = 2; // on another part than pair 0
        QVERIFY(partOf(base) != partOf(0));
        // An impulse on pair 2 and an interval record on pair 0: the picture has two kinds of
        // content to bring back after the simulation.
        program.impulses[0][base] = 30;
        addRecord(true, 0, 70, 0, 20);
        load();
        Body *body = scene->body();
        MioSuit *suit = scene->suit();
        const int basePart = partOf(base);
        const int part = partOf(0);
        const int statusBefore = body->part(basePart)->status();
        // The part has to carry a mark beforehand, or its return to the old status would show
        // nothing.
        QVERIFY(statusBefore != int(PartStatus::BothDisabled));
        const Program before = model->program();
        showDialog();

        bool ran = false;
        // The click on Show returns only after the simulation is closed, so the checks during it
        // are queued beforehand and run from its event loop.
        QTimer::singleShot(0, this, [&] {
            auto *sim = qobject_cast<IntervalSimulation *>(QApplication::activeModalWidget());
            QVERIFY(sim);
            QVERIFY(!dialog->isVisible());
            auto *axis = sim->findChild<TimeAxis *>("timeAxis");
            // Steps the simulation by hand instead of waiting for it to play. Time 3 lies within
            // the record's span of 0 to 20, so pair 0 has its value of 70.
            while (axis->currentSimulationTime() < 3)
                axis->simulationStep();
            QCOMPARE(suit->pairs().at(0)->value(), 70);
            QVERIFY(body->part(part)->status() != int(PartStatus::Intervals));
            // A failed QVERIFY leaves only the lambda, so this flag tells the test that all checks
            // inside were reached and passed.
            ran = true;
            sim->findChild<QPushButton *>("pushButton")->click();
        });
        // Expects this debug message from the click; the test fails if it doesn't come.
        QTest::ignoreMessage(QtDebugMsg, "Show");
        QTest::mouseClick(child<QPushButton>("pushButtonShow"), Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(dialog->isVisible());
        // Pair 0 has no impulse of its own, only a record, so it falls back to 0, while pair 2
        // gets its 30 again.
        QCOMPARE(suit->pairs().at(0)->value(), 0);
        QCOMPARE(suit->pairs().at(base)->value(), 30);
        QCOMPARE(body->part(part)->status(), int(PartStatus::Intervals));
        QCOMPARE(body->part(basePart)->status(), statusBefore);
        // The simulation works on the picture alone: the program is equal to the copy taken
        // before, and no undo step was made.
        QCOMPARE(model->program(), before);
        QCOMPARE(steps(), 0);
    }

    void retranslateAppliesTheLanguage()
    {
        QTranslator russian;
        QVERIFY(russian.load(QStringLiteral(":/i18n/Mevolta_ru_RU")));
        QCoreApplication::installTranslator(&russian);
        auto *combo = child<QComboBox>("comboBox");
        // Chooses the second entry first, because renaming the entries must not change which one
        // is selected.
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
        // With the translator gone, the same dialog has to return to the source texts, so
        // translating works in both directions.
        QCoreApplication::removeTranslator(&russian);
        dialog->retranslate();
        QCOMPARE(child<QPushButton>("pushButtonAdd")->text(), QStringLiteral("Add"));
    }

    // A row names the pair by its number, its muscle in the language of the
    // interface and its width; the axis writes minutes. The program keeps
    // the names it was stored with.
    void rowsAndAxisSpeakTheInterfaceLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("lower");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Row numbers are ids plus one, so pair 0 reads 1 and pair 30 reads 31. A step is one and
        // a half minutes: start 3 is 4.5 and end 20 is 30, with the decimal mark of the language.
        QTest::newRow("Russian") << false << QStringLiteral("Пара 1: Правая длинная ладонная мышца, 40 мкс")
                                 << QStringLiteral(
                                        "Пара 31: Двуглавая мышца правого бедра, длинная головка, 155 мкс")
                                 << QStringLiteral("4,5") << QStringLiteral("30");
        QTest::newRow("English") << true << QStringLiteral("Pair 1: Right palmaris longus, 40 us")
                                 << QStringLiteral("Pair 31: Right biceps femoris, long head, 155 us")
                                 << QStringLiteral("4.5") << QStringLiteral("30");
    }

    void rowsAndAxisSpeakTheInterfaceLanguage()
    {
        QFETCH(bool, english);
        QFETCH(QString, upper);
        QFETCH(QString, lower);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QTranslator russian;
        QVERIFY(russian.load(QStringLiteral(":/i18n/Mevolta_ru_RU")));
        // The translator is loaded in both cases but installed only for Russian, since English is
        // the language of the source texts.
        if (!english)
            QCoreApplication::installTranslator(&russian);
        addRecord(true, 0, 40, 3, 20);
        addRecord(false, 30, 155, 0, 7);
        load();
        // The language is set before retranslate() and before the dialog is shown, so rows and
        // axis are checked in their final wording.
        dialog->setEnglish(english);
        dialog->retranslate();
        showDialog();
        QCOMPARE(listUp()->item(0)->text(), upper);
        QCOMPARE(listDown()->item(0)->text(), lower);
        QCOMPARE(axisUp()->startText(), start);
        QCOMPARE(axisUp()->endText(), end);
        // 7 steps are 10.5 minutes.
        QCOMPARE(axisUp()->minutes(7), english ? QStringLiteral("10.5") : QStringLiteral("10,5"));
        // The row text is made for display only; the record still has the name from the contacts
        // table in either language.
        QCOMPARE(rec(Program::Upper, 0)->name(), nameOf(0));
        QCOMPARE(steps(), 0);
        // Has no effect in the English case, where the translator was never installed.
        QCoreApplication::removeTranslator(&russian);
    }
};

// Provides a main() that creates the application and runs the private slots, each `_data` slot
// feeding the test of the same name. As the Q_OBJECT class is defined in a .cpp, its moc output
// has to be included after it.
QTEST_MAIN(TestIntervalDialog)
#include "tst_intervaldialog.moc"
