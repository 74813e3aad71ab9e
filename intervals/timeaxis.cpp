/*
 * Keeps each interval as the pixel geometry of a progress bar, at 25 pixels a step, and reads
 * whole steps back from that geometry, so no separate list of start and end values exists. One
 * pair of markers and value labels is shared by the bars: setStart() and setEnd() move the pair
 * and reshape the selected bar with it, and leaveSelectedBar() copies the numbers to the bar's own
 * labels before another bar takes over. Dragging ends in the same two setters, so their signals
 * report edits by mouse and by program alike. A simulation adds one more bar as the cursor, which
 * simulationStep() widens pixel by pixel.
 */
#include "intervals/timeaxis.h"

#include "intervals/pointer.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QProgressBar>

namespace {

constexpr int MarkerWidth = 10;
constexpr int MarkerHeight = 15;
// The markers stand on the track's upper edge: 30 - 15 = 15 for their top.
constexpr int MarkerTop = TimeAxis::TrackY - MarkerHeight;
constexpr int TrackBottom = TimeAxis::TrackY + TimeAxis::TrackHeight;
// The least room between the two value labels above the markers.
constexpr int LabelGap = 10;

QLabel *makeLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->adjustSize();
    return label;
}

} // namespace

TimeAxis::TimeAxis(QWidget *parent)
    : QWidget(parent)
    , pixelsPerStep(TrackWidth / StepCount)
{
    setFixedSize(640, 70);

    // Created first, so the bars, which are later siblings, are stacked above it. Its value stays
    // 0: it only draws the empty track.
    backgroundProgressBar = new QProgressBar(this);
    backgroundProgressBar->setObjectName(QStringLiteral("backgroundProgressBar"));
    backgroundProgressBar->setGeometry(TrackX, TrackY, TrackWidth, TrackHeight);
    backgroundProgressBar->setRange(0, 120);
    backgroundProgressBar->setValue(0);
    backgroundProgressBar->setTextVisible(false);

    zeroLabel = makeLabel(QStringLiteral("0"), this);
    placeUnderTrack(zeroLabel, TrackX);
    twentyLabel = makeLabel(QStringLiteral("20"), this);
    placeUnderTrack(twentyLabel, TrackX + TrackWidth);

    startPointer = new Pointer(this);
    startPointer->setObjectName(QStringLiteral("startPointer"));
    startPointer->setPixmap(QPixmap(QStringLiteral(":/icons/icons/startSlider.png")));
    startPointer->setFixedSize(MarkerWidth, MarkerHeight);
    // The start marker touches its step with its right edge and the end marker with its left edge.
    // At step 0 the start marker therefore lies at x = 20, and at step 20 the end marker lies at x
    // = 530. The width is added or left out accordingly wherever a position is turned into a step.
    startPointer->move(xOf(0) - MarkerWidth, MarkerTop);
    startPointer->hide();

    endPointer = new Pointer(this);
    endPointer->setObjectName(QStringLiteral("endPointer"));
    endPointer->setPixmap(QPixmap(QStringLiteral(":/icons/icons/endSlider.png")));
    endPointer->setFixedSize(MarkerWidth, MarkerHeight);
    endPointer->move(xOf(StepCount), MarkerTop);
    endPointer->hide();

    startValueLabel = makeLabel(QStringLiteral("0"), this);
    startValueLabel->setObjectName(QStringLiteral("startValueLabel"));
    startValueLabel->hide();
    endValueLabel = makeLabel(QStringLiteral("20"), this);
    endValueLabel->setObjectName(QStringLiteral("endValueLabel"));
    endValueLabel->hide();
    placeEndValueLabel(); // and the start's

    retranslate();

    connect(startPointer, &Pointer::pressed, this, [this](QPoint offset) { onPointerPressed(true, offset); });
    connect(endPointer, &Pointer::pressed, this, [this](QPoint offset) { onPointerPressed(false, offset); });
    connect(startPointer, &Pointer::released, this, &TimeAxis::onPointerReleased);
    connect(endPointer, &Pointer::released, this, &TimeAxis::onPointerReleased);
}

// Runs once from the constructor and again on every language change. The cursor of a simulation is
// recognised by being the last bar, so no bar may be appended after it.
void TimeAxis::retranslate()
{
    backgroundProgressBar->setAccessibleName(tr("Half-hour, steps 0 to 20"));
    startPointer->setAccessibleName(tr("Start of the interval"));
    endPointer->setAccessibleName(tr("End of the interval"));
    for (int i = 0; i < bars.size(); ++i)
        bars.at(i)->setAccessibleName(simulationMode && i == bars.size() - 1 ? tr("Time played")
                                                                             : tr("Interval"));
}

