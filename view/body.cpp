/*
 * Builds the parts and pop-up views from the catalogue and keeps the parts in step with the model.
 * The model's signals lead to drawPart(), which sets a part's status and then lets applyActive()
 * decide whether it reacts to the mouse. A preview blocks this path until endPreview() draws
 * everything again. Mouse clicks come up from the parts and go out as signals, while the
 * keyboard's mark moves along a reading order worked out once in the constructor.
 */
#include "view/body.h"

#include "model/catalogue.h"
#include "model/partstatus.h"
#include "model/programmodel.h"
#include "view/bodypart.h"
#include "view/detectormap.h"
#include "view/hoverpixmapitem.h"
#include "view/picturecache.h"
#include "view/popbodypart.h"

#include <QGraphicsScene>
#include <QImage>

#include <algorithm>
#include <QPixmap>

Body::Body(ProgramModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    m_background = new HoverPixmapItem(PictureCache::pixmap(QStringLiteral(":/body/bodyBlue.jpg")));
    connect(m_background, &HoverPixmapItem::mouseClicked, this, &Body::onBackgroundClicked);

    const QList<PartRow> parts = Catalogue::readParts();
    // Rows beyond PARTS are dropped, and a part without a row stays null, which is why the other
    // methods test the pointer before using it.
    for (int i = 0; i < parts.size() && i < PARTS; ++i) {
        const PartRow &row = parts.at(i);
        auto *part = new BodyPart(i, row.images1, row.images2);
        m_parts[i] = part;
        part->setHints(row.hints1, row.hints2, row.x1, row.y1, row.x2, row.y2);
        connect(part, &BodyPart::clicked, this, &Body::onBodyPartClicked);
    }

    // The hover detectors find the muscle under the mouse in one map of the
    // whole picture, so their pictures wait until a part shows them.
    m_detectors = DetectorMap::fromFile(QStringLiteral(":/parts/detectors.png"));
    if (m_detectors) {
        for (int i = 0; i < PARTS; ++i) {
            // Each part takes two labels of the map: part 3 passes 6, so its muscles answer to
            // labels 7 and 8.
            if (m_parts[i])
                m_parts[i]->setDetectorMap(m_detectors, 2 * i);
        }
    }

    const QList<PopRow> pops = Catalogue::readPops();
    for (int i = 0; i < pops.size() && i < PARTS; ++i) {
        m_pops[i] = new PopBodyPart(i, pops.at(i).images1, pops.at(i).images2);
        // The names come from the part rows, so a pop-up view with no matching part row gets none.
        if (i < parts.size())
            m_pops[i]->setMuscleNames(parts.at(i).hints1, parts.at(i).hints2);
    }

    // Reading order: each part at the middle of its electrode pairs.
    QPointF sums[PARTS];
    int counts[PARTS] = {};
    for (const ContactRow &pair : Catalogue::contacts()) {
        if (!isPart(pair.partId))
            continue;
        // Adds the midpoint of the pair: ends at (100, 200) and (140, 220) give (120, 210).
        sums[pair.partId] += QPointF(pair.x1 + pair.x2, pair.y1 + pair.y2) / 2;
        ++counts[pair.partId];
    }
    for (int i = 0; i < PARTS; ++i)
        m_readingOrder.append(i);
    // A part without pairs gets (0, 0) instead of a division by zero, and so sorts to the head of
    // the front figure.
    const auto middle = [&](int i) { return counts[i] ? sums[i] / counts[i] : QPointF(); };
    const qreal figures = 904 / 2; // the front figure on the left half of the picture
    std::stable_sort(m_readingOrder.begin(), m_readingOrder.end(), [&](int a, int b) {
        const QPointF pa = middle(a), pb = middle(b);
        if ((pa.x() >= figures) != (pb.x() >= figures))
            return pa.x() < figures;
        // Heights are rounded to rows of 20 pixels, so parts at nearly the same height go from
        // left to right. Middles at y 95 and 108 both give row 5 and are ordered by x, while 112
        // gives row 6 and comes later.
        return std::make_pair(qRound(pa.y() / 20), pa.x()) < std::make_pair(qRound(pb.y() / 20), pb.x());
    });

    connect(m_model, &ProgramModel::partStatusChanged, this, &Body::drawPart);
    connect(m_model, &ProgramModel::shownHalfhourChanged, this, &Body::drawAll);
    connect(m_model, &ProgramModel::programReset, this, &Body::drawAll);
    // The signals only tell of later changes, so the first state is drawn here.
    drawAll();
}

