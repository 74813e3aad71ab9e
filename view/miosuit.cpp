#include "view/miosuit.h"

#include "model/catalogue.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/heater.h"
#include "model/intervaldotspair.h"
#include "view/popdotspair.h"
#include "model/programfile.h"
#include "model/stepruns.h"

#include <QDataStream>
#include <QDebug>

namespace {
MioSuit *s_instance = nullptr;

constexpr int BodyRadius = 5;
constexpr int PopRadius = 15;
constexpr int HeatPointRadius = 11;
constexpr int AxisEnd = 20;
constexpr int TableSteps = 40;
} // namespace

void MioSuit::HalfHourException::raise() const
{
    qDebug("\nException: ");
    throw *this;
}

MioSuit *MioSuit::instance()
{
    if (!s_instance)
        s_instance = new MioSuit;
    return s_instance;
}

MioSuit::MioSuit(QObject *parent)
    : MioSuit(QStringLiteral(":/data/Contacts.csv"), QStringLiteral(":/data/heaters.csv"),
              QStringLiteral(":/data/heatPoints.csv"), parent)
{}

MioSuit::MioSuit(const QString &contactsPath, const QString &heatersPath, const QString &heatPointsPath,
                 QObject *parent)
    : QObject(parent)
{
    readCatalogues(contactsPath, heatersPath, heatPointsPath);
    // The suit's own program has a width per pair and a state per heater of
    // the catalogues it was made from.
    for (QList<int> &impulses : m_ownProgram.impulses)
        impulses.resize(m_dotsPairs.size());
    m_ownProgram.heaters.resize(m_heaters.size());
}

MioSuit::~MioSuit()
{
    qDeleteAll(m_dotsPairs);
    qDeleteAll(m_popDotsPairs);
    qDeleteAll(m_heaters);
    if (s_instance == this)
        s_instance = nullptr;
}

void MioSuit::readCatalogues(const QString &contactsPath, const QString &heatersPath,
                             const QString &heatPointsPath)
{
    // The program's own table is read once for the suit and the document.
    const QList<ContactRow> contacts = contactsPath == QLatin1String(":/data/Contacts.csv")
                                           ? Catalogue::contacts()
                                           : Catalogue::readContacts(contactsPath);
    for (int id = 0; id < contacts.size(); ++id) {
        const ContactRow &row = contacts.at(id);
        m_pairNames.append(row.name);

        auto *pair = new DotsPair(row.x1, row.y1, row.x2, row.y2, BodyRadius, row.partId, id, row.first);
        pair->hide();
        pair->letMouseThrough();
        m_dotsPairs.append(pair);

        const QList<int> hintX{row.hintX1, row.hintX2};
        const QList<int> hintY{row.hintY1, row.hintY2};
        PopDotsPair *popPair =
            row.sliderX != -1
                ? new PopDotsPair(row.popx1, row.popy1, row.popx2, row.popy2, PopRadius, row.partId, id,
                                  row.first, row.hints1, row.hints2, hintX, hintY, row.sliderX, row.sliderY)
                : new PopDotsPair(row.popx1, row.popy1, row.popx2, row.popy2, PopRadius, row.partId, id,
                                  row.first, row.hints1, row.hints2, hintX, hintY);
        m_popDotsPairs.append(popPair);
    }

    for (const HeaterRow &row : Catalogue::readHeaters(heatersPath))
        m_heaters.append(new Heater(row.id, row.images));

    for (const HeatPointsRow &row : Catalogue::readHeatPoints(heatPointsPath)) {
        if (row.id < 0 || row.id >= m_heaters.size())
            continue;
        Heater *heater = m_heaters.at(row.id);
        for (int j = 0; j < row.completePoints(); ++j) {
            heater->addHeatPoint(row.x.at(j), row.y.at(j), HeatPointRadius);
            heater->addHint(row.hintX.at(j), row.hintY.at(j), row.hintRU.at(j), row.hintEN.at(j));
        }
    }
}

void MioSuit::setProgram(Program *program)
{
    m_program = program ? program : &m_ownProgram;
}

void MioSuit::storeProgram()
{
    storeImpulses();
    storeHeaters();
}

