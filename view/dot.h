#pragma once

#include <QGraphicsEllipseItem>
#include <QObject>
#include <QPoint>

// A round marker (an electrode or a heat point) given in scene coordinates.
// Unlike a picture, a dot keeps the presses it receives.
class Dot : public QObject, public QGraphicsEllipseItem
{
    Q_OBJECT
public:
    Dot(int x, int y, int radius, QGraphicsItem *parent = nullptr);

    // Re-centre the circle with a new radius.
    void setRadius(int r);
    // Shift the circle by d.
    void moveBy(QPoint d);
    using QGraphicsEllipseItem::moveBy;

signals:
    void hoverEntered();
    void hoverLeft();
    void clicked();

protected:
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
};
