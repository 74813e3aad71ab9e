/*
 * Keeps the current program beside its origin, whose saved copy decides whether the program counts
 * as modified. Opening goes through read, and read through parse, so parse alone settles what a
 * file means. For a unit, uploadBytes and unitContents draw on the same widths and spans, so what
 * is sent and what is expected back rest on the same data. The limits and width checks only read
 * the program and supply the wording about what a Send leaves out or alters.
 */
#include "model/programdocument.h"

#include "device/uploadbuilder.h"
#include "model/catalogue.h"
#include "model/programstore.h"

#include <QCoreApplication>
#include <QDebug>

// Only the pointer is kept, so a list passed in must outlive the document.
ProgramDocument::ProgramDocument(const QList<ContactRow> *pairs)
    : m_pairs(pairs ? pairs : &Catalogue::contacts())
{}

bool ProgramDocument::parse(const QByteArray &bytes, Program *program, QString *reason, OddValues *odd) const
{
    // The whole file is checked before anything is taken from it.
    if (!ProgramFile::check(bytes, reason))
        return false;
    // In either branch the caller's program is assigned only after the parser succeeds, so a
    // refusal leaves it as it was.
    if (ProgramFile::isOldLayout(bytes)) {
        qDebug("OldFile");
        QList<int> widths;
        if (!ProgramFile::parseOld(bytes, &widths, reason))
            return false;
        *program = Program::fromOldImpulses(widths, *m_pairs);
        if (odd)
            *odd = OddValues::find(*program);
        return true;
    }
    ProgramFile::Program file;
    if (!ProgramFile::parse(bytes, &file, reason))
        return false;
    *program = Program::fromFileLayout(file);
    if (odd)
        *odd = OddValues::find(*program, file.section.recordsReadAsOff);
    return true;
}

QByteArray ProgramDocument::serialize(const Program &program)
{
    return ProgramFile::serialize(program.fileLayout());
}

void ProgramDocument::clearDocument()
{
    m_program = Program();
    m_origin = Origin();
}

bool ProgramDocument::read(const QString &fileName, Program *program, QString *reason, OpenFailure *failure,
                           OddValues *odd) const
{
    // Both out-pointers may be null; returning false lets a failure be reported and left in one
    // statement.
    auto failWith = [&](OpenFailure kind, const QString &text) {
        if (reason)
            *reason = text;
        if (failure)
            *failure = kind;
        return false;
    };
    // Only a regular file no larger than a program can be is read.
    QByteArray bytes;
    QString why;
    if (!ProgramStore::readProgramBytes(fileName, &bytes, &why))
        return failWith(CannotRead, why);

    if (!parse(bytes, program, &why, odd))
        return failWith(Refused, why);
    if (failure)
        *failure = NoFailure;
    return true;
}

bool ProgramDocument::open(const QString &fileName, QString *reason, OpenFailure *failure, OddValues *odd)
{
    // Loading into a local keeps the open document intact when read fails.
    Program loaded;
    if (!read(fileName, &loaded, reason, failure, odd))
        return false;
    m_program = loaded;
    // The loaded program is also the saved one, so the document starts unmodified; serial number 0
    // ends any tie to a unit.
    m_origin = Origin{fileName, 0, loaded};
    return true;
}

bool ProgramDocument::save(const QString &fileName, QString *reason)
{
    // The program is written beside the old file and replaces it only once
    // every byte is on the disk, so a failed write never destroys a saved
    // program.
    if (!ProgramStore::writeWhole(fileName, serialize(m_program), reason))
        return false;
    // Reached only after a successful write: a failed save keeps the old origin and its saved
    // program.
    m_origin = Origin{fileName, 0, m_program};
    return true;
}

void ProgramDocument::uploadParts(QList<int> base[2], QList<IntervalSpan> spans[2]) const
{
    const Program &p = m_program;
    for (int h = 0; h < 2; ++h) {
        // spans makes the same choice of half-hour itself, so base and spans of one h belong
        // together.
        base[h] = p.impulses[p.halfhourMode ? h : 0];
        spans[h] = p.spans(h);
    }
}

QList<int> ProgramDocument::singleStateWidths(int shownHalfhour) const
{
    const int h = m_program.halfhourMode && shownHalfhour == 1 ? 1 : 0;
    QList<int> widths;
    widths.reserve(Program::PairCount);
    // givenBaseWidth turns a width that no pair can hold into 0; the pair keeps its place in the
    // list, as the index is its id.
    for (int id = 0; id < Program::PairCount; ++id)
        widths.append(m_program.givenBaseWidth(h, id));
    return widths;
}

QByteArray ProgramDocument::uploadBytes(bool singleState, char startLetter, int shownHalfhour) const
{
    if (singleState)
        return UploadBuilder::singleState(startLetter, singleStateWidths(shownHalfhour));

    QList<int> base[2];
    QList<IntervalSpan> spans[2];
    uploadParts(base, spans);
    return UploadBuilder::fullProgram(startLetter, base, spans);
}