void MioSuit::storeHeaters()
{
    for (int i = 0; i < m_heaters.size() && i < m_program->heaters.size(); ++i)
        m_program->heaters[i] = m_heaters.at(i)->isOn();
}

void MioSuit::showProgram()
{
    applyImpulses();
    applyHeaters();
}

void MioSuit::applyHeaters()
{
    for (int i = 0; i < m_heaters.size() && i < m_program->heaters.size(); ++i)
        m_heaters.at(i)->setOn(m_program->heaters.at(i));
}

// ---- half-hours, base impulses and interval records

QList<DotsPair *> &MioSuit::pairs()
{
    return m_dotsPairs;
}

bool MioSuit::isHalfhourMode() const
{
    return m_program->halfhourMode;
}

void MioSuit::setCurrentHalfhour(int h)
{
    if (unsigned(h) > 1)
        HalfHourException().raise();
    m_program->currentHalfhour = h;
}

int MioSuit::currentHalfhour() const
{
    return m_program->currentHalfhour;
}

void MioSuit::enableHalfhourMode()
{
    m_program->halfhourMode = true;
    for (auto &body : m_program->records)
        body[1] = body[0];
}

void MioSuit::disableHalfhourMode()
{
    m_program->halfhourMode = false;
    for (auto &body : m_program->records)
        body[1].clear();
}

bool MioSuit::detectHalfhourMode()
{
    return m_program->detectHalfhourMode();
}

void MioSuit::applyImpulses()
{
    for (int i = 0; i < int(m_dotsPairs.size()); ++i)
        applyImpulse(i);
}

void MioSuit::applyImpulse(int id)
{
    DotsPair *pair = m_dotsPairs.value(id, nullptr);
    if (!pair)
        return;
    const int v = m_program->impulses[m_program->currentHalfhour].value(id);
    pair->setValue(v);
    if (v != 0)
        pair->redraw();
    else
        pair->hide();
}

void MioSuit::storeImpulses()
{
    QList<int> *impulses = m_program->impulses;
    for (qsizetype i = 0; i < m_dotsPairs.size() && i < impulses[0].size(); ++i) {
        const int v = m_dotsPairs.at(i)->value();
        if (m_program->halfhourMode) {
            impulses[m_program->currentHalfhour][i] = v;
        } else {
            impulses[0][i] = v;
            impulses[1][i] = v;
        }
    }
}

QList<IntervalDotsPair *> &MioSuit::intervals(bool upper)
{
    return records(upper ? 0 : 1, m_program->currentHalfhour);
}

const QList<IntervalDotsPair *> &MioSuit::intervals(bool upper, int h) const
{
    return m_program->records[upper ? 0 : 1][h == 1 ? 1 : 0].items();
}

IntervalDotsPair *MioSuit::interval(int index, bool upper)
{
    return intervals(upper).value(index, nullptr);
}

void MioSuit::removeInterval(int index, bool upper)
{
    QList<IntervalDotsPair *> &records = intervals(upper);
    if (index >= 0 && index < records.size())
        records.removeAt(index);
}

bool MioSuit::hasPartInterval(int partId, bool upper)
{
    for (const IntervalDotsPair *record : intervals(upper))
        if (record->partId() == partId)
            return true;
    return false;
}

int MioSuit::addIntervals(bool upper)
{
    QList<IntervalDotsPair *> &records = intervals(upper);
    int added = 0;
    for (PopDotsPair *pair : std::as_const(m_activePopDotsPairs)) {
        if (pair->value() == 0)
            continue;
        auto *record = new IntervalDotsPair(*pair, m_pairNames.value(pair->id()));
        record->setStart(0);
        record->setEnd(AxisEnd);
        records.append(record);
        ++added;
    }
    return added;
}

void MioSuit::clear()
{
    for (DotsPair *pair : std::as_const(m_dotsPairs)) {
        pair->setValue(0);
        pair->hide();
    }
    storeImpulses();
    for (auto &body : m_program->records) {
        if (m_program->halfhourMode) {
            body[m_program->currentHalfhour].clear();
        } else {
            body[0].clear();
            body[1].clear();
        }
    }
}

