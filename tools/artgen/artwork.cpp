/*
 * Paints the program's picture set from the vector drawing and writes the tables that go with it.
 * generate loads the drawing, checks its 36 muscles and runs the steps in a fixed order.
 * writePictures has to come first: it leaves the body picture, masks, pop-up frames and electrode
 * places in members that later steps read, and it writes the yellow overlays that the detector map
 * loads back from disk. Muscles 2 * i and 2 * i + 1 are the two halves of part i, side by side in
 * a pop-up 900 wide.
 */
#include "artwork.h"

#include "dotplacer.h"
#include "illustrator.h"
#include "manifest.h"
#include "popframing.h"
#include "suitlayout.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// The order is that of the column pairs in parts.csv, so a change here has to go into the header
// line there as well.
const char *const kStates = "HRGTY";

QColor stateColour(char state)
{
    switch (state) {
    case 'H':
        return QColor(255, 150, 40);
    case 'R':
        return QColor(226, 48, 48);
    case 'G':
        return QColor(52, 178, 72);
    case 'T':
        return QColor(40, 92, 230);
    default:
        return QColor(250, 214, 40);
    }
}

QString numberText(int v)
{
    return QString::number(v);
}

// The pop-up picture as a card: the figure on a rounded panel with a thin
// border and a soft shadow, inset from the picture's edge. The program lays
// an opaque backing of the panel's colour under the card, so only the
// margin around it lets the body picture show through.
QPainterPath cardPath(qreal factor)
{
    // The factor is picture pixels per PopFraming unit: 1 for the normal pictures, 2 for the
    // double-size ones.
    QPainterPath path;
    const QRectF c = PopFraming::cardInPicture();
    const qreal radius = 10 * factor;
    path.addRoundedRect(QRectF(c.topLeft() * factor, c.size() * factor), radius, radius);
    return path;
}

QRectF captionRect(qreal factor)
{
    const QRectF c = PopFraming::captionInPicture();
    return QRectF(c.topLeft() * factor, c.size() * factor);
}

// The order of the layers matters: the shadow darkens the plain ground first, then the figure and
// the caption strip go in under the card's clip, and the border comes last. The scale is taken
// from the width alone, so the figure needs the pop-up's proportions.
QImage onCard(const QImage &figure)
{
    const qreal factor = figure.width() / qreal(PopFraming::Width);
    QImage out(figure.size(), QImage::Format_RGB32);
    out.fill(QColor(206, 214, 224));
    const QPainterPath card = cardPath(factor);
    // Shadow: the card's shape, blurred, a little below and to the right.
    QImage shadowMask(figure.size(), QImage::Format_Grayscale8);
    shadowMask.fill(0);
    {
        QPainter p(&shadowMask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(1.5 * factor, 3 * factor);
        p.fillPath(card, Qt::white);
    }
    shadowMask = MaskOps::blur(shadowMask, qMax(1, qRound(2.5 * factor)));
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const uchar *a = shadowMask.constScanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            // Full shadow (255) leaves 55 percent of the ground: red 206 becomes 113.
            const qreal k = 1.0 - 0.45 * a[x] / 255.0;
            line[x] =
                qRgb(qRound(qRed(line[x]) * k), qRound(qGreen(line[x]) * k), qRound(qBlue(line[x]) * k));
        }
    }
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(card);
    p.drawImage(0, 0, figure);
    // The caption strip stays plain, so that the name the program writes
    // there is never set over the figure; a thin rule closes it.
    const QRectF strip = captionRect(factor);
    p.fillRect(strip, Illustrator::background());
    p.setPen(QPen(QColor(176, 190, 208), 1.0 * factor));
    p.drawLine(QLineF(strip.bottomLeft(), strip.bottomRight()));
    // With the clip still on, the outer half of the border line would be cut away.
    p.setClipping(false);
    p.setPen(QPen(QColor(112, 128, 150), 1.4 * factor));
    p.setBrush(Qt::NoBrush);
    p.drawPath(card);
    p.end();
    return out;
}

