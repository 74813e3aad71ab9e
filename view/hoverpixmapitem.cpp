#include "view/hoverpixmapitem.h"

#include "view/picturecache.h"

#include <QGraphicsScene>

HoverPixmapItem::HoverPixmapItem(const QPixmap &pixmap, QGraphicsItem *parent)
    : QObject(nullptr)
    , QGraphicsPixmapItem(pixmap, parent)
    , m_fullSize(pixmap.size())
{
}

HoverPixmapItem::HoverPixmapItem(const QString &path, int scaledWidth, QGraphicsItem *parent)
    : QObject(nullptr)
    , QGraphicsPixmapItem(parent)
    , m_path(path)
    , m_scaledWidth(scaledWidth)
    , m_loaded(false)
{
}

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
    emit mouseClicked();
    // The item is neither movable nor selectable, so the base handler
    // ignores the press and the scene offers it to the item beneath.
    QGraphicsItem::mousePressEvent(event);
}

QVariant HoverPixmapItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (!m_loaded) {
        if (change == ItemVisibleChange && value.toBool() && scene())
            load();
        else if (change == ItemSceneHasChanged && value.value<QGraphicsScene *>() && isVisible())
            load();
    }
    return QGraphicsPixmapItem::itemChange(change, value);
}