void MioSuit::copyHalfhour()
{
    storeImpulses();
    const int current = m_program->currentHalfhour;
    const int other = 1 - current;
    m_program->impulses[other] = m_program->impulses[current];
    for (auto &body : m_program->records)
        body[other] = body[current];
}

bool MioSuit::importTable(const int *table)
{
    QList<ContactRow> pairs;
    for (const DotsPair *pair : std::as_const(m_dotsPairs)) {
        ContactRow row;
        row.partId = pair->partId();
        row.first = pair->isFirst();
        row.name = m_pairNames.value(pair->id());
        pairs.append(row);
    }
    const QList<int> statuses[2] = {m_program->statuses[0], m_program->statuses[1]};
    m_program->importTable(table, pairs);
    // The part statuses are the body picture's business.
    m_program->statuses[0] = statuses[0];
    m_program->statuses[1] = statuses[1];
    return m_program->halfhourMode;
}

// ---- program file

void MioSuit::write(QDataStream &stream)
{
    storeHeaters();
    ProgramFile::writeSection(stream, m_program->fileLayout().section);
}

bool MioSuit::read(QDataStream &stream)
{
    ProgramFile::Section section;
    if (!ProgramFile::readSection(stream, &section)) {
        // Only whole, checked programs are loaded; anything else leaves the
        // program as it was.
        qDebug("Program section not loaded");
        return m_program->halfhourMode;
    }
    ProgramFile::Program file;
    file.statuses[0] = m_program->statuses[0];
    file.statuses[1] = m_program->statuses[1];
    file.section = section;
    const Program read = Program::fromFileLayout(file);
    const int shown = m_program->currentHalfhour;
    *m_program = read;
    if (read.halfhourMode)
        m_program->currentHalfhour = shown;
    applyHeaters();
    return m_program->halfhourMode;
}

void MioSuit::readOldFile(const QByteArray &bytes)
{
    QList<int> impulses;
    if (!ProgramFile::parseOld(bytes, &impulses)) {
        qDebug("Old program not loaded");
        return;
    }
    Program &p = *m_program;
    p.currentHalfhour = 0;
    p.halfhourMode = false;
    for (auto &body : p.records) {
        body[0].clear();
        body[1].clear();
    }
    for (int id = 0; id < p.impulses[0].size(); ++id) {
        // Pairs the old file does not name are off.
        p.impulses[0][id] = impulses.value(id, 0);
        p.impulses[1][id] = impulses.value(id, 0);
    }
    // An old file carries no heaters: they are off.
    p.heaters.fill(false);
    applyHeaters();
}

// ---- pop-up pairs of the part being edited

void MioSuit::openPart(int partId, QGraphicsScene *scene)
{
    m_activePopDotsPairs.clear();
    for (PopDotsPair *pair : std::as_const(m_popDotsPairs)) {
        if (pair->partId() != partId)
            continue;
        const DotsPair *bodyPair = m_dotsPairs.value(pair->id(), nullptr);
        pair->setValue(bodyPair ? bodyPair->value() : 0);
        pair->addToScene(scene);
        if (pair->value() == 0)
            pair->hide();
        m_activePopDotsPairs.append(pair);
    }
}

void MioSuit::commitActivePairs()
{
    for (PopDotsPair *pair : std::as_const(m_activePopDotsPairs)) {
        DotsPair *bodyPair = m_dotsPairs.value(pair->id(), nullptr);
        if (!bodyPair)
            continue;
        const int v = pair->value();
        bodyPair->setValue(v);
        if (v != 0)
            bodyPair->redraw();
        else
            bodyPair->hide();
    }
}

bool MioSuit::activePairsChanged()
{
    for (const PopDotsPair *pair : std::as_const(m_activePopDotsPairs)) {
        const DotsPair *bodyPair = m_dotsPairs.value(pair->id(), nullptr);
        if (bodyPair && pair->value() != bodyPair->value())
            return true;
    }
    return false;
}