// Where a pop-up picture may show a muscle: inside the card, off its border
// and below the caption strip (255 there, 0 elsewhere).
QImage cardInside(const QSize &size)
{
    const qreal factor = size.width() / qreal(PopFraming::Width);
    QImage inside(size, QImage::Format_Grayscale8);
    inside.fill(0);
    QPainter p(&inside);
    QPainterPathStroker stroker;
    // Half of the stroke lies inside the card's edge, so a rim of 3 * factor is taken off. The
    // painter has no antialiasing here, which keeps the mask at plain 0 or 255.
    stroker.setWidth(6 * factor);
    QPainterPath strip;
    // The 2 * factor below the strip keep a muscle off the thin rule that closes it.
    strip.addRect(captionRect(factor).adjusted(0, 0, 0, 2 * factor));
    p.fillPath(cardPath(factor).subtracted(stroker.createStroke(cardPath(factor))).subtracted(strip),
               Qt::white);
    p.end();
    return inside;
}

// A muscle mask without what lies outside the card, under its border or
// under the caption strip.
QImage clippedToCard(const QImage &mask)
{
    const QImage inside = cardInside(mask.size());
    QImage out = mask.copy();
    for (int y = 0; y < out.height(); ++y) {
        // Masks are read as one byte a pixel. As the inside value is 0 or 255, a mask value either
        // stays exactly as it is or drops to 0.
        uchar *m = out.scanLine(y);
        const uchar *in = inside.constScanLine(y);
        for (int x = 0; x < out.width(); ++x)
            m[x] = uchar(m[x] * in[x] / 255);
    }
    return out;
}

// An overlay (ARGB32) likewise: the highlight's glow grows past its
// muscle's mask and would otherwise reach over the border and the caption.
QImage overlayOnCard(const QImage &overlay)
{
    const QImage inside = cardInside(overlay.size());
    // ARGB32 is not premultiplied, so the alpha can be lowered alone while the colours stay as
    // they are.
    QImage out = overlay.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        const uchar *in = inside.constScanLine(y);
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) * in[x] / 255);
    }
    return out;
}

// Ends each line, the last one too, with CR LF. False when the file does not open or not all bytes
// are written.
bool writeText(const QString &path, const QStringList &lines, bool bom)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray out;
    if (bom)
        out.append("\xEF\xBB\xBF");
    for (const QString &l : lines) {
        out.append(l.toUtf8());
        out.append("\r\n");
    }
    return f.write(out) == out.size();
}

} // namespace

int Artwork::hintHeight(const QStringList &texts)
{
    // The electrode hints are shown 500 pixels wide in a bold 13 point
    // face: about 44 characters and 21 pixels to a line.
    int longest = 0;
    for (const QString &t : texts)
        longest = std::max(longest, int(t.size()));
    // Rounds up from the longest text, so the height suits each text passed: 44 characters give
    // one line and 31 pixels, 45 give two lines and 52. An empty list counts as one line.
    const int lines = std::max(1, (longest + 43) / 44);
    return lines * 21 + 10;
}

// False stops at the first step that reports failure; files written before it stay on disk and in
// the written list. A true result can still come with entries in problems, such as an electrode
// off its muscle, so the caller has to look at both.
bool Artwork::generate(const QString &resourcesDir, const QString &docsDir, QStringList *written,
                       QStringList *problems)
{
    QString error;
    const QString svg = QDir(resourcesDir).filePath(QStringLiteral("source/anatomy/anatomy.svg"));
    if (!m_source.load(svg, &error)) {
        problems->append(error);
        return false;
    }
    // Checked before painting starts, because writePictures uses these shapes without a null test.
    for (int m = 0; m < 36; ++m) {
        const AnatomyShape *s = m_source.shape(SuitLayout::elementId(m));
        if (!s) {
            problems->append(QStringLiteral("the drawing has no muscle %1").arg(SuitLayout::elementId(m)));
            return false;
        }
    }
    m_hints.load(QDir(resourcesDir).filePath(QStringLiteral("source/texts")), problems);
    if (!writePictures(resourcesDir, written, problems))
        return false;
    if (m_doubleSize && !writeDoubleSize(resourcesDir, written, problems))
        return false;
    if (!writeDetectorMap(resourcesDir, written, problems))
        return false;
    writeCatalogues(resourcesDir, written);
    QDir().mkpath(docsDir);
    writeContactSheet(QDir(docsDir).filePath(QStringLiteral("contact-sheet.png")));
    written->append(QStringLiteral("docs/contact-sheet.png"));
    return true;
}

