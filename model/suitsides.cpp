#include "model/suitsides.h"

#include "model/catalogue.h"

#include <QPointF>

#include <limits>

namespace {
// The body picture shows the front figure on its left half, the back one on
// its right half.
constexpr qreal FiguresSplit = 904 / 2;

QPointF middle(const ContactRow &pair)
{
    return QPointF(pair.x1 + pair.x2, pair.y1 + pair.y2) / 2;
}
} // namespace

QList<int> SuitSides::partners(const QList<ContactRow> &pairs)
{
    // Each figure's middle line: the mean of its pairs' middles, as the
    // pairs lie in mirrored couples.
    qreal sum[2] = {0, 0};
    int count[2] = {0, 0};
    for (const ContactRow &pair : pairs) {
        const int figure = middle(pair).x() < FiguresSplit ? 0 : 1;
        sum[figure] += middle(pair).x();
        ++count[figure];
    }
    QList<int> partner(pairs.size(), -1);
    for (int i = 0; i < pairs.size(); ++i) {
        const QPointF at = middle(pairs.at(i));
        const int figure = at.x() < FiguresSplit ? 0 : 1;
        const QPointF mirrored(2 * sum[figure] / count[figure] - at.x(), at.y());
        qreal nearest = std::numeric_limits<qreal>::max();
        for (int j = 0; j < pairs.size(); ++j) {
            const ContactRow &other = pairs.at(j);
            const QPointF there = middle(other);
            if (other.partId == pairs.at(i).partId || other.first != pairs.at(i).first
                || (there.x() < FiguresSplit ? 0 : 1) != figure)
                continue;
            const QPointF d = there - mirrored;
            const qreal distance = d.x() * d.x() + d.y() * d.y();
            if (distance < nearest) {
                nearest = distance;
                partner[i] = j;
            }
        }
    }
    return partner;
}

const QList<int> &SuitSides::partners()
{
    static const QList<int> suit = partners(Catalogue::contacts());
    return suit;
}
