/*
 * Checks the main window from outside: widgets and actions are found by object name and compared
 * with tables of expected values. One window, made in English before the first test and deleted
 * after the last, serves them all, so what a test changes stays for the next. The order of
 * declaration therefore counts: the checks of the start state come first, then those that switch
 * the language or report a unit, and the test that closes the window is last. Tests that switch
 * the language finish in English, which the later text checks need.
 */
#include "testsupport.h"
#include "app/dialog.h"
#include "model/version.h"
#include "app/mainwindow.h"
#include "model/programmodel.h"
#include "view/programscene.h"
#include "app/recievedialog.h"
#include "intervals/intervaldialog.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpacerItem>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// The main window's form, the items it makes in code and its start state.
// The language file says "English" so that texts compare with the sources.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // The order matters: the directory is made current and the language file written before the
    // window is constructed, since the window takes its language at the start. The wait is there
    // because later tests ask for visibility and geometry, which mean little before the window is
    // on the screen.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath("trInfo.save")));
        m_window = new MainWindow(nullptr);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    // If initTestCase stopped before making the window, the pointer is still null and the delete
    // does nothing.
    void cleanupTestCase() { delete m_window; }

    void window()
    {
        QCOMPARE(m_window->objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Mevolta"));
        QCOMPARE(m_window->minimumSize(), QSize(900, 700));
        QVERIFY(!m_window->windowIcon().isNull());
        const QIcon file(QStringLiteral(":/icons/icons/mevolta1.ico"));
        // QIcon has no comparison of its own, so two icons count as equal when they offer the same
        // sizes and draw the same pixels at one of them.
        QCOMPARE(m_window->windowIcon().availableSizes(), file.availableSizes());
        QCOMPARE(m_window->windowIcon().pixmap(48).toImage(), file.pixmap(48).toImage());
        QVERIFY(m_window->statusBar());
        QVERIFY(m_window->centralWidget());
        QCOMPARE(m_window->centralWidget()->objectName(), QStringLiteral("centralwidget"));
    }

    // The interval and receive dialogs show the window's own icon, all of
    // its sizes, whether or not they have been shown.
    void dialogIcons()
    {
        const QIcon icon = m_window->windowIcon();
        // Both dialogs are looked up as children of the window, so they must exist already
        // although no command has opened them.
        const QList<QDialog *> dialogs = {m_window->findChild<IntervalDialog *>(),
                                          m_window->findChild<RecieveDialog *>()};
        for (QDialog *dialog : dialogs) {
            QVERIFY(dialog);
            QCOMPARE(dialog->windowIcon().availableSizes(), icon.availableSizes());
            QCOMPARE(dialog->windowIcon().pixmap(32).toImage(), icon.pixmap(32).toImage());
        }
        // With one size or none, the comparisons above would say little about "all of its sizes".
        QVERIFY(icon.availableSizes().size() > 1);
        // Without a window around them they load the icon themselves.
        ProgramModel model;
        // The dialog below is built on parts of this scene, and the scene on the model. Locals are
        // destroyed in reverse order, so the dialog goes first and the model last; keep the
        // declarations in this order.
        ProgramScene scene(&model);
        IntervalDialog interval(&model, scene.body(), scene.suit());
        QCOMPARE(interval.windowIcon().availableSizes(), icon.availableSizes());
        RecieveDialog recieve;
        QCOMPARE(recieve.windowIcon().availableSizes(), icon.availableSizes());
    }

    // Checks the column twice: first the order of its items in the layout, then how their places
    // change when the window grows.
    void toolColumn()
    {
        QVBoxLayout *column = m_window->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
        QVERIFY(column);
        const QStringList expected = {"toolButtonOpen",  "toolButtonSave",     "line_3",
                                      "toolButtonHeat",  "toolButtonInterval", "line_2",
                                      "toolButtonSend",  "toolButtonRecieve",  "line_4",
                                      "toolButtonPrint", "toolButtonExport",   "line_5",
                                      "(spacer)",        "labelDeviceStatus",  "toolButtonExit"};
        QStringList names;
        // Walks the layout rather than the window's children, because the layout holds the order
        // from top to bottom. A spacer is no widget and has no object name, so a fixed mark stands
        // for it in the list.
        for (int i = 0; i < column->count(); ++i) {
            QLayoutItem *item = column->itemAt(i);
            if (item->widget())
                names << item->widget()->objectName();
            else if (item->spacerItem())
                names << QStringLiteral("(spacer)");
        }
        QCOMPARE(names, expected);
        // The stretch keeps Exit at the bottom of the column, below the
        // commands, however tall the window is.
        m_window->resize(m_window->minimumSize());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QWidget *save = m_window->findChild<QWidget *>(QStringLiteral("toolButtonSave"));
        QWidget *exit = m_window->findChild<QWidget *>(QStringLiteral("toolButtonExit"));
        // Measured from Save to Exit, not from the top of the window, so that only the stretch
        // between the two counts.
        const int gapAtMinimum = exit->y() - save->y();
        // The window grows by 200 pixels and at least 150 of them must appear between Save and
        // Exit: a gap of 400 has to become 550 or more. The other 50 leave room for small shifts
        // elsewhere in the column.
        m_window->resize(m_window->width(), m_window->minimumHeight() + 200);
        // Tried again until it holds or time runs out, because the layout follows the resize only
        // when events are handled.
        QTRY_VERIFY(exit->y() - save->y() >= gapAtMinimum + 150);
    }

    // One row for each tool button, in the state it has in a new window. Heat is the single
    // checkable one.
    void toolButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("icon");
        QTest::newRow("open") << "toolButtonOpen"
                              << "Open" << false << true << true << "load1.png";
        QTest::newRow("save") << "toolButtonSave"
                              << "Save" << false << true << true << "save.png";
        QTest::newRow("heat") << "toolButtonHeat"
                              << "Heat" << true << true << true << "heater2.png";
        QTest::newRow("interval") << "toolButtonInterval"
                                  << "Interval" << false << true << true << "interval.png";
        // Send and Recieve start disabled, as no unit has answered yet;
        // connectingKeepsTheColumnAndTheView checks that Send becomes available when one does.
        QTest::newRow("send") << "toolButtonSend"
                              << "Send" << false << false << true << "send.png";
        QTest::newRow("recieve") << "toolButtonRecieve"
                                 << "Recieve" << false << false << true << "receive.png";
        QTest::newRow("print") << "toolButtonPrint"
                               << "Print" << false << true << true << "print1.png";
        // Enabled but not visible: the command is offered in the File menu instead, as the next
        // test checks.
        QTest::newRow("export") << "toolButtonExport"
                                << "Export" << false << true << false << "export7.png";
        QTest::newRow("exit") << "toolButtonExit"
                              << "Exit" << false << true << true << "exit.png";
    }

    // Runs once for each row above. isVisible is true only when the parents are shown too, so this
    // depends on the window having been shown in initTestCase.
    void toolButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, checkable);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QToolButton *button = m_window->findChild<QToolButton *>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->isCheckable(), checkable);
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(button->isVisible(), visible);
        QCOMPARE(button->minimumSize(), QSize(64, 60));
        QCOMPARE(button->iconSize(), QSize(40, 40));
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!button->icon().isNull());
        // The icon read while the splash waited is the picture file's.
        QFETCH(QString, icon);
        // Drawn at 40 pixels, the icon size checked above, so the comparison covers the picture as
        // the button shows it.
        const QImage file = QIcon(QStringLiteral(":/icons/icons/") + icon).pixmap(40).toImage();
        QCOMPARE(button->icon().pixmap(40).toImage(), file);
        QVERIFY(!button->isChecked());
    }

    void exportReachableOnlyFromMenu()
    {
        QToolButton *button = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonExport"));
        // isVisibleTo asks whether the button would show if the window did, so a hidden window
        // cannot make this pass by accident.
        QVERIFY(!button->isVisibleTo(m_window));
        // Resizing and switching the heat view must not bring it back.
        m_window->resize(1200, 900);
        QToolButton *heat = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonHeat"));
        // Clicked twice, on and off again, so both changes of the view are tried and later tests
        // find the heat view as it was.
        heat->click();
        heat->click();
        QVERIFY(!button->isVisibleTo(m_window));
        QAction *action = m_window->findChild<QAction *>(QStringLiteral("actionExport"));
        QMenu *file = m_window->findChild<QMenu *>(QStringLiteral("menuFile"));
        // Hiding the button must not take the command away, so its action has to be in the menu
        // and enabled.
        QVERIFY(file->actions().contains(action));
        QVERIFY(action->isEnabled());
    }

    void deviceLabel()
    {
        QLabel *label = m_window->findChild<QLabel *>(QStringLiteral("labelDeviceStatus"));
        QVERIFY(label);
        QVERIFY(label->isVisible());
        // The raw text of the label, tag and line feed included, not the text as drawn.
        QCOMPARE(label->text(), QStringLiteral("Device isn't <br>\nconnected"));
        QCOMPARE(label->styleSheet(),
                 QStringLiteral("font: \"Arial Rounded MT Bold\";\ncolor: rgb(255, 0, 0);"));
    }

    // The entries are listed from top to bottom, written the way menus() reads them: "-" for a
    // separator, the object name where the action has one, otherwise its caption. An entry without
    // an object name, such as a submenu, can thus still be told apart.
    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("file") << "menuFile"
                              << "File"
                              << QStringList{"actionNew",
                                             "actionOpen",
                                             "Recent",
                                             "actionSave",
                                             "actionSaveAs",
                                             "-",
                                             "actionPrint",
                                             "actionPrintPreview",
                                             "actionExport",
                                             "actionExportSheet",
                                             "-",
                                             "actionExit"};
        QTest::newRow("edit") << "menuEdit"
                              << "Edit"
                              << QStringList{"actionUndo",
                                             "actionRedo",
                                             "-",
                                             "actionClear",
                                             "actionCopyHalfhour",
                                             "-",
                                             "actionCopyPartSettings",
                                             "actionPastePartSettings"};
        QTest::newRow("device") << "menuDevice"
                                << "Device"
                                << QStringList{"actionSend", "actionRecieve", "-", "actionHalfhour_mode",
                                               "-",          "Ports"};
        QTest::newRow("settings") << "menuSettings"
                                  << "Settings" << QStringList{"Language", "-", "actionLicence"};
        QTest::newRow("help") << "menuHelp"
                              << "Help" << QStringList{"actionAbout"};
        QTest::newRow("language") << "menuLanguage"
                                  << "Language" << QStringList{"Russian", "English"};
    }

    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        QMenu *m = m_window->findChild<QMenu *>(menu);
        QVERIFY(m);
        QCOMPARE(m->title(), title);
        QStringList seen;
        // Goes through the actions in menu order, so an entry that was added, removed or moved
        // makes the lists differ. Visibility is not looked at: a hidden action is listed like the
        // others.
        for (QAction *action : m->actions()) {
            if (action->isSeparator())
                seen << QStringLiteral("-");
            else if (!action->objectName().isEmpty())
                seen << action->objectName();
            else
                seen << action->text();
        }
        QCOMPARE(seen, entries);
    }

    void menuBar()
    {
        QStringList titles;
        // The object names do not matter here; this checks the captions and their order in the
        // bar.
        for (QAction *action : m_window->menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, QStringList({"File", "Edit", "Device", "Settings", "Help"}));
        QCOMPARE(m_window->menuBar()->objectName(), QStringLiteral("menubar"));
    }

    // Gives the start state of the commands. Where a command also has a tool button, the enabled
    // column agrees with toolButtons_data, so the two tables need changing together.
    void actions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasIcon");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("licence") << "actionLicence"
                                 << "License" << false << true << false;
        QTest::newRow("send") << "actionSend"
                              << "Send" << true << false << false;
        QTest::newRow("recieve") << "actionRecieve"
                                 << "Recieve" << true << false << false;
        QTest::newRow("new") << "actionNew"
                             << "New" << false << true << false;
        QTest::newRow("open") << "actionOpen"
                              << "Open" << true << true << false;
        QTest::newRow("save") << "actionSave"
                              << "Save" << true << true << false;
        QTest::newRow("save as") << "actionSaveAs"
                                 << "Save As..." << false << true << false;
        QTest::newRow("print") << "actionPrint"
                               << "Print" << true << true << false;
        QTest::newRow("export") << "actionExport"
                                << "Export PDF" << true << true << false;
        QTest::newRow("exit") << "actionExit"
                              << "Exit" << true << true << false;
        // Checked while the program has two half-hours.
        QTest::newRow("halfhour") << "actionHalfhour_mode"
                                  << "Halfhour mode" << false << true << true;
        QTest::newRow("clear") << "actionClear"
                               << "Clear" << false << true << false;
        // Copying needs two half-hours.
        QTest::newRow("copy") << "actionCopyHalfhour"
                              << "Copy half-hour to the other" << false << false << false;
        // Nothing to undo or redo in a new window.
        QTest::newRow("undo") << "actionUndo"
                              << "Undo" << false << false << false;
        QTest::newRow("redo") << "actionRedo"
                              << "Redo" << false << false << false;
    }

    // Every tool button says what it does, with its key where it has one.
    void toolTips()
    {
        // The tool buttons shown in the column; toolButtonExport is left out because it stays
        // hidden.
        const QStringList buttons = {"toolButtonOpen",     "toolButtonSave", "toolButtonHeat",
                                     "toolButtonInterval", "toolButtonSend", "toolButtonRecieve",
                                     "toolButtonPrint",    "toolButtonExit"};
        for (const QString &name : buttons) {
            auto *button = m_window->findChild<QToolButton *>(name);
            // The pointer is tested first, so a missing button fails with its name instead of
            // crashing on the tooltip.
            QVERIFY2(button && !button->toolTip().isEmpty(), qPrintable(name));
        }
        QVERIFY(m_window->findChild<QToolButton *>(QStringLiteral("toolButtonOpen"))
                    ->toolTip()
                    .endsWith("(Ctrl+O)"));
        QVERIFY(m_window->findChild<QToolButton *>(QStringLiteral("toolButtonSave"))
                    ->toolTip()
                    .endsWith("(Ctrl+S)"));
    }

    void actions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, hasIcon);
        QFETCH(bool, enabled);
        QFETCH(bool, checkable);
        QAction *action = m_window->findChild<QAction *>(name);
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        // Only the presence of an icon is compared here; the pictures themselves are checked on
        // the tool buttons.
        QCOMPARE(!action->icon().isNull(), hasIcon);
        QCOMPARE(action->isEnabled(), enabled);
        QCOMPARE(action->isCheckable(), checkable);
        // Holds for the checkable half-hour mode too, because a new program has a single
        // half-hour.
        QVERIFY(!action->isChecked());
    }

    void halfhourButtons()
    {
        // A column of their own between the tool column and the body view.
        QHBoxLayout *row = m_window->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
        QVERIFY(row);
        QCOMPARE(row->count(), 3);
        // layout() gives null when the item is a widget or a spacer, so the next check also proves
        // that the buttons sit in a layout of their own.
        QLayout *column = row->itemAt(1)->layout();
        QVERIFY(column);
        QCOMPARE(column->objectName(), QStringLiteral("halfhourColumn"));
        QCOMPARE(row->itemAt(2)->widget()->objectName(), QStringLiteral("graphicsView"));
        auto *first = qobject_cast<QPushButton *>(column->itemAt(0)->widget());
        auto *second = qobject_cast<QPushButton *>(column->itemAt(1)->widget());
        // The casts give null for a missing widget or one of another class, so this must come
        // before the buttons are used.
        QVERIFY(first && second);
        QCOMPARE(first->text(), QStringLiteral("First\nHalfhour"));
        QCOMPARE(second->text(), QStringLiteral("Second\nHalfhour"));
        QCOMPARE(first->accessibleName(), QStringLiteral("First half-hour"));
        QCOMPARE(second->accessibleName(), QStringLiteral("Second half-hour"));
        QVERIFY(first->minimumSize() == QSize(64, 40) && second->minimumSize() == QSize(64, 40));
        QVERIFY(first->isCheckable() && second->isCheckable());
        QVERIFY(first->isChecked());
        QVERIFY(!second->isChecked());
        // isHidden tells that the buttons themselves are hidden, whatever the state of their
        // parents. They are checked in this state: the first is already the chosen one although
        // neither can be seen.
        QVERIFY(first->isHidden() && second->isHidden());
        // Two buttons without a group would both give null and compare equal below, so the group
        // is tested first.
        QVERIFY(first->group());
        QCOMPARE(first->group(), second->group());
        // In an exclusive group, checking one button unchecks the other, so one half-hour is
        // chosen at a time.
        QVERIFY(first->group()->exclusive());
    }

    void languageActions()
    {
        QMenu *menu = m_window->findChild<QMenu *>(QStringLiteral("menuLanguage"));
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        for (QAction *action : actions) {
            QVERIFY(action->isCheckable());
            QVERIFY(!action->icon().isNull());
            // As with the half-hour buttons, a missing group is ruled out first, so that two nulls
            // cannot pass as one shared group.
            QVERIFY(action->actionGroup());
            QVERIFY(action->actionGroup()->isExclusive());
        }
        QCOMPARE(actions.at(0)->actionGroup(), actions.at(1)->actionGroup());
        QCOMPARE(menu->inputMethodHints(), Qt::ImhNone);
        // The chosen one plainly: checked, in bold, its check mark not
        // replaced by a frame round its flag.
        for (int chosen : {0, 1}) {
            // Triggers Russian and then English, and looks at both entries after each: with chosen
            // at 1, entry 1 must be checked and bold and entry 0 neither. Ending with English
            // matters, because the window keeps the language for the tests that follow.
            actions.at(chosen)->trigger();
            for (int i = 0; i < actions.size(); ++i) {
                QCOMPARE(actions.at(i)->isChecked(), i == chosen);
                QCOMPARE(actions.at(i)->font().bold(), i == chosen);
                // The action still has its flag, as checked above; the menu just does not draw it,
                // which leaves the place to the check mark.
                QVERIFY(!actions.at(i)->isIconVisibleInMenu());
            }
        }
    }

    // The commands' keys work wherever the focus is in the window, but
    // not inside its separate dialogs.
    void shortcuts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("key");
        // The platform's usual key for New belongs to Clear, while actionNew further down has
        // Ctrl+Shift+N. Standard keys depend on the platform, so they are named here rather than
        // spelled out; the other rows expect the same keys everywhere.
        QTest::newRow("clear") << "actionClear" << QKeySequence(QKeySequence::New);
        QTest::newRow("copy") << "actionCopyHalfhour" << QKeySequence(QKeySequence::Copy);
        QTest::newRow("open") << "actionOpen" << QKeySequence(QKeySequence::Open);
        QTest::newRow("save") << "actionSave" << QKeySequence(QKeySequence::Save);
        QTest::newRow("save as") << "actionSaveAs" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("undo") << "actionUndo" << QKeySequence(QKeySequence::Undo);
        QTest::newRow("redo") << "actionRedo" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        QTest::newRow("new") << "actionNew" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
        QTest::newRow("print") << "actionPrint" << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("exit") << "actionExit" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }

    void shortcuts()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence, key);
        QAction *command = m_window->findChild<QAction *>(action);
        QVERIFY(command);
        // This is the action's first key; shortcutsDistinct looks at further ones too.
        QCOMPARE(command->shortcut(), key);
        QCOMPARE(command->shortcutContext(), Qt::WindowShortcut);
    }

    // No two commands share a key.
    void shortcutsDistinct()
    {
        // Maps each key to the object name of the action that had it first, so a clash can be
        // reported with both names.
        QHash<QKeySequence, QString> owners;
        // Searches the window's children at any depth, so actions that belong to menus or dialogs
        // below the window are included.
        for (const QAction *action : m_window->findChildren<QAction *>()) {
            // shortcuts() gives the alternative keys as well as the first, so a clash with a
            // second key is found too.
            for (const QKeySequence &key : action->shortcuts()) {
                QVERIFY2(!owners.contains(key),
                         qPrintable(key.toString() + QLatin1Char(' ') + owners.value(key) + QLatin1Char(' ')
                                    + action->objectName()));
                owners.insert(key, action->objectName());
            }
        }
        // Guards against a search that finds nothing and so passes. The table above has ten keys,
        // so at least one action outside it must have a key as well.
        QVERIFY(owners.size() >= 11);
    }

    void sceneAndCaptions()
    {
        QGraphicsView *view = m_window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        QVERIFY(view);
        // Compared by class name, so the test needs no header of that class.
        QVERIFY(view->inherits("ResizableGraphicsView"));
        QCOMPARE(view->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(view->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QGraphicsScene *scene = view->scene();
        QVERIFY(scene);
        // The serial number at the top left, the program name near the bottom.
        QList<QGraphicsTextItem *> captions;
        // The captions have no object name to search for. Each is recognised by being a text item
        // without a parent, at the exact position and with the z value 1000, and there must be
        // exactly one at each position. Moving a caption or changing its z value means changing
        // this search.
        for (const QPointF &at : {QPointF(0, 0), QPointF(0, 890)}) {
            QList<QGraphicsTextItem *> found;
            for (QGraphicsItem *item : scene->items()) {
                // The type is tested first; it is what makes the static_cast below valid.
                if (item->type() == QGraphicsTextItem::Type && !item->parentItem() && item->pos() == at
                    && item->zValue() == 1000)
                    found << static_cast<QGraphicsTextItem *>(item);
            }
            QCOMPARE(found.size(), 1);
            captions << found;
        }
        for (QGraphicsTextItem *caption : captions) {
            // No unit has answered and no program has been opened, so both captions are still
            // empty.
            QVERIFY(caption->toPlainText().isEmpty());
            QCOMPARE(caption->font().family(), QStringLiteral("Arial"));
            QCOMPARE(caption->font().pointSize(), 14);
            QCOMPARE(caption->font().weight(), QFont::Medium);
        }
    }

    // The commands of the tool column share one width that fits the
    // longest caption of the language shown (chosen in Settings > Language).
    void toolButtonsShareOneFittingWidth_data()
    {
        QTest::addColumn<int>("languageEntry");
        QTest::addColumn<QString>("saveText");
        QTest::newRow("russian") << 0 << QString::fromUtf8("Сохранить");
        QTest::newRow("english") << 1 << "Save";
    }

    // Run for both languages because the captions differ in length and the width has to follow
    // them.
    void toolButtonsShareOneFittingWidth()
    {
        QFETCH(int, languageEntry);
        QFETCH(QString, saveText);
        chooseLanguage(languageEntry);
        // Proves that the new language has reached the buttons before their widths are measured;
        // otherwise the old captions might be tested twice.
        QCOMPARE(m_window->findChild<QToolButton *>(QStringLiteral("toolButtonSave"))->text(), saveText);
        const QList<QToolButton *> buttons = shownToolButtons();
        // Nine tool buttons exist and Export is hidden, which leaves eight.
        QCOMPARE(buttons.size(), 8);
        const int width = buttons.first()->width();
        for (QToolButton *button : buttons) {
            QCOMPARE(button->width(), width);
            const int caption = button->fontMetrics().horizontalAdvance(button->text());
            // The caption as drawn in the button's own font, with 4 pixels to spare: a caption of
            // 70 pixels needs a button at least 74 wide. The size hint below adds the room the
            // style wants round the text and the icon.
            QVERIFY2(caption + 4 <= button->width(), qPrintable(button->text()));
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }
    }

    // A unit answering hides the red note and offers Send and Recieve; the
    // column keeps its width and the body view does not move, nor when the
    // unit is lost again.
    void connectingKeepsTheColumnAndTheView_data()
    {
        QTest::addColumn<int>("languageEntry");
        QTest::newRow("russian") << 0;
        QTest::newRow("english") << 1;
    }

    // Takes the geometry once the language has settled, then compares it after a unit has answered
    // and again after it is lost. The end state is the start state, so the second row and the
    // later tests again find no unit connected.
    void connectingKeepsTheColumnAndTheView()
    {
        QFETCH(int, languageEntry);
        chooseLanguage(languageEntry);
        QGraphicsView *view = m_window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        QLabel *note = m_window->findChild<QLabel *>(QStringLiteral("labelDeviceStatus"));
        QToolButton *send = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonSend"));
        QVERIFY(note->isVisible());
        // Read after chooseLanguage, since a new language may change the column's width and with
        // it the place of the view.
        const QRect viewBefore = view->geometry();
        const int width = send->width();

        // The signal is emitted by the test itself, so the window reacts as it would to a unit,
        // with no device attached.
        emit m_window->deviceLink()->unitAnswered(202550100);
        // Showing or hiding the note leaves the layout to be redone by later events; compared
        // before that, the old geometry would pass whatever happens.
        settle();
        QVERIFY(!note->isVisible());
        QVERIFY(send->isEnabled());
        QCOMPARE(view->geometry(), viewBefore);
        // Compared with the width Send had before, so buttons that all changed alike would be
        // noticed too.
        for (QToolButton *button : shownToolButtons()) {
            QCOMPARE(button->width(), width);
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
        }

        emit m_window->deviceLink()->unitLost();
        settle();
        QVERIFY(note->isVisible());
        // With the unit gone, Send goes back to its start state.
        QVERIFY(!send->isEnabled());
        QCOMPARE(view->geometry(), viewBefore);
        QCOMPARE(send->width(), width);
    }

    // Help > About names the program and its version, says what it is and
    // opens the user agreement from its button.
    void aboutBox()
    {
        // Two modal windows open one inside the other here. trigger() waits for the about box, and
        // the click on its button waits for the agreement, so each closing is planned by a timer
        // before the call that opens the window. The agreement is closed first, then the box, and
        // only then do the checks run.
        QMenu *help = m_window->findChild<QMenu *>(QStringLiteral("menuHelp"));
        QAction *about = m_window->findChild<QAction *>(QStringLiteral("actionAbout"));
        QVERIFY(help && about);
        QCOMPARE(about->text(), QStringLiteral("About Mevolta"));
        QCOMPARE(m_window->menuBar()->actions().last(), help->menuAction());

        // Filled in by the timer functions while the windows are open. If one does not appear, its
        // values stay empty or false and the checks at the end fail.
        QString title, name, version, description, agreement, aboutClass;
        bool aboutHasParent = false;
        bool licenceButton = false;
        // Fires in the event loop that trigger() starts below. Capturing by reference works
        // because this function does not return before the box is closed.
        QTimer::singleShot(0, m_window, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            // The class name is enough to tell the window, so the test includes no header for it.
            aboutClass = QString::fromLatin1(box->metaObject()->className());
            aboutHasParent = box->parentWidget() == m_window;
            title = box->windowTitle();
            if (auto *l = box->findChild<QLabel *>(QStringLiteral("labelName")))
                name = l->text();
            if (auto *l = box->findChild<QLabel *>(QStringLiteral("labelVersion")))
                version = l->text();
            if (auto *l = box->findChild<QLabel *>(QStringLiteral("labelDescription")))
                description = l->text();
            QPushButton *button = box->findChild<QPushButton *>(QStringLiteral("pushButtonLicence"));
            if (button) {
                licenceButton = true;
                // Must be set before the click: mouseClick returns only after the agreement is
                // closed, and this timer is what closes it.
                QTimer::singleShot(0, m_window, [&] {
                    QWidget *licence = QApplication::activeModalWidget();
                    if (!licence)
                        return;
                    agreement = QString::fromLatin1(licence->metaObject()->className());
                    QTest::keyClick(licence, Qt::Key_Escape);
                });
                QTest::mouseClick(button, Qt::LeftButton);
            }
            // Reached after the agreement is gone; Escape now closes the box itself and lets
            // trigger() return.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        about->trigger();
        QCOMPARE(aboutClass, QStringLiteral("AboutBox"));
        QVERIFY(aboutHasParent);
        QCOMPARE(title, QStringLiteral("About Mevolta"));
        QCOMPARE(name, QStringLiteral("Mevolta"));
        // The expected text is built from mevoltaVersion(), so a new version number needs no
        // change here.
        QCOMPARE(version, QStringLiteral("Version %1").arg(QString::fromLatin1(mevoltaVersion())));
        QVERIFY(!description.isEmpty());
        QVERIFY(licenceButton);
        QCOMPARE(agreement, QStringLiteral("LicenceText"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Tries both ways to exit, the button and the menu action. It stands last because it leaves
    // the shared window closed.
    void exitClosesWindow()
    {
        // Only one main window exists at a time: it owns the singletons.
        MainWindow &window = *m_window;
        window.findChild<QToolButton *>(QStringLiteral("toolButtonExit"))->click();
        QVERIFY(!window.isVisible());
        // Closing only hides the window, so it can be shown again for the second way; without this
        // the last check would pass on a window that was already hidden. The object itself lives
        // until cleanupTestCase.
        window.show();
        window.findChild<QAction *>(QStringLiteral("actionExit"))->trigger();
        QVERIFY(!window.isVisible());
    }

private:
    // Lets the window react before it is measured. Handling events can queue new ones, such as a
    // request to redo a layout, and the second pass takes up what the first has left.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Settings > Language entry 0 is Russian, 1 English; the window is at
    // its minimum size, where the column is narrowest.
    void chooseLanguage(int entry)
    {
        // The size is set before the language, so the layout is worked out for the new captions at
        // the smallest width, where a caption that does not fit would show.
        m_window->resize(m_window->minimumSize());
        QMenu *menu = m_window->findChild<QMenu *>(QStringLiteral("menuLanguage"));
        menu->actions().at(entry)->trigger();
        settle();
    }

    // Collects the buttons of the tool column that can be seen at the moment. Qt makes tool
    // buttons of its own, such as the one a narrow menu bar uses for entries that do not fit, and
    // the name prefix keeps them out. The visibility test leaves out Export.
    QList<QToolButton *> shownToolButtons() const
    {
        QList<QToolButton *> buttons;
        for (QToolButton *button : m_window->findChildren<QToolButton *>())
            if (button->objectName().startsWith(QLatin1String("toolButton")) && button->isVisible())
                buttons << button;
        return buttons;
    }

    QTemporaryDir m_dir;
    // Owned by this class: made in initTestCase without a parent and deleted in cleanupTestCase.
    MainWindow *m_window = nullptr;
};

// Supplies main() with a QApplication, which the widgets need. The class is declared in a source
// file, so its moc output has to be included after it.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
