#pragma once

#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <memory>

class QSvgRenderer;

// One drawable element of the anatomy drawing: an element of the SVG whose
// class is skin, muscle, tendon or detail, drawn in document order.
struct AnatomyShape
{
    enum Kind { Skin, Muscle, Tendon, Detail };
    QString id;
    Kind kind = Muscle;
    bool hasFibres = false;
    QLineF fibres; // from the origin end to the insertion end, document units
    bool hasAxis = false;
    QLineF axis;               // where the electrodes go, first end to second end; fibres when not given
    QRectF bounds;             // document units
    QList<QPointF> electrodes; // fixed electrode places, two per pair in pair order
};

// The vector description of the body, front and back view side by side.
class AnatomySource
{
public:
    AnatomySource();
    ~AnatomySource();

    bool load(const QString &svgPath, QString *error);
    const QList<AnatomyShape> &shapes() const { return m_shapes; }
    const AnatomyShape *shape(const QString &id) const;
    QSize size() const { return m_size; }
    // The element alone, in its own styles, through the document-to-image
    // transform onto a transparent canvas.
    QImage renderElement(const QString &id, const QTransform &transform, const QSize &canvas) const;

private:
    std::unique_ptr<QSvgRenderer> m_renderer;
    QList<AnatomyShape> m_shapes;
    QSize m_size;
};
