/*
 * Carries out the edits of the program on screen and tells the views what became of them. An edit
 * copies the current program, changes the copy and gives it to push, which drops it if nothing
 * differs and otherwise puts a step on the undo stack. Applying a step ends in setState, which
 * swaps the program in, and announce then compares old with new to choose the signals. Opening a
 * file or starting a new program goes round this path and clears the history instead. The edits
 * work on the half-hour in m_shown, which stays 0 outside halfhour mode.
 */
#include "model/programmodel.h"

#include "model/catalogue.h"
#include "model/partstatus.h"
#include "model/programedit.h"
#include "model/suitsides.h"

#include <QUndoStack>

namespace {

constexpr int TableSize = 40 * 40;

// Looks in both lists of the half-hour, since a part's records may stand in either. The std::cref
// wrappers keep the braced list from copying the two record lists.
bool partHasRecords(const Program &program, int halfhour, int part)
{
    for (const RecordList &list : {std::cref(program.records[Program::Upper][halfhour]),
                                   std::cref(program.records[Program::Lower][halfhour])}) {
        for (const IntervalDotsPair *record : list.items()) {
            if (record->partId() == part)
                return true;
        }
    }
    return false;
}

// The edits below index the status lists without a further check, so a part number from outside
// has to pass here first.
bool isPart(int part)
{
    return part >= 0 && part < Program::PartCount;
}

} // namespace

ProgramModel::ProgramModel(QObject *parent)
    : ProgramModel(nullptr, parent)
{}

// The partners are worked out from the document's own pairs, so m_document has to stay declared
// before m_partners in the class.
ProgramModel::ProgramModel(const QList<ContactRow> *pairs, QObject *parent)
    : QObject(parent)
    , m_document(pairs)
    , m_partners(SuitSides::partners(m_document.pairs()))
    , m_history(new QUndoStack(this))
{}

// Left to the QObject base, the stack would be deleted only after m_document and the other members
// are gone.
ProgramModel::~ProgramModel()
{
    // The steps refer to the model; they go first.
    delete m_history;
}

int ProgramModel::width(int pair) const
{
    return program().givenBaseWidth(m_shown, pair);
}

// A part number outside the list reads as 0 rather than failing; isHeaterOn treats a wrong heater
// as off in the same way.
int ProgramModel::partStatus(int part) const
{
    return program().statuses[m_shown].value(part, 0);
}

bool ProgramModel::isHeaterOn(int heater) const
{
    return program().heaters.value(heater, false);
}

const RecordList &ProgramModel::records(Program::BodyHalf half) const
{
    return program().records[half == Program::Upper ? 0 : 1][m_shown];
}

// The pointer leads into the current program, which the next edit replaces, so it must be fetched
// again after one.
const IntervalDotsPair *ProgramModel::record(Program::BodyHalf half, int index) const
{
    const RecordList &list = records(half);
    return index >= 0 && index < list.size() ? &list.at(index) : nullptr;
}

void ProgramModel::showHalfhour(int halfhour)
{
    if (halfhour != 0 && halfhour != 1)
        return;
    // Outside halfhour mode a request for the second half-hour counts as one for the first, so it
    // changes nothing and sends no signal.
    if (!isHalfhourMode())
        halfhour = 0;
    if (halfhour == m_shown)
        return;
    m_shown = halfhour;
    emit shownHalfhourChanged(m_shown);
}

// ---- edits

void ProgramModel::applyPart(int part, const QMap<int, int> &widths, int status, bool bothSides)
{
    // The part and its partner are changed in one copy, so a single undo takes back both. The
    // partner part is found through the widths: with an empty map there is none, and the other
    // side stays as it is even with bothSides.
    if (!isPart(part))
        return;
    Program after = program();
    applyPartTo(after, part, widths, status);
    int partnerPart = -1;
    const QMap<int, int> partnerWidths = bothSides ? mirrored(widths, &partnerPart) : QMap<int, int>();
    if (isPart(partnerPart) && partnerPart != part) {
        // A partner part driven by intervals stays so; its widths still change.
        const int partnerStatus =
            after.statuses[m_shown][partnerPart] == PartStatus::Intervals ? PartStatus::Intervals : status;
        applyPartTo(after, partnerPart, partnerWidths, partnerStatus);
    }
    push(QT_TR_NOOP("Change widths"), std::move(after));
}