// A pixel holds the muscle's number plus one, which leaves 0 for no muscle: muscle 35 is stored as
// 36. Where overlays meet, the later one wins. One byte has room for 255 overlays.
QImage Artwork::detectorMap(const QList<QImage> &yellowOverlays)
{
    if (yellowOverlays.isEmpty())
        return QImage();
    const QSize size = yellowOverlays.first().size();
    QImage map(size, QImage::Format_Grayscale8);
    map.fill(0);
    for (int m = 0; m < yellowOverlays.size(); ++m) {
        const QImage overlay = yellowOverlays.at(m).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < size.height() && y < overlay.height(); ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(overlay.constScanLine(y));
            uchar *out = map.scanLine(y);
            for (int x = 0; x < size.width() && x < overlay.width(); ++x) {
                if (qAlpha(line[x]) > 0)
                    out[x] = uchar(m + 1);
            }
        }
    }
    return map;
}

// Reads the saved yellow overlays and not the masks in memory, so the map covers exactly the
// pixels that those files colour.
bool Artwork::writeDetectorMap(const QString &resourcesDir, QStringList *written, QStringList *problems)
{
    const QDir res(resourcesDir);
    QList<QImage> yellows;
    for (int m = 0; m < 36; ++m) {
        const QString path = res.filePath(QStringLiteral("parts/PartsY/Part%1Y.png").arg(m));
        const QImage overlay(path);
        if (overlay.isNull()) {
            problems->append(QStringLiteral("cannot read %1").arg(path));
            return false;
        }
        yellows.append(overlay);
    }
    // Quality 0 below asks Qt for the strongest compression; PNG is lossless, so the muscle
    // numbers come back unchanged.
    const QString rel = QStringLiteral("parts/detectors.png");
    // Kept grey (one byte a pixel), unlike the RGBA overlays.
    if (!detectorMap(yellows).save(res.filePath(rel), "PNG", 0)) {
        problems->append(QStringLiteral("cannot write %1").arg(res.filePath(rel)));
        return false;
    }
    written->append(rel);
    return true;
}

