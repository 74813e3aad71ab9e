/*
 * Drives a main window through actions, keys and mouse clicks, then compares title, modified mark,
 * caption, recent menu and files on disk with what the edits should have left. init() builds a new
 * window for each test and cleanup() deletes it, while the temporary folder, which is also the
 * current directory, is shared, so files written by one test are still there for the next. File
 * names are handed over beforehand in nextOpen and nextSave. A ModalAnswerer likewise has to exist
 * before the command that brings up a message box, and its list of seen boxes shows which
 * questions were asked and how many.
 */
#include "programfixtures.h"
#include "testsupport.h"
#include "app/recentfiles.h"
#include "view/dot.h"
#include "view/heater.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "model/programmodel.h"
#include "modalanswerer.h"
#include "testablemainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// The edited program against the saved one: the title and its mark (the
// program differs from its file, or, with no file, is not empty), the
// "Save changes?" question before the commands that drop the program, the
// file shortcuts and the recent files.
namespace {
// Stands between the file name and the application name. Expected titles hold a literal "[*]"
// because windowTitle() returns the text with Qt's placeholder still in it; whether the mark is
// showing is asked separately through isWindowModified().
const QString Dash = QStringLiteral(" \u2014 ");

// The checks return without a value when they fail, so a helper that uses them has to be void.
// WriteOnly empties an existing file first, and the QFile closes on return, so the bytes are on
// disk before the caller opens the file.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Finds the caption by its kind and its exact place in the picture, so moving the caption in the
// scene means changing the point here too. Gives nullptr when no text item lies there.
QGraphicsTextItem *programNameItem(MainWindow *window)
{
    QGraphicsScene *scene = window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"))->scene();
    for (QGraphicsItem *item : scene->items()) {
        if (item->type() == QGraphicsTextItem::Type && item->pos() == QPointF(0, 890))
            return static_cast<QGraphicsTextItem *>(item);
    }
    return nullptr;
}

// Lists the full paths kept in the actions' data, in menu order. Disabled actions are skipped
// because an empty menu still holds one disabled entry, which would otherwise count as a file.
QStringList recentEntries(MainWindow *window)
{
    QStringList files;
    const QMenu *menu = window->findChild<QMenu *>(QStringLiteral("menuRecent"));
    for (QAction *action : menu->actions()) {
        if (action->isEnabled())
            files << action->data().toString();
    }
    return files;
}

// Matches the whole path in the action's data, not the visible text, so the name must be spelled
// exactly as it was when the file was opened or saved. Gives nullptr if the file is not in the
// menu.
QAction *recentAction(MainWindow *window, const QString &fileName)
{
    const QMenu *menu = window->findChild<QMenu *>(QStringLiteral("menuRecent"));
    for (QAction *action : menu->actions()) {
        if (action->data().toString() == fileName)
            return action;
    }
    return nullptr;
}
} // namespace

