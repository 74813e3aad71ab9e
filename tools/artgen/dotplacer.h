#pragma once

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPoint>

// Places electrodes on a muscle mask: along the fibre axis, each at the
// point of its cross-section that lies deepest inside the muscle.
class DotPlacer
{
public:
    explicit DotPlacer(const QImage &mask); // Grayscale8
    // Chamfer distance (in pixels) of each inside pixel to the outside.
    int depth(const QPoint &p) const;
    // fraction 0 is the axis' first end, 1 its second end, measured over
    // the extent of the mask along the axis.
    QPoint place(const QLineF &axis, qreal fraction) const;
    // The deepest inside pixel within radius of p (p itself if deep enough).
    QPoint settle(const QPoint &p, int radius, int wantedDepth) const;
    bool inside(const QPoint &p) const;

private:
    QImage m_mask;
    QList<int> m_depth;
    int m_w = 0;
    int m_h = 0;
};
