#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QSet>
#include <QString>
#include <QTransform>

class AnatomySource;
struct AnatomyShape;

// Paints the anatomy drawing as an illustration: every element in its own
// colours, muscles shaded to look round and striped along their fibres.
// Also yields, for the muscles asked for, the part of each that stays
// visible (alpha mask), so that overlays register with the picture.
class Illustrator
{
public:
    explicit Illustrator(const AnatomySource &source);

    struct Result
    {
        QImage picture;               // RGB32
        QHash<QString, QImage> masks; // Grayscale8, visible part of each wanted muscle
    };
    // transform maps document units to picture pixels; scale is its zoom.
    Result paint(const QTransform &transform, const QSize &size, const QSet<QString> &wanted) const;

    // A coloured overlay of a muscle: colour modulated by the picture's
    // shading, alpha from the mask; grow > 0 widens it and adds a soft rim.
    static QImage overlay(const QImage &mask, const QImage &picture, const QColor &colour, int grow);

    static QColor background();

    // The fibre line (picture pixels) lengthened along itself until it spans
    // every pixel of the shape whose alpha is not 0: the stripes of a muscle
    // meet at the two ends of this line.
    static QLineF fibreSpan(const QLineF &fibres, const QImage &alpha);

private:
    void shade(QImage &layer, const AnatomyShape &shape, const QTransform &transform, qreal scale) const;

    const AnatomySource &m_source;
};

// Small image operations on 8-bit masks.
namespace MaskOps {
QImage alphaOf(const QImage &argb);
QImage blur(const QImage &gray, int radius);
QImage dilate(const QImage &gray, int radius);
} // namespace MaskOps
