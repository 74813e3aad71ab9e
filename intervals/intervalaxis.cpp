/*
 * Draws the records of one half-hour as bars on a time track and lets the mouse choose a bar and
 * drag its two ends. The records, the choice and the held marker live in the IntervalDraft; mouse
 * events only call it, and its signals bring the repaint. Geometry, hit tests and painting all
 * take the chosen bar's ends from the draft and the other bars' ends from their records. The
 * widget itself keeps just the drag flag, the grab offset and the span last painted, which tells
 * updateSpan() what to erase.
 */
#include "intervals/intervalaxis.h"

#include "device/steptable.h"
#include "model/intervaldraft.h"
#include "model/recordlist.h"

#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionProgressBar>

#include <cmath>

namespace {

constexpr int MarkerTop = IntervalAxis::TrackY - IntervalAxis::MarkerHeight;
constexpr int TrackBottom = IntervalAxis::TrackY + IntervalAxis::TrackHeight;
// The least room between the two times above the markers.
constexpr int TextGap = 10;
// How strong a bar is drawn: the chosen one, and each of the others.
constexpr int ChosenAlpha = 130;
constexpr int OtherAlpha = 50;
// A time written under the track reaches this far right of its step.
constexpr int TextReach = 60;

// The fill of a bar, `alpha` strong.
QBrush barBrush(int alpha)
{
    // Runs upwards: position 0 is the bottom edge of the track and 1 its top.
    QLinearGradient gradient(0, TrackBottom, 0, IntervalAxis::TrackY);
    gradient.setColorAt(0, QColor(66, 160, 0, alpha));
    gradient.setColorAt(0.8, QColor(4, 199, 33, alpha));
    gradient.setColorAt(1, QColor(4, 199, 33, alpha));
    return gradient;
}

// n faint bars over each other look as one bar of this strength.
int layeredAlpha(int n)
{
    // Each bar lets 205/255 of what lies below show through, so the shares multiply. One bar gives
    // 50, two give 255 * (1 - 0.646), which rounds to 90.
    const double clear = std::pow(1.0 - OtherAlpha / 255.0, n);
    return qBound(0, int(std::lround(255.0 * (1.0 - clear))), 255);
}

// Holds both ends to 0..20. paintEvent() uses them as array indices, so a record reaching off the
// axis must pass through here first.
void spanOf(const IntervalDotsPair &record, int *start, int *end)
{
    *start = StepTable::onAxis(record.start());
    *end = StepTable::onAxis(record.end());
}

} // namespace

IntervalAxis::IntervalAxis(QWidget *parent)
    : QWidget(parent)
    , m_startMarker(QStringLiteral(":/icons/icons/startSlider.png"))
    , m_endMarker(QStringLiteral(":/icons/icons/endSlider.png"))
{
    setFixedSize(640, 70);
    retranslate();
}

QSize IntervalAxis::sizeHint() const
{
    return QSize(640, 70);
}

void IntervalAxis::setDraft(IntervalDraft *draft, Program::BodyHalf half)
{
    m_draft = draft;
    m_half = half;
    // Changed records can move any bar or time, so everything is repainted. A change of choice or
    // span needs only the area updateSpan() works out. Signals for the other half-hour are
    // ignored.
    connect(draft, &IntervalDraft::recordsChanged, this, [this](int half) {
        if (half == m_half)
            update();
    });
    connect(draft, &IntervalDraft::chosenChanged, this, [this](int half) {
        if (half == m_half)
            updateSpan();
    });
    connect(draft, &IntervalDraft::spanChanged, this, [this](int half) {
        if (half == m_half)
            updateSpan();
    });
    update();
}

void IntervalAxis::setEnglish(bool english)
{
    if (m_english == english)
        return;
    m_english = english;
    update();
}

void IntervalAxis::retranslate()
{
    setAccessibleName(tr("Half-hour, 0 to 30 minutes"));
    setAccessibleDescription(
        tr("Intervals of the list: a click chooses one, its markers move its start and end"));
}

void IntervalAxis::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

QString IntervalAxis::minutes(int step) const
{
    const QLocale locale(m_english ? QLocale::English : QLocale::Russian);
    // A step is one and a half minutes, so step 7 reads 10.5 in English and 10,5 in Russian. The
    // language comes from setEnglish(), not from the system locale.
    return locale.toString(step * 1.5, 'g', 4);
}

