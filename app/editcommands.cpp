/*
 * Routes the editing commands through the guard, which ends an open pop-up, then through any
 * question to the user, and on to the model. The controls are not updated by the commands
 * themselves: the model's signals lead to showHalfhours(), which sets the buttons and entries from
 * the model's state. A refused or cancelled command therefore has to leave the controls showing
 * what the model still holds.
 */
#include "app/editcommands.h"

#include "app/commandguard.h"
#include "app/halfhourbuttons.h"
#include "app/prompts.h"
#include "model/programmodel.h"
#include "view/body.h"

#include <QAction>
#include <QButtonGroup>
#include <QMenu>
#include <QPushButton>
#include <QUndoStack>

EditCommands::EditCommands(ProgramModel *model, Body *body, CommandGuard *guard, HalfhourButtons *buttons,
                           const Actions &actions, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_body(body)
    , m_guard(guard)
    , m_buttons(buttons)
    , m_actions(actions)
{
    makeHistoryActions();
    m_guard->route(m_actions.clear, &QAction::triggered, [this] { onClearShortcut(); });
    m_guard->route(m_actions.copyHalfhour, &QAction::triggered, [this] { onCopyShortcut(); });
    // The checkable entry shows the mode; choosing it asks for the other.
    connect(m_actions.halfhourMode, &QAction::triggered, this, [this](bool on) {
        // Qt has already flipped the check mark when triggered arrives, so it is put back first.
        // If the pop-up stays open or the question is declined, the entry is then already right;
        // if the mode does change, showHalfhours() sets it. setChecked() does not emit triggered,
        // so this does not call itself.
        m_actions.halfhourMode->setChecked(!on);
        if (m_guard->clear())
            onHalfhourModeTriggered(on);
    });
    connect(m_buttons->halfhourGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // One switch in the exclusive group reports two toggles, one for the button going off and
        // one for the button going on; only the second is a choice.
        if (!checked)
            return;
        // The buttons join the group without ids of their own, so Qt gives them negative ones. The
        // id is turned back into its button and compared, not used as the half-hour.
        const int halfhour = m_buttons->halfhourGroup->button(id) == m_buttons->firstHalfhourButton ? 0 : 1;
        // The pop-up stays open on the half-hour it edits when the user goes
        // on editing.
        if (m_guard->clear())
            onHalfhourToggled(halfhour);
        else
            m_buttons->check(m_model->shownHalfhour());
    });
    connect(m_model, &ProgramModel::halfhourModeChanged, this, &EditCommands::showHalfhours);
    connect(m_model, &ProgramModel::shownHalfhourChanged, this, &EditCommands::showHalfhours);
    connect(m_model, &ProgramModel::programReset, this, &EditCommands::showHalfhours);
    // No signal has come yet, so the controls are matched to the model once by hand.
    showHalfhours();
}

void EditCommands::makeHistoryActions()
{
    // Undo and Redo are the model's history; they too end a pop-up first.
    QUndoStack *history = m_model->undoStack();
    m_undoAction = history->createUndoAction(this);
    m_redoAction = history->createRedoAction(this);
    m_undoAction->setObjectName(QStringLiteral("actionUndo"));
    m_redoAction->setObjectName(QStringLiteral("actionRedo"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // For an empty menu this is null, and insertAction() then appends. Both entries go before the
    // same action, which leaves Undo above Redo.
    QAction *first = m_actions.edit->actions().value(0);
    m_actions.edit->insertAction(first, m_undoAction);
    m_actions.edit->insertAction(first, m_redoAction);
    for (QAction *action : {m_undoAction, m_redoAction}) {
        // Qt connects the action it creates straight to the history. Without this disconnect one
        // click would take two steps, the first without asking the guard.
        disconnect(action, &QAction::triggered, history, nullptr);
        const bool undo = action == m_undoAction;
        m_guard->route(action, &QAction::triggered,
                       [history, undo] { undo ? history->undo() : history->redo(); });
    }
    // Qt keeps the texts of these actions up to date by itself; these connections are made later,
    // so the names set here come last and stay.
    connect(history, &QUndoStack::undoTextChanged, this, &EditCommands::nameHistoryActions);
    connect(history, &QUndoStack::redoTextChanged, this, &EditCommands::nameHistoryActions);
}

// The model's history goes first, because the names of the entries are built from its step texts.
void EditCommands::retranslate()
{
    m_model->retranslateHistory();
    nameHistoryActions();
}

void EditCommands::nameHistoryActions()
{
    const QUndoStack *history = m_model->undoStack();
    // With nothing to undo the plain word stands alone; a step text of "Clear" would give "Undo
    // Clear".
    m_undoAction->setText(history->undoText().isEmpty() ? tr("Undo")
                                                        : tr("Undo %1").arg(history->undoText()));
    m_redoAction->setText(history->redoText().isEmpty() ? tr("Redo")
                                                        : tr("Redo %1").arg(history->redoText()));
}

void EditCommands::onClearShortcut()
{
    qDebug("Clear shortcut");
    // The wording follows the mode, so that the user knows whether the question is about the
    // half-hour shown or all the data.
    const QString text = m_model->isHalfhourMode() ? tr("Do you want to clear current halfhour data?")
                                                   : tr("Do you want to clear data?");
    if (!Prompts::askYesNo(text))
        return;
    qDebug("Clear");
    m_model->clear();
}

void EditCommands::onCopyShortcut()
{
    // showHalfhours() disables the entry outside halfhour mode; the check here holds the rule for
    // the command itself too.
    if (!m_model->isHalfhourMode())
        return;
    qDebug("Copy shortcut");
    if (Prompts::askYesNo(tr("Do you want to copy current halfhour to other?")))
        m_model->copyHalfhour();
}

void EditCommands::onHalfhourModeTriggered(bool on)
{
    // Off keeps the first half-hour; a second one that differs is lost
    // only when the user says so (Undo brings it back).
    if (!on && m_model->halfhourModeLosesSecond()
        && !Prompts::askYesNo(tr("The second half-hour will be removed. Turn halfhour mode off?")))
        return;
    // Reached without a question when the mode goes on, or when it goes off and no differing
    // second half-hour would be lost.
    m_model->setHalfhourMode(on);
}

void EditCommands::onHalfhourToggled(int halfhour)
{
    m_model->showHalfhour(halfhour);
    // The half-hour is switched first; the whole body then becomes the active part, whichever part
    // was active before.
    m_body->setActiveBodyPart(Body::WHOLE_BODY);
}

void EditCommands::showHalfhours()
{
    const bool halfhourMode = m_model->isHalfhourMode();
    // show() sets visibility and the note but checks a button only when the mode is off, so
    // check() must follow. It keeps the group silent, so this update is not taken for a click.
    m_buttons->show(halfhourMode, m_model->shownHalfhour());
    m_buttons->check(m_model->shownHalfhour());
    m_actions.halfhourMode->setChecked(halfhourMode);
    m_actions.copyHalfhour->setEnabled(halfhourMode);
}
