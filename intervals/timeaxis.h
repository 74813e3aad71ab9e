#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>

class QLabel;
class QMouseEvent;
class QProgressBar;
class Pointer;

// The half-hour track of 20 steps with one bar per interval and two
// draggable markers that belong to the selected bar. The axis knows nothing
// of the program: bar i stands for whatever record i of its owner's list is.
// The same widget plays a simulation: a cursor bar grows one pixel per tick
// and announces every step it reaches.
class TimeAxis : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TrackX = 30;
    static constexpr int TrackY = 30;
    static constexpr int TrackWidth = 500;
    static constexpr int TrackHeight = 15;
    static constexpr int StepCount = 20;

    explicit TimeAxis(QWidget *parent = nullptr);

    void addBar();
    void selectBar(int index);
    void removeBar(int index);
    void startSimulation();

    int barCount() const;
    QProgressBar *barAt(int index) const;
    // Index of the bar the markers belong to, -1 when there is none.
    int selectedBarIndex() const;
    // The positions the markers stand for, in whole steps.
    int startPosition() const;
    int endPosition() const;
    bool isSimulating() const;
    int currentSimulationTime() const;

    // The two looks of a bar; the selected one is drawn stronger.
    static QString barStyleSheet(bool selected);

public slots:
    void setStart(int seconds);
    void setEnd(int seconds);
    void simulationStep();

signals:
    void startChanged(int seconds);
    void endChanged(int seconds);
    // A marker dragged by the mouse was let go: the edit of the selected
    // bar is finished.
    void markerReleased();
    void simulationEnded();
    void simulationTimeChanged(int seconds);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum BarStyle { NoStyle, NormalStyle, SelectedStyle };

    // The accessible names of the track, the markers and the bars.
    void retranslate();
    static int xOf(int step);
    void setBarStyle(int index, BarStyle style);
    void leaveSelectedBar();
    void showMarkers();
    void placeStartValueLabel();
    void placeEndValueLabel();
    void placeUnderTrack(QLabel *label, int left);
    void dragStartTo(int mouseX);
    void dragEndTo(int mouseX);
    // A marker (the start's or the end's) was pressed, `offset` into it, or
    // let go.
    void onPointerPressed(bool start, QPoint offset);
    void onPointerReleased();

    QProgressBar *backgroundProgressBar;
    QLabel *zeroLabel;
    QLabel *twentyLabel;
    Pointer *startPointer;
    Pointer *endPointer;
    QLabel *startValueLabel;
    QLabel *endValueLabel;
    QList<QProgressBar *> bars;
    QList<BarStyle> barStyles;
    QList<QLabel *> barStartLabels;
    QList<QLabel *> barEndLabels;
    QProgressBar *selectedBar = nullptr;
    const int pixelsPerStep;
    bool draggingStart = false;
    bool draggingEnd = false;
    QPoint pressOffset;
    int simulationTime = -1;
    bool simulationMode = false;
};