// Works in three passes: the body with its overlays, the measuring of each muscle for the zoom of
// its region, then the pop-ups with their electrodes. A picture that cannot be saved ends the
// work, while an electrode off its muscle is only reported.
bool Artwork::writePictures(const QString &resourcesDir, QStringList *written, QStringList *problems)
{
    const QDir res(resourcesDir);
    Illustrator illustrator(m_source);
    QSet<QString> all;
    for (int m = 0; m < 36; ++m)
        all.insert(SuitLayout::elementId(m));
    // The identity transform makes one body pixel one document unit. Later steps rely on this when
    // they put body mask rectangles and shape axes through the same pop-up frame.
    const Illustrator::Result body = illustrator.paint(QTransform(), m_source.size(), all);
    m_body = body.picture;
    QString error;
    if (!Manifest::save(m_body, res.filePath(QStringLiteral("body/bodyBlue.jpg")), &error)) {
        problems->append(error);
        return false;
    }
    written->append(QStringLiteral("body/bodyBlue.jpg"));

    m_bodyMasks.clear();
    for (int m = 0; m < 36; ++m) {
        const QImage mask = body.masks.value(SuitLayout::elementId(m));
        m_bodyMasks.append(mask);
        for (const char *s = kStates; *s; ++s) {
            const QString rel = QStringLiteral("parts/Parts%1/Part%2%1.png").arg(QLatin1Char(*s)).arg(m);
            // Only the highlight gets a glow. Its size is in pixels, hence 3 here, 5 in the
            // pop-ups and twice that in writeDoubleSize.
            const QImage ov = Illustrator::overlay(mask, m_body, stateColour(*s), *s == 'H' ? 3 : 0);
            if (!Manifest::save(ov, res.filePath(rel), &error)) {
                problems->append(error);
                return false;
            }
            written->append(rel);
        }
    }

    // Pop-up close-ups and the electrode places. First the largest zoom at
    // which each muscle fits its view; every region then takes the smallest
    // of its muscles, so both halves of a pop-up, and the pop-ups of one
    // region, show the body at one scale.
    m_places = QList<PairPlace>(SuitLayout::pairs().size());
    m_popPictures.clear();
    m_popMasks.clear();
    m_popFrames.clear();
    QList<QRect> visible;
    QList<QList<QRectF>> blockedOf;
    QList<bool> centredOf;
    // Starts at the upper limit and can only go down as the muscles are measured.
    qreal regionZoom[SuitLayout::Regions];
    std::fill(std::begin(regionZoom), std::end(regionZoom), PopFraming::MaxZoom);
    for (int m = 0; m < 36; ++m) {
        const bool first = m % 2 == 0;
        QList<QRectF> blocked;
        bool centred = false;
        for (int id : SuitLayout::pairsOfMuscle(m)) {
            const PairInfo &p = SuitLayout::pairs().at(id);
            // Sliders are placed in the whole pop-up, while framing works on one half: for a
            // second muscle a slider at 560 lies at 110. A negative sliderX means no slider, and
            // one such pair is enough to ask for a centred view.
            if (p.sliderX >= 0)
                blocked.append(QRectF(p.sliderX - (first ? 0 : 450), p.sliderY, 230, 80));
            else
                centred = true;
        }
        // Frame on the visible part of the muscle.
        const QImage &bm = m_bodyMasks.at(m);
        // The box around mask values above 100, so that faint pixels do not widen it.
        QRect vis;
        for (int y = 0; y < bm.height(); ++y)
            for (int x = 0; x < bm.width(); ++x)
                if (bm.constScanLine(y)[x] > 100)
                    vis |= QRect(x, y, 1, 1);
        visible.append(vis);
        blockedOf.append(blocked);
        centredOf.append(centred);
        qreal &zoom = regionZoom[SuitLayout::regionOfPart(m / 2)];
        zoom = std::min(zoom, PopFraming::fit(QRectF(vis), blocked, first));
    }
    // A loop of its own, since a region's zoom is known only after its last muscle has been
    // measured.
    for (int m = 0; m < 36; ++m) {
        const bool first = m % 2 == 0;
        const QList<int> pairIds = SuitLayout::pairsOfMuscle(m);
        const QString id = SuitLayout::elementId(m);
        const QImage &bm = m_bodyMasks.at(m);
        const QRect vis = visible.at(m);
        const QTransform frame = PopFraming::frame(QRectF(vis), blockedOf.at(m), first, centredOf.at(m),
                                                   regionZoom[SuitLayout::regionOfPart(m / 2)]);
        m_popFrames.append(frame);
        Illustrator::Result pop =
            illustrator.paint(frame, QSize(PopFraming::Width, PopFraming::Height), {id});
        // Put on the card before the overlays are made, so that they are worked out over the
        // picture that is saved.
        pop.picture = onCard(pop.picture);
        const QImage mask = clippedToCard(pop.masks.value(id));
        pop.masks.insert(id, mask);
        m_popPictures.append(pop.picture);
        m_popMasks.append(mask);
        const QString bg = QStringLiteral("pop/Pop/PartPop%1.jpg").arg(m);
        if (!Manifest::save(pop.picture, res.filePath(bg), &error)) {
            problems->append(error);
            return false;
        }
        written->append(bg);
        for (char s : {'H', 'R', 'G', 'Y'}) {
            const QString rel = QStringLiteral("pop/Pop%1/PartPop%2%1.png").arg(QLatin1Char(s)).arg(m);
            const QImage ov =
                overlayOnCard(Illustrator::overlay(mask, pop.picture, stateColour(s), s == 'H' ? 5 : 0));
            if (!Manifest::save(ov, res.filePath(rel), &error)) {
                problems->append(error);
                return false;
            }
            written->append(rel);
        }

        // Electrodes: along the fibres, spread when a muscle has two pairs.
        const AnatomyShape *shape = m_source.shape(id);
        // The frame leads from document units to pop-up picture pixels. popPlacer works in these,
        // bodyPlacer in body pixels.
        QLineF axis = frame.map(shape->axis);
        // Without a direction in the drawing, the line runs from top to bottom through the middle
        // of the visible part.
        if (!shape->hasFibres && !shape->hasAxis)
            axis = QLineF(frame.map(QPointF(vis.center().x(), vis.top())),
                          frame.map(QPointF(vis.center().x(), vis.bottom())));
        const DotPlacer popPlacer(mask);
        // The settling distances suit the largest close-up; a region shown
        // smaller settles over fewer pixels, so that the two electrodes of a
        // short muscle stay apart.
        const qreal settleScale = std::clamp(
            std::sqrt(std::abs(frame.determinant())) * PopFraming::Scaled / PopFraming::MaxZoom, 0.3, 1.0);
        const DotPlacer bodyPlacer(bm);
        const QTransform back = frame.inverted();
        // Indexed by the number of pairs less one, then the pair, then its end; the values are
        // fractions of the axis. One pair takes 0.2 and 0.8, two take 0.1 to 0.44 and 0.56 to 0.9
        // with a gap between them. There is no row for a third pair.
        const qreal spans[2][2][2] = {{{0.2, 0.8}, {0, 0}}, {{0.1, 0.44}, {0.56, 0.9}}};
        for (int k = 0; k < pairIds.size(); ++k) {
            const PairInfo &info = SuitLayout::pairs().at(pairIds.at(k));
            PairPlace place;
            const auto &span = spans[pairIds.size() - 1][k];
            QPoint ends[2];
            QPoint bodyEnds[2];
            // Fixed places are used only if there are enough for all pairs of the muscle: with two
            // pairs but only two places, both pairs go along the axis instead. Pair k takes
            // entries 2 * k and 2 * k + 1.
            const bool fixed = shape->electrodes.size() >= 2 * pairIds.size();
            for (int e = 0; e < 2; ++e) {
                QPoint p = fixed ? frame.map(shape->electrodes.at(2 * k + e)).toPoint()
                                 : popPlacer.place(axis, span[e]);
                // The root of the frame's determinant is its linear zoom, so settleScale is 1 when
                // the muscle is shown at MaxZoom. At half of that it is 0.5, and 24 and 20 shrink
                // to 12 and 10; below 0.3 it shrinks no further.
                p = popPlacer.settle(p, qRound((fixed ? 40 : 24) * settleScale), qRound(20 * settleScale));
                // The body dot is the same place on the body picture.
                QPoint b = back.map(QPointF(p)).toPoint();
                // Settled once more, because the smaller body picture and the rounding to whole
                // pixels can carry the dot over the muscle's edge.
                b = bodyPlacer.settle(b, 8, 3);
                ends[e] = p;
                bodyEnds[e] = b;
                if (!popPlacer.inside(p) || !bodyPlacer.inside(b))
                    problems->append(
                        QStringLiteral("pair %1: electrode %2 is not on its muscle").arg(info.id).arg(e + 1));
            }
            // Electrode a is the upper one of the pair on the standing body.
            if (bodyEnds[0].y() > bodyEnds[1].y()) {
                // Both arrays are swapped together, as equal indices mean the same electrode on
                // the body and in the pop-up.
                std::swap(bodyEnds[0], bodyEnds[1]);
                std::swap(ends[0], ends[1]);
            }
            const int off = first ? 0 : 450;
            // From pixels of one picture to the layout of the whole pop-up, where the second half
            // begins at 450.
            auto scaled = [&](const QPoint &p) {
                return QPoint(qRound(p.x() * PopFraming::Scaled) + off, qRound(p.y() * PopFraming::Scaled));
            };
            place.body1 = bodyEnds[0];
            place.body2 = bodyEnds[1];
            place.pop1 = scaled(ends[0]);
            place.pop2 = scaled(ends[1]);
            // A hint 500 wide starts at 404 for a first muscle and at 0 for a second, so it lies
            // mainly over the other half and leaves its own muscle in view.
            const int hx = first ? 404 : 0;
            const int h1 = hintHeight(m_hints.pairHint(info.id, 1));
            const int h2 = hintHeight(m_hints.pairHint(info.id, 2));
            // Centres the hint on its dot and keeps it between -190 and 709. For one line, 31
            // high, a dot at 300 puts the top at 285, and the lowest top is 678. std::clamp needs
            // its limits in order, which holds for hints up to 899 high.
            place.hint1 = QPoint(hx, std::clamp(place.pop1.y() - h1 / 2, -190, 709 - h1));
            place.hint2 = QPoint(hx, std::clamp(place.pop2.y() - h2 / 2, -190, 709 - h2));
            // The id serves as the index here and in SuitLayout::pairs(), so ids have to match the
            // positions in that list.
            m_places[info.id] = place;
        }
    }
    return true;
}

