/*
 * Paints the source's shapes one after another, each over those before it, and tracks how much of
 * each wanted muscle stays uncovered. paint() renders a shape into a layer cut to its
 * surroundings, uses the layer's alpha to update the masks, has shade() model and stripe it, and
 * draws it on the canvas. overlay() can then tint such a mask using the brightness of the finished
 * picture, so both must share one size and position. The MaskOps functions supply the alpha, soft
 * edges and widening that these steps build on.
 */
#include "illustrator.h"

#include "anatomysource.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cstring>

namespace MaskOps {

QImage alphaOf(const QImage &argb)
{
    QImage out(argb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            dst[x] = uchar(qAlpha(src[x]));
    }
    return out;
}

// One box pass along rows (horizontal) or columns.
static void boxPass(const QImage &src, QImage &dst, int r, bool horizontal)
{
    const int w = src.width();
    const int h = src.height();
    const int n = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const int win = 2 * r + 1;
    QVector<int> buf(n);
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < n; ++i)
            buf[i] = horizontal ? src.constScanLine(l)[i] : src.constScanLine(i)[l];
        // The window starts centred on pixel 0; positions beyond either end repeat the end pixel,
        // so the divisor stays the same everywhere.
        int sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += buf[std::clamp(i, 0, n - 1)];
        for (int i = 0; i < n; ++i) {
            const uchar v = uchar(sum / win);
            if (horizontal)
                dst.scanLine(l)[i] = v;
            else
                dst.scanLine(i)[l] = v;
            // Slides the window by one instead of summing it anew. With r = 2, going from pixel 5
            // to 6 adds buf[8] and drops buf[3].
            sum += buf[std::min(i + r + 1, n - 1)] - buf[std::max(i - r, 0)];
        }
    }
}

QImage blur(const QImage &gray, int radius)
{
    QImage a = gray.copy();
    QImage b(gray.size(), QImage::Format_Grayscale8);
    if (radius <= 0)
        return a;
    // Three rounds of box blur come close to a Gaussian. Each round goes from a to b and back, so
    // the result is in a.
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, radius, true);
        boxPass(b, a, radius, false);
    }
    return a;
}

QImage dilate(const QImage &gray, int radius)
{
    QImage out = gray.copy();
    const int w = gray.width();
    const int h = gray.height();
    QRect used;
    for (int y = 0; y < h; ++y) {
        const uchar *src = gray.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (src[x])
                used |= QRect(x, y, 1, 1);
        }
    }
    // Only pixels within radius of a non-zero one can change, so the search is limited to that
    // box; the rest keeps its copied value.
    used = used.adjusted(-radius, -radius, radius, radius) & QRect(0, 0, w, h);
    for (int y = used.top(); y <= used.bottom(); ++y) {
        uchar *dst = out.scanLine(y);
        for (int x = used.left(); x <= used.right(); ++x) {
            int m = 0;
            // Stops early at 255, as no larger value can follow.
            for (int dy = -radius; dy <= radius && m < 255; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h)
                    continue;
                const uchar *src = gray.constScanLine(yy);
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int xx = x + dx;
                    // Makes the brush round: with radius 2, the offset (1, 1) counts but (2, 1)
                    // does not, as 5 > 4.
                    if (xx < 0 || xx >= w || dx * dx + dy * dy > radius * radius)
                        continue;
                    m = std::max(m, int(src[xx]));
                }
            }
            dst[x] = uchar(m);
        }
    }
    return out;
}

} // namespace MaskOps

QLineF Illustrator::fibreSpan(const QLineF &fibres, const QImage &alpha)
{
    // Every stripe runs from one end of the fibre line to the other, so a
    // stretch of the shape that lies before the origin or past the insertion
    // would get none and show as a flat, hard-edged patch. The ends move out,
    // along the line, to the shape's farthest pixels.
    if (fibres.length() < 1)
        return fibres;
    const QPointF u = (fibres.p2() - fibres.p1()) / fibres.length();
    // Starting from the line's own ends means it can grow but never shrink.
    qreal lo = 0;
    qreal hi = fibres.length();
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *a = alpha.constScanLine(y);
        const qreal dy = y + 0.5 - fibres.p1().y();
        for (int x = 0; x < alpha.width(); ++x) {
            if (!a[x])
                continue;
            const qreal t = (x + 0.5 - fibres.p1().x()) * u.x() + dy * u.y();
            lo = std::min(lo, t - 1);
            hi = std::max(hi, t + 1);
        }
    }
    return QLineF(fibres.p1() + u * lo, fibres.p1() + u * hi);
}

