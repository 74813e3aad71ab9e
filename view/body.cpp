#include "view/body.h"

#include "model/programfile.h"

#include "view/bodypart.h"
#include "model/catalogue.h"
#include "view/detectormap.h"
#include "view/dotspair.h"
#include "view/hoverpixmapitem.h"
#include "model/intervaldotspair.h"
#include "view/picturecache.h"
#include "view/popbodypart.h"

#include <QDataStream>
#include <QDebug>
#include <QGraphicsScene>
#include <QPixmap>

Body *Body::s_instance = nullptr;

void Body::HalfHourException::raise() const
{
    qDebug("%s", "\nException: ");
    throw *this;
}

Body::HalfHourException *Body::HalfHourException::clone() const
{
    return new HalfHourException(*this);
}

Body *Body::instance()
{
    if (!s_instance)
        s_instance = new Body;
    return s_instance;
}

Body::Body(QObject *parent)
    : QObject(parent)
{
    if (!s_instance)
        s_instance = this;

    m_background = new HoverPixmapItem(PictureCache::pixmap(QStringLiteral(":/body/bodyBlue.jpg")));
    connect(m_background, SIGNAL(mouseClicked()), this, SLOT(onBackgroundClicked()));

    const QList<PartRow> parts = Catalogue::readParts();
    for (int i = 0; i < parts.size() && i < PARTS; ++i) {
        const PartRow &row = parts.at(i);
        auto *part = new BodyPart(i, row.images1, row.images2);
        m_parts[i] = part;
        m_program->statuses[0][i] = 0;
        m_program->statuses[1][i] = 0;
        part->setHints(row.hints1, row.hints2, row.x1, row.y1, row.x2, row.y2);
        connect(part, SIGNAL(clicked(int)), this, SLOT(onBodyPartClicked(int)));
    }

    // The hover detectors find the muscle under the mouse in one map of the
    // whole picture, so their pictures wait until a part shows them.
    m_detectors = DetectorMap::fromFile(QStringLiteral(":/parts/detectors.png"));
    if (m_detectors) {
        for (int i = 0; i < PARTS; ++i) {
            if (m_parts[i])
                m_parts[i]->setDetectorMap(m_detectors, 2 * i);
        }
    }

    const QList<PopRow> pops = Catalogue::readPops();
    for (int i = 0; i < pops.size() && i < PARTS; ++i) {
        m_pops[i] = new PopBodyPart(i, pops.at(i).images1, pops.at(i).images2);
        if (i < parts.size())
            m_pops[i]->setMuscleNames(parts.at(i).hints1, parts.at(i).hints2);
    }
}

Body::~Body()
{
    for (BodyPart *part : m_parts)
        delete part;
    for (PopBodyPart *pop : m_pops)
        delete pop;
    delete m_background;
    if (s_instance == this)
        s_instance = nullptr;
}

bool Body::isPart(int partId)
{
    return partId >= 0 && partId < PARTS;
}

void Body::addToScene(QGraphicsScene *scene)
{
    scene->addItem(m_background);
    for (BodyPart *part : m_parts) {
        if (part)
            part->addToScene(scene);
    }
}

void Body::showPopBodyPart(QGraphicsScene *scene, int partId, QObject *adder)
{
    if (!isPart(partId) || !m_pops[partId])
        return;
    PopBodyPart *pop = m_pops[partId];
    const int status = m_parts[partId] ? m_parts[partId]->status() : 0;
    pop->setStatus(status == BodyPart::Intervals ? int(BodyPart::BothDisabled) : status);
    pop->addToScene(scene);
    connect(pop, SIGNAL(clicked(bool)), adder, SLOT(onBodyPartClicked(bool)));
    connect(pop, SIGNAL(backgroundClicked()), adder, SLOT(onBackgroundClicked()));
}

void Body::hidePopBodyPart(QGraphicsScene *scene, int partId)
{
    if (isPart(partId) && m_pops[partId])
        m_pops[partId]->removeFromScene(scene);
}

int Body::popStatus(int partId)
{
    return isPart(partId) && m_pops[partId] ? m_pops[partId]->status() : 0;
}

void Body::setPopStatus(int partId, int status)
{
    if (isPart(partId) && m_pops[partId])
        m_pops[partId]->setStatus(status);
}

void Body::applyPopStatus(int partId)
{
    if (isPart(partId) && m_parts[partId] && m_pops[partId])
        m_parts[partId]->setStatus(m_pops[partId]->status());
}

void Body::setPartStatus(int partId, int status)
{
    if (isPart(partId) && m_parts[partId])
        m_parts[partId]->setStatus(status);
}

int Body::partStatus(int partId) const
{
    return isPart(partId) && m_parts[partId] ? m_parts[partId]->status() : 0;
}

void Body::setHintLanguage(bool english)
{
    for (BodyPart *part : m_parts) {
        if (part)
            part->setHintLanguage(english);
    }
    for (PopBodyPart *pop : m_pops) {
        if (pop)
            pop->setHintLanguage(english);
    }
}

void Body::hideParts()
{
    for (BodyPart *part : m_parts) {
        if (part)
            part->hide();
    }
}

void Body::showParts()
{
    for (BodyPart *part : m_parts) {
        if (part)
            part->show();
    }
}

void Body::setActiveBodyPart(Body::ActiveBodyPart mode)
{
    for (int i = 0; i < PARTS; ++i) {
        BodyPart *part = m_parts[i];
        if (!part)
            continue;
        const bool upper = i >= 6 && i <= 15;
        switch (mode) {
        case UP_BODY:
            part->setInteractive(upper);
            break;
        case DOWN_BODY:
            part->setInteractive(!upper);
            break;
        case WHOLE_BODY:
            part->setInteractive(part->status() != BodyPart::Intervals);
            break;
        case NONE:
            part->setInteractive(false);
            break;
        default:
            return;
        }
    }
}