// Needs the frames that writePictures left. The electrode places are not worked out again, since
// the catalogues hold them once, in the units of the normal size.
bool Artwork::writeDoubleSize(const QString &resourcesDir, QStringList *written, QStringList *problems) const
{
    // Every picture the program shows once more at twice its size,
    // "name@2x.ext", for screens of a device pixel ratio of 2: painted
    // from the drawing, not enlarged, through the same frames.
    const QDir res(resourcesDir);
    Illustrator illustrator(m_source);
    QSet<QString> all;
    for (int m = 0; m < 36; ++m)
        all.insert(SuitLayout::elementId(m));
    const QTransform twice = QTransform::fromScale(2, 2);
    QString error;
    auto save = [&](const QImage &image, const QString &rel) {
        if (!Manifest::save(image, res.filePath(rel), &error)) {
            problems->append(error);
            return false;
        }
        written->append(rel);
        return true;
    };
    {
        const Illustrator::Result body = illustrator.paint(twice, m_source.size() * 2, all);
        if (!save(body.picture, QStringLiteral("body/bodyBlue@2x.jpg")))
            return false;
        for (int m = 0; m < 36; ++m) {
            const QImage mask = body.masks.value(SuitLayout::elementId(m));
            for (const char *s = kStates; *s; ++s) {
                const QString rel =
                    QStringLiteral("parts/Parts%1/Part%2%1@2x.png").arg(QLatin1Char(*s)).arg(m);
                if (!save(Illustrator::overlay(mask, body.picture, stateColour(*s), *s == 'H' ? 6 : 0), rel))
                    return false;
            }
        }
    }
    for (int m = 0; m < 36; ++m) {
        const QString id = SuitLayout::elementId(m);
        // The frame acts first and the doubling after it, so the view is the same and only the
        // resolution differs. The card helpers find their factor of 2 from the picture's width.
        Illustrator::Result pop = illustrator.paint(m_popFrames.at(m) * twice,
                                                    QSize(PopFraming::Width, PopFraming::Height) * 2, {id});
        const QImage picture = onCard(pop.picture);
        const QImage mask = clippedToCard(pop.masks.value(id));
        if (!save(picture, QStringLiteral("pop/Pop/PartPop%1@2x.jpg").arg(m)))
            return false;
        for (char s : {'H', 'R', 'G', 'Y'}) {
            const QString rel = QStringLiteral("pop/Pop%1/PartPop%2%1@2x.png").arg(QLatin1Char(s)).arg(m);
            if (!save(overlayOnCard(Illustrator::overlay(mask, picture, stateColour(s), s == 'H' ? 10 : 0)),
                      rel))
                return false;
        }
    }
    return true;
}