IntervalAxis::Span IntervalAxis::chosenSpan() const
{
    Span span;
    if (!m_draft)
        return span;
    span.chosen = m_draft->chosen(m_half);
    if (span.chosen >= 0) {
        span.start = m_draft->start(m_half);
        span.end = m_draft->end(m_half);
    }
    return span;
}

int IntervalAxis::barCount() const
{
    return m_draft ? int(m_draft->records(m_half).size()) : 0;
}

int IntervalAxis::selectedBarIndex() const
{
    return chosenSpan().chosen;
}

int IntervalAxis::startPosition() const
{
    return chosenSpan().start;
}

int IntervalAxis::endPosition() const
{
    return chosenSpan().end;
}

QRect IntervalAxis::barRect(int index) const
{
    if (!m_draft || index < 0 || index >= m_draft->records(m_half).size())
        return QRect();
    int start, end;
    // The chosen bar follows the draft's own start and end, as paintEvent() draws it, instead of
    // the values in its record.
    if (index == m_draft->chosen(m_half)) {
        start = m_draft->start(m_half);
        end = m_draft->end(m_half);
    } else {
        spanOf(m_draft->records(m_half).at(index), &start, &end);
    }
    return end > start ? QRect(xOf(start), TrackY, PixelsPerStep * (end - start), TrackHeight) : QRect();
}

QRect IntervalAxis::startMarkerRect() const
{
    const Span span = chosenSpan();
    // The start marker stands to the left of its step and the end marker to the right of its own,
    // so the two do not overlap even on a bar of one step.
    return span.chosen < 0 ? QRect()
                           : QRect(xOf(span.start) - MarkerWidth, MarkerTop, MarkerWidth, MarkerHeight);
}

QRect IntervalAxis::endMarkerRect() const
{
    const Span span = chosenSpan();
    return span.chosen < 0 ? QRect() : QRect(xOf(span.end), MarkerTop, MarkerWidth, MarkerHeight);
}

QString IntervalAxis::startText() const
{
    const Span span = chosenSpan();
    return span.chosen < 0 ? QString() : minutes(span.start);
}

QString IntervalAxis::endText() const
{
    const Span span = chosenSpan();
    return span.chosen < 0 ? QString() : minutes(span.end);
}

void IntervalAxis::placeValueTexts(const Span &span, QRect *startText, QRect *endText) const
{
    const QFontMetrics metrics = fontMetrics();
    const int height = metrics.height();
    const QString start = minutes(span.start);
    const QString end = minutes(span.end);
    // The text reaches about a sixth of its height below the top of the markers: at a height of 18
    // it starts 15 above them.
    const int top = MarkerTop - int(height / 1.2);
    *startText =
        QRect(xOf(span.start) - MarkerWidth - MarkerWidth / 2, top, metrics.horizontalAdvance(start), height);
    *endText = QRect(xOf(span.end), top, metrics.horizontalAdvance(end), height);
    // Where the two times would run into each other (a short bar), the
    // start goes under the track, at its step.
    if (startText->adjusted(-TextGap, 0, TextGap, 0).intersects(*endText))
        startText->moveTopLeft(QPoint(xOf(span.start), TrackBottom + 1));
}

QRect IntervalAxis::spanArea(const Span &span) const
{
    if (span.chosen < 0)
        return QRect();
    // Two marker widths to the left cover the marker and the start time, which begins one and a
    // half widths before the step. On the right, TextReach leaves room for the texts. The full
    // height takes in a start time moved under the track.
    const int left = xOf(span.start) - MarkerWidth - MarkerWidth;
    const int right = xOf(span.end) + MarkerWidth + TextReach;
    return QRect(left, 0, right - left, height());
}

void IntervalAxis::updateSpan()
{
    const Span now = chosenSpan();
    // Joins the span last painted with the present one, so that the old bar, markers and times are
    // erased as well as the new ones drawn.
    const QRect area = spanArea(m_painted) | spanArea(now);
    if (!area.isEmpty())
        update(area);
}

