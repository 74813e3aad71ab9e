/*
 * Keeps undo and redo as whole copies of the program on a QUndoStack. record() compares the
 * program with m_last and pushes a step when they differ; undo and redo go through apply(), which
 * sets m_last before it emits restore(). A listener that reports the restored program back to
 * record() therefore adds no step. A newly loaded program has to go through reset(), or it would
 * be recorded as an edit.
 */
#include "app/programhistory.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

// Whether two programs differ in anything but the half-hour on screen.
bool sameContents(Program a, const Program &b)
{
    // `a` is a copy, so levelling the half-hour leaves the caller's program alone.
    a.currentHalfhour = b.currentHalfhour;
    return a == b;
}

} // namespace

// Holds both full states, so it needs no knowledge of what the action did. The history is not
// owned; it owns the stack that holds the steps.
class ProgramStep : public QUndoCommand
{
public:
    ProgramStep(ProgramHistory *history, const Program &before, const Program &after, const QString &text)
        : QUndoCommand(text)
        , m_history(history)
        , m_before(before)
        , m_after(after)
    {}

    void undo() override { m_history->apply(m_before); }
    void redo() override
    {
        // Pushing a step that has already happened changes nothing.
        if (m_done)
            m_history->apply(m_after);
        // QUndoStack::push() calls redo() itself, and that first call only sets this flag; later
        // calls follow an undo and do apply the program.
        m_done = true;
    }

private:
    ProgramHistory *m_history;
    Program m_before;
    Program m_after;
    bool m_done = false;
};

ProgramHistory::ProgramHistory(QObject *parent)
    : QObject(parent)
    , m_stack(new QUndoStack(this))
{
    connect(m_stack, &QUndoStack::indexChanged, this, &ProgramHistory::changed);
    connect(m_stack, &QUndoStack::cleanChanged, this, &ProgramHistory::changed);
}

ProgramHistory::~ProgramHistory() = default;

void ProgramHistory::setActions(QAction *undo, QAction *redo)
{
    m_undoAction = undo;
    m_redoAction = redo;
    connect(this, &ProgramHistory::changed, this, &ProgramHistory::updateActions);
    updateActions();
}

void ProgramHistory::updateActions()
{
    // updateActions() is public and may be called before setActions().
    if (!m_undoAction || !m_redoAction)
        return;
    m_undoAction->setEnabled(canUndo());
    m_redoAction->setEnabled(canRedo());
    m_undoAction->setText(canUndo() ? tr("Undo %1").arg(undoText()) : tr("Undo"));
    m_redoAction->setText(canRedo() ? tr("Redo %1").arg(redoText()) : tr("Redo"));
}

void ProgramHistory::reset(const Program &program)
{
    m_stack->clear();
    m_last = program;
    // Emitted here because clear() on an empty stack emits nothing.
    emit changed();
}

void ProgramHistory::record(const Program &program, const QString &text)
{
    // When only the half-hour differs, m_last keeps the old one, so the next step's earlier state
    // carries the half-hour last recorded or restored.
    if (sameContents(program, m_last))
        return;
    const Program before = m_last;
    // Updated before push(), which signals changed() at once. Pushing also discards the steps that
    // were undone.
    m_last = program;
    m_stack->push(new ProgramStep(this, before, program, text));
}

bool ProgramHistory::canUndo() const
{
    return m_stack->canUndo();
}

bool ProgramHistory::canRedo() const
{
    return m_stack->canRedo();
}

QString ProgramHistory::undoText() const
{
    return m_stack->undoText();
}

QString ProgramHistory::redoText() const
{
    return m_stack->redoText();
}

void ProgramHistory::undo()
{
    m_stack->undo();
}

void ProgramHistory::redo()
{
    m_stack->redo();
}

void ProgramHistory::apply(const Program &program)
{
    m_last = program;
    emit restore(program);
}