bool MioSuit::hasActiveValue(bool first)
{
    for (const PopDotsPair *pair : std::as_const(m_activePopDotsPairs))
        if (pair->isFirst() == first && pair->value() != 0)
            return true;
    return false;
}

void MioSuit::refreshActivePairs(bool first)
{
    for (PopDotsPair *pair : std::as_const(m_activePopDotsPairs))
        if (pair->isFirst() == first)
            pair->redraw();
}

void MioSuit::clearActivePairs()
{
    for (PopDotsPair *pair : std::as_const(m_activePopDotsPairs)) {
        pair->setValue(0);
        pair->hide();
    }
}

void MioSuit::clearActivePairs(bool first)
{
    for (PopDotsPair *pair : std::as_const(m_activePopDotsPairs)) {
        if (pair->isFirst() != first)
            continue;
        pair->setValue(0);
        pair->hide();
    }
}

void MioSuit::removeActivePairs(QGraphicsScene *scene)
{
    for (PopDotsPair *pair : std::as_const(m_activePopDotsPairs))
        pair->removeFromScene(scene);
}

// ---- body-picture pairs and heaters

void MioSuit::addToScene(QGraphicsScene *scene)
{
    for (DotsPair *pair : std::as_const(m_dotsPairs))
        pair->addToScene(scene);
    for (Heater *heater : std::as_const(m_heaters))
        heater->addToScene(scene);
}

void MioSuit::prepareShapes()
{
    for (DotsPair *pair : std::as_const(m_dotsPairs)) {
        pair->dot1()->boundingRect();
        pair->dot2()->boundingRect();
    }
    for (Heater *heater : std::as_const(m_heaters)) {
        for (Dot *point : heater->points())
            point->boundingRect();
    }
}

void MioSuit::hidePairs()
{
    for (DotsPair *pair : std::as_const(m_dotsPairs))
        pair->hide();
}

void MioSuit::showPairs()
{
    for (DotsPair *pair : std::as_const(m_dotsPairs))
        if (pair->value() != 0)
            pair->redraw();
}

void MioSuit::clearPart(int partId)
{
    for (DotsPair *pair : std::as_const(m_dotsPairs)) {
        if (pair->partId() != partId)
            continue;
        pair->setValue(0);
        pair->hide();
    }
}

void MioSuit::showReceivedWidths(int firstPair, const QList<int> &widths)
{
    for (int k = 0; k < widths.size(); ++k) {
        const int index = firstPair + k;
        if (index < 0 || index >= m_dotsPairs.size())
            continue;
        DotsPair *pair = m_dotsPairs[index];
        const int width = widths.at(k);
        if (width == pair->value())
            continue;
        pair->setValue(width);
        if (width == 0)
            pair->hide();
        else
            pair->redraw();
    }
}

void MioSuit::showPair(int id, int value)
{
    DotsPair *pair = m_dotsPairs.value(id, nullptr);
    if (!pair)
        return;
    pair->setValue(value);
    pair->redraw();
}

bool MioSuit::isFirstMuscle(int id)
{
    const DotsPair *pair = m_dotsPairs.value(id, nullptr);
    return pair && pair->isFirst();
}

void MioSuit::hideHeaters()
{
    for (Heater *heater : std::as_const(m_heaters))
        heater->hide();
}

void MioSuit::showHeaters()
{
    for (Heater *heater : std::as_const(m_heaters))
        heater->show();
}

void MioSuit::setHintLanguage(bool english)
{
    for (PopDotsPair *pair : std::as_const(m_popDotsPairs))
        pair->setHintLanguage(english);
    for (Heater *heater : std::as_const(m_heaters))
        heater->setHintLanguage(english);
}

const QList<Heater *> &MioSuit::heaterList() const
{
    return m_heaters;
}

QStringList MioSuit::pairNames() const
{
    return m_pairNames;
}

const QList<PopDotsPair *> &MioSuit::popPairs() const
{
    return m_popDotsPairs;
}

const QList<PopDotsPair *> &MioSuit::activePairs() const
{
    return m_activePopDotsPairs;
}

const QList<int> &MioSuit::baseImpulses(int h) const
{
    return m_program->impulses[h == 1 ? 1 : 0];
}
