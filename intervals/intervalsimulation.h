#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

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
    // Milliseconds per tick; 25 ticks (pixels) make a step. The cursor
    // stands where the time played says, not where the count of ticks would
    // put it: a tick that comes late moves it on by as many pixels as are
    // due, so a run of 20 steps takes 20 s however busy the machine is.
    static constexpr int TickInterval = 40;

    // Milliseconds from any fixed moment; the simulation's clock.
    using Clock = std::function<qint64()>;

    IntervalSimulation(ProgramModel *model, Body *body, MioSuit *suit, bool upperHalf,
                       QWidget *parent = nullptr);
    ~IntervalSimulation() override;

    bool isPlaying() const;

    // Replaces the clock the time played is read from (a steady clock by
    // default), so that time can be made to pass at will.
    void setClock(const Clock &clock);

    // The size of the dialog as one low strip (the axis, the buttons and the
    // list side by side), for a screen with no room for it beside the
    // figures otherwise.
    static constexpr QSize StripSize = QSize(888, 92);

    // Where the dialog's frame goes, of size `outer`, so that it leaves the
    // body picture (`picture`, on the screen) in view while it plays:
    // beside the picture where the screen's `available` area has room; else
    // at the edge of the window (`window`, its frame) over the body half
    // that is not played, the lower one for the upper half and the upper one
    // for the lower half. Always within `available`.
    static QPoint placement(const QRect &picture, const QRect &window, const QSize &outer,
                            const QRect &available, bool upperHalf);
    // A place for a frame of size `outer` beside `area` (to its right, its
    // left, below or above it, the first that fits) within `available`;
    // false when none does.
    static bool besideArea(const QRect &area, const QSize &outer, const QRect &available, QPoint *at);

    // The dialog lies as one low strip (StripSize) instead of its usual form.
    bool isStrip() const { return m_strip; }

private:
    void onPlayClicked();
    void onTimerTimeout();
    void onSimulationEnd();
    void onSimulationTimeChanged(int seconds);
    void onOKClicked();
    // Beside the main window's body picture, when one is on the screen;
    // where the screen has no room for that, beside the figures on it, as a
    // strip if need be; failing that, over the half not played.
    void placeBesideThePicture();
    void lieAsAStrip();
    // The play button's name and tip: Play, or Pause while playing.
    void showPlayState();
    // Milliseconds played in this run, the pauses left out.
    qint64 playedMs() const;

    Ui::IntervalSimulation *ui;
    const bool upperHalf;
    bool playing = false;
    bool m_strip = false;
    QTimer *simulationTimer;
    QElapsedTimer steadyClock;
    Clock clock;
    // The time played before the last Play, and the clock at that Play.
    qint64 playedBefore = 0;
    qint64 playStartedAt = 0;
    // While a late tick moves the cursor on, the steps it passes are only
    // noted, and the body shows the last of them once.
    bool catchingUp = false;
    int stepPassed = -1;
    ProgramModel *model;
    Body *body;
    MioSuit *suit;
};