void TimeAxis::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

QString TimeAxis::barStyleSheet(bool selected)
{
    const QString alpha = QString::number(selected ? 130 : 50);
    return QStringLiteral(
               "QProgressBar{color:rgba(0,0,0,0);border-radius: 5px;background-color: rgba(0,255,0,0)}"
               "QProgressBar::chunk{background-color: qlineargradient(spread:pad, x1:0, y1:1, x2:0, y2:0, "
               "stop:0.8 rgba(4, 199, 33, ")
           + alpha + QStringLiteral("),stop:0 rgba(66, 160, 0, ") + alpha + QStringLiteral("))}");
}

// Step 0 gives 30, step 5 gives 155 and step 20 gives 530. The step is not checked against the
// scale.
int TimeAxis::xOf(int step)
{
    return TrackX + (TrackWidth / StepCount) * step;
}

int TimeAxis::barCount() const
{
    return bars.size();
}

// The axis keeps ownership, and removeBar() deletes the widget, so the pointer must not be kept
// beyond that.
QProgressBar *TimeAxis::barAt(int index) const
{
    return index >= 0 && index < bars.size() ? bars.at(index) : nullptr;
}

int TimeAxis::selectedBarIndex() const
{
    return selectedBar ? int(bars.indexOf(selectedBar)) : -1;
}

// Measured at the marker's right edge: a marker at x = 120 gives (120 + 10 - 30) / 25 = 4. A
// hidden marker still has a position, so selectedBarIndex() tells whether the result belongs to a
// bar.
int TimeAxis::startPosition() const
{
    return (startPointer->x() + startPointer->width() - TrackX) / pixelsPerStep;
}

int TimeAxis::endPosition() const
{
    return (endPointer->x() - TrackX) / pixelsPerStep;
}

bool TimeAxis::isSimulating() const
{
    return simulationMode;
}

// The last step announced; -1 before the first tick and again once a run has ended.
int TimeAxis::currentSimulationTime() const
{
    return simulationTime;
}

void TimeAxis::placeUnderTrack(QLabel *label, int left)
{
    // Wholly below the track: the bars are added later and would cover the
    // top of a number that reached into the track.
    label->move(left, TrackBottom + 1);
    label->raise();
}

// Reads the positions of the start marker and of the end label, so both must be in place before
// the call.
void TimeAxis::placeStartValueLabel()
{
    startValueLabel->move(startPointer->x() - startPointer->width() / 2,
                          startPointer->y() - int(startValueLabel->height() / 1.2));
    // Where the two numbers would run into each other (a short or empty
    // bar, "10" and "10"), the start goes below the bar, where a bar's own
    // start number stands: at the start position, under the track. While
    // a simulation plays, the cursor's number runs off from the start, so
    // the start stays below throughout; at step 0 it lies on the scale's 0.
    const QRect clear = startValueLabel->geometry().adjusted(-LabelGap, 0, LabelGap, 0);
    if (simulationMode || clear.intersects(endValueLabel->geometry()))
        placeUnderTrack(startValueLabel, startPointer->x() + startPointer->width());
}

void TimeAxis::placeEndValueLabel()
{
    endValueLabel->move(endPointer->x(), endPointer->y() - int(endValueLabel->height() / 1.2));
    // The start number makes room if the end number comes too close.
    placeStartValueLabel();
}

void TimeAxis::showMarkers()
{
    startPointer->show();
    endPointer->show();
    startValueLabel->show();
    endValueLabel->show();
}

// A new bar carries NoStyle, so its first call always gets through. The value is set only with the
// selected look, which is enough because addBar() selects each bar first: from then on it is drawn
// full, and its width alone shows the length.
void TimeAxis::setBarStyle(int index, BarStyle style)
{
    // Setting a style sheet makes Qt parse and re-polish the widget, so a bar
    // is only restyled when its look really changes.
    if (barStyles.at(index) == style)
        return;
    barStyles[index] = style;
    QProgressBar *bar = bars.at(index);
    if (style == SelectedStyle) {
        static const QString selected = barStyleSheet(true);
        bar->setStyleSheet(selected);
        bar->setValue(100);
    } else {
        static const QString normal = barStyleSheet(false);
        bar->setStyleSheet(normal);
    }
}