// Works on the caller's copy and does not check the part, which the callers have done. A bad pair
// id or width is skipped by itself; the other widths and the status still go in.
void ProgramModel::applyPartTo(Program &program, int part, const QMap<int, int> &widths, int status) const
{
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (it.key() >= 0 && it.key() < program.impulses[m_shown].size()
            && SimpleDotsPair::isHoldable(it.value()))
            program.impulses[m_shown][it.key()] = it.value();
    }
    program.statuses[m_shown][part] = status;
}

// Pairs without a partner drop out of the result. The part reported is that of the last partner
// found, which fits the callers because they pass the pairs of one part.
QMap<int, int> ProgramModel::mirrored(const QMap<int, int> &widths, int *partnerPart) const
{
    QMap<int, int> partnerWidths;
    *partnerPart = -1;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        const int partner = partnerPair(it.key());
        if (partner < 0 || partner >= pairs().size())
            continue;
        partnerWidths.insert(partner, it.value());
        *partnerPart = pairs().at(partner).partId;
    }
    return partnerWidths;
}

// The first pair of the part decides: if it has no partner the answer is -1, whatever the part's
// later pairs have.
int ProgramModel::partnerPart(int part) const
{
    for (int pair = 0; pair < pairs().size(); ++pair) {
        if (pairs().at(pair).partId != part)
            continue;
        const int partner = partnerPair(pair);
        return partner >= 0 && partner < pairs().size() ? pairs().at(partner).partId : -1;
    }
    return -1;
}

// Ascending pair order is what lets pasteWidths match the k-th pair of one part with the k-th of
// another.
QList<int> ProgramModel::musclePairs(int part, bool first) const
{
    QList<int> found;
    for (int pair = 0; pair < pairs().size(); ++pair) {
        if (pairs().at(pair).partId == part && pairs().at(pair).first == first)
            found.append(pair);
    }
    return found;
}

ProgramModel::PartWidths ProgramModel::partWidths(int part) const
{
    PartWidths copied;
    if (!isPart(part))
        return copied;
    copied.part = part;
    for (int pair = 0; pair < pairs().size(); ++pair) {
        // Goes through width(), so a width no pair can hold is copied as the 0 the screen shows.
        if (pairs().at(pair).partId == part)
            copied.widths.insert(pair, width(pair));
    }
    return copied;
}

// True means the paste was accepted, not that a step was made: if the part already looks like the
// result, push drops the edit.
bool ProgramModel::pasteWidths(int part, const PartWidths &copied)
{
    if (!isPart(part) || copied.isEmpty() || partStatus(part) == PartStatus::Intervals)
        return false;
    QMap<int, int> widths;
    if (part != copied.part && partnerPart(copied.part) == part) {
        // The same muscles on the other body side: pair for pair.
        int ignored = -1;
        widths = mirrored(copied.widths, &ignored);
    } else {
        for (const bool first : {true, false}) {
            QList<int> from;
            for (int pair : musclePairs(copied.part, first))
                from.append(copied.widths.value(pair, 0));
            const QList<int> to = musclePairs(part, first);
            // Widths 60 and 80 pasted onto three pairs give 60, 80, 80; onto one pair they give
            // 60. If the copied part has no pairs on this muscle, the target pairs go to 0, and
            // last() is not called on the empty list.
            for (int k = 0; k < to.size(); ++k)
                widths.insert(to.at(k), from.isEmpty() ? 0 : from.value(k, from.last()));
        }
    }
    bool first = false;
    bool second = false;
    // The status follows from the widths being pasted: a muscle counts as on once one of its pairs
    // gets a width that is neither 0 nor unholdable.
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (it.value() == 0 || !SimpleDotsPair::isHoldable(it.value()))
            continue;
        (pairs().at(it.key()).first ? first : second) = true;
    }
    Program after = program();
    applyPartTo(after, part, widths, PartStatus::ofMuscles(first, second));
    push(QT_TR_NOOP("Paste part settings"), std::move(after));
    return true;
}

