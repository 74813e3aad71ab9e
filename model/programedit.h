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
    // `name` is the step's untranslated name (context ProgramModel); the
    // step is shown under its translation.
    ProgramEdit(ProgramModel *model, const char *name, const Program &before, const Program &after,
                int halfhour);
    // The edit also changes where the program came from.
    void setOrigins(const ProgramDocument::Origin &before, const ProgramDocument::Origin &after);

    // Takes the translation of the name in the language now installed.
    void retranslate();

    void undo() override;
    void redo() override;

private:
    ProgramModel *m_model;
    const char *m_name;
    Program m_before;
    Program m_after;
    bool m_hasOrigins = false;
    ProgramDocument::Origin m_originBefore;
    ProgramDocument::Origin m_originAfter;
    int m_halfhour;
};