// The marker moves first, because the label is placed by it. The bar's right edge is taken from
// the end marker, which may still stand where the previous bar left it; qMax() keeps the width
// from going negative until setEnd() follows. The signal is sent even if the value is the same as
// before.
void TimeAxis::setStart(int seconds)
{
    const int x = xOf(seconds);
    startPointer->move(x - startPointer->width(), MarkerTop);
    showMarkers();
    startValueLabel->setText(QString::number(seconds));
    startValueLabel->adjustSize();
    placeStartValueLabel();
    if (selectedBar)
        selectedBar->setGeometry(x, TrackY, qMax(0, endPointer->x() - x), TrackHeight);
    emit startChanged(seconds);
}

// Keeps the bar's left edge and changes only its width, so when both ends change, setStart() has
// to come first. With the bar at x = 155, step 8 gives x = 230 and a width of 75.
void TimeAxis::setEnd(int seconds)
{
    const int x = xOf(seconds);
    endPointer->move(x, MarkerTop);
    showMarkers();
    endValueLabel->setText(QString::number(seconds));
    endValueLabel->adjustSize();
    placeEndValueLabel();
    if (selectedBar)
        selectedBar->resize(qMax(0, x - selectedBar->x()), TrackHeight);
    emit endChanged(seconds);
}

// Must run while the shared labels still show this bar's numbers, that is, before any setStart()
// or setEnd() for another bar. It does not clear selectedBar; the callers replace it afterwards.
void TimeAxis::leaveSelectedBar()
{
    if (!selectedBar)
        return;
    const int index = bars.indexOf(selectedBar);
    setBarStyle(index, NormalStyle);
    QLabel *startLabel = barStartLabels.at(index);
    QLabel *endLabel = barEndLabels.at(index);
    startLabel->setText(startValueLabel->text());
    startLabel->adjustSize();
    endLabel->setText(endValueLabel->text());
    endLabel->adjustSize();
    placeUnderTrack(startLabel, selectedBar->x());
    placeUnderTrack(endLabel, selectedBar->x() + selectedBar->width());
    startLabel->show();
    endLabel->show();
}

// The four lists run in parallel by index, so all of them are extended before the bar is styled
// and before the setters send their signals. A listener then already finds the new bar selected.
void TimeAxis::addBar()
{
    leaveSelectedBar();

    auto *bar = new QProgressBar(this);
    bar->setTextVisible(false);
    bar->setAccessibleName(tr("Interval"));
    bar->setGeometry(TrackX, TrackY, TrackWidth, TrackHeight);
    bars.append(bar);
    barStyles.append(NoStyle);
    selectedBar = bar;

    auto *startLabel = new QLabel(this);
    auto *endLabel = new QLabel(this);
    startLabel->hide();
    endLabel->hide();
    barStartLabels.append(startLabel);
    barEndLabels.append(endLabel);

    setBarStyle(bars.size() - 1, SelectedStyle);
    bar->show();

    setStart(0);
    setEnd(StepCount);
}

// Selecting the bar that is already selected works too: it is left and taken up again with the
// same numbers.
void TimeAxis::selectBar(int index)
{
    if (index < 0 || index >= bars.size())
        return;
    leaveSelectedBar();

    selectedBar = bars.at(index);
    setBarStyle(index, SelectedStyle);
    barStartLabels.at(index)->hide();
    barEndLabels.at(index)->hide();
    selectedBar->raise();

    // Both ends are read before either is set, since setStart() reshapes the bar against the old
    // end marker. If that marker stands at step 3 and the bar covers 5 to 8, setStart(5) shrinks
    // the bar to width 0 and setEnd(8) restores it to 75 pixels. A listener to startChanged()
    // therefore still sees the old end.
    const int start = (selectedBar->x() - TrackX) / pixelsPerStep;
    const int end = (selectedBar->x() + selectedBar->width() - TrackX) / pixelsPerStep;
    setStart(start);
    setEnd(end);
}

// Leaves no bar selected, whichever one was removed, and the bars behind it move down by one
// index.
void TimeAxis::removeBar(int index)
{
    if (index < 0 || index >= bars.size())
        return;
    // A bar that stays must not keep the selected look without its numbers.
    if (selectedBar && selectedBar != bars.at(index))
        leaveSelectedBar();

    delete bars.takeAt(index);
    barStyles.removeAt(index);
    delete barStartLabels.takeAt(index);
    delete barEndLabels.takeAt(index);
    selectedBar = nullptr;

    startPointer->hide();
    endPointer->hide();
    startValueLabel->hide();
    endValueLabel->hide();
}

// The interval bars have to be added before this, as the cursor must be the last one. The mode is
// set before setEnd(0), so that the start number goes below the track at once. Nothing in the
// class switches the mode off again.
void TimeAxis::startSimulation()
{
    addBar();
    simulationMode = true;
    selectedBar->setAccessibleName(tr("Time played"));
    setEnd(0);
}

