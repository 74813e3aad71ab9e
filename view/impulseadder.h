#pragma once

#include <QObject>

#include "view/abstractbodypart.h"

class Body;
class MioSuit;
class PopDotsPair;
class QCheckBox;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QKeyEvent;

// One editing interaction on one body part: opens the part's pop-up view
// with its electrode pairs, shows or clears the pairs of each muscle as the
// user clicks the muscles, and on a click beside the pop-up asks whether to
// keep the changes. The answer is reported with done(int): 1 keep ("Yes"),
// 0 discard ("No"), 2 nothing was changed; the widths and the muscle choice
// stay in the pop-up (MioSuit::activeWidths, Body::popStatus) for the
// receiver to apply. After done() the adder touches nothing, so the receiver
// may delete it at once.
class ImpulseAdder : public QObject
{
    Q_OBJECT
public:
    ImpulseAdder(Body *body, MioSuit *suit, QGraphicsScene *scene);
    ~ImpulseAdder() override;

    void start(int partId);
    // The part was opened from the keyboard: no press follows whose report
    // from the body picture would have to be swallowed.
    void openedByKeyboard() { m_skip = false; }
    // The pop-up's check box "Same on both sides": whether the session's
    // widths go to the partner pairs of the other body side as well.
    void setSameOnBothSides(bool same);
    // The pop-up's own texts in the language installed.
    void retranslate();
    bool sameOnBothSides() const;
    int partId() const;
    bool skipFlag() const;

    // The keys of the pop-up: Tab and Shift+Tab (or the arrow keys) move a
    // mark over the two muscles and the pairs shown, the first muscle's
    // pairs after it; Enter or Space chooses a marked muscle as a click does
    // and opens a marked pair's slider, which then takes the keys (Escape or
    // Tab closes it again); Escape ends the editing as a click beside the
    // pop-up does. True when the key was taken.
    bool handleKey(QKeyEvent *event);

signals:
    void done(int);

private slots:
    void onBodyPartClicked(bool isFirstMuscle);

public slots:
    void onBackgroundClicked();
    // Ends the interaction as a click beside the pop-up does: asks whether
    // to keep changed pairs and reports done(); "Continue" keeps it open.
    void finish();
    // Ends the interaction with an answer given elsewhere (one question on
    // closing the window): keep the changed pairs, or drop them.
    void finishWith(bool keep);

private:
    void commitPopStatus();
    // The marks in keyboard order: -1 and -2 the first and second muscle,
    // other values the ids of the pairs shown, -3 the check box.
    QList<int> markOrder() const;
    void setMark(int mark);
    PopDotsPair *openSlider() const;

    Body *m_body;
    MioSuit *m_suit;
    QGraphicsScene *m_scene;
    int m_partId = -1;
    bool m_skip = true;
    int m_mark = 0; // 0: none
    QCheckBox *m_sameOnBothSides = nullptr;
    QGraphicsProxyWidget *m_sameOnBothSidesProxy = nullptr;
};
