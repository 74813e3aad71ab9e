/*
 * Turns base widths and interval records into upload bytes, and predicts the widths the unit holds
 * afterwards. segments() cuts a half-hour at the sorted boundaries and asks a StepTable for the
 * widths at the start of each piece, which hold for the whole piece because no record begins or
 * ends inside it. fullProgram() and unitTable() both start from these segments, so bytes and
 * prediction follow the same cuts.
 */
#include "device/uploadbuilder.h"

#include "device/framecodec.h"

#include <algorithm>

QList<int> UploadBuilder::boundaries(const QList<IntervalSpan> &intervals)
{
    QList<int> bounds;
    bounds.reserve(2 + 2 * intervals.size());
    bounds << 0 << StepsPerHalfhour;
    for (const IntervalSpan &span : intervals)
        bounds << span.start << span.end;
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    return bounds;
}

QList<UploadSegment> UploadBuilder::segments(const QList<int> &base, const QList<IntervalSpan> &intervals,
                                             int half)
{
    const QList<int> bounds = boundaries(intervals);
    const int n = int(bounds.size());
    const StepTable table(base, intervals);
    QList<UploadSegment> result;
    result.reserve(n - 1);
    for (int i = 0; i + 1 < n; ++i) {
        UploadSegment segment;
        segment.widths = table.widthsAt(bounds[i]);
        // Wraps at 256: a record of 0..300 makes a last segment of 280 steps, sent as 24.
        segment.length = quint8(bounds[i + 1] - bounds[i]);
        segment.half = quint8(half);
        // With one record of 5..10 the boundaries are 0, 5, 10, 20, and the three segments carry
        // 3, 2 and 1.
        segment.remaining = quint8(n - 1 - i);
        result.append(segment);
    }
    return result;
}

QByteArray UploadBuilder::fullProgram(char startLetter, const QList<int> base[2],
                                      const QList<IntervalSpan> intervals[2])
{
    QByteArray bytes;
    for (int h = 0; h < 2; ++h) {
        const QList<UploadSegment> parts = segments(base[h], intervals[h], h);
        bytes.reserve(bytes.size() + parts.size() * 68);
        for (const UploadSegment &segment : parts) {
            bytes.append(FrameCodec::pairFrames(startLetter, segment.widths));
            bytes.append(
                FrameCodec::segmentFrame(startLetter, segment.length, segment.half, segment.remaining));
        }
    }
    return bytes;
}

QByteArray UploadBuilder::singleState(char startLetter, const QList<int> &widths)
{
    return FrameCodec::pairFrames(startLetter, widths)
           + FrameCodec::segmentFrame(startLetter, EndFrameB4, EndFrameB5, EndFrameB6);
}

QList<int> UploadBuilder::unitTable(const QList<int> base[2], const QList<IntervalSpan> intervals[2])
{
    QList<int> table(40 * 40, 0);
    for (int h = 0; h < 2; ++h) {
        // Segments are laid end to end from step 0 by their wrapped lengths, not placed by their
        // boundaries, and steps past the half-hour are dropped.
        int cursor = 0;
        for (const UploadSegment &segment : segments(base[h], intervals[h], h)) {
            for (int step = cursor; step < cursor + segment.length && step < StepsPerHalfhour; ++step) {
                for (int pair = 0; pair < 40; ++pair) {
                    const int width =
                        FrameCodec::fullProgramWidth(FrameCodec::pairCode(segment.widths.value(pair)));
                    // Pair 2 at step 3 of the second half-hour goes to 80 + 20 + 3 = 103.
                    table[40 * pair + StepsPerHalfhour * h + step] = width;
                }
            }
            cursor += segment.length;
        }
    }
    return table;
}

QList<int> UploadBuilder::unitWidths(const QList<int> &widths)
{
    QList<int> result;
    result.reserve(40);
    // A list shorter than 40 counts as 0 for the absent pairs, since value() returns 0 past the
    // end.
    for (int pair = 0; pair < 40; ++pair)
        result.append(FrameCodec::singleStateWidth(FrameCodec::pairCode(widths.value(pair))));
    return result;
}