Body::~Body()
{
    // The parts are made without a QObject parent, so they are deleted by hand. A QGraphicsScene
    // deletes the items still on it, so Body has to go before the scene does.
    for (BodyPart *part : m_parts)
        delete part;
    for (PopBodyPart *pop : m_pops)
        delete pop;
    delete m_background;
}

bool Body::isPart(int partId)
{
    return partId >= 0 && partId < PARTS;
}

void Body::addToScene(QGraphicsScene *scene)
{
    // Items of equal z value stack in the order they are added, so the photograph goes first and
    // the parts lie over it.
    scene->addItem(m_background);
    for (BodyPart *part : m_parts) {
        if (part)
            part->addToScene(scene);
    }
}

PopBodyPart *Body::showPopBodyPart(QGraphicsScene *scene, int partId)
{
    if (!isPart(partId) || !m_pops[partId])
        return nullptr;
    m_pops[partId]->addToScene(scene);
    return m_pops[partId];
}

void Body::hidePopBodyPart(QGraphicsScene *scene, int partId)
{
    if (isPart(partId) && m_pops[partId])
        m_pops[partId]->removeFromScene(scene);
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

bool Body::moveMark(int step)
{
    // Gathered anew for each step, because the set of reacting parts changes with the mode and the
    // statuses.
    QList<int> reacting;
    for (int part : std::as_const(m_readingOrder)) {
        if (m_parts[part] && m_parts[part]->isInteractive())
            reacting.append(part);
    }
    const int at = reacting.indexOf(m_marked);
    // With no mark, indexOf(-1) finds nothing and the direction picks the end to start from. If no
    // part reacts, next becomes 0 or -1, and the range check below turns both away.
    const int next = at < 0 ? (step > 0 ? 0 : int(reacting.size()) - 1) : at + step;
    // Resets m_marked, so next must be worked out before this call.
    clearMark();
    if (next < 0 || next >= reacting.size())
        return false;
    m_marked = reacting.at(next);
    m_parts[m_marked]->setMarked(true);
    return true;
}

bool Body::markPart(int partId)
{
    clearMark();
    if (!isPart(partId) || !m_parts[partId] || !m_parts[partId]->isInteractive())
        return false;
    m_marked = partId;
    m_parts[m_marked]->setMarked(true);
    return true;
}

int Body::partAt(const QPointF &scenePoint) const
{
    for (int i = 0; i < PARTS; ++i) {
        const BodyPart *part = m_parts[i];
        // The detectors stay visible even when almost transparent, so this test leaves out only
        // parts hidden by BodyPart::hide(). It hides both detectors together, so asking one is
        // enough.
        if (!part || !part->isInteractive() || !part->images1()[BodyPart::Yellow]->isVisible())
            continue;
        for (const HoverPixmapItem *detector :
             {part->images1()[BodyPart::Yellow], part->images2()[BodyPart::Yellow]}) {
            // contains() expects the item's own coordinates. Where shapes overlap, the part with
            // the lowest index wins.
            if (detector->contains(detector->mapFromScene(scenePoint)))
                return i;
        }
    }
    return -1;
}

void Body::clearMark()
{
    // Without a mark m_marked is -1 and fails isPart(), so the call is harmless at any time.
    if (isPart(m_marked) && m_parts[m_marked])
        m_parts[m_marked]->setMarked(false);
    m_marked = -1;
}

void Body::setActiveBodyPart(Body::ActiveBodyPart mode)
{
    if (mode != UP_BODY && mode != DOWN_BODY && mode != WHOLE_BODY && mode != NONE)
        return;
    m_active = mode;
    for (int i = 0; i < PARTS; ++i)
        applyActive(i);
}

void Body::applyActive(int partId)
{
    BodyPart *part = m_parts[partId];
    if (!part)
        return;
    // Parts 6 to 15 count as the upper body; 0 to 5 and 16 to 17 as the lower.
    const bool upper = partId >= 6 && partId <= 15;
    switch (m_active) {
    case UP_BODY:
        part->setInteractive(upper);
        break;
    case DOWN_BODY:
        part->setInteractive(!upper);
        break;
    case WHOLE_BODY:
        // Reads the status the part holds now, so a new status must be set before applyActive()
        // runs, as drawPart() does.
        part->setInteractive(part->status() != PartStatus::Intervals);
        break;
    case NONE:
        part->setInteractive(false);
        break;
    }
    // Keeps the mark from staying on a part that no longer reacts.
    if (partId == m_marked && !part->isInteractive())
        clearMark();
}

void Body::drawPart(int partId)
{
    // Changes in the model during a preview are not drawn; endPreview() catches up on them.
    if (!isPart(partId) || !m_parts[partId] || m_preview)
        return;
    m_parts[partId]->setStatus(m_model->partStatus(partId));
    applyActive(partId);
}

void Body::drawAll()
{
    for (int i = 0; i < PARTS; ++i)
        drawPart(i);
}

void Body::showStatuses(const QList<int> &statuses)
{
    m_preview = true;
    // A list shorter than PARTS leaves the remaining parts as they are. applyActive() is not
    // called, so the preview does not change which parts react.
    for (int i = 0; i < PARTS && i < statuses.size(); ++i) {
        if (m_parts[i])
            m_parts[i]->setStatus(statuses.at(i));
    }
}

void Body::endPreview()
{
    if (!m_preview)
        return;
    // Must be cleared first, since drawPart() does nothing while it is set.
    m_preview = false;
    drawAll();
}

void Body::prepareHitTesting()
{
    if (!m_detectors)
        return;
    m_detectors->decode();
    for (BodyPart *part : m_parts) {
        if (!part)
            continue;
        // The returned shape is not needed; the call is made so that it is ready for the first
        // hover.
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
            // No position is stored between calls: each one starts at the first part and passes
            // over what is already loaded.
            if (!highlight->isLoaded()) {
                highlight->load();
                return true;
            }
        }
    }
    return false;
}