QList<int> ProgramDocument::unitContents(bool singleState, int shownHalfhour) const
{
    if (singleState)
        return UploadBuilder::unitWidths(singleStateWidths(shownHalfhour));

    // Gathered through uploadParts just as in uploadBytes; with different data here, the expected
    // contents would not match what was sent.
    QList<int> base[2];
    QList<IntervalSpan> spans[2];
    uploadParts(base, spans);
    return UploadBuilder::unitTable(base, spans);
}

void ProgramDocument::applyReceivedTable(const int *table, quint32 unitSerialNumber)
{
    m_program.importTable(table, *m_pairs);
    // The saved program is empty, so a received program counts as modified unless it is empty
    // itself.
    m_origin = Origin{QString(), unitSerialNumber, Program()};
}

void ProgramDocument::applySingleStateWidths(const QList<int> &widths, int shownHalfhour)
{
    // The origin is left alone, so changed widths show as a modification of the same document.
    m_program.applySingleStateWidths(widths, *m_pairs, shownHalfhour);
}

namespace {

int heatersOn(const Program &program)
{
    int on = 0;
    for (const bool heater : program.heaters)
        on += heater ? 1 : 0;
    return on;
}

} // namespace

ProgramDocument::SingleStateLimits ProgramDocument::singleStateLimits(int shownHalfhour) const
{
    const Program &p = m_program;
    SingleStateLimits limits;
    limits.shownHalfhour = p.halfhourMode && shownHalfhour == 1 ? 1 : 0;
    limits.otherHalfhour = p.halfhourMode;
    // Outside halfhour mode the second half-hour is a mirror; counting it would turn 3 records
    // into 6.
    for (int h = 0; h < (p.halfhourMode ? 2 : 1); ++h)
        for (int body = 0; body < 2; ++body)
            limits.records += int(p.records[body][h].size());
    limits.heatersOn = heatersOn(p);
    return limits;
}

ProgramDocument::SingleStateLimits ProgramDocument::fullProgramLimits() const
{
    // The other fields keep their defaults, so isEmpty is true and leftOutText gives nothing.
    SingleStateLimits limits;
    limits.heatersOn = heatersOn(m_program);
    return limits;
}

QString ProgramDocument::leftOutText(const SingleStateLimits &limits)
{
    // Tested first, as the records test below would also match and leave the half-hour
    // unmentioned.
    if (limits.records > 0 && limits.otherHalfhour)
        return tr("Not sent: the interval records (%1) and the other half-hour.").arg(limits.records);
    if (limits.records > 0)
        return tr("Not sent: the interval records (%1).").arg(limits.records);
    if (limits.otherHalfhour)
        return tr("Not sent: the other half-hour.");
    return QString();
}

QString ProgramDocument::heatersText(const SingleStateLimits &limits)
{
    if (limits.heatersOn <= 0)
        return QString();
    return tr("The heaters stay in the file only (%1 on): no unit is sent heater states.")
        .arg(limits.heatersOn);
}

QList<ProgramDocument::WideWidth> ProgramDocument::widthsBeyondCode(bool singleState, int shownHalfhour) const
{
    QList<WideWidth> out;
    if (singleState) {
        const int h = m_program.halfhourMode && shownHalfhour == 1 ? 1 : 0;
        const QList<int> widths = singleStateWidths(shownHalfhour);
        for (int id = 0; id < widths.size(); ++id) {
            if (widths.at(id) > StepTable::WidestCodedWidth)
                out.append({h, id, widths.at(id)});
        }
        return out;
    }
    for (int h = 0; h < (m_program.halfhourMode ? 2 : 1); ++h) {
        const StepTable table = m_program.steps(h);
        for (int id = 0; id < table.pairCount(); ++id) {
            // A pair gets at most one entry per half-hour, with its widest step: steps of 150, 180
            // and 200 µs give a single entry of 200.
            int widest = 0;
            for (int step = 0; step < StepTable::Steps; ++step)
                widest = qMax(widest, table.width(id, step));
            if (widest > StepTable::WidestCodedWidth)
                out.append({h, id, widest});
        }
    }
    return out;
}

QString ProgramDocument::widthsBeyondCodeText(const QList<WideWidth> &widths)
{
    // People count pairs from 1, as the sheet and the hints do.
    constexpr int Named = 5;
    QStringList pairs;
    for (int i = 0; i < widths.size() && i < Named; ++i)
        pairs << tr("pair %1 (%2 µs)").arg(widths.at(i).pair + 1).arg(widths.at(i).width);
    QString list = pairs.join(QStringLiteral(", "));
    // Seven widths give five named pairs "and 2 more"; pair id 3 is named as pair 4.
    if (widths.size() > Named)
        list = tr("%1 and %2 more").arg(list).arg(widths.size() - Named);
    // The first arg fills both %1 markers, which leaves %2 for the list.
    return tr("The program gives widths above %1 µs, which the unit cannot take: %2. "
              "They would be sent as %1 µs.")
        .arg(StepTable::WidestCodedWidth)
        .arg(list);
}
