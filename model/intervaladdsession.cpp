/*
 * Carries one add from the chosen part to the count of records added. openPart() creates a child
 * PartSession whose end runs finish(), and cancel() reaches finish() the same way or directly.
 */
#include "model/intervaladdsession.h"

#include "model/partsession.h"
#include "model/programmodel.h"

IntervalAddSession::IntervalAddSession(ProgramModel *model, Program::BodyHalf half, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_half(half)
    , m_halfhour(model->shownHalfhour())
{}

Program::BodyHalf IntervalAddSession::halfOf(int part)
{
    return part >= 6 && part <= 15 ? Program::Upper : Program::Lower;
}

bool IntervalAddSession::takesPart(int part) const
{
    return part >= 0 && part < Program::PartCount && halfOf(part) == m_half;
}

PartSession *IntervalAddSession::openPart(int part)
{
    // m_part is never reset, so a session opens at most one pop-up.
    if (m_ended || m_part || !takesPart(part) || m_model->shownHalfhour() != m_halfhour)
        return nullptr;
    m_part = new PartSession(m_model, part, m_half, this);
    connect(m_part, &PartSession::ended, this, [this] { finish(m_part->addedRecords()); });
    return m_part;
}

void IntervalAddSession::cancel()
{
    if (m_part && !m_part->isEnded())
        m_part->discard(); // ends this session too
    finish(0);
}

void IntervalAddSession::finish(int added)
{
    if (m_ended)
        return;
    // Set before the signal, so that a slot calling cancel() cannot cause a second one.
    m_ended = true;
    emit ended(added);
}
