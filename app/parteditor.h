#pragma once

#include <QObject>
#include <QPointer>

class Body;
class ImpulseAdder;
class IntervalDialog;
class MioSuit;
class ProgramModel;
class QGraphicsScene;
class QKeyEvent;

// The editing of one body part in its pop-up, from the click on the part to
// the answer to "Save changes?": the session's widths and muscle choice go
// into the model as one edit, or, while the interval dialog adds intervals,
// the chosen pairs become interval records. One pop-up at a time.
class PartEditor : public QObject
{
    Q_OBJECT

public:
    PartEditor(ProgramModel *model, Body *body, MioSuit *suit, IntervalDialog *intervalDialog,
               QGraphicsScene *scene, QObject *parent = nullptr);
    // The pop-up of a running interaction refers to the body and the pairs,
    // so the editor goes before them.
    ~PartEditor() override;

    bool isEditing() const { return impulseAdder != nullptr; }
    // Opens the part's pop-up, unless one is open.
    void open(int partId);
    // The keys of the body view: without a pop-up, Tab, Shift+Tab and the
    // arrow keys move a mark over the parts and Enter opens the marked one;
    // with one, the pop-up takes them (ImpulseAdder::handleKey). True when
    // the key was taken.
    bool handleKey(QKeyEvent *event);
    void backgroundClicked();
    // Ends an open pop-up with its question; false when the user goes on
    // editing.
    bool end();
    // An open pop-up holds changes that its question would ask about.
    bool hasChanges() const;
    // Ends an open pop-up without its question: its changes go into the
    // model, or are dropped.
    void endWith(bool keep);
    // An open pop-up's texts follow a language switch.
    void retranslate();
    // The pop-up reported its answer (ImpulseAdder::done).
    void finish(int result);

    // The running interaction, null when no pop-up is open.
    ImpulseAdder *impulseAdder = nullptr;
    // The next pop-up adds interval records instead of widths.
    bool intervalAddMode = false;

private:
    ProgramModel *m_model;
    Body *m_body;
    MioSuit *m_suit;
    IntervalDialog *m_intervalDialog;
    QGraphicsScene *m_scene;
    // "Same on both sides", as the user left it in the last pop-up.
    bool m_bothSides = false;
    // An adder whose interaction has ended and whose deferred deletion is
    // still pending; deleted with the editor at the latest.
    QPointer<ImpulseAdder> m_finishedAdder;
};
