#pragma once

#include "fuzzcommon.h"
#include "model/programfile.h"

namespace Fuzz {

inline bool sameRecords(const QList<IntervalDotsPair> &a, const QList<IntervalDotsPair> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!(a[i] == b[i]) || a[i].partId() != b[i].partId() || a[i].name() != b[i].name())
            return false;
    }
    return true;
}

inline bool sameProgram(const ProgramFile::Program &a, const ProgramFile::Program &b)
{
    for (int h = 0; h < 2; ++h) {
        if (a.statuses[h] != b.statuses[h] || a.section.impulses[h] != b.section.impulses[h])
            return false;
        for (int body = 0; body < 2; ++body)
            if (!sameRecords(a.section.records[body][h], b.section.records[body][h]))
                return false;
    }
    return a.section.heaters == b.section.heaters;
}

// A file the check accepts holds only pairs, parts and statuses that exist
// and nothing after the program; its records hold widths a pair can hold
// (others read as 0), and it reads back to the same program after it is
// written again. Base widths and times are kept as read, whatever they are.
inline void programFile(const QByteArray &bytes)
{
    QString reason;
    const bool accepted = ProgramFile::check(bytes, &reason);
    FUZZ_CHECK(accepted || !reason.isEmpty());

    if (ProgramFile::isOldLayout(bytes)) {
        QList<int> impulses;
        FUZZ_CHECK(ProgramFile::parseOld(bytes, &impulses) == accepted);
        if (!accepted)
            return;
        FUZZ_CHECK(impulses.size() <= ProgramFile::PairCount);
        // Every code gives 0 or 20 + 5 c us.
        for (int value : impulses)
            FUZZ_CHECK(value == 0 || (value >= 20 && value % 5 == 0));
        return;
    }

    ProgramFile::Program program;
    FUZZ_CHECK(ProgramFile::parse(bytes, &program) == accepted);
    if (!accepted)
        return;
    for (int h = 0; h < 2; ++h) {
        FUZZ_CHECK(program.statuses[h].size() == ProgramFile::PartCount);
        for (int status : program.statuses[h])
            FUZZ_CHECK(status >= 0 && status <= 4);
        FUZZ_CHECK(program.section.impulses[h].size() == ProgramFile::PairCount);
        for (int body = 0; body < 2; ++body) {
            const QList<IntervalDotsPair> &records = program.section.records[body][h];
            FUZZ_CHECK(records.size() <= ProgramFile::MaximumRecordsPerList);
            for (const IntervalDotsPair &record : records) {
                FUZZ_CHECK(record.id() >= 0 && record.id() < ProgramFile::PairCount);
                FUZZ_CHECK(record.partId() >= 0 && record.partId() < ProgramFile::PartCount);
                FUZZ_CHECK(record.value() == 0 || record.value() > 24);
                FUZZ_CHECK(record.name().size() <= ProgramFile::MaximumNameLength);
            }
        }
    }
    FUZZ_CHECK(program.section.heaters.size() == ProgramFile::HeaterCount);

    // Written again, the program is exactly as long as the file it came
    // from (a file holds nothing after the program), passes the check and
    // reads back equal.
    const QByteArray written = ProgramFile::serialize(program);
    FUZZ_CHECK(written.size() == bytes.size());
    FUZZ_CHECK(ProgramFile::check(written));
    ProgramFile::Program again;
    FUZZ_CHECK(ProgramFile::parse(written, &again));
    FUZZ_CHECK(sameProgram(program, again));
    FUZZ_CHECK(ProgramFile::serialize(again) == written);
}

} // namespace Fuzz
