/*
 * Computes where a muscle goes on its picture. fit() cuts the blocked rectangles out of the free
 * region and picks the piece allowing the largest zoom; frame() turns that piece and zoom into a
 * transform. Layout is worked out in view pixels and divided by Scaled to reach picture pixels.
 */
#include "popframing.h"

#include <algorithm>

QRectF PopFraming::card()
{
    const qreal viewHeight = Height * Scaled;
    return QRectF(CardMargin, CardMargin, 450 - 2 * CardMargin, viewHeight - 2 * CardMargin);
}

QRectF PopFraming::cardInPicture()
{
    const QRectF c = card();
    return QRectF(c.topLeft() / Scaled, c.size() / Scaled);
}

QRectF PopFraming::captionInPicture()
{
    const QRectF c = card();
    return QRectF(QPointF(c.left(), c.top()) / Scaled, QSizeF(c.width(), CaptionHeight) / Scaled);
}

qreal PopFraming::fit(const QRectF &muscleBounds, const QList<QRectF> &blocked, bool first, QRectF *where,
                      qreal maxZoom)
{
    // Free region in the scaled view: below the caption strip, inside the
    // card, and clear of the electrode hints (500 wide), which open on the
    // other muscle's side and cover 50 pixels of this picture.
    const qreal top = CardMargin + CaptionHeight;
    const qreal bottom = card().bottom() - 10;
    const QRectF free =
        first ? QRectF(18, top, 396 - 18, bottom - top) : QRectF(60, top, 432 - 60, bottom - top);
    QList<QRectF> candidates{free};
    for (const QRectF &b : blocked) {
        const QRectF block = b.adjusted(-10, -10, 10, 10);
        QList<QRectF> next;
        for (const QRectF &c : candidates) {
            if (!c.intersects(block)) {
                next.append(c);
                continue;
            }
            // The strips overlap, as each spans the full height or width of the candidate. A
            // blocked (34, 102, 230, 80) grows to 24..274 by 92..192 and leaves, for the first
            // muscle, 122 pixels on the right and 312 below; the strips of 6 and 52 are dropped,
            // as are negative ones.
            const QRectF parts[4] = {
                QRectF(c.left(), c.top(), block.left() - c.left(), c.height()),
                QRectF(block.right(), c.top(), c.right() - block.right(), c.height()),
                QRectF(c.left(), c.top(), c.width(), block.top() - c.top()),
                QRectF(c.left(), block.bottom(), c.width(), c.bottom() - block.bottom()),
            };
            for (const QRectF &p : parts) {
                if (p.width() >= 60 && p.height() >= 60)
                    next.append(p);
            }
        }
        candidates = next;
    }
    const QRectF mb = muscleBounds.adjusted(-2, -2, 2, 2);
    qreal bestZoom = -1;
    QRectF best = free;
    for (const QRectF &c : candidates) {
        const qreal zoom = std::min(c.width() / mb.width(), c.height() / mb.height());
        // The tiny margin keeps rounding noise from replacing an earlier, equally good piece.
        if (zoom > bestZoom + 1e-9) {
            bestZoom = zoom;
            best = c;
        }
    }
    if (where)
        *where = best;
    return std::min(bestZoom, maxZoom);
}

QTransform PopFraming::frame(const QRectF &muscleBounds, const QList<QRectF> &blocked, bool first,
                             bool centred, qreal maxZoom)
{
    QRectF best;
    const qreal zoom = fit(muscleBounds, blocked, first, &best, maxZoom);
    const QRectF mb = muscleBounds.adjusted(-2, -2, 2, 2);
    // For a centred pair the clamp keeps a slider 230 wide within 10..444 of the 450 pixel view.
    QPointF centre = best.center();
    if (centred)
        centre.setX(std::clamp(centre.x(), 125.0, 329.0));
    // document -> scaled view -> picture pixels
    QTransform t;
    // QTransform calls act on points in reverse order: the muscle's centre goes to 0, is zoomed,
    // moved to the chosen centre, then divided by Scaled.
    t.scale(1.0 / Scaled, 1.0 / Scaled);
    t.translate(centre.x(), centre.y());
    t.scale(zoom, zoom);
    t.translate(-mb.center().x(), -mb.center().y());
    return t;
}