// Moves the end marker and its label directly, because setEnd() knows whole steps only;
// endChanged() is thus not sent for single pixels.
void TimeAxis::simulationStep()
{
    if (!selectedBar)
        return;
    // The run ends on the call after the 500th pixel. The signal goes out before the reset, so a
    // directly connected listener still reads step 20. A further call begins a new run from step
    // 0.
    if (selectedBar->width() >= TrackWidth) {
        emit simulationEnded();
        setEnd(0);
        simulationTime = -1;
        return;
    }

    selectedBar->resize(selectedBar->width() + 1, TrackHeight);
    const int a = selectedBar->x() + selectedBar->width();
    endPointer->move(a, endPointer->y());
    endValueLabel->move(a, endValueLabel->y());

    // The time starts at -1, so the first pixel already announces step 0 (1 / 25 = 0). Step 1
    // follows at the 25th pixel and step 20 at the 500th.
    if ((a - TrackX) / pixelsPerStep > simulationTime) {
        ++simulationTime;
        emit simulationTimeChanged(simulationTime);
        endValueLabel->setText(QString::number(simulationTime));
        endValueLabel->adjustSize();
    }

    // A bar counts from its left edge up to, but not including, its right one: steps 5 to 8 are
    // highlighted from x = 155 to 229. The cursor bar ends exactly at a, so it falls in the second
    // case and gets the normal look. Bars still ahead keep theirs.
    for (int i = 0; i < bars.size(); ++i) {
        const QProgressBar *bar = bars.at(i);
        const int left = bar->x();
        const int right = left + bar->width();
        if (left <= a && a < right)
            setBarStyle(i, SelectedStyle);
        else if (a >= right)
            setBarStyle(i, NormalStyle);
    }
}

void TimeAxis::onPointerPressed(bool start, QPoint offset)
{
    if (simulationMode)
        return;
    pressOffset = offset;
    if (start)
        draggingStart = true;
    else
        draggingEnd = true;
}

// A press without any movement counts as a drag too and is reported. The flags are cleared first,
// so a listener finds no drag under way.
void TimeAxis::onPointerReleased()
{
    if (simulationMode)
        return;
    const bool dragged = draggingStart || draggingEnd;
    draggingStart = false;
    draggingEnd = false;
    if (dragged)
        emit markerReleased();
}

// The markers ignore their move events, so these arrive here in the axis's own coordinates.
void TimeAxis::mouseMoveEvent(QMouseEvent *event)
{
    const int mouseX = qRound(event->position().x());
    if (draggingStart)
        dragStartTo(mouseX);
    else if (draggingEnd)
        dragEndTo(mouseX);
    else
        QWidget::mouseMoveEvent(event);
}

// The marker jumps by whole steps only. From step 4 (t = 120), a mouse that asks for l = 175 is 55
// pixels away; 55 / 25 = 2 steps give left = 170 and setStart(6). Less than 25 pixels either way
// changes nothing and sends no signal.
void TimeAxis::dragStartTo(int mouseX)
{
    const int w = startPointer->width();
    const int t = startPointer->x();
    int l = mouseX - pressOffset.x();
    // A record covers at least one step: the start stays a step before
    // the end.
    if (l < TrackX - w)
        l = TrackX - w;
    else if (l > endPointer->x() - w - pixelsPerStep)
        l = endPointer->x() - w - pixelsPerStep;

    const int n = l + w;
    const int v = t + w;
    int left;
    if (n <= v - pixelsPerStep)
        left = t - pixelsPerStep * ((t - l) / pixelsPerStep);
    else if (n >= v + pixelsPerStep)
        left = t + pixelsPerStep * ((l - t) / pixelsPerStep);
    else
        return;
    setStart((left + w - TrackX) / pixelsPerStep);
}

// Mirrors dragStartTo() with the marker's left edge as the reference, so no width is added. From
// step 20 (t = 530), l = 470 is 60 pixels back, which makes two steps: left = 480 and setEnd(18).
void TimeAxis::dragEndTo(int mouseX)
{
    const int t = endPointer->x();
    int l = mouseX - pressOffset.x();
    const int startLimit = startPointer->x() + startPointer->width() + pixelsPerStep;
    if (l > TrackX + TrackWidth)
        l = TrackX + TrackWidth;
    else if (l < startLimit)
        l = startLimit;

    int left;
    if (l <= t - pixelsPerStep)
        left = t - pixelsPerStep * ((t - l) / pixelsPerStep);
    else if (l >= t + pixelsPerStep)
        left = t + pixelsPerStep * ((l - t) / pixelsPerStep);
    else
        return;
    setEnd((left - TrackX) / pixelsPerStep);
}
