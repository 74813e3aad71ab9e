#include "view/labelplacement.h"

#include <algorithm>

namespace {
// Moves in order of how far they take a label from its line; a label is
// wider than high, so a move up or down is cheaper than one sideways.
QList<QPoint> movesByCost(int reach)
{
    QList<QPoint> moves;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx)
            moves.append(QPoint(dx, dy));
    }
    std::stable_sort(moves.begin(), moves.end(), [](const QPoint &a, const QPoint &b) {
        const int costA = 4 * a.x() * a.x() + a.y() * a.y();
        const int costB = 4 * b.x() * b.x() + b.y() * b.y();
        return costA < costB;
    });
    return moves;
}

bool overlapsAny(const QRect &rect, const QList<QRect> &placed)
{
    return std::any_of(placed.cbegin(), placed.cend(),
                       [&rect](const QRect &other) { return other.intersects(rect); });
}
} // namespace

QRect LabelPlacement::labelRect(const QPoint &centre, const QSize &size)
{
    return QRect(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

QList<QPoint> LabelPlacement::place(const QList<QPoint> &centres, const QSize &size, int reach)
{
    // One pixel between two labels, so that their frames do not touch.
    const QSize kept = size + QSize(2, 2);
    QList<QPoint> result;
    QList<QRect> placed;
    QList<QPoint> moves;
    for (const QPoint &centre : centres) {
        QPoint chosen = centre;
        if (overlapsAny(labelRect(centre, kept), placed)) {
            if (moves.isEmpty())
                moves = movesByCost(reach);
            for (const QPoint &move : std::as_const(moves)) {
                if (!overlapsAny(labelRect(centre + move, kept), placed)) {
                    chosen = centre + move;
                    break;
                }
            }
        }
        result.append(chosen);
        placed.append(labelRect(chosen, kept));
    }
    return result;
}