// Fields are joined by semicolons without quoting, so a hint text must hold neither a semicolon
// nor a line break. The picture names repeat those used in writePictures, as Qt resource paths,
// and have to change together with them.
void Artwork::writeCatalogues(const QString &resourcesDir, QStringList *written) const
{
    const QDir res(resourcesDir);
    QDir().mkpath(res.filePath(QStringLiteral("data")));

    QStringList parts{QStringLiteral("id;imgH1;imgH2;imgR1;imgR2;imgG1;imgG2;imgT1;imgT2;imgY1;imgY2;hint1;"
                                     "hint1 EN;x1;y1;hint2;hint2 EN;x2;y2")};
    // Each state gives two columns, one for each muscle of the part: part 3 begins with Part6H and
    // Part7H.
    for (int i = 0; i < 18; ++i) {
        QStringList c{numberText(i)};
        for (const char *s = kStates; *s; ++s) {
            c << QStringLiteral(":/parts/Parts%1/Part%2%1.png").arg(QLatin1Char(*s)).arg(2 * i)
              << QStringLiteral(":/parts/Parts%1/Part%2%1.png").arg(QLatin1Char(*s)).arg(2 * i + 1);
        }
        const int y = SuitLayout::isUpperPart(i) ? 610 : 270;
        // partHint has to give two texts, for the plain and the EN column; only then does a row
        // have 19 fields like the header.
        c << m_hints.partHint(i, 1) << QStringLiteral("330") << numberText(y) << m_hints.partHint(i, 2)
          << QStringLiteral("580") << numberText(y);
        parts.append(c.join(QLatin1Char(';')));
    }
    writeText(res.filePath(QStringLiteral("data/parts.csv")), parts, true);
    written->append(QStringLiteral("data/parts.csv"));

    // There are no T columns, as no pop-up overlay is painted for that state.
    QStringList pops{QStringLiteral("id;popH1;popH2;popR1;popR2;popG1;popG2;popY1;popY2;pop1;pop2")};
    for (int i = 0; i < 18; ++i) {
        QStringList c{numberText(i)};
        for (char s : {'H', 'R', 'G', 'Y'}) {
            c << QStringLiteral(":/pop/Pop%1/PartPop%2%1.png").arg(QLatin1Char(s)).arg(2 * i)
              << QStringLiteral(":/pop/Pop%1/PartPop%2%1.png").arg(QLatin1Char(s)).arg(2 * i + 1);
        }
        c << QStringLiteral(":/pop/Pop/PartPop%1.jpg").arg(2 * i)
          << QStringLiteral(":/pop/Pop/PartPop%1.jpg").arg(2 * i + 1);
        pops.append(c.join(QLatin1Char(';')));
    }
    writeText(res.filePath(QStringLiteral("data/pops.csv")), pops, false);
    written->append(QStringLiteral("data/pops.csv"));

    // The header has 24 named columns and 14 unnamed ones. Rows are filled up to the same 38
    // fields, and a pair without a slider leaves its two slider fields empty so that the later
    // ones do not shift.
    QStringList contacts{
        QStringLiteral("id;PartID;Contact1;Contact2;first;x1;y1;x2;y2;popx1;popy1;popx2;popy2;"
                       "hint1;hint1 EN;hintX1;hintY1;hint2;hint2 EN;hintX2;hintY2;name;sliderX;sliderY")
        + QString(14, QLatin1Char(';'))};
    for (const PairInfo &p : SuitLayout::pairs()) {
        const PairPlace &pl = m_places.at(p.id);
        QStringList c;
        c << numberText(p.id) << numberText(p.part) << QString::fromLatin1(p.contact1)
          << QString::fromLatin1(p.contact2) << numberText(p.first) << numberText(pl.body1.x())
          << numberText(pl.body1.y()) << numberText(pl.body2.x()) << numberText(pl.body2.y())
          << numberText(pl.pop1.x()) << numberText(pl.pop1.y()) << numberText(pl.pop2.x())
          << numberText(pl.pop2.y()) << m_hints.pairHint(p.id, 1) << numberText(pl.hint1.x())
          << numberText(pl.hint1.y()) << m_hints.pairHint(p.id, 2) << numberText(pl.hint2.x())
          << numberText(pl.hint2.y()) << QString::fromLatin1(p.name);
        if (p.sliderX >= 0)
            c << numberText(p.sliderX) << numberText(p.sliderY);
        else
            c << QString() << QString();
        for (int k = 0; k < 14; ++k)
            c << QString();
        contacts.append(c.join(QLatin1Char(';')));
    }
    writeText(res.filePath(QStringLiteral("data/Contacts.csv")), contacts, true);
    written->append(QStringLiteral("data/Contacts.csv"));
}

