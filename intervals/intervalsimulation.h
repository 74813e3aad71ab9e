#pragma once

#include <QDialog>

class Body;
class MioSuit;
class ProgramModel;
class QTimer;

namespace Ui {
class IntervalSimulation;
}

// Plays the intervals of one body half of the current half-hour: a cursor
// runs along a time axis at one step per second, and at every step the body
// picture shows the base impulses plus the pairs whose intervals cover the
// step, while the list highlights those intervals. Only what the body and
// the suit display changes, as a preview; the program is left alone, and
// the picture shows it again when the simulation closes.
class IntervalSimulation : public QDialog
{
    Q_OBJECT

public:
    // Milliseconds per tick; 25 ticks (pixels) make a step.
    static constexpr int TickInterval = 40;

    IntervalSimulation(ProgramModel *model, Body *body, MioSuit *suit, bool upperHalf,
                       QWidget *parent = nullptr);
    ~IntervalSimulation() override;

    bool isPlaying() const;

    // Where the dialog's frame goes, of size `outer`, so that it leaves the
    // body picture (`picture`, on the screen) in view while it plays:
    // beside the picture where the screen's `available` area has room; else
    // at the edge of the window (`window`, its frame) over the body half
    // that is not played, the lower one for the upper half and the upper one
    // for the lower half. Always within `available`.
    static QPoint placement(const QRect &picture, const QRect &window, const QSize &outer,
                            const QRect &available, bool upperHalf);

private:
    void onPlayClicked();
    void onTimerTimeout();
    void onSimulationEnd();
    void onSimulationTimeChanged(int seconds);
    void onOKClicked();
    // Beside the main window's body picture, when one is on the screen.
    void placeBesideThePicture();
    // The play button's name and tip: Play, or Pause while playing.
    void showPlayState();

    Ui::IntervalSimulation *ui;
    const bool upperHalf;
    bool playing = false;
    QTimer *simulationTimer;
    ProgramModel *model;
    Body *body;
    MioSuit *suit;
};