int ProgramModel::addRecords(int part, Program::BodyHalf half, const QMap<int, int> &widths, bool bothSides)
{
    if (!isPart(part))
        return 0;
    // Partner records go to the list of the same body half and into the same undo step. The
    // partner part is found from the widths, so without any the other side is left alone.
    Program after = program();
    int added = addRecordsTo(after, part, half, widths);
    int partnerPart = -1;
    const QMap<int, int> partnerWidths = bothSides ? mirrored(widths, &partnerPart) : QMap<int, int>();
    if (isPart(partnerPart) && partnerPart != part)
        added += addRecordsTo(after, partnerPart, half, partnerWidths);
    push(QT_TR_NOOP("Add intervals"), std::move(after));
    return added;
}

// Records are appended without looking for earlier ones, so adding the same pair twice leaves two
// records for it. Widths of 0 and widths no pair can hold make no record and are not counted.
int ProgramModel::addRecordsTo(Program &program, int part, Program::BodyHalf half,
                               const QMap<int, int> &widths) const
{
    RecordList &list = program.records[half == Program::Upper ? 0 : 1][m_shown];
    int added = 0;
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        const int pair = it.key();
        if (pair < 0 || pair >= pairs().size() || it.value() == 0 || !SimpleDotsPair::isHoldable(it.value()))
            continue;
        IntervalDotsPair record(pairs().at(pair).partId, pair, pairs().at(pair).name);
        record.setValue(it.value());
        record.setStart(0);
        record.setEnd(Program::Steps);
        list.append(record);
        ++added;
    }
    // The part's pairs are driven by the records now.
    for (int pair = 0; pair < pairs().size() && pair < program.impulses[m_shown].size(); ++pair) {
        if (pairs().at(pair).partId == part)
            program.impulses[m_shown][pair] = 0;
    }
    // Decided after the appending and from all the part's records, so a call that adds nothing
    // still leaves the part on intervals if it had some before.
    program.statuses[m_shown][part] =
        partHasRecords(program, m_shown, part) ? PartStatus::Intervals : PartStatus::BothDisabled;
    return added;
}

void ProgramModel::switchHeater(int heater, bool on)
{
    if (heater < 0 || heater >= program().heaters.size())
        return;
    Program after = program();
    after.heaters[heater] = on;
    push(QT_TR_NOOP("Switch heater"), std::move(after));
}

bool ProgramModel::changeRecord(Program::BodyHalf half, int index, int start, int end)
{
    // Stricter than the file reader, which takes equal or crossed times: 19 to 20 passes, 5 to 5
    // does not. The record() test also guards the index used on the copy below.
    if (!record(half, index) || start < 0 || end > Program::Steps || start >= end)
        return false;
    Program after = program();
    IntervalDotsPair *changed = after.records[half == Program::Upper ? 0 : 1][m_shown].items().at(index);
    // The setters must act on the copy's own record. If it were shared with the current program,
    // both would change together and push would find no difference.
    changed->setStart(start);
    changed->setEnd(end);
    push(QT_TR_NOOP("Change interval"), std::move(after));
    return true;
}

