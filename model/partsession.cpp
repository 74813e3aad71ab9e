#include "model/partsession.h"

#include "model/catalogue.h"
#include "model/programmodel.h"
#include "model/simpledotspair.h"

PartSession::PartSession(ProgramModel *model, int part, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_part(part)
    , m_halfhour(model->shownHalfhour())
{
    const QList<ContactRow> &rows = m_model->pairs();
    for (int id = 0; id < rows.size(); ++id) {
        if (rows.at(id).partId != part)
            continue;
        m_pairs.append(id);
        m_first.insert(id, rows.at(id).first);
    }
    // A part driven by intervals opens as unused; an unused part with
    // widths left on its pairs opens without them.
    const int status = m_model->partStatus(part);
    m_choice = status >= PartStatus::BothDisabled && status <= PartStatus::BothEnabled
                   ? PartStatus::Status(status)
                   : PartStatus::BothDisabled;
    for (int id : std::as_const(m_pairs)) {
        const int width = m_choice == PartStatus::BothDisabled ? 0 : m_model->width(id);
        m_widths.insert(id, width);
        m_shown.insert(id, width != 0);
    }
    connect(m_model, &ProgramModel::pairChanged, this, &PartSession::followModel);
    connect(m_model, &ProgramModel::shownHalfhourChanged, this, &PartSession::followModelAll);
    connect(m_model, &ProgramModel::programReset, this, &PartSession::followModelAll);
}

PartSession::PartSession(ProgramModel *model, int part, Program::BodyHalf recordsHalf, QObject *parent)
    : PartSession(model, part, parent)
{
    m_addsRecords = true;
    m_recordsHalf = recordsHalf;
}

bool PartSession::isFirstMuscle(int pair) const
{
    return m_first.value(pair, false);
}

bool PartSession::isChanged() const
{
    for (int id : m_pairs) {
        if (width(id) != m_model->width(id))
            return true;
    }
    return false;
}

bool PartSession::hasWidth(bool first) const
{
    for (int id : m_pairs) {
        if (isFirstMuscle(id) == first && width(id) != 0)
            return true;
    }
    return false;
}

PartStatus::Status PartSession::resultingStatus() const
{
    return PartStatus::ofMuscles(hasWidth(true), hasWidth(false));
}

bool PartSession::hasMuscleOfSeveralPairs() const
{
    int first = 0;
    for (int id : m_pairs)
        first += isFirstMuscle(id) ? 1 : 0;
    return first > 1 || m_pairs.size() - first > 1;
}

void PartSession::setWidth(int pair, int width)
{
    if (m_allPairsOfMuscle) {
        setMuscleWidth(pair, width);
        return;
    }
    if (m_ended || !m_widths.contains(pair) || !SimpleDotsPair::isHoldable(width))
        return;
    if (m_widths.value(pair) == width)
        return;
    m_widths[pair] = width;
    // A pair the user gives a width stays in view, also at 0.
    m_shown[pair] = true;
    emit pairChanged(pair);
}

void PartSession::setMuscleWidth(int pair, int width)
{
    if (m_ended || !m_widths.contains(pair) || !SimpleDotsPair::isHoldable(width))
        return;
    // Every width first, then the news: a pop-up that draws one pair's new
    // width and reports it back finds the others already set.
    QList<int> changed;
    for (int id : std::as_const(m_pairs)) {
        if (isFirstMuscle(id) != isFirstMuscle(pair))
            continue;
        if (m_widths.value(id) != width || !m_shown.value(id))
            changed.append(id);
        m_widths[id] = width;
        m_shown[id] = true;
    }
    for (int id : std::as_const(changed))
        emit pairChanged(id);
}

void PartSession::setAllPairsOfMuscle(bool all)
{
    if (m_ended || all == m_allPairsOfMuscle)
        return;
    m_allPairsOfMuscle = all;
    emit allPairsOfMuscleChanged(all);
}

void PartSession::setSameOnBothSides(bool same)
{
    if (m_ended || same == m_sameOnBothSides)
        return;
    m_sameOnBothSides = same;
    emit sameOnBothSidesChanged(same);
}

void PartSession::chooseMuscle(bool first)
{
    if (m_ended)
        return;
    // The click flips the use of the other muscle.
    PartStatus::Status next =
        PartStatus::Status(m_choice ^ (first ? PartStatus::SecondEnabled : PartStatus::FirstEnabled));
    if (next == PartStatus::BothEnabled) {
        // Both in use: where the muscle with widths is the one clicked, or
        // both have some, the other's pairs come into view as well;
        // otherwise the muscle without widths is the only one in use.
        const bool firstHasWidth = hasWidth(true);
        const bool secondHasWidth = hasWidth(false);
        if (firstHasWidth && first)
            showMuscle(false);
        else if (!first && secondHasWidth)
            showMuscle(true);
        else if (firstHasWidth)
            next = PartStatus::FirstEnabled;
        else
            next = first ? PartStatus::SecondEnabled : PartStatus::FirstEnabled;
    }
    setChoice(next);
    switch (next) {
    case PartStatus::FirstEnabled:
        showMuscle(true);
        clearMuscle(false);
        break;
    case PartStatus::SecondEnabled:
        showMuscle(false);
        clearMuscle(true);
        break;
    case PartStatus::BothDisabled:
        clearMuscle(true);
        clearMuscle(false);
        break;
    default:
        break;
    }
}

void PartSession::setChoice(PartStatus::Status choice)
{
    if (choice == m_choice)
        return;
    m_choice = choice;
    emit choiceChanged();
}

void PartSession::showMuscle(bool first)
{
    for (int id : std::as_const(m_pairs)) {
        if (isFirstMuscle(id) != first)
            continue;
        m_shown[id] = true;
        emit pairChanged(id);
    }
}

void PartSession::clearMuscle(bool first)
{
    for (int id : std::as_const(m_pairs)) {
        if (isFirstMuscle(id) != first)
            continue;
        m_widths[id] = 0;
        m_shown[id] = false;
        emit pairChanged(id);
    }
}

void PartSession::followModel(int pair)
{
    if (m_ended || !m_widths.contains(pair))
        return;
    const int width = m_model->width(pair);
    if (m_widths.value(pair) == width)
        return;
    m_widths[pair] = width;
    m_shown[pair] = width != 0;
    emit pairChanged(pair);
}

void PartSession::followModelAll()
{
    for (int id : std::as_const(m_pairs))
        followModel(id);
}

QMap<int, int> PartSession::widthMap() const
{
    return m_widths;
}

void PartSession::commit()
{
    if (m_ended)
        return;
    // The session belongs to the half-hour it was opened on.
    if (m_model->shownHalfhour() != m_halfhour) {
        discard();
        return;
    }
    const QMap<int, int> widths = widthMap();
    const PartStatus::Status status = resultingStatus();
    const bool bothSides = m_sameOnBothSides;
    // The model's announcements of this edit are not the session's to follow.
    stop();
    if (m_addsRecords) {
        // Unused muscles bring no records; the part's widths go either way.
        m_added =
            m_model->addRecords(m_part, m_recordsHalf,
                                m_choice != PartStatus::BothDisabled ? widths : QMap<int, int>(), bothSides);
    } else {
        m_model->applyPart(m_part, widths, status, bothSides);
    }
    emit ended(true);
}

void PartSession::discard()
{
    if (m_ended)
        return;
    stop();
    emit ended(false);
}

void PartSession::stop()
{
    m_ended = true;
    disconnect(m_model, nullptr, this, nullptr);
}