Illustrator::Illustrator(const AnatomySource &source)
    : m_source(source)
{}

QColor Illustrator::background()
{
    return QColor(244, 248, 252);
}

void Illustrator::shade(QImage &layer, const AnatomyShape &shape, const QTransform &transform,
                        qreal scale) const
{
    if (shape.kind == AnatomyShape::Detail)
        return;
    const QImage alpha = MaskOps::alphaOf(layer);
    // The blur grows with the zoom, so the shading keeps its proportions in the enlarged views: at
    // scale 2 skin gets radius 10, other shapes 5.
    const int radius = std::max(1, qRound((shape.kind == AnatomyShape::Skin ? 5.0 : 2.6) * scale));
    const QImage soft = MaskOps::blur(alpha, radius);
    const int d = std::max(1, qRound(1.5 * scale));
    const qreal depth =
        shape.kind == AnatomyShape::Tendon ? 0.12 : (shape.kind == AnatomyShape::Skin ? 0.22 : 0.38);
    const int w = layer.width();
    const int h = layer.height();
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
        const uchar *s = soft.constScanLine(y);
        const uchar *up = soft.constScanLine(std::max(0, y - d));
        const uchar *down = soft.constScanLine(std::min(h - 1, y + d));
        for (int x = 0; x < w; ++x) {
            const int a = qAlpha(line[x]);
            if (a == 0)
                continue;
            // Near 1 deep inside and lower towards the edge, where the blur mixes in the
            // transparent surroundings. This darkens the rim and makes the shape look round: a
            // muscle pixel with inner 0.5 and no light term gets f = 1 - 0.38 * 0.5 = 0.81.
            const qreal inner = s[x] / 255.0;
            // Compares the soft mask up-left with that down-right, a slope that is 0 in flat
            // areas.
            const qreal light = (int(up[std::max(0, x - d)]) - int(down[std::min(w - 1, x + d)])) / 255.0;
            qreal f = 1.0 - depth * (1.0 - inner) + 0.55 * depth * light;
            f = std::clamp(f, 0.4, 1.35);
            // No channel may exceed its alpha in premultiplied pixels, so a is the upper limit
            // rather than 255.
            const int r = std::clamp(qRound(qRed(line[x]) * f), 0, a);
            const int g = std::clamp(qRound(qGreen(line[x]) * f), 0, a);
            const int b = std::clamp(qRound(qBlue(line[x]) * f), 0, a);
            line[x] = qRgba(r, g, b, a);
        }
    }
    if (!shape.hasFibres || shape.kind == AnatomyShape::Skin)
        return;

    // Fibres: a fan of gentle curves from the origin to the insertion,
    // kept inside the shape by painting only where it is already drawn.
    const QLineF axis = fibreSpan(transform.map(shape.fibres), alpha);
    if (axis.length() < 1)
        return;
    const QPointF u = (axis.p2() - axis.p1()) / axis.length();
    const QPointF v(-u.y(), u.x());
    const QRectF box = transform.mapRect(shape.bounds);
    const qreal reach = std::max(box.width(), box.height()) * 1.6 + axis.length() * 0.2;
    const qreal spacing = shape.kind == AnatomyShape::Tendon ? 4.0 * scale : 2.6 * scale;
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    const QColor dark =
        shape.kind == AnatomyShape::Tendon ? QColor(120, 150, 180, 60) : QColor(28, 58, 98, 62);
    const QColor bright(255, 255, 255, 34);
    const QPointF mid = (axis.p1() + axis.p2()) / 2;
    int k = 0;
    for (qreal o = -reach; o <= reach; o += spacing, ++k) {
        QPainterPath path(axis.p1());
        // At its middle a quadratic curve lies halfway between its chord and its control point.
        // Doubling o therefore makes the stripe bulge by o itself, which spaces the stripes evenly
        // across the middle.
        path.quadTo(mid + v * (2 * o), axis.p2());
        p.setPen(QPen(k % 2 ? bright : dark, std::max(0.6, 0.55 * scale)));
        p.drawPath(path);
    }
    p.end();
}

