#pragma once

#include "device/steptable.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// One stretch of a half-hour between two consecutive boundaries, with the
// widths every pair carries in it and the bytes of its segment frame.
struct UploadSegment
{
    QList<int> widths; // 40 widths, index = pair id
    quint8 length = 0; // steps, modulo 256
    quint8 half = 0;
    quint8 remaining = 0; // segments of this half-hour still to come, this one included
};

// Cuts a half-hour into segments at every interval boundary and builds the
// bytes of both uploads. Widget-free: the main window and the command-line
// tool share it.
class UploadBuilder
{
public:
    static constexpr int StepsPerHalfhour = 20;

    // 0, 20 and every start and end, ascending, each once.
    static QList<int> boundaries(const QList<IntervalSpan> &intervals);

    // The segments of half-hour `half`, each with what every pair gives at
    // its first step by the rule of StepTable (a later record wins, a 0 us
    // record switches the pair off, widths no pair can hold give nothing).
    static QList<UploadSegment> segments(const QList<int> &base, const QList<IntervalSpan> &intervals,
                                         int half);

    // The bytes of a full-program upload: per half-hour, per segment, four
    // pair frames and a segment frame.
    static QByteArray fullProgram(char startLetter, const QList<int> base[2],
                                  const QList<IntervalSpan> intervals[2]);
    // The bytes of a single-state upload: four pair frames and the end frame.
    // The widths go out as given; the program passes what its pairs give.
    static QByteArray singleState(char startLetter, const QList<int> &widths);

    // What a full-program upload leaves in the unit: the 40-step table the
    // segments of both half-hours describe, 1600 widths, index
    // 40 * pair + step, each as the unit reads back its one-byte code.
    // Steps that no segment reaches stay 0.
    static QList<int> unitTable(const QList<int> base[2], const QList<IntervalSpan> intervals[2]);
    // What a single-state upload leaves in the unit: the 40 widths as the
    // unit reads back their codes.
    static QList<int> unitWidths(const QList<int> &widths);

    // Payload of the end frame of a single-state upload.
    static constexpr quint8 EndFrameB4 = 0x3B;
    static constexpr quint8 EndFrameB5 = 0x3B;
    static constexpr quint8 EndFrameB6 = 0x01;
};
