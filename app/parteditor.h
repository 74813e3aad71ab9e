#pragma once

#include "model/partsession.h"

#include <QObject>
#include <QPointer>

class Body;
class ImpulseAdder;
class IntervalAddSession;
class IntervalDialog;
class MioSuit;
class ProgramModel;
class QGraphicsScene;
class QKeyEvent;

// The editing of one body part in its pop-up, from the click on the part to
// the answer to "Save changes?": a PartSession holds what is edited, an
// ImpulseAdder shows it in the pop-up, and the answer commits the session
// (one edit of the model) or drops it. Interval > Add starts an add of
// intervals instead (IntervalAddSession): only the body half of the
// interval dialog reacts, and the next pop-up's pairs become records. An
// add ends with that pop-up, or with nothing: on Escape, a click beside the
// parts, another command (end()) or the interval dialog opened again; then
// the whole body reacts again. One pop-up at a time.
class PartEditor : public QObject
{
    Q_OBJECT

public:
    PartEditor(ProgramModel *model, Body *body, MioSuit *suit, IntervalDialog *intervalDialog,
               QGraphicsScene *scene, QObject *parent = nullptr);
    // The pop-up of a running interaction refers to the body and the pairs,
    // so the editor goes before them.
    ~PartEditor() override;

    bool isEditing() const { return m_adder != nullptr; }
    bool isAddingIntervals() const { return m_adding != nullptr; }
    // Opens the part's pop-up, unless one is open (or, while intervals are
    // added, the part is of the other body half).
    void open(int partId);
    // The keys of the body view: without a pop-up, Tab, Shift+Tab and the
    // arrow keys move a mark over the parts, Enter opens the marked one and
    // Escape gives up adding intervals; with one, the pop-up takes them
    // (ImpulseAdder::handleKey). A pop-up opened from the keys gives the
    // mark back to its part when it closes, so the next part is a step
    // away. True when the key was taken.
    bool handleKey(QKeyEvent *event);
    void backgroundClicked();
    // Ends an open pop-up with its question, then an add of intervals;
    // false when the user goes on editing.
    bool end();
    // An open pop-up holds changes that its question would ask about.
    bool hasChanges() const;
    // The part a command on "the part" means: the one whose pop-up is open,
    // else the one the keyboard's mark is on, else the one last opened
    // while it still reacts; -1 for none.
    int currentPart() const;
    // Ends an open pop-up without its question: its changes go into the
    // model, or are dropped.
    void endWith(bool keep);
    // An open pop-up's texts follow a language switch.
    void retranslate();
    // Interval > Add: the body half shown in the interval dialog, in the
    // half-hour on screen.
    void startAddingIntervals();
    // Gives up adding intervals, unless a pop-up of the add is open.
    void stopAddingIntervals();

private:
    // The pop-up reported its answer (ImpulseAdder::done).
    void finish(PartSession::Result result);
    void onAddingEnded(int added);

    ProgramModel *m_model;
    Body *m_body;
    MioSuit *m_suit;
    IntervalDialog *m_intervalDialog;
    QGraphicsScene *m_scene;
    // "Same on both sides" and "All pairs of the muscle", as the user left
    // them in the last pop-up.
    bool m_bothSides = false;
    bool m_allPairs = false;
    // The part last opened, and whether the keys opened it.
    int m_lastPart = -1;
    bool m_openedByKeys = false;
    // The running interaction and its session, null when no pop-up is open.
    ImpulseAdder *m_adder = nullptr;
    PartSession *m_session = nullptr;
    // The add of intervals under way, null when none is.
    IntervalAddSession *m_adding = nullptr;
    // An adder whose interaction has ended and whose deferred deletion is
    // still pending; deleted with the editor at the latest.
    QPointer<ImpulseAdder> m_finishedAdder;
};