void ProgramModel::deleteRecord(Program::BodyHalf half, int index)
{
    const IntervalDotsPair *gone = record(half, index);
    if (!gone)
        return;
    // Read while the record is sure to be there: it belongs to the current program, which push
    // replaces at the end.
    const int part = gone->partId();
    Program after = program();
    QList<IntervalDotsPair *> &items = after.records[half == Program::Upper ? 0 : 1][m_shown].items();
    // The list holds plain pointers, and takeAt only removes the entry, so the record has to be
    // deleted here.
    delete items.takeAt(index);
    if (isPart(part) && after.statuses[m_shown][part] == PartStatus::Intervals
        && !partHasRecords(after, m_shown, part))
        after.statuses[m_shown][part] = PartStatus::BothDisabled;
    push(QT_TR_NOOP("Delete interval"), std::move(after));
}

// Outside halfhour mode both half-hours are emptied, so they stay equal. In halfhour mode the loop
// runs once, for the one on screen.
void ProgramModel::clear()
{
    Program after = program();
    const int first = isHalfhourMode() ? m_shown : 0;
    const int last = isHalfhourMode() ? m_shown : 1;
    for (int h = first; h <= last; ++h) {
        after.impulses[h].fill(0);
        after.statuses[h].fill(0);
        for (auto &body : after.records)
            body[h].clear();
    }
    push(QT_TR_NOOP("Clear"), std::move(after));
}

// The other half-hour is overwritten whole: widths, statuses and both record lists. The heaters
// are not kept per half-hour and need no copying.
void ProgramModel::copyHalfhour()
{
    if (!isHalfhourMode())
        return;
    Program after = program();
    const int other = 1 - m_shown;
    after.impulses[other] = after.impulses[m_shown];
    after.statuses[other] = after.statuses[m_shown];
    for (auto &body : after.records)
        body[other] = body[m_shown];
    push(QT_TR_NOOP("Copy half-hour"), std::move(after));
}

// Switching off with the second half-hour on screen also brings the first one back, since setState
// shows 1 only while the mode is on.
void ProgramModel::setHalfhourMode(bool on)
{
    if (on == isHalfhourMode())
        return;
    Program after = program();
    if (on) {
        // The second half-hour starts as a copy of the first.
        after.halfhourMode = true;
        after.impulses[1] = after.impulses[0];
        after.statuses[1] = after.statuses[0];
        for (auto &body : after.records)
            body[1] = body[0];
    } else {
        after.halfhourMode = false;
        after.mirrorFirstHalfhour();
    }
    push(QT_TR_NOOP("Halfhour mode"), std::move(after));
}

// The detection runs on a copy, so nothing it may set there reaches the document.
bool ProgramModel::halfhourModeLosesSecond() const
{
    // What tells two half-hours apart in a file tells them apart here.
    Program second = program();
    return isHalfhourMode() && second.detectHalfhourMode();
}

// The table goes on as a bare pointer without its length, hence the size test. It is applied to a
// scratch document that starts as the current program; the result reaches the model only through
// push, with its origin, so undo can bring back the former origin as well.
void ProgramModel::receiveTable(const QList<int> &table, quint32 unitSerialNumber)
{
    if (table.size() != TableSize)
        return;
    ProgramDocument received(&pairs());
    received.setProgram(program());
    received.applyReceivedTable(table.constData(), unitSerialNumber);
    push(QT_TR_NOOP("Recieve"), received.program(), &received.origin());
}

void ProgramModel::receiveWidths(const QList<int> &widths)
{
    Program after = program();
    after.applySingleStateWidths(widths, pairs(), m_shown);
    push(QT_TR_NOOP("Recieve"), std::move(after));
}

// ---- the document

bool ProgramModel::open(const QString &fileName, QString *reason, ProgramDocument::OpenFailure *failure,
                        OddValues *odd)
{
    ProgramDocument opened(&pairs());
    if (!opened.open(fileName, reason, failure, odd))
        return false;
    m_document.setProgram(opened.program());
    m_document.setOrigin(opened.origin());
    reset();
    return true;
}

// The second half-hour is brought in line before the program is set, as push does for edits; this
// path does not go through push.
void ProgramModel::newProgram(const Program &program)
{
    m_document.clearDocument();
    Program mirrored = program;
    mirrored.mirrorFirstHalfhour();
    m_document.setProgram(mirrored);
    reset();
}