// Qt Test runs the private slots as tests in the order of their declaration, apart from
// initTestCase(), init(), cleanup() and the slot ending in _data, which it calls around them.
class TestUnsavedChanges : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any window exists: the folder becomes the current directory and receives
    // the language file first.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath(QStringLiteral("trInfo.save"))));
        TemporarySettings();
    }

    void init()
    {
        // The recent files are kept in the settings and outlive a window. They are removed before
        // the new window is built, so its menu starts empty and the exact lists compared below
        // hold no files from an earlier test.
        QSettings().remove(QStringLiteral("recentFiles"));
        m_window = new TestableMainWindow;
        m_window->resize(1200, 1000);
        m_window->show();
        m_window->activateWindow();
        // Shortcuts reach an active window only, so the key sequences in the tests depend on this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_view = m_window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
    }

    // Runs after a failed test as well. Deleting the window sends no close event, unlike close(),
    // so a program left modified by a test raises no question here.
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    // Open, a heater switched on and off again, save under another name,
    // halfhour mode: the title names the file and carries the mark exactly
    // while the program differs from the saved one; the caption on the
    // picture names the file last opened or saved.
    void titleFollowsTheProgram()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Mevolta"));
        QVERIFY(!m_window->isWindowModified());

        m_window->nextOpen = m_dir.filePath(QStringLiteral("arms.v1.mio"));
        QVERIFY(TestSupport::writeProgramFile(m_window->nextOpen));
        QTest::keySequence(m_window, QKeySequence(QKeySequence::Open));
        // Only the last suffix is dropped: "arms.v1.mio" shows as "arms.v1", so a dot inside the
        // name survives.
        QCOMPARE(m_window->windowTitle(), QStringLiteral("arms.v1[*]") + Dash + QStringLiteral("Mevolta"));
        QVERIFY(!m_window->isWindowModified());

        clickHeater(3);
        QVERIFY(suit()->heaterList().at(3)->isOn());
        QVERIFY(m_window->isWindowModified());
        // Back to the saved value by another edit: nothing to save.
        clickHeater(3);
        QVERIFY(!suit()->heaterList().at(3)->isOn());
        QVERIFY(!m_window->isWindowModified());

        clickHeater(5);
        QVERIFY(m_window->isWindowModified());
        m_window->nextSave = m_dir.filePath(QStringLiteral("legs"));
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        // The counter takes open and save dialogs together: one for Open above and one for this
        // Save As. The name was given as "legs", without a suffix, and the file has to appear as
        // "legs.mio".
        QCOMPARE(m_window->dialogsShown, 2);
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("legs.mio"))));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("legs[*]") + Dash + QStringLiteral("Mevolta"));
        QVERIFY(!m_window->isWindowModified());
        QCOMPARE(programNameItem(m_window)->toPlainText(), QStringLiteral("legs"));
        // Save writes the open file without asking.
        clickHeater(5);
        QTest::keySequence(m_window, QKeySequence(QKeySequence::Save));
        QCOMPARE(m_window->dialogsShown, 2);
        QVERIFY(!m_window->isWindowModified());
        // Reads the file back through a separate document, because a cleared mark alone does not
        // prove what was written. Save As stored heater 5 as on; the plain Save after the next
        // click must have stored it as off.
        ProgramDocument saved;
        QString reason;
        QVERIFY(saved.open(m_dir.filePath(QStringLiteral("legs.mio")), &reason));
        QVERIFY(!saved.program().heaters.at(5));
        clickHeater(5);

        // Heater 5 has just been switched on again, so the program is modified. Leaving the heat
        // view and turning on halfhour mode must not lose that mark.
        QToolButton *heat = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonHeat"));
        QTest::mouseClick(heat, Qt::LeftButton);
        QVERIFY(!heat->isChecked());
        m_window->findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        QVERIFY(m_window->isWindowModified());
    }

    // With no file the title text itself changes: the placeholder appears with the first edit and
    // goes when the program is empty again. A named program keeps "[*]" in its title all the time
    // and only the window's modified flag changes.
    void unnamedProgramShowsTheMark()
    {
        clickHeater(0);
        QVERIFY(m_window->isWindowModified());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Mevolta[*]"));
        clickHeater(0);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Mevolta"));
        QVERIFY(!m_window->isWindowModified());
    }

    // Showing the other half-hour of a saved program changes nothing in it.
    void switchingHalfhoursIsNoChange()
    {
        // Turning the mode on is itself an edit, so it is saved first to give the later checks a
        // clean starting point. The program has no file yet, which is why Save takes its name from
        // nextSave.
        m_window->findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        m_window->nextSave = m_dir.filePath(QStringLiteral("halves.mio"));
        m_window->trigger("actionSave");
        QVERIFY(!m_window->isWindowModified());
        const QList<QPushButton *> buttons = {
            m_window->findChild<QPushButton *>(QStringLiteral("firstHalfhourButton")),
            m_window->findChild<QPushButton *>(QStringLiteral("secondHalfhourButton"))};
        QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        // Half-hours are numbered from 0, so 1 is the second. The two clicks that follow switch
        // heater 2 on and off again while it is shown, which must end without a mark.
        QCOMPARE(m_window->model()->shownHalfhour(), 1);
        clickHeater(2);
        clickHeater(2);
        QVERIFY(!m_window->isWindowModified());
        QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        QVERIFY(!m_window->isWindowModified());
    }

    // A refused file changes neither the title nor the caption.
    void refusedOpenKeepsTitleAndCaption()
    {
        m_window->nextOpen = m_dir.filePath(QStringLiteral("kept.mio"));
        QVERIFY(TestSupport::writeProgramFile(m_window->nextOpen));
        m_window->trigger("actionOpen");
        clickHeater(1);
        m_window->nextOpen = m_dir.filePath(QStringLiteral("broken.mio"));
        // A program file cut short.
        writeFile(m_window->nextOpen, QByteArray(100, '\0'));
        // Two boxes come, in this order: the question about the edit to heater 1, then the message
        // that the file cannot be opened. The answers have to be listed in the same order.
        ModalAnswerer answerer({QStringLiteral("Discard"), QStringLiteral("OK")});
        m_window->trigger("actionOpen");
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen.at(1).title, QStringLiteral("Unable to open file"));
        QCOMPARE(programNameItem(m_window)->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("kept[*]") + Dash + QStringLiteral("Mevolta"));
        // Discarded, but not replaced: the edit is still there and unsaved.
        QVERIFY(m_window->isWindowModified());
        // A file that could not be opened does not enter the recent files.
        QCOMPARE(recentEntries(m_window), QStringList({m_dir.filePath(QStringLiteral("kept.mio"))}));
    }

    // Four commands with six answers each make 24 rows. An empty answer stands for the Escape key.
    // The Enter row expects the same as Save with a name, since Save is the default button.
    void questionBeforeDroppingTheProgram_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("saveAs"); // empty: the save dialog is cancelled
        QTest::addColumn<bool>("goesOn");
        for (const char *command : {"exit", "close", "open", "new"}) {
            QTest::addRow("%s save", command) << command << "Save"
                                              << "kept" << true;
            QTest::addRow("%s save cancelled", command) << command << "Save"
                                                        << "" << false;
            QTest::addRow("%s discard", command) << command << "Discard"
                                                 << "" << true;
            QTest::addRow("%s cancel", command) << command << "Cancel"
                                                << "" << false;
            QTest::addRow("%s escape", command) << command << ""
                                                << "" << false;
            // Enter gives the answer that keeps the work.
            QTest::addRow("%s enter", command) << command << ModalAnswerer::Enter << "kept" << true;
        }
    }

    void questionBeforeDroppingTheProgram()
    {
        QFETCH(QString, command);
        QFETCH(QString, answer);
        QFETCH(QString, saveAs);
        QFETCH(bool, goesOn);

        clickHeater(6);
        QVERIFY(m_window->isWindowModified());
        // The folder is shared by all rows, so a "kept.mio" from an earlier row is removed first;
        // otherwise the later check for the file would pass without a save. With no name the path
        // ends in just ".mio", which must not exist afterwards.
        const QString saved = m_dir.filePath(saveAs + QStringLiteral(".mio"));
        QFile::remove(saved);
        m_window->nextSave = saveAs.isEmpty() ? QString() : m_dir.filePath(saveAs);
        m_window->nextOpen = m_dir.filePath(QStringLiteral("other.mio"));
        QVERIFY(TestSupport::writeProgramFile(m_window->nextOpen));

        // The second answer is for a box that must not come. If a command did ask twice, that box
        // would get No and the count of seen boxes below would report it.
        ModalAnswerer answerer({answer, QStringLiteral("No")});
        // Each command shows in its own way that it went on: exit and close hide the window, open
        // changes the caption to "other", and new brings back the bare title.
        bool wentOn = false;
        if (command == QLatin1String("exit")) {
            QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("toolButtonExit")),
                              Qt::LeftButton);
            wentOn = !m_window->isVisible();
        } else if (command == QLatin1String("close")) {
            m_window->close();
            wentOn = !m_window->isVisible();
        } else if (command == QLatin1String("open")) {
            m_window->findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
            wentOn = programNameItem(m_window)->toPlainText() == QLatin1String("other");
        } else {
            m_window->trigger("actionNew");
            wentOn = m_window->windowTitle() == QLatin1String("Mevolta");
        }
        QCoreApplication::processEvents();

        QVERIFY(!answerer.seen.isEmpty());
        // The question is the same for all four commands, so its text, buttons, default and icon
        // are checked in every row.
        const SeenBox box = answerer.seen.at(0);
        QCOMPARE(box.text, QStringLiteral("Save changes?"));
        // The platform's button order decides where each one sits.
        QStringList buttons = box.buttons;
        buttons.sort();
        QCOMPARE(buttons, QStringList({"Cancel", "Discard", "Save"}));
        QCOMPARE(box.defaultButton, QStringLiteral("Save"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QVERIFY(box.hasParent);
        QCOMPARE(wentOn, goesOn);
        QCOMPARE(answerer.seen.size(), 1);
        // A file may appear just in the rows that give a name, so this also catches a save made
        // after Discard, Cancel or Escape.
        QCOMPARE(QFile::exists(saved), !saveAs.isEmpty());
        // Cancelled, the program and its mark stay as they were.
        const bool replaced = command == QLatin1String("open") || command == QLatin1String("new");
        // Heater 6 goes off only when another program took the place of this one. Open with
        // Discard: goesOn and replaced are both true, so it must be off. Exit with Discard: the
        // window hides but keeps its program, so it is still on. Any command cancelled: still on.
        QCOMPARE(suit()->heaterList().at(6)->isOn(), !goesOn || !replaced);
        if (!goesOn)
            QVERIFY(m_window->isWindowModified());
        // After exit and close the saved program is still in the hidden window, so its cleared
        // mark can be checked. Open and new have replaced it by then.
        if (!saveAs.isEmpty() && (command == QLatin1String("exit") || command == QLatin1String("close")))
            QVERIFY(!m_window->isWindowModified());
    }

    // Edits in the interval dialog: a time moved and moved back, a record
    // deleted.
    void intervalEditsAreChanges()
    {
        m_window->nextOpen = m_dir.filePath(QStringLiteral("record.mio"));
        QVERIFY(TestSupport::writeProgramFile(m_window->nextOpen, TestSupport::programWithRecord()));
        m_window->trigger("actionOpen");
        QCOMPARE(records().size(), 1);
        QVERIFY(!m_window->isWindowModified());

        QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("toolButtonInterval")),
                          Qt::LeftButton);
        QDialog *dialog = m_window->findChild<QDialog *>(QStringLiteral("IntervalDialog"));
        QVERIFY(dialog->isVisible());
        dialog->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(0);
        QSpinBox *start = dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxStart"));
        QCOMPARE(start->value(), 0);
        // An arrow key changes the record at once, from 0 to 1, with no Return needed. Down brings
        // back 0, and the mark goes because the program again equals the saved one, although it
        // was edited twice.
        QTest::keyClick(start, Qt::Key_Up);
        QCOMPARE(records().at(0).start(), 1);
        QVERIFY(m_window->isWindowModified());
        QTest::keyClick(start, Qt::Key_Down);
        QVERIFY(!m_window->isWindowModified());

        // No list entry is clicked beforehand, so the dialog must already have the file's one
        // record selected.
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")),
                          Qt::LeftButton);
        QVERIFY(records().isEmpty());
        QVERIFY(m_window->isWindowModified());
        dialog->hide();
    }

    // Without unsaved changes nothing is asked.
    void unchangedProgramAsksNothing()
    {
        ModalAnswerer answerer({QStringLiteral("No")});
        // Ctrl+N belongs to Clear, not to actionNew. Clear asks its own question even for an
        // unchanged program, which accounts for the one box seen; the count must stay at 1 through
        // open, new and exit below.
        QTest::keySequence(m_window, QKeySequence(QKeySequence::New));
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Do you want to clear data?"));
        // No name was put in nextOpen, so the dialog is shown and counted but no file is opened.
        m_window->trigger("actionOpen");
        QCOMPARE(m_window->dialogsShown, 1);
        m_window->trigger("actionNew");
        QCOMPARE(answerer.seen.size(), 1);
        m_window->findChild<QAction *>(QStringLiteral("actionExit"))->trigger();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(answerer.seen.size(), 1);
    }

    // Clear is an edit like any other and asks only its own question: a
    // program opened in halfhour mode, a heater switched, the second
    // half-hour cleared keeps the mark, and Exit asks before it is lost.
    void clearKeepsTheMark()
    {
        m_window->nextOpen = m_dir.filePath(QStringLiteral("prog2.mio"));
        QVERIFY(TestSupport::writeProgramFile(m_window->nextOpen,
                                              TestSupport::programWithRecord())); // two half-hours
        m_window->trigger("actionOpen");
        QVERIFY(m_window->model()->isHalfhourMode());
        clickHeater(4);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("prog2[*]") + Dash + QStringLiteral("Mevolta"));
        QVERIFY(m_window->isWindowModified());
        // Clear works on the half-hour on screen, so this click aims it at the second one. Heater
        // 4 was switched on while the first was shown and must outlast the clearing.
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("secondHalfhourButton")),
                          Qt::LeftButton);
        {
            // The block ends this answerer before the next one is made for Exit, so each has its
            // own answers and its own count starting at zero.
            ModalAnswerer answerer({QStringLiteral("Yes")});
            QTest::keySequence(m_window, QKeySequence(QKeySequence::New));
            QCOMPARE(answerer.seen.size(), 1);
            QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Do you want to clear current halfhour data?"));
        }
        QVERIFY(m_window->isWindowModified());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("prog2[*]") + Dash + QStringLiteral("Mevolta"));
        // The heater change is still there.
        QVERIFY(suit()->heaterList().at(4)->isOn());
        ModalAnswerer answerer({QStringLiteral("Cancel")});
        m_window->trigger("actionExit");
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Save changes?"));
        QVERIFY(m_window->isVisible());
    }

    void shortcutsReachTheCommands()
    {
        // Checks the keys set on the actions first; the key presses below then show that they
        // really arrive.
        QCOMPARE(m_window->findChild<QAction *>(QStringLiteral("actionOpen"))->shortcut(),
                 QKeySequence(QKeySequence::Open));
        QCOMPARE(m_window->findChild<QAction *>(QStringLiteral("actionSave"))->shortcut(),
                 QKeySequence(QKeySequence::Save));
        ModalAnswerer answerer({QStringLiteral("No"), QStringLiteral("No")});
        QTest::keySequence(m_window, QKeySequence(QKeySequence::Open));
        QCOMPARE(m_window->dialogsShown, 1);
        QTest::keySequence(m_window, QKeySequence(QKeySequence::Save));
        // With no file yet, Save has to ask for a name, even though the program is unchanged.
        QCOMPARE(m_window->dialogsShown, 2);
        // Ctrl+N and Ctrl+C still reach their questions.
        QTest::keySequence(m_window, QKeySequence(QKeySequence::New));
        // Retries for a while instead of comparing once, so a box that comes slightly late still
        // counts.
        QTRY_COMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Do you want to clear data?"));
        // Copy goes from one half-hour to the other, so the program needs two of them before the
        // key is pressed.
        m_window->findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        m_window->nextSave = m_dir.filePath(QStringLiteral("copy"));
        m_window->trigger("actionSave");
        // The closed box may have left no window active.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keySequence(m_window, QKeySequence(QKeySequence::Copy));
        QTRY_COMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen.at(1).text, QStringLiteral("Do you want to copy current halfhour to other?"));
    }

    // The last eight files opened or saved, most recent first, each once.
    void recentFilesInOrder()
    {
        QTemporaryDir folder;
        QStringList files;
        // Ten files are opened for a list that holds eight, so p0 and p1 must fall off the end.
        for (int i = 0; i < 10; ++i) {
            files << QDir(folder.path()).filePath(QStringLiteral("p%1.mio").arg(i));
            QVERIFY(TestSupport::writeProgramFile(files.last()));
            m_window->nextOpen = files.last();
            m_window->trigger("actionOpen");
        }
        QStringList expected;
        for (int i = 9; i >= 2; --i)
            expected << files.at(i);
        QCOMPARE(recentEntries(m_window), expected);
        // A separate RecentFiles reads the same list while the window is still open, so it is
        // stored as files are opened and not left until the program ends.
        QCOMPARE(RecentFiles().files(), expected);

        // Opening one again moves it to the front.
        m_window->nextOpen = files.at(4);
        m_window->trigger("actionOpen");
        // Removing before prepending gives the expected move without a duplicate: p4, p9, p8, p7,
        // p6, p5, p3, p2, still eight.
        expected.removeAll(files.at(4));
        expected.prepend(files.at(4));
        QCOMPARE(recentEntries(m_window), expected);

        // Chosen from the menu, a file opens like Open; a save joins the list.
        recentAction(m_window, files.at(7))->trigger();
        QCOMPARE(programNameItem(m_window)->toPlainText(), QStringLiteral("p7"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("p7[*]") + Dash + QStringLiteral("Mevolta"));
        m_window->nextSave = QDir(folder.path()).filePath(QStringLiteral("saved"));
        m_window->trigger("actionSaveAs");
        QCOMPARE(recentEntries(m_window).first(), QDir(folder.path()).filePath(QStringLiteral("saved.mio")));
        // Opening p7 put it before p4, and the save then went in front of both. The list was
        // already full, so p2 drops out and the size stays 8.
        QCOMPARE(recentEntries(m_window).mid(1, 2), QStringList({files.at(7), files.at(4)}));
        QCOMPARE(recentEntries(m_window).size(), 8);

        // The next session finds the same list.
        delete m_window;
        // Only the stored settings link the two windows. cleanup() deletes the new one.
        m_window = new TestableMainWindow;
        QCOMPARE(recentEntries(m_window).first(), QDir(folder.path()).filePath(QStringLiteral("saved.mio")));
    }

    // Folders and files with Cyrillic names open, save, show in the title,
    // the caption and Recent, and open again from there, as Latin ones do.
    void nonLatinNames()
    {
        const QDir folder(m_dir.filePath(QStringLiteral("Тренер")));
        QVERIFY(QDir().mkpath(folder.path()));
        const QString opened = folder.filePath(QStringLiteral("Спина и ноги.mio"));
        QVERIFY(TestSupport::writeProgramFile(opened));
        m_window->nextOpen = opened;
        m_window->trigger("actionOpen");
        QCOMPARE(m_window->windowTitle(),
                 QStringLiteral("Спина и ноги[*]") + Dash + QStringLiteral("Mevolta"));
        QCOMPARE(programNameItem(m_window)->toPlainText(), QStringLiteral("Спина и ноги"));

        clickHeater(4);
        m_window->nextSave = folder.filePath(QStringLiteral("Руки"));
        m_window->trigger("actionSaveAs");
        const QString saved = folder.filePath(QStringLiteral("Руки.mio"));
        // Lists the folder to see the name as the file system has it; opening the file by the same
        // string would not show a wrongly converted name.
        QVERIFY(folder.entryList({QStringLiteral("*.mio")}).contains(QStringLiteral("Руки.mio")));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Руки[*]") + Dash + QStringLiteral("Mevolta"));
        QVERIFY(!m_window->isWindowModified());
        ProgramDocument document;
        QString reason;
        QVERIFY2(document.open(saved, &reason), qPrintable(reason));
        QVERIFY(document.program().heaters.at(4));

        // Most recent first: the save came after the open. Opening the first file again through
        // the menu below swaps the two and adds no third entry.
        QCOMPARE(recentEntries(m_window), QStringList({saved, opened}));
        QAction *again = recentAction(m_window, opened);
        QVERIFY(again->text().contains(QStringLiteral("Спина и ноги")));
        again->trigger();
        QCOMPARE(m_window->windowTitle(),
                 QStringLiteral("Спина и ноги[*]") + Dash + QStringLiteral("Mevolta"));
        QCOMPARE(recentEntries(m_window), QStringList({opened, saved}));
    }

    void missingRecentFileIsRemoved()
    {
        const QMenu *menu = m_window->findChild<QMenu *>(QStringLiteral("menuRecent"));
        QCOMPARE(menu->title(), QStringLiteral("Recent"));
        // With no recent files the menu holds a single disabled entry rather than being empty.
        QCOMPARE(menu->actions().size(), 1);
        QVERIFY(!menu->actions().at(0)->isEnabled());

        const QString gone = m_dir.filePath(QStringLiteral("gone.mio"));
        const QString stays = m_dir.filePath(QStringLiteral("stays.mio"));
        QVERIFY(TestSupport::writeProgramFile(gone));
        QVERIFY(TestSupport::writeProgramFile(stays));
        // "stays" is opened last and so is the program on screen; the file deleted below is a
        // recent one that is not open.
        for (const QString &file : {gone, stays}) {
            m_window->nextOpen = file;
            m_window->trigger("actionOpen");
        }
        clickHeater(8);
        QVERIFY(QFile::remove(gone));
        ModalAnswerer answerer({QStringLiteral("OK")});
        recentAction(m_window, gone)->trigger();
        // Heater 8 is an unsaved edit, yet just one box comes, the message about the file. A
        // missing file is therefore noticed without asking "Save changes?" first, as nothing is
        // going to be replaced.
        QCOMPARE(answerer.seen.size(), 1);
        QVERIFY(answerer.seen.at(0).text.contains(QDir::toNativeSeparators(gone)));
        QCOMPARE(answerer.seen.at(0).icon, QMessageBox::Information);
        QCOMPARE(recentEntries(m_window), QStringList({stays}));
        // The entry must leave the stored list as well as the menu, or the next window would show
        // it again.
        QCOMPARE(RecentFiles().files(), QStringList({stays}));
        // The program on screen is untouched.
        QCOMPARE(programNameItem(m_window)->toPlainText(), QStringLiteral("stays"));
        QVERIFY(m_window->isWindowModified());
    }

private:
    // Switches on the heat view if needed and clicks the heater's first
    // point on the picture.
    void clickHeater(int index)
    {
        // The button toggles, so clicking it while checked would leave the heat view. With this
        // test a second call for the same heater only clicks the heater, which is why two calls in
        // a row cancel out.
        QToolButton *heat = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonHeat"));
        if (!heat->isChecked())
            QTest::mouseClick(heat, Qt::LeftButton);
        Heater *heater = suit()->heaterList().at(index);
        // An element that is on shows its pads over its points.
        const QPointF point = heater->points().at(0)->sceneBoundingRect().center();
        // mapFromScene() gives viewport coordinates, so the mouse events go to the viewport and
        // not to the view itself.
        const QPoint at = m_view->mapFromScene(point);
        QTest::mouseMove(m_view->viewport(), at);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    }

    // Asks the current window on each call, so no pointer to a deleted window's suit is kept
    // between tests.
    MioSuit *suit() const { return m_window->programScene()->suit(); }
    const RecordList &records() const { return m_window->model()->records(Program::Upper); }

    // Removes itself and its files when the test object is destroyed.
    QTemporaryDir m_dir;
    // Owned by the test: made in init() and deleted in cleanup(). A test that replaces the window
    // must delete the old one itself and store the new one here.
    TestableMainWindow *m_window = nullptr;
    // Belongs to the window and is looked up in init() only, so clickHeater() works with the
    // window made there.
    QGraphicsView *m_view = nullptr;
};

// Supplies main() with an application object and runs the class. The moc include below is needed
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestUnsavedChanges)
#include "tst_unsavedchanges.moc"
