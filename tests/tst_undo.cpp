#include "programfixtures.h"
#include "testsupport.h"
#include "intervals/intervalaxis.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/dot.h"
#include "view/heater.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "modalanswerer.h"
#include "testablemainwindow.h"

#include <QAction>
#include <QDir>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QToolButton>
#include <QtTest>

// Undo and redo of the program from the Edit menu and its keys: every user
// action is one step (a typed number in the interval dialog once it is
// confirmed), back to the saved program clears the modified mark, and a
// newly opened file starts a new history.
namespace {

// Two half-hours that differ: pair 3 at 45 us in the first only.
Program twoHalfhours()
{
    Program program;
    program.halfhourMode = true;
    program.impulses[0][3] = 45;
    return program;
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        QVERIFY(TestSupport::writeLanguageFile(QStringLiteral("trInfo.save")));
        QVERIFY(TestSupport::writeProgramFile(m_dir.filePath(QStringLiteral("empty.mio"))));
        QVERIFY(TestSupport::writeProgramFile(m_dir.filePath(QStringLiteral("record.mio")),
                                              TestSupport::programWithRecord()));
        QVERIFY(TestSupport::writeProgramFile(m_dir.filePath(QStringLiteral("two.mio")), twoHalfhours()));
    }

    void init()
    {
        m_window = new TestableMainWindow;
        m_window->resize(1200, 1000);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_view = m_window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        m_undo = m_window->findChild<QAction *>(QStringLiteral("actionUndo"));
        m_redo = m_window->findChild<QAction *>(QStringLiteral("actionRedo"));
        m_model = m_window->model();
        m_suit = m_window->programScene()->suit();
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void heaterStepsBackAndForth()
    {
        open(QStringLiteral("empty.mio"));
        QVERIFY(!m_undo->isEnabled());
        clickHeater(3);
        QVERIFY(heaterOn(3));
        QCOMPARE(m_undo->text(), QStringLiteral("Undo Switch heater"));
        QVERIFY(m_window->isWindowModified());

        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(!heaterOn(3));
        // Back at the saved program: nothing to save.
        QVERIFY(!m_window->isWindowModified());
        QVERIFY(!m_undo->isEnabled());
        QCOMPARE(m_redo->text(), QStringLiteral("Redo Switch heater"));

        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QVERIFY(heaterOn(3));
        QVERIFY(m_window->isWindowModified());
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QVERIFY(heaterOn(3));

        // A new edit after an undo drops what could be redone.
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        clickHeater(4);
        QVERIFY(!m_redo->isEnabled());
    }

    void deletedRecordComesBack()
    {
        open(QStringLiteral("record.mio"));
        QCOMPARE(records().size(), 1);
        QDialog *dialog = openIntervalDialog();
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidgetUp"));
        QCOMPARE(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")),
                          Qt::LeftButton);
        QCOMPARE(records().size(), 0);
        QCOMPARE(list->count(), 0);
        dialog->close();

        QTest::keySequence(m_window, QKeySequence::Undo);
        QCOMPARE(records().size(), 1);
        const IntervalDotsPair &record = records().at(0);
        QCOMPARE(record.id(), 27);
        QCOMPARE(record.end(), 20);
        QVERIFY(!m_window->isWindowModified());
        // The dialog shows the program as it now is.
        QCOMPARE(list->count(), 1);
    }

    // A number typed into a spin box is one step once it is confirmed, not
    // one step per key; undo and redo land on whole records, never on an
    // inverted one.
    void typedNumberIsOneStep()
    {
        open(QStringLiteral("record.mio"));
        QDialog *dialog = openIntervalDialog();
        auto *start = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxStart"));
        auto *end = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxEnd"));
        QVERIFY(start->isEnabled() && end->isEnabled());

        typeInto(start, QStringLiteral("5"));
        QCOMPARE(records().at(0).start(), 5);
        QCOMPARE(m_model->undoStack()->count(), 1);

        typeInto(end, QStringLiteral("12"));
        QCOMPARE(records().at(0).end(), 12);
        QCOMPARE(m_model->undoStack()->count(), 2);
        // The end cannot be typed to lie before the start.
        typeInto(end, QStringLiteral("3"));
        QCOMPARE(records().at(0).end(), 12);
        QCOMPARE(m_model->undoStack()->count(), 2);
        QCOMPARE(end->value(), 12);

        dialog->close();
        QTest::keySequence(m_window, QKeySequence::Undo);
        QCOMPARE(records().at(0).start(), 5);
        QCOMPARE(records().at(0).end(), 20);
        QTest::keySequence(m_window, QKeySequence::Undo);
        QCOMPARE(records().at(0).start(), 0);
        QVERIFY(!m_window->isWindowModified());
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(records().at(0).start(), 5);
        QCOMPARE(records().at(0).end(), 12);
        // The dialog followed every step.
        QCOMPARE(start->value(), 5);
        QCOMPARE(end->value(), 12);
    }

    // Dragging a marker is one step when it is let go, and it stops a step
    // before the other marker.
    void draggedMarkerIsOneStep()
    {
        open(QStringLiteral("record.mio"));
        QDialog *dialog = openIntervalDialog();
        auto *axis = dialog->findChild<IntervalAxis *>(QStringLiteral("timeAxisUp"));
        QVERIFY(axis);
        // The start marker at step 0.
        const QRect marker = axis->startMarkerRect();
        QVERIFY(marker.isValid() && marker.right() < IntervalAxis::TrackX);
        const QPoint grip = marker.center();
        QTest::mousePress(axis, Qt::LeftButton, {}, grip);
        // Far beyond the end marker, in steps of the mouse.
        for (int x = 0; x <= 700; x += 25) {
            QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(x, 0)),
                             axis->mapToGlobal(grip) + QPoint(x, 0), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(axis, &move);
        }
        QCOMPARE(records().at(0).start(), 0); // not before the marker is let go
        QTest::mouseRelease(axis, Qt::LeftButton, {}, grip + QPoint(700, 0));
        QCOMPARE(records().at(0).start(), 19);
        QCOMPARE(records().at(0).end(), 20);
        QCOMPARE(m_model->undoStack()->count(), 1);
    }