// The history is kept, so edits made before a save can still be undone. The signal is needed
// although the program is the same, because its file and its modified state may not be.
bool ProgramModel::save(const QString &fileName, QString *reason)
{
    if (!m_document.save(fileName, reason))
        return false;
    emit documentChanged();
    return true;
}

// Call it only once the new program and origin are in place: views read the model as soon as they
// are told. The old steps go first, since undoing one would put a program of the former document
// into this one.
void ProgramModel::reset()
{
    m_history->clear();
    m_shown = 0;
    emit programReset();
    emit documentChanged();
}

void ProgramModel::retranslateHistory()
{
    // The stack hands its steps out read-only; they are this model's edits.
    for (int i = 0; i < m_history->count(); ++i) {
        if (auto *edit = dynamic_cast<ProgramEdit *>(const_cast<QUndoCommand *>(m_history->command(i))))
            edit->retranslate();
    }
}

// ---- applying a state

void ProgramModel::push(const char *text, Program after, const ProgramDocument::Origin *origin)
{
    // Keeps the two half-hours equal for edits that touched only the one on screen. It runs for
    // edits in halfhour mode too, so they rely on it leaving such a program alone.
    after.mirrorFirstHalfhour();
    // No origin means that it stays. A table equal to the present program but from another unit
    // still makes a step, because the origin differs.
    const bool sameOrigin = !origin || *origin == m_document.origin();
    if (after == program() && sameOrigin)
        return;
    auto *edit = new ProgramEdit(this, text, program(), after, m_shown);
    if (origin)
        edit->setOrigins(m_document.origin(), *origin);
    // QUndoStack takes ownership and runs the step's redo at once, so the origins have to be set
    // before this line. Steps that had been undone are dropped from the stack.
    m_history->push(edit); // applies it
}

void ProgramModel::setState(const Program &program, const ProgramDocument::Origin *origin, int halfhour)
{
    // Must be a copy, not a reference: setProgram overwrites the program that announce is to
    // compare with.
    const Program before = m_document.program();
    const int shownBefore = m_shown;
    m_document.setProgram(program);
    if (origin)
        m_document.setOrigin(*origin);
    // The step brings its own half-hour, so undoing an edit of the second one shows it again,
    // unless the program is no longer in halfhour mode.
    m_shown = program.halfhourMode && halfhour == 1 ? 1 : 0;
    announce(before, shownBefore);
}

// Runs after the new state is in place, since views read the model when a signal arrives. With
// another half-hour on screen the pair and part signals are left out, as shownHalfhourChanged
// already makes all of that new.
void ProgramModel::announce(const Program &before, int shownBefore)
{
    const Program &now = program();
    if (before.halfhourMode != now.halfhourMode)
        emit halfhourModeChanged(now.halfhourMode);
    if (m_shown != shownBefore) {
        emit shownHalfhourChanged(m_shown);
    } else {
        for (int pair = 0; pair < now.impulses[m_shown].size(); ++pair) {
            if (before.impulses[m_shown].value(pair) != now.impulses[m_shown].at(pair))
                emit pairChanged(pair);
        }
        for (int part = 0; part < now.statuses[m_shown].size(); ++part) {
            if (before.statuses[m_shown].value(part) != now.statuses[m_shown].at(part))
                emit partStatusChanged(part);
        }
    }
    for (int heater = 0; heater < now.heaters.size(); ++heater) {
        if (before.heaters.value(heater) != now.heaters.at(heater))
            emit heaterChanged(heater);
    }
    // Both half-hours are compared, not just the one on screen. Outside halfhour mode a changed
    // record therefore sends two signals, because push has mirrored the change.
    for (int half = 0; half < 2; ++half) {
        for (int h = 0; h < 2; ++h) {
            if (before.records[half][h] != now.records[half][h])
                emit recordsChanged(half, h);
        }
    }
    emit documentChanged();
}
