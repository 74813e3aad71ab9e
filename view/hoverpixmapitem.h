#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPointF>
#include <QString>

#include <memory>

class DetectorMap;

// A picture on the scene that reports hover and presses as signals. A press
// of the left button is reported and then handed on to whatever lies
// beneath the picture (the right one is left to the view's context menu).
//
// Besides the plain pixmap form, an item can be made from a picture file:
// then it holds only the opaque part of the picture (placed where it lies in
// the full picture) and decodes the file only once it is both visible and on
// a scene, so pictures that start hidden cost nothing until first shown, and
// can let go of them again when their view closes.
class HoverPixmapItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
public:
    explicit HoverPixmapItem(const QPixmap &pixmap, QGraphicsItem *parent = nullptr);

    // Picture from a file (scaled to scaledWidth when > 0), decoded when
    // first shown on a scene.
    explicit HoverPixmapItem(const QString &path, int scaledWidth = 0, QGraphicsItem *parent = nullptr);

    // Scene position of the full picture's top-left corner (the offset of a
    // plain pixmap item).
    void setOrigin(const QPointF &origin);
    QPointF origin() const;

    // Size of the full picture (decodes a file picture if needed).
    QSizeF fullSize();

    // Whether the picture has been decoded; load() decodes it now.
    bool isLoaded() const;
    void load();
    // A file picture lets go of its pixels (the picture cache keeps them
    // within its budget); it is decoded again when next shown.
    void unload();

    // Hit-testing from a detector map instead of the picture's opaque
    // pixels: the item holds the pixels of the map that carry label (the map
    // lies with its top-left corner at the origin), and its bounding rectangle
    // is the whole map's. A file picture is then
    // decoded only once it is visible, on a scene and not practically
    // transparent (opacity below 1/512 paints nothing on screen).
    void setDetectorMap(std::shared_ptr<const DetectorMap> map, int label);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void mouseClicked();
    void hoverEntered();
    void hoverLeft();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    bool isShown() const;

    QString m_path;
    int m_scaledWidth = 0;
    QPointF m_origin;
    QPoint m_cropOrigin;
    QSizeF m_fullSize;
    bool m_loaded = true;
    std::shared_ptr<const DetectorMap> m_detectors;
    int m_label = 0;
    mutable QPainterPath m_detectorShape;
    mutable bool m_hasDetectorShape = false;
    // The opaque shape of a high-density picture in logical pixels, and the
    // picture it was made for.
    mutable QPainterPath m_densePictureShape;
    mutable qint64 m_densePictureKey = 0;
    mutable QPointF m_densePictureOffset;
};