int IntervalAxis::recordAt(const QPoint &point) const
{
    if (!m_draft || point.y() < TrackY || point.y() >= TrackBottom || point.x() < TrackX
        || point.x() >= TrackX + TrackWidth)
        return -1;
    const int step = (point.x() - TrackX) / PixelsPerStep;
    // The chosen bar is drawn over the others and so takes the click first, wherever it stands in
    // the list.
    const Span span = chosenSpan();
    if (span.chosen >= 0 && span.start <= step && step < span.end)
        return span.chosen;
    const QList<IntervalDotsPair *> &records = m_draft->records(m_half).items();
    // Backwards, so that of overlapping bars the later record is taken, as it also wins in the
    // step table.
    for (int i = int(records.size()) - 1; i >= 0; --i) {
        int start, end;
        spanOf(*records.at(i), &start, &end);
        if (start <= step && step < end)
            return i;
    }
    return -1;
}

void IntervalAxis::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const Span span = chosenSpan();
    // Kept for updateSpan(), which must repaint this area when the span moves.
    m_painted = span;

    QStyleOptionProgressBar track;
    track.initFrom(this);
    track.rect = QRect(TrackX, TrackY, TrackWidth, TrackHeight);
    track.minimum = 0;
    track.maximum = 120;
    track.progress = 0;
    track.textVisible = false;
    track.state |= QStyle::State_Horizontal;
    // An empty progress bar: its groove alone.
    style()->drawControl(QStyle::CE_ProgressBarGroove, &track, &painter, this);

    // How many of the other bars lie over each step, and where they begin
    // and end.
    int over[Program::Steps] = {};
    // One entry more than there are steps, because a bar may end at step 20.
    bool edge[Program::Steps + 1] = {};
    if (m_draft) {
        const QList<IntervalDotsPair *> &records = m_draft->records(m_half).items();
        for (int i = 0; i < records.size(); ++i) {
            if (i == span.chosen)
                continue;
            int start, end;
            spanOf(*records.at(i), &start, &end);
            for (int step = start; step < end; ++step)
                ++over[step];
            edge[start] = edge[end] = true;
        }
    }
    painter.setPen(Qt::NoPen);
    // Neighbouring steps under equally many bars are filled as one rectangle. Bars of 0..10 and
    // 5..15 give three: 0..5 and 10..15 at strength 50, and 5..10 at 90. Filling in one go avoids
    // painting translucent bars over each other.
    for (int step = 0; step < Program::Steps;) {
        int next = step + 1;
        while (next < Program::Steps && over[next] == over[step])
            ++next;
        if (over[step] > 0) {
            painter.setBrush(barBrush(layeredAlpha(over[step])));
            painter.drawRect(QRect(xOf(step), TrackY, PixelsPerStep * (next - step), TrackHeight));
        }
        step = next;
    }
    // Painted after the others so that it lies on top of them.
    if (span.chosen >= 0 && span.end > span.start) {
        painter.setBrush(barBrush(ChosenAlpha));
        painter.drawRect(
            QRect(xOf(span.start), TrackY, PixelsPerStep * (span.end - span.start), TrackHeight));
    }

    // The scale's ends and the others' times under the track.
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics = fontMetrics();
    const auto writeAt = [&](int left, int top, const QString &text) {
        painter.drawText(QRect(left, top, metrics.horizontalAdvance(text), metrics.height()),
                         Qt::AlignLeft | Qt::AlignTop, text);
    };
    // A time that would run into the one before it, or into the scale's
    // end, is left out: the scale's ends always stand.
    const QString last = minutes(Program::Steps);
    writeAt(xOf(Program::Steps), TrackBottom + 1, last);
    // The first x at which another time may begin. It moves on only when a time is written, so one
    // left out takes no room from the next.
    int free = 0;
    for (int step = 0; step < Program::Steps; ++step) {
        // Step 0 is always written; further times appear only where one of the other bars begins
        // or ends. The chosen bar's times stand with its markers instead.
        if (step > 0 && !edge[step])
            continue;
        const QString text = minutes(step);
        const int right = xOf(step) + metrics.horizontalAdvance(text);
        if (xOf(step) < free || (step > 0 && right + TextGap / 2 > xOf(Program::Steps)))
            continue;
        writeAt(xOf(step), TrackBottom + 1, text);
        free = right + TextGap / 2;
    }
    // The unit of the scale, left of the track.
    const QString unit = tr("min");
    painter.drawText(QRect(0, TrackY, TrackX - 4, TrackHeight), Qt::AlignRight | Qt::AlignVCenter, unit);

    if (span.chosen < 0)
        return;
    painter.drawPixmap(xOf(span.start) - MarkerWidth, MarkerTop, MarkerWidth, MarkerHeight, m_startMarker);
    painter.drawPixmap(xOf(span.end), MarkerTop, MarkerWidth, MarkerHeight, m_endMarker);
    QRect startRect, endRect;
    // Placed together, because where the start time goes depends on whether it would meet the end
    // time.
    placeValueTexts(span, &startRect, &endRect);
    writeAt(startRect.left(), startRect.top(), minutes(span.start));
    writeAt(endRect.left(), endRect.top(), minutes(span.end));
}

