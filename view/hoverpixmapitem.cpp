#include "view/hoverpixmapitem.h"

#include "view/detectormap.h"
#include "view/picturecache.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QtMath>

namespace {
// Below this opacity a picture leaves no trace on a raster device (the
// painter's opacity becomes 0 of 256).
bool practicallyTransparent(qreal opacity)
{
    return qRound(opacity * 256) == 0;
}
} // namespace

HoverPixmapItem::HoverPixmapItem(const QPixmap &pixmap, QGraphicsItem *parent)
    : QObject(nullptr)
    , QGraphicsPixmapItem(pixmap, parent)
    , m_fullSize(pixmap.deviceIndependentSize().toSize())
{}

HoverPixmapItem::HoverPixmapItem(const QString &path, int scaledWidth, QGraphicsItem *parent)
    : QObject(nullptr)
    , QGraphicsPixmapItem(parent)
    , m_path(path)
    , m_scaledWidth(scaledWidth)
    , m_loaded(false)
{}

void HoverPixmapItem::setOrigin(const QPointF &origin)
{
    m_origin = origin;
    setOffset(m_origin + m_cropOrigin);
}

QPointF HoverPixmapItem::origin() const
{
    return m_origin;
}

QSizeF HoverPixmapItem::fullSize()
{
    load();
    return m_fullSize;
}

bool HoverPixmapItem::isLoaded() const
{
    return m_loaded;
}

void HoverPixmapItem::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const PictureCache::Picture picture = PictureCache::picture(m_path, m_scaledWidth);
    m_cropOrigin = picture.origin;
    m_fullSize = picture.fullSize;
    setPixmap(picture.pixmap);
    setOffset(m_origin + m_cropOrigin);
}

void HoverPixmapItem::unload()
{
    if (m_path.isEmpty() || !m_loaded)
        return;
    m_loaded = false;
    setPixmap(QPixmap());
    PictureCache::keepWithinBudget();
}

void HoverPixmapItem::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    emit hoverEntered();
    QGraphicsItem::hoverEnterEvent(event);
}

void HoverPixmapItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    emit hoverLeft();
    QGraphicsItem::hoverLeaveEvent(event);
}

void HoverPixmapItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The right button asks for a context menu instead.
    if (event->button() == Qt::LeftButton)
        emit mouseClicked();
    // The item is neither movable nor selectable, so the base handler
    // ignores the press and the scene offers it to the item beneath.
    QGraphicsItem::mousePressEvent(event);
}

void HoverPixmapItem::setDetectorMap(std::shared_ptr<const DetectorMap> map, int label)
{
    prepareGeometryChange();
    m_detectors = std::move(map);
    m_label = label;
    m_hasDetectorShape = false;
    m_detectorShape = QPainterPath();
}

QRectF HoverPixmapItem::boundingRect() const
{
    if (!m_detectors)
        return QGraphicsPixmapItem::boundingRect();
    // The whole map rather than the label's own pixels: the map is decoded
    // only at the first hit-test, and contains() answers per pixel anyway.
    QRectF r = QRectF(QPointF(0, 0), QSizeF(m_detectors->size())).translated(m_origin);
    if (!pixmap().isNull())
        r |= QGraphicsPixmapItem::boundingRect();
    return r;
}

QPainterPath HoverPixmapItem::shape() const
{
    if (!m_detectors) {
        const QPixmap &picture = pixmap();
        const qreal ratio = picture.devicePixelRatio();
        if (ratio == 1 || picture.isNull())
            return QGraphicsPixmapItem::shape();
        if (m_densePictureKey != picture.cacheKey() || m_densePictureOffset != offset()) {
            // The opaque pixels of a picture with a device pixel ratio,
            // brought to its logical size wherever the base class leaves
            // them in device pixels.
            QPainterPath path = QGraphicsPixmapItem::shape();
            if (path.boundingRect().width() > picture.deviceIndependentSize().width() + 0.5) {
                QTransform t;
                t.translate(offset().x(), offset().y());
                t.scale(1 / ratio, 1 / ratio);
                t.translate(-offset().x(), -offset().y());
                path = t.map(path);
            }
            m_densePictureShape = path;
            m_densePictureKey = picture.cacheKey();
            m_densePictureOffset = offset();
        }
        return m_densePictureShape;
    }
    if (!m_hasDetectorShape) {
        m_detectorShape = m_detectors->shape(m_label).translated(m_origin);
        m_hasDetectorShape = true;
    }
    return m_detectorShape;
}

bool HoverPixmapItem::contains(const QPointF &point) const
{
    if (!m_detectors)
        return QGraphicsPixmapItem::contains(point);
    return m_detectors->labelAt(qFloor(point.x() - m_origin.x()), qFloor(point.y() - m_origin.y()))
           == m_label;
}

void HoverPixmapItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (m_loaded || !m_detectors) {
        QGraphicsPixmapItem::paint(painter, option, widget);
        return;
    }
    // A detector not yet decoded is practically transparent: on screen it
    // leaves no trace; a printer or PDF gets the picture as before.
    const QPaintEngine *engine = painter->paintEngine();
    if (engine && engine->type() == QPaintEngine::Raster && practicallyTransparent(painter->opacity()))
        return;
    const PictureCache::Picture picture = PictureCache::picture(m_path, m_scaledWidth);
    if (picture.pixmap.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, transformationMode() == Qt::SmoothTransformation);
    painter->drawPixmap(m_origin + picture.origin, picture.pixmap);
}

bool HoverPixmapItem::isShown() const
{
    return isVisible() && scene() && !(m_detectors && practicallyTransparent(opacity()));
}

QVariant HoverPixmapItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (!m_loaded) {
        if (m_detectors) {
            if ((change == ItemVisibleHasChanged || change == ItemSceneHasChanged
                 || change == ItemOpacityHasChanged)
                && isShown())
                load();
        } else if (change == ItemVisibleChange && value.toBool() && scene()) {
            load();
        } else if (change == ItemSceneHasChanged && value.value<QGraphicsScene *>() && isVisible()) {
            load();
        }
    }
    return QGraphicsPixmapItem::itemChange(change, value);
}
