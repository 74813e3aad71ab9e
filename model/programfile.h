#pragma once

#include "model/intervaldotspair.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>

class QDataStream;

// The byte layout of a program file (".mio").
//
// Binary layout, a QDataStream of version 19, big-endian:
//   18 + 18 part statuses (int), 40 + 40 base impulses (int),
//   14 heater states (bool), then four record lists, each a count (qint64)
//   followed by that many records: upper body and lower body of the first
//   half-hour, then of the second. A record is its pair id, start, end,
//   value and part (ints) and its name (UTF-16 string).
// Old text layout, starting with "<": four groups of two-digit hexadecimal
//   impulse codes, each ended by "/" and five more bytes; base impulses only.
//
// The readers work on the bytes they are given and never read past them.
// Widths and times that no pair or axis takes, which files of earlier
// versions hold, are read as OddValues says. A part status, pair or part
// that does not exist, anything beyond the bounds below and any byte after
// the program are refused with a short reason: no program holds them, so
// such a file is damaged.
class ProgramFile
{
    Q_DECLARE_TR_FUNCTIONS(ProgramFile)

public:
    static constexpr int PartCount = 18;
    static constexpr int PairCount = 40;
    static constexpr int HeaterCount = 14;
    static constexpr int FirstLowerPair = 24;
    static constexpr int StatusBytes = 2 * PartCount * 4; // 144
    static constexpr int EmptyProgramBytes = 478 + 4 * 8; // 510
    static constexpr int MinimumRecordBytes = 6 * 4;

    // Time positions of a record: whole steps 0..20. Start and end may be
    // equal or crossed (the spin boxes of the interval editor allow it).
    static constexpr int StepCount = 20;
    // The widest impulse a pair code carries: 20 + 5 * 31 us. The slider
    // stops at 170; a program received from the unit can hold 175.
    static constexpr int MaximumWidth = 175;
    // Per pair, no more than one record per step can decide what is sent,
    // so 40 pairs x 20 steps is more than any list that matters.
    static constexpr int MaximumRecordsPerList = PairCount * StepCount; // 800
    // Record names are the catalogue's pair names (at most 47 characters
    // today); this leaves room for longer names in other catalogues.
    static constexpr int MaximumNameLength = 255;
    // The largest file within the bounds above: four full lists of records
    // with the longest names.
    static constexpr qint64 LargestProgramBytes =
        EmptyProgramBytes
        + qint64(4) * MaximumRecordsPerList * (MinimumRecordBytes + 2 * MaximumNameLength); // 1709310
    // No program file is larger; a reader refuses a larger one unread.
    static constexpr qint64 MaximumFileBytes = 2 * 1024 * 1024;
    static_assert(LargestProgramBytes < MaximumFileBytes, "a largest program must fit the file bound");

    // True for the widths the editor itself makes and a pair code carries:
    // 0 (off) or 25..175 us. A file may hold others (OddValues).
    static bool isStorableWidth(int us) { return us == 0 || (us > 24 && us <= MaximumWidth); }
    // True for the time positions on the axis, 0..20. A file may hold
    // others (OddValues).
    static bool isStep(int step) { return step >= 0 && step <= StepCount; }

    // The program section of the model: everything after the part statuses.
    struct Section
    {
        QList<int> impulses[2];                // [half-hour][pair]
        QList<bool> heaters;                   // [heater]
        QList<IntervalDotsPair> records[2][2]; // [0 upper, 1 lower body][half-hour]
        // What a reader read as 0: record width -> records, per half-hour.
        // Not written.
        QMap<int, int> recordsReadAsOff[2];
    };

    // A whole binary program.
    struct Program
    {
        QList<int> statuses[2]; // [half-hour][part]
        Section section;
    };

    // Sets the stream format every program file uses.
    static void prepare(QDataStream &stream);

    static void writeStatuses(QDataStream &stream, const QList<int> &first, const QList<int> &second);
    static bool readStatuses(QDataStream &stream, QList<int> *first, QList<int> *second,
                             QString *reason = nullptr);

    // Writes exactly 40 + 40 impulses and 14 heater states (missing entries
    // as 0 / off) and the four record lists in file order.
    static void writeSection(QDataStream &stream, const Section &section);
    // Reads a whole section; false with a reason at the first fault.
    static bool readSection(QDataStream &stream, Section *section, QString *reason = nullptr);

    static void writeRecord(QDataStream &stream, const IntervalDotsPair &record);

    static QByteArray serialize(const Program &program);
    // A binary program, and nothing else: an empty file, a file of zero
    // bytes alone (but for the 510 of an empty program) and any byte after
    // the last record list are refused.
    static bool parse(const QByteArray &bytes, Program *program, QString *reason = nullptr);
    // True when every byte is zero (also for no bytes).
    static bool isAllZero(const QByteArray &bytes);

    // True when the bytes are in the old text layout (first byte "<").
    static bool isOldLayout(const QByteArray &bytes);
    // The base impulses of the old layout for pairs 0 on (at most 40), as
    // their codes give them ("80" is 20 us, "A0" 180 us).
    static bool parseOld(const QByteArray &bytes, QList<int> *impulses, QString *reason = nullptr);
    // The impulse width of one old-layout code, -1 when it is not two
    // upper-case hexadecimal digits.
    static int decodeOldCode(char high, char low);

    // Validates a whole file, either layout, before anything is loaded.
    static bool check(const QByteArray &bytes, QString *reason = nullptr);
};
