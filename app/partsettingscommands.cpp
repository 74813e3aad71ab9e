/*
 * Carries the widths of one part's muscles to another through a private copy, which copyFrom()
 * fills and pasteOnto() hands to the model. The Edit menu's actions run through the guard's
 * route() and ask the editor for the part at that moment. The context menu builds entries of its
 * own, bound to the part it was opened on, and asks the guard itself. Both paths end in the same
 * two methods.
 */
#include "app/partsettingscommands.h"

#include "app/commandguard.h"
#include "app/parteditor.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

namespace {
// How long the status bar shows a word about a command.
constexpr int MessageMs = 4000;
} // namespace

PartSettingsCommands::PartSettingsCommands(ProgramModel *model, PartEditor *editor, CommandGuard *guard,
                                           QStatusBar *statusBar, const Actions &actions, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_editor(editor)
    , m_guard(guard)
    , m_statusBar(statusBar)
    , m_actions(actions)
{
    // Ctrl+C copies a half-hour, so the part's settings take Shift as well.
    m_actions.copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_actions.paste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    // Nothing here switches it off again: once copyFrom() has stored settings, m_copied is never
    // emptied.
    m_actions.paste->setEnabled(false);
    m_guard->route(m_actions.copy, &QAction::triggered, [this] { copyCurrent(); });
    m_guard->route(m_actions.paste, &QAction::triggered, [this] { pasteCurrent(); });
}

bool PartSettingsCommands::copyFrom(int part)
{
    const ProgramModel::PartWidths copied = m_model->partWidths(part);
    if (copied.isEmpty())
        return false;
    // Only a non-empty result gets here, so a copy that fails leaves the earlier settings ready to
    // paste.
    m_copied = copied;
    m_actions.paste->setEnabled(true);
    m_statusBar->showMessage(tr("Part settings copied"), MessageMs);
    return true;
}

bool PartSettingsCommands::pasteOnto(int part)
{
    return m_model->pasteWidths(part, m_copied);
}

int PartSettingsCommands::currentPartOrSay()
{
    const int part = m_editor->currentPart();
    // The negative number is still returned after the message, and both callers test for it; part
    // 0 is a valid part.
    if (part < 0)
        m_statusBar->showMessage(tr("Open a body part or mark it with Tab first"), MessageMs);
    return part;
}

void PartSettingsCommands::copyCurrent()
{
    const int part = currentPartOrSay();
    if (part >= 0)
        copyFrom(part);
}

void PartSettingsCommands::pasteCurrent()
{
    const int part = currentPartOrSay();
    if (part >= 0)
        pasteOnto(part);
}

QMenu *PartSettingsCommands::showContextMenu(int part, const QPoint &screenPoint)
{
    // A pop-up window of the main window's, gone with it at the latest.
    auto *menu = new QMenu(qobject_cast<QWidget *>(parent()));
    menu->setObjectName(QStringLiteral("partContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The Edit menu's entries, with their keys, for this part.
    for (QAction *command : {m_actions.copy, m_actions.paste}) {
        QAction *entry = menu->addAction(command->icon(), command->text());
        entry->setObjectName(command->objectName());
        entry->setShortcut(command->shortcut());
        entry->setShortcutContext(Qt::WidgetShortcut); // shown; the window's entry takes the keys
        entry->setToolTip(command->toolTip());
        // Taken over once, at opening: before the first copy the Paste entry is grey here too.
        entry->setEnabled(command->isEnabled());
        const bool copy = command == m_actions.copy;
        // The part is captured by value, so the entry keeps to it even when the editor's current
        // part changes while the menu is open.
        connect(entry, &QAction::triggered, this, [this, copy, part] {
            if (!m_guard->clear())
                return;
            if (copy)
                copyFrom(part);
            else
                pasteOnto(part);
        });
    }
    // popup() returns at once, so the caller gets a menu that is still open; the pointer is good
    // only until the menu closes.
    menu->popup(screenPoint);
    return menu;
}
