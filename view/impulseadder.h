#pragma once

#include <QObject>

#include "view/abstractbodypart.h"

class Body;
class MioSuit;
class QGraphicsScene;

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
    int partId() const;
    bool skipFlag() const;

signals:
    void done(int);

private slots:
    void onBodyPartClicked(bool isFirstMuscle);

public slots:
    void onBackgroundClicked();
    // Ends the interaction as a click beside the pop-up does: asks whether
    // to keep changed pairs and reports done(); "Continue" keeps it open.
    void finish();

private:
    void commitPopStatus();

    Body *m_body;
    MioSuit *m_suit;
    QGraphicsScene *m_scene;
    int m_partId = -1;
    bool m_skip = true;
};