void Artwork::writeContactSheet(const QString &path) const
{
    // Top: the body with every muscle tinted (first muscles green, second
    // orange) and every electrode pair with its number. Below: each part's
    // pop-up view as the program lays it out (450 + 450 wide), half size.
    const int popRowH = 260;
    // The height is 919 for the body, nine rows of 260 and 20 for the margins, 3279 together. The
    // sizes are fixed numbers, so a drawing of another size needs them changed.
    QImage sheet(1356, 919 + 9 * popRowH + 20, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centres a body 904 wide, at x 226. The electrodes on the body are shifted by the same amount
    // below.
    const int bx = (1356 - 904) / 2;
    p.drawImage(bx, 0, m_body);
    for (int m = 0; m < 36; ++m) {
        const QColor c = m % 2 ? QColor(255, 140, 0) : QColor(40, 170, 60);
        QImage ov = Illustrator::overlay(m_bodyMasks.at(m), m_body, c, 0);
        p.setOpacity(0.75);
        p.drawImage(bx, 0, ov);
        p.setOpacity(1);
    }
    QFont font(QStringLiteral("DejaVu Sans"), 7);
    font.setBold(true);
    p.setFont(font);
    // The line goes first so that the dots cover its ends. The number stands just above and to the
    // right of the middle.
    auto drawPair = [&](QPointF a, QPointF b, qreal r, int id) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.drawLine(a, b);
        p.setBrush(QColor(250, 13, 74));
        p.setPen(QPen(QColor(70, 108, 128), 1));
        p.drawEllipse(a, r, r);
        p.drawEllipse(b, r, r);
        p.setPen(Qt::black);
        p.drawText(QRectF((a + b) / 2 + QPointF(3, -12), QSizeF(30, 12)), numberText(id));
    };
    for (const PairInfo &info : SuitLayout::pairs()) {
        const PairPlace &pl = m_places.at(info.id);
        drawPair(QPointF(pl.body1) + QPointF(bx, 0), QPointF(pl.body2) + QPointF(bx, 0), 3, info.id);
    }
    for (int part = 0; part < 18; ++part) {
        const int col = part % 2;
        const int row = part / 2;
        // Two parts to a row: part 5 is in column 1 of row 2, at x 678 and y 1449.
        const QPointF origin(col * 678, 919 + 10 + row * popRowH);
        p.save();
        p.translate(origin);
        // Half scale turns the 900 by 520 layout into 450 by 260, the row height. Within it the
        // stored pop-up and slider coordinates can be used unchanged.
        p.scale(0.5, 0.5);
        for (int k = 0; k < 2; ++k) {
            const int m = 2 * part + k;
            const QRectF target(k * 450, 0, 450, 520);
            p.drawImage(target, m_popPictures.at(m));
            QImage ov = Illustrator::overlay(m_popMasks.at(m), m_popPictures.at(m),
                                             k ? QColor(255, 140, 0) : QColor(40, 170, 60), 0);
            p.setOpacity(0.6);
            p.drawImage(target, ov);
            p.setOpacity(1);
        }
        p.setPen(QPen(Qt::gray, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0, 0, 900, 520));
        QFont big(font);
        // At half scale 14 points come out like the 7 point numbers on the body.
        big.setPointSize(14);
        p.setFont(big);
        p.setPen(Qt::black);
        p.drawText(QPointF(8, 24),
                   QStringLiteral("part %1: %2 / %3")
                       .arg(part)
                       .arg(SuitLayout::muscleName(2 * part), SuitLayout::muscleName(2 * part + 1)));
        // Drawn after both halves, so that neither picture covers a dot or a slider's outline.
        for (const PairInfo &info : SuitLayout::pairs()) {
            if (info.part != part)
                continue;
            const PairPlace &pl = m_places.at(info.id);
            if (info.sliderX >= 0) {
                p.setPen(QPen(QColor(30, 90, 200), 2, Qt::DashLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRectF(info.sliderX, info.sliderY, 230, 80));
            }
            drawPair(pl.pop1, pl.pop2, 15, info.id);
        }
        p.setFont(font);
        p.restore();
    }
    p.end();
    sheet.save(path, "PNG");
}
