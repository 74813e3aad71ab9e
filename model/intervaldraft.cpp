/*
 * Keeps a chosen index per body half and at most one dragged marker on top of the model's records.
 * A drag runs press(), dragTo() and release() or cancel(), and touches only the draft's own span
 * until release() passes it to commit(). Confirmed numbers take the same way through commit().
 * Model signals come back through follow(), which repairs the chosen index and announces the new
 * state.
 */
#include "model/intervaldraft.h"

#include "device/steptable.h"
#include "model/programmodel.h"

IntervalDraft::IntervalDraft(ProgramModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    connect(m_model, &ProgramModel::recordsChanged, this, [this](int half, int halfhour) {
        if (halfhour == m_model->shownHalfhour())
            follow(half == Program::Upper ? Program::Upper : Program::Lower, true);
    });
    // Other lists are shown: a chosen index stood for a record of the lists
    // before, so each list starts with its last record.
    const auto otherLists = [this] {
        follow(Program::Upper, false);
        follow(Program::Lower, false);
    };
    connect(m_model, &ProgramModel::shownHalfhourChanged, this, otherLists);
    connect(m_model, &ProgramModel::programReset, this, otherLists);
    follow(Program::Upper, false);
    follow(Program::Lower, false);
}

const RecordList &IntervalDraft::records(Program::BodyHalf half) const
{
    return m_model->records(half);
}

void IntervalDraft::recordSpan(Program::BodyHalf half, int *start, int *end) const
{
    // Both ends are held to the axis separately, so a record from 21 to 25 shows as 20 to 20.
    const IntervalDotsPair *record = m_model->record(half, m_chosen[half]);
    *start = record ? StepTable::onAxis(record->start()) : 0;
    *end = record ? StepTable::onAxis(record->end()) : 0;
}

int IntervalDraft::start(Program::BodyHalf half) const
{
    if (m_held != NoMarker && half == m_heldHalf)
        return m_dragStart;
    int start, end;
    recordSpan(half, &start, &end);
    return start;
}

int IntervalDraft::end(Program::BodyHalf half) const
{
    if (m_held != NoMarker && half == m_heldHalf)
        return m_dragEnd;
    int start, end;
    recordSpan(half, &start, &end);
    return end;
}

void IntervalDraft::follow(Program::BodyHalf half, bool keepChosen)
{
    if (m_held != NoMarker && m_heldHalf == half)
        m_held = NoMarker; // the record being dragged may be gone
    const int count = int(m_model->records(half).size());
    const int before = m_chosen[half];
    // An empty list gives -1, which means none. With index 2 chosen and two records left, 2 >= 2
    // moves the choice to 1.
    if (!keepChosen || m_chosen[half] < 0 || m_chosen[half] >= count)
        m_chosen[half] = count - 1;
    // Sent after the index is corrected, so that a slot reading chosen() never finds one beyond
    // the list.
    emit recordsChanged(half);
    if (m_chosen[half] != before)
        emit chosenChanged(half, m_chosen[half]);
}

void IntervalDraft::choose(Program::BodyHalf half, int index)
{
    // Choosing the record already chosen returns here and leaves a running drag alone.
    if (index < 0 || index >= m_model->records(half).size() || index == m_chosen[half])
        return;
    if (m_held != NoMarker && m_heldHalf == half)
        m_held = NoMarker;
    m_chosen[half] = index;
    emit chosenChanged(half, index);
}

void IntervalDraft::press(Program::BodyHalf half, Marker marker)
{
    if (marker == NoMarker || m_chosen[half] < 0)
        return;
    recordSpan(half, &m_dragStart, &m_dragEnd);
    m_held = marker;
    m_heldHalf = half;
}

void IntervalDraft::dragTo(int step)
{
    if (m_held == NoMarker)
        return;
    int start = m_dragStart;
    int end = m_dragEnd;
    // With the end at 5, a start dragged to 9 stops at 4. The inner qMax and qMin keep the lower
    // bound from passing the upper one when the span shown lies at an edge, such as 20 to 20.
    if (m_held == StartMarker)
        start = qBound(0, step, qMax(0, end - 1));
    else
        end = qBound(qMin(Program::Steps, start + 1), step, Program::Steps);
    if (start == m_dragStart && end == m_dragEnd)
        return;
    m_dragStart = start;
    m_dragEnd = end;
    emit spanChanged(m_heldHalf);
}

void IntervalDraft::cancel()
{
    if (m_held == NoMarker)
        return;
    m_held = NoMarker;
    emit spanChanged(m_heldHalf);
}

void IntervalDraft::release()
{
    if (m_held == NoMarker)
        return;
    // Let go before the commit, so that start() and end() already read the record when the model
    // announces the change.
    m_held = NoMarker;
    if (!commit(m_heldHalf, m_dragStart, m_dragEnd))
        emit spanChanged(m_heldHalf); // the record's own span again
}

bool IntervalDraft::setStart(Program::BodyHalf half, int step)
{
    int start, end;
    recordSpan(half, &start, &end);
    // The other end goes along as shown, not as stored: a record ending at 25 is passed on with
    // end 20.
    return m_chosen[half] >= 0 && commit(half, step, end);
}

bool IntervalDraft::setEnd(Program::BodyHalf half, int step)
{
    int start, end;
    recordSpan(half, &start, &end);
    return m_chosen[half] >= 0 && commit(half, start, step);
}

bool IntervalDraft::commit(Program::BodyHalf half, int start, int end)
{
    if (!m_model->record(half, m_chosen[half]))
        return false;
    // The span shown is no edit, also where the record's own times lie
    // beyond the axis.
    int shownStart, shownEnd;
    recordSpan(half, &shownStart, &shownEnd);
    if (start == shownStart && end == shownEnd)
        return true;
    // The span is not checked here; the model decides and its answer is returned.
    return m_model->changeRecord(half, m_chosen[half], start, end);
}

bool IntervalDraft::deleteChosen(Program::BodyHalf half)
{
    const int index = m_chosen[half];
    if (!m_model->record(half, index))
        return false;
    // The last remaining record is chosen afterwards.
    m_chosen[half] = -1;
    // With the index at -1, the follow() run by the model's announcement picks the last record;
    // the old index would otherwise stay and stand for the next record.
    m_model->deleteRecord(half, index);
    return true;
}
