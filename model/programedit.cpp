/*
 * Replays an edit by handing the model whole programs through setState. Pushing a command on a
 * QUndoStack calls redo at once, so setOrigins has to come before that.
 */
#include "model/programedit.h"

#include "model/programmodel.h"

// Only the pointer to the name is kept for retranslate, so the string must outlive the step.
ProgramEdit::ProgramEdit(ProgramModel *model, const char *name, const Program &before, const Program &after,
                         int halfhour)
    : QUndoCommand(ProgramModel::tr(name))
    , m_model(model)
    , m_name(name)
    , m_before(before)
    , m_after(after)
    , m_halfhour(halfhour)
{}

void ProgramEdit::setOrigins(const ProgramDocument::Origin &before, const ProgramDocument::Origin &after)
{
    m_hasOrigins = true;
    m_originBefore = before;
    m_originAfter = after;
}

void ProgramEdit::retranslate()
{
    setText(ProgramModel::tr(m_name));
}

void ProgramEdit::undo()
{
    m_model->setState(m_before, m_hasOrigins ? &m_originBefore : nullptr, m_halfhour);
}

void ProgramEdit::redo()
{
    m_model->setState(m_after, m_hasOrigins ? &m_originAfter : nullptr, m_halfhour);
}
