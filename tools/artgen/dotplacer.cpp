/*
 * Works out once, in the constructor, how far each mask pixel lies from the outside, and answers
 * every query from that table. place() measures the mask's extent along an axis, takes a thin
 * cross-section at the wanted fraction and picks its deepest pixel. settle() moves a given point
 * to a deeper one nearby. The table keeps three units per pixel, which depth() divides out again.
 */
#include "dotplacer.h"

#include <algorithm>
#include <limits>

DotPlacer::DotPlacer(const QImage &mask)
    : m_mask(mask)
    , m_w(mask.width())
    , m_h(mask.height())
{
    const int far = 1 << 20;
    m_depth.fill(0, m_w * m_h);
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x)
            m_depth[y * m_w + x] = mask.constScanLine(y)[x] >= 160 ? far : 0;
    }
    // Beyond the picture counts as outside, so a muscle cut off by the border is shallow there.
    auto at = [&](int x, int y) {
        return (x < 0 || y < 0 || x >= m_w || y >= m_h) ? 0 : m_depth[y * m_w + x];
    };
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            int &d = m_depth[y * m_w + x];
            if (d == 0)
                continue;
            // A straight step costs 3 and a diagonal one 4, close to 3 times the true distance.
            // Only neighbours already visited are read here; the second pass must run backwards to
            // bring in the other four. A pixel at the edge ends with 3, the next one inwards with
            // 6, giving depths 1 and 2.
            d = std::min({d, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
        }
    }
    for (int y = m_h - 1; y >= 0; --y) {
        for (int x = m_w - 1; x >= 0; --x) {
            int &d = m_depth[y * m_w + x];
            if (d == 0)
                continue;
            d = std::min({d, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
        }
    }
}

int DotPlacer::depth(const QPoint &p) const
{
    if (p.x() < 0 || p.y() < 0 || p.x() >= m_w || p.y() >= m_h)
        return 0;
    return m_depth[p.y() * m_w + p.x()] / 3;
}

bool DotPlacer::inside(const QPoint &p) const
{
    return depth(p) > 0;
}

QPoint DotPlacer::place(const QLineF &axis, qreal fraction) const
{
    const QPointF a = axis.p1();
    // An axis of no length gives u = 0 instead of a division by zero; every t is then 0 and the
    // deepest pixel of the whole mask wins.
    const QPointF u = (axis.p2() - axis.p1()) / std::max(1e-9, axis.length());
    qreal tmin = std::numeric_limits<qreal>::max();
    qreal tmax = std::numeric_limits<qreal>::lowest();
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            if (m_depth[y * m_w + x] == 0)
                continue;
            const qreal t = (x - a.x()) * u.x() + (y - a.y()) * u.y();
            tmin = std::min(tmin, t);
            tmax = std::max(tmax, t);
        }
    }
    // True only if the mask has no inside pixel.
    if (tmin > tmax)
        return QPoint(-1, -1);
    const qreal target = tmin + fraction * (tmax - tmin);
    int best = -1;
    QPoint bestPoint(-1, -1);
    for (int y = 0; y < m_h; ++y) {
        for (int x = 0; x < m_w; ++x) {
            const int d = m_depth[y * m_w + x];
            if (d == 0)
                continue;
            const qreal t = (x - a.x()) * u.x() + (y - a.y()) * u.y();
            // With an extent from 10 to 110 and fraction 0.25 the target is 35, so pixels from
            // 33.5 to 36.5 compete.
            if (std::abs(t - target) > 1.5)
                continue;
            if (d > best) {
                best = d;
                bestPoint = QPoint(x, y);
            }
        }
    }
    return bestPoint;
}

QPoint DotPlacer::settle(const QPoint &p, int radius, int wantedDepth) const
{
    if (depth(p) >= wantedDepth)
        return p;
    QPoint best = p;
    int bestScore = std::numeric_limits<int>::min();
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            // Capping makes all pixels that are deep enough equal, so that nearness decides
            // between them. If no inside pixel is in reach, p comes back unchanged.
            const int d = std::min(depth(q), wantedDepth);
            if (d == 0)
                continue;
            // deep enough first, then as near to p as possible
            const int score = d * 1000 - (dx * dx + dy * dy);
            if (score > bestScore) {
                bestScore = score;
                best = q;
            }
        }
    }
    return best;
}