Illustrator::Result Illustrator::paint(const QTransform &transform, const QSize &size,
                                       const QSet<QString> &wanted) const
{
    Result result;
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(background());
    // The determinant is the area factor, so its root is the zoom: 3 times in both directions
    // gives 9, then 3. A mirroring transform has a negative one, hence the abs.
    const qreal scale = std::sqrt(std::abs(transform.determinant()));

    // Occlusion: every wanted muscle keeps only what later skin, muscle
    // or tendon shapes leave visible.
    QHash<QString, QImage> visible;
    const QRect frame(QPoint(0, 0), size);
    for (const AnatomyShape &shape : m_source.shapes()) {
        // Leaves blank pixels round the bounds, 8 at scale 1. The blur repeats border pixels, so a
        // shape touching the layer's border would lose its dark rim there.
        const int pad = qCeil(6 * scale) + 2;
        const QRect area =
            transform.mapRect(shape.bounds).toAlignedRect().adjusted(-pad, -pad, pad, pad) & frame;
        if (area.isEmpty()) {
            // A wanted shape outside the frame still gets an entry, an empty mask, so its id can
            // be looked up in the result.
            if (wanted.contains(shape.id)) {
                QImage none(size, QImage::Format_Grayscale8);
                none.fill(0);
                visible.insert(shape.id, none);
            }
            continue;
        }
        // Qt applies the left factor first: a point mapped to (130, 90) in the picture lands at
        // (30, 10) in a layer whose area starts at (100, 80).
        const QTransform local = transform * QTransform::fromTranslate(-area.x(), -area.y());
        QImage layer = m_source.renderElement(shape.id, local, area.size());
        if (shape.kind != AnatomyShape::Detail) {
            const QImage alpha = MaskOps::alphaOf(layer);
            // Takes this shape's coverage away from the masks gathered so far: 200 under an alpha
            // of 128 becomes 200 * 127 / 255 = 99. Details are left out and hide nothing.
            for (auto it = visible.begin(); it != visible.end(); ++it) {
                for (int y = 0; y < area.height(); ++y) {
                    uchar *m = it->scanLine(area.y() + y) + area.x();
                    const uchar *a = alpha.constScanLine(y);
                    for (int x = 0; x < area.width(); ++x)
                        m[x] = uchar(m[x] * (255 - a[x]) / 255);
                }
            }
            // Must come after the loop above, or the shape would erase its own mask.
            if (wanted.contains(shape.id)) {
                QImage full(size, QImage::Format_Grayscale8);
                full.fill(0);
                for (int y = 0; y < area.height(); ++y)
                    memcpy(full.scanLine(area.y() + y) + area.x(), alpha.constScanLine(y),
                           size_t(area.width()));
                visible.insert(shape.id, full);
            }
        }
        shade(layer, shape, local, scale);
        QPainter p(&canvas);
        p.drawImage(area.topLeft(), layer);
    }
    // The canvas was filled with an opaque colour, so dropping the alpha channel loses nothing.
    result.picture = canvas.convertToFormat(QImage::Format_RGB32);
    result.masks = visible;
    return result;
}

QImage Illustrator::overlay(const QImage &mask, const QImage &picture, const QColor &colour, int grow)
{
    const QImage shape = grow > 0 ? MaskOps::dilate(mask, grow) : mask;
    // The rim reaches further out than the widened shape and is blurred, so the overlay fades
    // instead of ending abruptly.
    const QImage rim = grow > 0 ? MaskOps::blur(MaskOps::dilate(mask, grow * 2), grow) : QImage();
    QImage out(mask.size(), QImage::Format_ARGB32);
    const qreal baseLum = 0.58; // the muscles' mid tone
    for (int y = 0; y < mask.height(); ++y) {
        QRgb *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        const uchar *m = shape.constScanLine(y);
        const uchar *own = mask.constScanLine(y);
        const uchar *r = grow > 0 ? rim.constScanLine(y) : nullptr;
        // Needs a picture with 32-bit pixels that is at least as large as the mask.
        const QRgb *pic = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < mask.width(); ++x) {
            int a = m[x];
            if (r)
                a = std::max(a, int(r[x] * 0.55));
            if (a == 0) {
                dst[x] = 0;
                continue;
            }
            const qreal lum = (0.3 * qRed(pic[x]) + 0.59 * qGreen(pic[x]) + 0.11 * qBlue(pic[x])) / 255.0;
            // Outside the original mask the picture shows something other than this muscle, so its
            // brightness is ignored there.
            qreal f = own[x] > 0 ? std::clamp(lum / baseLum, 0.6, 1.3) : 1.0;
            // Softens the modulation: lum 0.29 gives 0.5, clamped to 0.6, and ends as 0.35 + 0.39
            // = 0.74.
            f = 0.35 + 0.65 * f;
            const int red = std::clamp(qRound(colour.red() * f), 0, 255);
            const int green = std::clamp(qRound(colour.green() * f), 0, 255);
            const int blue = std::clamp(qRound(colour.blue() * f), 0, 255);
            dst[x] = qRgba(red, green, blue, a);
        }
    }
    return out;
}