void IntervalAxis::mousePressEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (!m_draft || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QRect startMarker = startMarkerRect();
    const QRect endMarker = endMarkerRect();
    // Markers are tried before bars, and a press on one starts a drag without changing the choice.
    if (startMarker.contains(point) || endMarker.contains(point)) {
        const bool start = startMarker.contains(point);
        // Where in the marker it was gripped. Moves subtract this, so the marker does not jump to
        // put its corner under the mouse.
        m_pressOffset = point - (start ? startMarker : endMarker).topLeft();
        m_dragging = true;
        m_draft->press(m_half, start ? IntervalDraft::StartMarker : IntervalDraft::EndMarker);
        event->accept();
        return;
    }
    // A press beside every bar gives -1 and leaves the choice as it is.
    const int record = recordAt(point);
    if (record >= 0)
        m_draft->choose(m_half, record);
    event->accept();
}

void IntervalAxis::mouseMoveEvent(QMouseEvent *event)
{
    // The draft may have let go of the marker while the button is still down; the drag then has no
    // further effect.
    if (!m_dragging || !m_draft || m_draft->held() == IntervalDraft::NoMarker) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    // A marker follows the mouse in whole steps: it moves once the mouse is
    // a full step away from it, by as many steps as the mouse has gone.
    const int start = m_draft->start(m_half);
    const int end = m_draft->end(m_half);
    // The left edge the held marker would have if it followed the mouse exactly. It is then
    // limited to the allowed range and compared with the marker's present edge t.
    int l = qRound(event->position().x()) - m_pressOffset.x();
    if (m_draft->held() == IntervalDraft::StartMarker) {
        const int w = MarkerWidth;
        const int t = xOf(start) - w;
        // A record covers at least one step: the start stays a step before
        // the end.
        l = qBound(TrackX - w, l, xOf(end) - w - PixelsPerStep);
        int left;
        // Integer division drops the part of a step left over: a mouse 2.7 steps away moves the
        // marker by two. Less than a full step away, the function returns and the draft is not
        // called.
        if (l + w <= t + w - PixelsPerStep)
            left = t - PixelsPerStep * ((t - l) / PixelsPerStep);
        else if (l + w >= t + w + PixelsPerStep)
            left = t + PixelsPerStep * ((l - t) / PixelsPerStep);
        else
            return;
        // The marker's right edge marks the start, so its width is added before pixels are turned
        // back into a step.
        m_draft->dragTo((left + w - TrackX) / PixelsPerStep);
    } else {
        const int t = xOf(end);
        // The end stays at least one step after the start and no further than the end of the
        // track. Its marker's left edge marks the step, so no width has to be added below.
        l = qBound(xOf(start) + PixelsPerStep, l, TrackX + TrackWidth);
        int left;
        if (l <= t - PixelsPerStep)
            left = t - PixelsPerStep * ((t - l) / PixelsPerStep);
        else if (l >= t + PixelsPerStep)
            left = t + PixelsPerStep * ((l - t) / PixelsPerStep);
        else
            return;
        m_draft->dragTo((left - TrackX) / PixelsPerStep);
    }
}

void IntervalAxis::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || !m_draft) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Lowered before the draft is told, so whatever release() sets off finds no drag under way
    // here.
    m_dragging = false;
    m_draft->release();
    event->accept();
}