    // Halfhour mode shows in the status bar; switching it on and clearing
    // the program are steps of their own.
    void halfhourModeAndClear()
    {
        open(QStringLiteral("empty.mio"));
        auto *status = m_window->findChild<QLabel *>(QStringLiteral("halfhourStatus"));
        QVERIFY(status && !status->isVisible());
        m_window->findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Two half-hours; the first is shown"));
        auto *second = m_window->findChild<QPushButton *>(QStringLiteral("secondHalfhourButton"));
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(status->text(), QStringLiteral("Two half-hours; the second is shown"));
        clickHeater(2);

        QTest::keySequence(m_window, QKeySequence::Undo);
        QVERIFY(!heaterOn(2));
        // Undoing a heater keeps the half-hour on screen.
        QCOMPARE(m_model->shownHalfhour(), 1);
        QTest::keySequence(m_window, QKeySequence::Undo);
        QVERIFY(!m_model->isHalfhourMode());
        QVERIFY(!second->isVisible());
        QVERIFY(!status->isVisible());
        QCOMPARE(m_model->shownHalfhour(), 0);

        // Clear is an edit like any other: its own question, then the mark;
        // undo brings the program back, and with it the saved state.
        open(QStringLiteral("record.mio"));
        QCOMPARE(records().size(), 1);
        {
            ModalAnswerer answerer({QStringLiteral("Yes")});
            QTest::keySequence(m_window, QKeySequence::New);
            QCOMPARE(answerer.seen.size(), 1);
            // The file has two half-hours: the one on screen is cleared.
            QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Do you want to clear current halfhour data?"));
        }
        QCOMPARE(records().size(), 0);
        QVERIFY(m_window->isWindowModified());
        QCOMPARE(m_undo->text(), QStringLiteral("Undo Clear"));
        // The question box took the focus; the keys go to the window again.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keySequence(m_window, QKeySequence::Undo);
        QCOMPARE(records().size(), 1);
        QVERIFY(!m_window->isWindowModified());
    }

