/*
 * Forwards the check to a borrowed editor, which must outlive it.
 */
#include "app/commandguard.h"

#include "app/parteditor.h"

CommandGuard::CommandGuard(PartEditor *editor, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
{}

bool CommandGuard::clear()
{
    return m_editor->end();
}
