#pragma once

#include "model/program.h"

#include <QObject>
#include <QString>

class QAction;
class QUndoStack;

// Undo and redo of the program: every user action that changes the program
// becomes one step holding the program before and after it. The half-hour
// on screen is not part of a step; switching it is not an edit.
class ProgramHistory : public QObject
{
    Q_OBJECT

public:
    explicit ProgramHistory(QObject *parent = nullptr);
    ~ProgramHistory() override;

    // The program as it now is starts a new history (a file was opened).
    void reset(const Program &program);
    // The program as it now is, after the action `text`: one step when it
    // differs from what the history last saw, nothing otherwise.
    void record(const Program &program, const QString &text);

    bool canUndo() const;
    bool canRedo() const;
    QString undoText() const;
    QString redoText() const;
    QUndoStack *stack() const { return m_stack; }
    // The Edit menu's two actions follow the history: enabled while there is
    // a step to take, named after it ("Undo Clear").
    void setActions(QAction *undo, QAction *redo);
    void updateActions();

public slots:
    void undo();
    void redo();

signals:
    // Undo or redo: the program becomes `program`.
    void restore(const Program &program);
    void changed();

private:
    friend class ProgramStep;
    void apply(const Program &program);

    QUndoStack *m_stack;
    Program m_last;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
};
