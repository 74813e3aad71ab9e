#pragma once

#include "model/program.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

class IntervalDraft;

// The half-hour track of one body half in the interval dialog, labelled in
// minutes (the 20 steps of the half-hour are 30 minutes), with every record
// of the half's list as a bar and the two markers of the draft's chosen
// record. One widget paints every bar and hit-tests them: a press on a bar
// chooses its record, a marker pressed and dragged moves the draft's span
// by whole steps and its release is the edit. The bars are drawn from the
// draft (and so from the model); the axis keeps nothing of the records.
//
// Bars overlap on one track: the others are drawn faint, step by step as
// many over each other as there are records over the step, and the chosen
// one strong over them, with its markers and their times above it. Under
// the track stand the times where the other bars begin and end, and the
// ends of the scale.
class IntervalAxis : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TrackX = 30;
    static constexpr int TrackY = 30;
    static constexpr int TrackWidth = 500;
    static constexpr int TrackHeight = 15;
    static constexpr int PixelsPerStep = TrackWidth / Program::Steps;
    static constexpr int MarkerWidth = 10;
    static constexpr int MarkerHeight = 15;

    explicit IntervalAxis(QWidget *parent = nullptr);

    // The draft the axis draws and sends its gestures to, and the half of
    // it the axis stands for.
    void setDraft(IntervalDraft *draft, Program::BodyHalf half);
    // Minutes are written as the language of the interface writes them.
    void setEnglish(bool english);

    // What the axis shows: as many bars as records, the chosen one's index
    // (-1 for none), and the chosen bar's span, the dragged one while a
    // marker is held.
    int barCount() const;
    int selectedBarIndex() const;
    int startPosition() const;
    int endPosition() const;
    // x of a step's left edge on the track.
    static int xOf(int step) { return TrackX + PixelsPerStep * step; }
    // Where bar `index` lies, an empty rectangle for none or an empty span.
    QRect barRect(int index) const;
    QRect startMarkerRect() const;
    QRect endMarkerRect() const;
    // The times written above the markers, empty without a chosen record.
    QString startText() const;
    QString endText() const;
    // Minutes of a step, as the axis writes them ("0", "7.5", "30").
    QString minutes(int step) const;
    // The record whose bar a point of the axis hits, -1 for none: the
    // chosen one where it lies, else the last in the list.
    int recordAt(const QPoint &point) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Span
    {
        int chosen = -1;
        int start = 0;
        int end = 0;
    };
    // What the draft shows of the chosen record now.
    Span chosenSpan() const;
    // The part of the axis that shows the chosen bar's span: its bar, its
    // markers, the times above them and where its ends stand under the
    // track.
    QRect spanArea(const Span &span) const;
    // Redraws what changed since the last paint: the chosen bar's old and
    // new span.
    void updateSpan();
    void retranslate();
    // Where the start and end times stand.
    void placeValueTexts(const Span &span, QRect *startText, QRect *endText) const;

    IntervalDraft *m_draft = nullptr;
    Program::BodyHalf m_half = Program::Upper;
    bool m_english = false;
    QPixmap m_startMarker;
    QPixmap m_endMarker;
    Span m_painted;
    // The marker held: its left edge where the mouse took it.
    QPoint m_pressOffset;
    bool m_dragging = false;
};