    // Turning halfhour mode off when the half-hours differ asks first; No
    // keeps both, Yes keeps the first, and Undo brings the second back.
    void halfhourModeOffAsks()
    {
        open(QStringLiteral("two.mio"));
        QVERIFY(m_model->isHalfhourMode());
        QAction *mode = m_window->findChild<QAction *>(QStringLiteral("actionHalfhour_mode"));
        QVERIFY(mode->isChecked());
        {
            ModalAnswerer answerer({QStringLiteral("No")});
            mode->trigger();
            QCOMPARE(answerer.seen.size(), 1);
            QVERIFY(answerer.seen.at(0).text.contains(QStringLiteral("second half-hour will be removed")));
        }
        QVERIFY(m_model->isHalfhourMode());
        QVERIFY(mode->isChecked());
        QVERIFY(!m_window->isWindowModified());
        {
            ModalAnswerer answerer({QStringLiteral("Yes")});
            mode->trigger();
            QCOMPARE(answerer.seen.size(), 1);
        }
        QVERIFY(!m_model->isHalfhourMode());
        QVERIFY(!mode->isChecked());
        QCOMPARE(m_model->width(3), 45);
        QVERIFY(m_window->isWindowModified());

        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keySequence(m_window, QKeySequence::Undo);
        QVERIFY(m_model->isHalfhourMode());
        QVERIFY(mode->isChecked());
        QCOMPARE(m_model->program().impulses[1][3], 0);
        QVERIFY(!m_window->isWindowModified());

        // Equal half-hours go back to one without a question.
        {
            ModalAnswerer answerer({QStringLiteral("Yes")});
            QTest::keySequence(m_window, QKeySequence::Copy); // first to second
            mode->trigger();
            QCOMPARE(answerer.seen.size(), 1); // only the copy's own question
        }
        QVERIFY(!m_model->isHalfhourMode());
    }

    void openStartsANewHistory()
    {
        clickHeater(1);
        QVERIFY(m_undo->isEnabled());
        ModalAnswerer answerer({QStringLiteral("Discard")});
        open(QStringLiteral("empty.mio"));
        QVERIFY(!m_undo->isEnabled());
        QVERIFY(!m_redo->isEnabled());
    }

private:
    void open(const QString &name)
    {
        m_window->nextOpen = m_dir.filePath(name);
        QTest::keySequence(m_window, QKeySequence::Open);
    }

    // What the heater shows.
    bool heaterOn(int index) const { return m_suit->heaterList().at(index)->isOn(); }

    const RecordList &records() const { return m_model->records(Program::Upper); }

    QDialog *openIntervalDialog()
    {
        QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("toolButtonInterval")),
                          Qt::LeftButton);
        auto *dialog = m_window->findChild<QDialog *>(QStringLiteral("IntervalDialog"));
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }

    static void typeInto(QSpinBox *box, const QString &number)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Return);
    }

    void clickHeater(int index)
    {
        QToolButton *heat = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonHeat"));
        if (!heat->isChecked())
            QTest::mouseClick(heat, Qt::LeftButton);
        Heater *heater = m_suit->heaterList().at(index);
        const QPoint at = m_view->mapFromScene(heater->points().at(0)->sceneBoundingRect().center());
        QTest::mouseMove(m_view->viewport(), at);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    }

    QTemporaryDir m_dir;
    TestableMainWindow *m_window = nullptr;
    QGraphicsView *m_view = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    ProgramModel *m_model = nullptr;
    MioSuit *m_suit = nullptr;
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
