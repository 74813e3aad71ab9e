#pragma once

#include "model/programdocument.h"

#include <QUndoCommand>

class ProgramModel;

// One step of the editor's history: the program before and after an edit
// (and, for a program received from a unit, where it came from). Undo and
// redo put the model back into either state and show the half-hour the edit
// was made in.
class ProgramEdit : public QUndoCommand
{
public:
    ProgramEdit(ProgramModel *model, const QString &text, const Program &before, const Program &after,
                int halfhour);
    // The edit also changes where the program came from.
    void setOrigins(const ProgramDocument::Origin &before, const ProgramDocument::Origin &after);

    void undo() override;
    void redo() override;

private:
    ProgramModel *m_model;
    Program m_before;
    Program m_after;
    bool m_hasOrigins = false;
    ProgramDocument::Origin m_originBefore;
    ProgramDocument::Origin m_originAfter;
    int m_halfhour;
};