HoverPixmapItem *Body::background() const
{
    return m_background;
}

QRectF Body::figureArea() const
{
    // A null rectangle means not worked out yet, so a call that found no figure tries again next
    // time.
    if (!m_figureArea.isNull() || !m_background)
        return m_figureArea;
    // In this format each pixel is one QRgb, which lets the loop below read whole lines through a
    // QRgb pointer.
    const QImage image = m_background->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return m_figureArea;
    // The backdrop is the colour of the picture's corner; a figure's pixels
    // differ from it by more than the picture's compression blurs.
    const QRgb backdrop = image.pixel(0, 0);
    const auto differs = [backdrop](QRgb pixel) {
        // The differences of the three channels are added up: 16 in each gives 48 and still counts
        // as backdrop, 17, 16 and 16 give 49 and count as figure.
        return qAbs(qRed(pixel) - qRed(backdrop)) + qAbs(qGreen(pixel) - qGreen(backdrop))
                   + qAbs(qBlue(pixel) - qBlue(backdrop))
               > 48;
    };
    // The limits start inside out, so the first differing pixel sets all four, and right stays -1
    // if there is none.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!differs(line[x]))
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (right < 0)
        return m_figureArea;
    const qreal ratio = image.devicePixelRatio();
    // right and bottom are the last pixels inside, hence the + 1: columns 100 to 299 are 200 wide.
    // Dividing by the pixel ratio gives the item's units, at ratio 2 a left edge of 50 and a width
    // of 100.
    m_figureArea = m_background->mapRectToScene(
        QRectF(left / ratio, top / ratio, (right + 1 - left) / ratio, (bottom + 1 - top) / ratio)
            .translated(m_background->offset()));
    return m_figureArea;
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
    // The light and hints go out before the signal, so receivers find the part already unlit.
    m_parts[id]->onHoverLeft();
    emit clickedBodyPart(id);
}

void Body::onBackgroundClicked()
{
    emit clickedBackground();
}
