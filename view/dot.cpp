/*
 * Draws a circle whose place and size live in the ellipse's rectangle, and turns hover and press
 * events into signals.
 */
#include "view/dot.h"

Dot::Dot(int x, int y, int radius, QGraphicsItem *parent)
    : QObject(nullptr)
    , QGraphicsEllipseItem(x - radius, y - radius, 2 * radius, 2 * radius, parent)
{}

void Dot::setRadius(int r)
{
    const QRectF current = rect();
    const int w = int(current.width());
    const int h = int(current.height());
    // The centre stays put: left 10, width 20 and r = 5 give left 15 and width 10, still centred
    // on 20.
    const int left = int(current.left() + w / 2 - r);
    const int top = int(current.top() + h / 2 - r);
    setRect(left, top, 2 * r, 2 * r);
}

void Dot::moveBy(QPoint d)
{
    const QRectF current = rect();
    const int w = int(current.width());
    const int h = int(current.height());
    // Shifts the rectangle and leaves the item's pos() alone, unlike the base class's moveBy().
    setRect(int(current.left() + d.x()), int(current.top() + d.y()), w, h);
}

void Dot::hoverLeaveEvent(QGraphicsSceneHoverEvent *)
{
    emit hoverLeft();
}

void Dot::hoverEnterEvent(QGraphicsSceneHoverEvent *)
{
    emit hoverEntered();
}

void Dot::mousePressEvent(QGraphicsSceneMouseEvent *)
{
    // The press stays accepted: nothing beneath the dot sees it.
    emit clicked();
}
