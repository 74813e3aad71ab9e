#pragma once

#include <QList>
#include <QObject>

#include "model/partsession.h"

class Body;
class MioSuit;
class PopBodyPart;
class PopDotsPair;
class QCheckBox;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QKeyEvent;

// The pop-up of one part's editing session: puts the part's pop-up view,
// its electrode pairs and the check boxes "Same on both sides" and, on a
// part with a muscle of several pairs, "All pairs of the muscle" on the
// scene, draws the session (PartSession) on them and hands it the user's
// gestures: a muscle clicked, a slider moved or a width typed, a box
// ticked. A click beside the
// pop-up asks whether to keep the changes; the answer is reported with
// done(), which leaves committing or dropping the session to the receiver.
// After done() the adder touches nothing, so the receiver may delete it at
// once.
class ImpulseAdder : public QObject
{
    Q_OBJECT
public:
    // The session outlives the adder.
    ImpulseAdder(Body *body, MioSuit *suit, QGraphicsScene *scene, PartSession *session);
    ~ImpulseAdder() override;

    void start();
    // The part was opened from the keyboard: no press follows whose report
    // from the body picture would have to be swallowed.
    void openedByKeyboard() { m_skip = false; }
    // The pop-up's own texts in the language installed.
    void retranslate();
    int partId() const;
    PartSession *session() const { return m_session; }
    // The pop-up pairs of the part, in catalogue order.
    const QList<PopDotsPair *> &pairs() const { return m_pairs; }
    bool skipFlag() const;

    // The keys of the pop-up: Tab and Shift+Tab (or the arrow keys) move a
    // mark over the two muscles, the pairs shown (the first muscle's pairs
    // after it) and the check boxes; Enter or Space chooses a marked muscle
    // as a click does, ticks a marked box and opens a marked pair's slider,
    // which then takes the keys, a typed width included (Escape or Tab
    // closes it again; Escape first drops a width being typed, Tab takes
    // it); Escape ends the editing as a click beside the pop-up does. True
    // when the key was taken.
    bool handleKey(QKeyEvent *event);

signals:
    void done(PartSession::Result result);

public slots:
    void onBackgroundClicked();
    // Ends the interaction as a click beside the pop-up does: asks whether
    // to keep a changed session and reports done(); "Yes", the answer that
    // keeps the work, is the one Enter gives; "Continue" keeps the pop-up
    // open.
    void finish();
    // Ends the interaction with an answer given elsewhere (one question on
    // closing the window): keep the changed pairs, or drop them.
    void finishWith(bool keep);

private:
    void onMuscleClicked(bool isFirstMuscle);
    void drawPair(int id);
    void drawChoice();
    // The marks in keyboard order: -1 and -2 the first and second muscle,
    // other values the ids of the pairs shown, -3 "Same on both sides" and
    // -4 "All pairs of the muscle".
    QList<int> markOrder() const;
    void setMark(int mark);
    PopDotsPair *openSlider() const;
    // A check box of the pop-up on its own card, on the scene.
    QGraphicsProxyWidget *addCheckBox(QCheckBox *box, const QPointF &at);
    // The check box a mark stands for (-3, -4), or null.
    QCheckBox *checkBoxOf(int mark) const;
    QGraphicsProxyWidget *proxyOf(int mark) const;

    Body *m_body;
    MioSuit *m_suit;
    QGraphicsScene *m_scene;
    PartSession *m_session;
    PopBodyPart *m_pop = nullptr;
    QList<PopDotsPair *> m_pairs;
    bool m_skip = true;
    int m_mark = 0; // 0: none
    QCheckBox *m_sameOnBothSides = nullptr;
    QGraphicsProxyWidget *m_sameOnBothSidesProxy = nullptr;
    QCheckBox *m_allPairs = nullptr;
    QGraphicsProxyWidget *m_allPairsProxy = nullptr;
};
