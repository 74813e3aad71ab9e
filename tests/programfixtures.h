#pragma once

// Programs in files, for the tests that need a program on the disk to open
// and whose subject is not the layout of the file: they build a Program
// value and write it with the program's own writer, as Save writes it. The
// tests of the layout itself (tst_programfile, the byte checks of the file
// commands, the refused and old files) write their bytes themselves.

#include "model/intervaldotspair.h"
#include "model/program.h"
#include "model/programdocument.h"
#include "recordsupport.h"

#include <QFile>
#include <QString>

namespace TestSupport {

// Writes `program` to fileName in the bytes Save writes for it; false when
// the file cannot be written.
inline bool writeProgramFile(const QString &fileName, const Program &program = Program())
{
    const QByteArray bytes = ProgramDocument::serialize(program);
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A record as a file may hold it: pair `pair` on part `part` at `value` us
// over start <= step < end, with the name given (an empty one by default,
// which the file holds as a name of no characters).
inline IntervalDotsPair fileRecord(int part, int pair, int value, int start, int end,
                                   const QString &name = QStringLiteral(""))
{
    IntervalDotsPair record(part, pair, name);
    record.setValue(value);
    record.setStart(start);
    record.setEnd(end);
    return record;
}

// Two half-hours: the first's upper-body list holds one record of pair 27
// (part 1) at 30 us over the whole half-hour, the second half-hour is empty.
inline Program programWithRecord()
{
    Program program;
    program.halfhourMode = true;
    program.records[Program::Upper][0].append(fileRecord(1, 27, 30, 0, 20));
    return program;
}

// The program of tests/data/commands/demo.mio (tst_programdocument holds
// that the file reads as this value and that the writer gives its bytes):
// one half-hour for both, pairs 2, 5, 7, 14, 17, 19, 31 and 39 on, two
// records of the lower body, the parts that show them and heaters 3 and 4
// on (as people count them).
inline Program demoProgram()
{
    Program program;
    const QList<int> widths = {0, 60, 0, 0, 45, 0, 55, 0, 0, 0, 0,  0, 0, 60, 0, 0, 45, 0, 55, 0,
                               0, 0,  0, 0, 0,  0, 0,  0, 0, 0, 80, 0, 0, 0,  0, 0, 0,  0, 80, 0};
    const QList<int> statuses = {4, 4, 1, 1, 0, 0, 2, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int h = 0; h < 2; ++h) {
        program.impulses[h] = widths;
        program.statuses[h] = statuses;
        program.records[Program::Lower][h].append(catalogueRecord(27, 35, 0, 10));
        program.records[Program::Lower][h].append(catalogueRecord(35, 35, 10, 20));
    }
    program.heaters[2] = true;
    program.heaters[3] = true;
    return program;
}

} // namespace TestSupport
