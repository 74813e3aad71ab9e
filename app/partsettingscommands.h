#pragma once

#include "model/programmodel.h"

#include <QObject>

class CommandGuard;
class PartEditor;
class QAction;
class QMenu;
class QPoint;
class QStatusBar;

// Edit ▸ Copy part settings and Paste part settings, and the same two
// commands in the context menu of a body part: the widths of one part's
// muscles, as the model holds them, given to another part as one edit
// (ProgramModel::pasteWidths). The Edit menu's commands act on the part the
// editor names (the open pop-up's, the marked one, or the one last opened);
// the context menu's on the part it was opened on. Like every command they
// end an open pop-up first. Paste is offered once something is copied.
class PartSettingsCommands : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        QAction *copy;
        QAction *paste;
    };
    PartSettingsCommands(ProgramModel *model, PartEditor *editor, CommandGuard *guard, QStatusBar *statusBar,
                         const Actions &actions, QObject *parent);

    // The settings copied last; empty before the first copy.
    const ProgramModel::PartWidths &copied() const { return m_copied; }
    // Copies the part's settings; false for no part.
    bool copyFrom(int part);
    // Pastes the copied settings onto the part; false when it takes none.
    bool pasteOnto(int part);
    // The context menu of a body part, opened at `screenPoint`; it deletes
    // itself once closed.
    QMenu *showContextMenu(int part, const QPoint &screenPoint);

private:
    // The Edit menu's commands: on the part the editor names, or a word in
    // the status bar that there is none.
    void copyCurrent();
    void pasteCurrent();
    int currentPartOrSay();

    ProgramModel *m_model;
    PartEditor *m_editor;
    CommandGuard *m_guard;
    QStatusBar *m_statusBar;
    Actions m_actions;
    ProgramModel::PartWidths m_copied;
};