void Body::prepareHitTesting()
{
    if (!m_detectors)
        return;
    m_detectors->decode();
    for (BodyPart *part : m_parts) {
        if (!part)
            continue;
        part->images1()[BodyPart::Yellow]->shape();
        part->images2()[BodyPart::Yellow]->shape();
    }
}

bool Body::prepareNextHighlight()
{
    for (BodyPart *part : m_parts) {
        if (!part)
            continue;
        for (HoverPixmapItem *highlight :
             {part->images1()[BodyPart::Highlight], part->images2()[BodyPart::Highlight]}) {
            if (!highlight->isLoaded()) {
                highlight->load();
                return true;
            }
        }
    }
    return false;
}

void Body::setHalfhour(int half)
{
    if (unsigned(half) > 1u)
        HalfHourException().raise();
    m_program->currentHalfhour = half;
}

int Body::currentHalfhour() const
{
    return m_program->currentHalfhour;
}

void Body::enableHalfhourMode()
{
    m_program->halfhourMode = true;
}

void Body::disableHalfhourMode()
{
    m_program->halfhourMode = false;
}

bool Body::isHalfhourMode() const
{
    return m_program->halfhourMode;
}

void Body::storeStatuses()
{
    for (int i = 0; i < PARTS; ++i) {
        const int status = partStatus(i);
        if (m_program->halfhourMode) {
            m_program->statuses[m_program->currentHalfhour][i] = status;
        } else {
            m_program->statuses[0][i] = status;
            m_program->statuses[1][i] = status;
        }
    }
}

void Body::restoreStatuses()
{
    for (int i = 0; i < PARTS; ++i)
        setPartStatus(i, m_program->statuses[m_program->currentHalfhour][i]);
}

void Body::restoreStatusesWithoutIntervals()
{
    for (int i = 0; i < PARTS; ++i) {
        setPartStatus(i, m_program->statuses[m_program->currentHalfhour][i]);
        if (partStatus(i) == BodyPart::Intervals)
            setPartStatus(i, BodyPart::BothDisabled);
    }
}

void Body::clearStatuses()
{
    for (int i = 0; i < PARTS; ++i) {
        if (m_program->halfhourMode) {
            m_program->statuses[m_program->currentHalfhour][i] = 0;
        } else {
            m_program->statuses[0][i] = 0;
            m_program->statuses[1][i] = 0;
        }
    }
    restoreStatuses();
}

void Body::resetStatuses()
{
    for (int i = 0; i < PARTS; ++i) {
        m_program->statuses[0][i] = 0;
        m_program->statuses[1][i] = 0;
    }
}

void Body::copyHalfhour()
{
    storeStatuses();
    for (int i = 0; i < PARTS; ++i)
        m_program->statuses[1 - m_program->currentHalfhour][i] =
            m_program->statuses[m_program->currentHalfhour][i];
}

void Body::addActiveMuscle(int partId, bool first)
{
    if (!isPart(partId) || !m_parts[partId])
        return;
    int status = m_parts[partId]->status();
    if (first) {
        if (status == BodyPart::BothDisabled)
            status = BodyPart::FirstEnabled;
        else if (status == BodyPart::SecondEnabled)
            status = BodyPart::BothEnabled;
    } else {
        if (status == BodyPart::BothDisabled)
            status = BodyPart::SecondEnabled;
        else if (status == BodyPart::FirstEnabled)
            status = BodyPart::BothEnabled;
    }
    m_parts[partId]->setStatus(status);
}

void Body::markActivePairs(const QList<DotsPair *> &pairs)
{
    for (DotsPair *pair : pairs) {
        if (pair && pair->value() != 0)
            addActiveMuscle(pair->partId(), pair->isFirst());
    }
}

void Body::markIntervalParts(const QList<IntervalDotsPair *> &records)
{
    for (IntervalDotsPair *record : records) {
        if (record)
            setPartStatus(record->partId(), BodyPart::Intervals);
    }
}

void Body::save(QDataStream &stream)
{
    const int second = m_program->halfhourMode ? 1 : 0;
    ProgramFile::writeStatuses(stream, m_program->statuses[0], m_program->statuses[second]);
}

bool Body::load(QDataStream &stream)
{
    QList<int> rows[2];
    // A stream that ends early, or a status no part can have, leaves the
    // table as it was.
    if (!ProgramFile::readStatuses(stream, &rows[0], &rows[1]))
        return m_program->halfhourMode;
    m_program->statuses[0] = rows[0];
    m_program->statuses[1] = rows[1];
    m_program->halfhourMode = rows[0] != rows[1];
    return m_program->halfhourMode;
}

void Body::setProgram(Program *program)
{
    m_program = program ? program : &m_ownProgram;
}

int Body::storedStatus(int half, int partId) const
{
    if (unsigned(half) > 1u || !isPart(partId))
        return 0;
    return m_program->statuses[half][partId];
}

HoverPixmapItem *Body::background() const
{
    return m_background;
}

BodyPart *Body::part(int partId) const
{
    return isPart(partId) ? m_parts[partId] : nullptr;
}

PopBodyPart *Body::pop(int partId) const
{
    return isPart(partId) ? m_pops[partId] : nullptr;
}

void Body::onBodyPartClicked(int id)
{
    if (!isPart(id) || !m_parts[id])
        return;
    m_parts[id]->onHoverLeft();
    if (m_pops[id]) {
        const int status = m_parts[id]->status();
        m_pops[id]->setStatus(status == BodyPart::Intervals ? int(BodyPart::BothDisabled) : status);
    }
    emit clickedBodyPart(id);
}

void Body::onBackgroundClicked()
{
    emit clickedBackground();
}
