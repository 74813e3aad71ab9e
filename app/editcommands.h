#pragma once

#include <QObject>

class Body;
class CommandGuard;
class HalfhourButtons;
class ProgramModel;
class QAction;
class QMenu;

// Edit ▸ Undo and Redo, named after the step they take; Clear; Copy
// half-hour to the other; the Halfhour mode entry; and the half-hour
// buttons. Each command asks what it must and then changes the model; the
// entries and the buttons follow the model. Every command ends an open
// pop-up first.
class EditCommands : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        QMenu *edit; // Undo and Redo go first in it
        QAction *clear;
        QAction *copyHalfhour; // enabled in halfhour mode only
        QAction *halfhourMode; // checkable: shows the mode
    };
    EditCommands(ProgramModel *model, Body *body, CommandGuard *guard, HalfhourButtons *buttons,
                 const Actions &actions, QObject *parent);

    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }

    void retranslate();

private:
    void makeHistoryActions();
    void nameHistoryActions();
    void onClearShortcut();
    void onCopyShortcut();
    void onHalfhourModeTriggered(bool on);
    void onHalfhourToggled(int halfhour);
    // The half-hour buttons, the halfhour-mode entry and the copy command
    // follow the model.
    void showHalfhours();

    ProgramModel *m_model;
    Body *m_body;
    CommandGuard *m_guard;
    HalfhourButtons *m_buttons;
    Actions m_actions;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
};
