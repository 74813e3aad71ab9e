/*
 * Checks the picture tool's parts with Qt Test: manifest parsing, rendering and saving, electrode
 * placing, pop-up framing, overlays and stripes, the anatomy drawing and the suit's tables. Many
 * tests build a small SVG or mask in which the expected pixels can be worked out by hand, and
 * files go to a temporary folder that is removed afterwards. Two tests read the real anatomy
 * drawing named by ARTGEN_ANATOMY_SVG; one of them turns path data into joints with the helpers at
 * the top, measures how sharply they turn and then looks whether later shapes hide them.
 */
#include "anatomysource.h"
#include "dotplacer.h"
#include "illustrator.h"
#include "manifest.h"
#include "popframing.h"
#include "suitlayout.h"

#include <algorithm>

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtMath>
#include <QtTest>

namespace {

// One joint of a drawn outline: where one segment of a path ends and the
// next begins, with the directions leaving and entering it.
struct Joint
{
    QPointF at;
    QPointF in;            // direction of the segment that ends here
    QPointF out;           // direction of the segment that starts here
    qreal straightIn = 0;  // length of the ending segment when it is straight, else 0
    qreal straightOut = 0; // the same for the starting segment
    bool convex = false;   // turns the way the outline winds: a corner of the shape, not a notch into it
};

// The joints of an SVG path drawn with absolute M, L, C and Z (the commands
// the anatomy drawing uses); false when it holds any other.
bool jointsOfPath(const QString &d, const QTransform &t, QList<Joint> *joints)
{
    struct Segment
    {
        QPointF start, end, startDir, endDir;
        bool straight;
    };
    // Letters and numbers become tokens and separators fall away; 10-5 gives 10 and -5. An
    // exponent such as 1e5 leaves a lone e, and the path is refused.
    static const QRegularExpression token(QStringLiteral("[A-Za-z]|[-+]?(?:\\d+\\.?\\d*|\\.\\d+)"));
    QStringList tokens;
    for (auto it = token.globalMatch(d); it.hasNext();)
        tokens.append(it.next().captured(0));
    QList<Segment> sub;
    QPointF current, start;
    auto closeSub = [&] {
        qreal area = 0; // twice the signed area of the outline through the segments' ends
        // The sign of this shoelace sum tells which way the outline winds, so the corner test
        // below works for both directions.
        for (const Segment &seg : std::as_const(sub))
            area += seg.start.x() * seg.end.y() - seg.end.x() * seg.start.y();
        for (int i = 0; i < sub.size(); ++i) {
            const Segment &a = sub.at(i);
            // The modulo pairs the last segment with the first, giving the joint at the starting
            // point.
            const Segment &b = sub.at((i + 1) % sub.size());
            Joint j;
            j.at = a.end;
            j.in = a.endDir;
            j.out = b.startDir;
            j.straightIn = a.straight ? QLineF(a.start, a.end).length() : 0;
            j.straightOut = b.straight ? QLineF(b.start, b.end).length() : 0;
            // For a square (0,0), (10,0), (10,10), (0,10) the area sum is 200 and the cross
            // product at (10,0) is 100, so the product is positive: a corner. Drawn the other way
            // round, both signs flip.
            j.convex = (j.in.x() * j.out.y() - j.in.y() * j.out.x()) * area > 0;
            joints->append(j);
        }
        sub.clear();
    };
    auto line = [&](QPointF to) {
        const QPointF a = t.map(current), b = t.map(to);
        // Steps of 0.01 or less have no usable direction and are left out, such as the closing
        // line of a path that already returned to its start. The current point moves on
        // regardless.
        if (QLineF(a, b).length() > 0.01)
            sub.append({a, b, b - a, b - a, true});
        current = to;
    };
    QChar command;
    int i = 0;
    // Reads the next number; at a letter or the end it returns false and leaves the index where it
    // is.
    auto number = [&](qreal *v) {
        if (i >= tokens.size() || tokens.at(i).at(0).isLetter())
            return false;
        *v = tokens.at(i++).toDouble();
        return true;
    };
    while (i < tokens.size()) {
        // Numbers without a letter before them repeat the last command, as SVG allows.
        if (tokens.at(i).at(0).isLetter())
            command = tokens.at(i++).at(0);
        qreal v[6];
        if (command == QLatin1Char('M')) {
            if (!number(&v[0]) || !number(&v[1]))
                return false;
            if (!sub.isEmpty())
                return false; // every outline is closed with Z before the next
            current = start = QPointF(v[0], v[1]);
            // Further coordinate pairs after M are straight lines by the SVG rules.
            command = QLatin1Char('L');
        } else if (command == QLatin1Char('L')) {
            if (!number(&v[0]) || !number(&v[1]))
                return false;
            line(QPointF(v[0], v[1]));
        } else if (command == QLatin1Char('C')) {
            for (qreal &x : v) {
                if (!number(&x))
                    return false;
            }
            const QPointF p0 = t.map(current), c1 = t.map(QPointF(v[0], v[1])),
                          c2 = t.map(QPointF(v[2], v[3])), p3 = t.map(QPointF(v[4], v[5]));
            // A control point lying on its end point gives no direction, so the other control
            // point stands in for it.
            const QPointF startDir = QLineF(p0, c1).length() > 0.01 ? c1 - p0 : c2 - p0;
            const QPointF endDir = QLineF(c2, p3).length() > 0.01 ? p3 - c2 : p3 - c1;
            sub.append({p0, p3, startDir, endDir, false});
            current = QPointF(v[4], v[5]);
        } else if (command == QLatin1Char('Z') || command == QLatin1Char('z')) {
            line(start);
            closeSub();
            // Clearing the command makes stray numbers after Z fail; with Z kept, the loop would
            // repeat it without taking a token and not end.
            command = QChar();
        } else {
            return false;
        }
    }
    return sub.isEmpty();
}

// The angle between two directions: 0 goes straight on, 90 is a right angle, 180 doubles back. (1,
// 0) and (0, 1) give 90. A direction of almost no length counts as no turn.
qreal turnDegrees(QPointF a, QPointF b)
{
    const qreal la = std::hypot(a.x(), a.y()), lb = std::hypot(b.x(), b.y());
    if (la < 1e-9 || lb < 1e-9)
        return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    const qreal c = std::clamp((a.x() * b.x() + a.y() * b.y()) / (la * lb), -1.0, 1.0);
    return qRadiansToDegrees(std::acos(c));
}

} // namespace

class TestArtgen : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in this order; a slot ending in _data fills the table whose rows the
    // slot of the same name is run with.
    void parseManifest_data();
    void parseManifest();
    void elementKeepsItsPlace_data();
    void elementKeepsItsPlace();
    void wholePictureScaled();
    void iconHoldsFourSizes();
    void jpegGetsItsPixelsBeside();
    void unknownFormatRefused();
    void electrodesOnTheAxis();
    void settleMovesInside();
    void framingAvoidsSliderAndHints_data();
    void framingAvoidsSliderAndHints();
    void highlightIsLarger();
    void fibreSpanCoversTheShape_data();
    void fibreSpanCoversTheShape();
    void stripesReachTheShapesEnds();
    void forearmTopsTaper_data();
    void forearmTopsTaper();
    void noSquareCorners();
    void suitVocabulary();

private:
    // Writes a 100 x 100 drawing with a red pad at 10..40 by 20..60 and a green one at 60..80 by
    // 70..90, the latter through its group's shift of 50. The pixel positions in the tests that
    // use it rest on these numbers. An empty path means the file could not be opened.
    static QString writeSvg(const QTemporaryDir &dir)
    {
        const QString path = dir.filePath(QStringLiteral("pads.svg"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
            "<rect id=\"pad\" x=\"10\" y=\"20\" width=\"30\" height=\"40\" fill=\"#ff0000\"/>"
            "<g transform=\"translate(50,0)\"><rect id=\"moved\" x=\"10\" y=\"70\" width=\"20\" "
            "height=\"20\" fill=\"#00ff00\"/></g>"
            "</svg>");
        return path;
    }
};

void TestArtgen::parseManifest_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("firstId");
    QTest::newRow("plain") << "a.svg icons/a.png 40 40\n" << 1 << 0 << "";
    QTest::newRow("element") << "pads.svg#pad1 heaters/heaters/1a_L.png 904 919" << 1 << 0 << "pad1";
    QTest::newRow("comments and blanks") << "# icons\n\n  \nb.svg x.jpg 10 20\r\n" << 1 << 0 << "";
    QTest::newRow("too few fields") << "a.svg out.png 40\n" << 0 << 1 << "";
    QTest::newRow("size not a number") << "a.svg out.png forty 40\n" << 0 << 1 << "";
    QTest::newRow("zero size") << "a.svg out.png 0 40\n" << 0 << 1 << "";
    QTest::newRow("leaves resources") << "a.svg ../app/x.png 4 4\n" << 0 << 1 << "";
    QTest::newRow("absolute output") << "a.svg /tmp/x.png 4 4\n" << 0 << 1 << "";
    // One bad line does not cost its neighbours: two entries and one error.
    QTest::newRow("mixed") << "a.svg a.png 4 4\nbad\nb.svg#e b.png 8 8\n" << 2 << 1 << "";
}

void TestArtgen::parseManifest()
{
    QFETCH(QString, text);
    QFETCH(int, entries);
    QFETCH(int, errors);
    QFETCH(QString, firstId);
    QStringList problems;
    const QList<ManifestEntry> list = Manifest::parse(text, &problems);
    QCOMPARE(list.size(), entries);
    QCOMPARE(problems.size(), errors);
    if (entries == 1)
        QCOMPARE(list.first().elementId, firstId);
}

void TestArtgen::elementKeepsItsPlace_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("outside");
    QTest::newRow("pad 1:1") << "pad" << 1 << QPoint(25, 40) << QPoint(5, 5);
    // Document (25, 40) lands on (50, 80). The outside point (15, 30) would be inside the pad if
    // the scale were ignored.
    QTest::newRow("pad 2:1") << "pad" << 2 << QPoint(50, 80) << QPoint(15, 30);
    // (20, 80) is where the rectangle would sit without its group's shift.
    QTest::newRow("in a moved group") << "moved" << 1 << QPoint(70, 80) << QPoint(20, 80);
}

void TestArtgen::elementKeepsItsPlace()
{
    QFETCH(QString, id);
    QFETCH(int, scale);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QTemporaryDir dir;
    QVERIFY(!writeSvg(dir).isEmpty());
    ManifestEntry e;
    e.svgFile = QStringLiteral("pads.svg");
    e.elementId = id;
    e.width = 100 * scale;
    e.height = 100 * scale;
    QString error;
    const QImage img = Manifest::render(dir.path(), e, &error);
    QVERIFY2(!img.isNull(), qPrintable(error));
    QCOMPARE(img.size(), QSize(100 * scale, 100 * scale));
    QCOMPARE(qAlpha(img.pixel(inside)), 255);
    QCOMPARE(qAlpha(img.pixel(outside)), 0);
    // Nothing but the element: the other element's place stays empty.
    const QPoint other = id == QLatin1String("pad") ? QPoint(70, 80) * scale : QPoint(25, 40);
    QCOMPARE(qAlpha(img.pixel(other)), 0);

    e.elementId = QStringLiteral("nothere");
    QVERIFY(Manifest::render(dir.path(), e, &error).isNull());
    QVERIFY(error.contains(QLatin1String("nothere")));
}

void TestArtgen::wholePictureScaled()
{
    QTemporaryDir dir;
    QVERIFY(!writeSvg(dir).isEmpty());
    ManifestEntry e;
    e.svgFile = QStringLiteral("pads.svg");
    e.width = 50;
    e.height = 50;
    QString error;
    const QImage img = Manifest::render(dir.path(), e, &error);
    QCOMPARE(img.size(), QSize(50, 50));
    // At half size (12, 20) is document (24, 40), in the red pad, and (35, 40) is (70, 80), in the
    // green one.
    QCOMPARE(img.pixel(12, 20), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(35, 40), qRgb(0, 255, 0));
}

void TestArtgen::iconHoldsFourSizes()
{
    QTemporaryDir dir;
    QImage img(300, 300, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(50, 50, 200, 200, Qt::blue);
    p.end();
    // The folder x does not exist yet, so save() has to create it.
    const QString path = dir.filePath(QStringLiteral("x/icon.ico"));
    QString error;
    QVERIFY2(Manifest::save(img, path, &error), qPrintable(error));
    QImageReader reader(path);
    QCOMPARE(reader.imageCount(), 4);
    QList<int> sizes;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage sub = reader.read();
        sizes.append(sub.width());
        QCOMPARE(qAlpha(sub.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(sub.pixel(sub.width() / 2, sub.height() / 2)), 255);
    }
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, QList<int>({16, 32, 48, 256}));
}

// A JPEG gets the pixels it decodes to beside it, uncompressed: "MVR1",
// width, height, then 0xffRRGGBB per pixel, all little-endian.
void TestArtgen::jpegGetsItsPixelsBeside()
{
    QTemporaryDir dir;
    QImage img(3, 2, QImage::Format_ARGB32);
    img.fill(QColor(200, 30, 90));
    const QString path = dir.filePath(QStringLiteral("banner.jpg"));
    QString error;
    QVERIFY2(Manifest::save(img, path, &error), qPrintable(error));
    QFile raw(dir.filePath(QStringLiteral("banner.rgb32")));
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The expected pixels come from the JPEG read back, not from the painted colour, since JPEG is
    // lossy.
    const QImage decoded = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(bytes.size(), 12 + 3 * 2 * 4);
    // The length 12 is passed because the text holds zero bytes that would end it early.
    QCOMPARE(bytes.left(12), QByteArray("MVR1\x03\0\0\0\x02\0\0\0", 12));
    for (int i = 0; i < 6; ++i) {
        // Little-endian 0xffRRGGBB lies in memory as blue, green, red, 0xff. Pixel 4 is at byte 12
        // + 16 = 28, column 1 of row 1.
        const uchar *p = reinterpret_cast<const uchar *>(bytes.constData()) + 12 + 4 * i;
        QCOMPARE(qRgb(p[2], p[1], p[0]), decoded.pixel(i % 3, i / 3));
        QCOMPARE(int(p[3]), 255);
    }
}

void TestArtgen::unknownFormatRefused()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY(
        !Manifest::save(QImage(4, 4, QImage::Format_ARGB32), dir.filePath(QStringLiteral("a.gifx")), &error));
    QVERIFY(!error.isEmpty());
}

void TestArtgen::electrodesOnTheAxis()
{
    QImage mask(200, 100, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    p.fillRect(20, 30, 160, 40, Qt::white);
    p.end();
    const DotPlacer placer(mask);
    const QLineF axis(0, 50, 200, 50);
    const QPoint a = placer.place(axis, 0.2);
    const QPoint b = placer.place(axis, 0.8);
    // The fractions count along the part of the axis inside the bar, 20..179: 0.2 gives about 52
    // and 0.8 about 147. Along the whole line, 0.2 would be 40.
    QVERIFY(qAbs(a.x() - 52) <= 2);
    QVERIFY(qAbs(b.x() - 147) <= 2);
    QVERIFY(qAbs(a.y() - 50) <= 1);
    // The centre row is about 20 pixels from the bar's long edges; a point outside has depth 0.
    QVERIFY(placer.depth(QPoint(100, 50)) >= 19);
    QCOMPARE(placer.depth(QPoint(5, 5)), 0);
}

void TestArtgen::settleMovesInside()
{
    QImage mask(100, 100, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    p.fillRect(40, 40, 30, 30, Qt::white);
    p.end();
    const DotPlacer placer(mask);
    // (35, 55) lies 5 pixels left of the square, so it must move inside to a depth of at least 5,
    // within a manhattan distance of 20. (55, 55) is deep enough already and stays.
    const QPoint q = placer.settle(QPoint(35, 55), 20, 5);
    QVERIFY(placer.depth(q) >= 5);
    QVERIFY((q - QPoint(35, 55)).manhattanLength() <= 20);
    QCOMPARE(placer.settle(QPoint(55, 55), 20, 5), QPoint(55, 55));
}

void TestArtgen::framingAvoidsSliderAndHints_data()
{
    QTest::addColumn<QRectF>("muscle");
    QTest::addColumn<bool>("first");
    QTest::addColumn<QRectF>("blocked");
    QTest::newRow("long muscle, slider left")
        << QRectF(680, 280, 30, 170) << true << QRectF(34, 102, 230, 80);
    // The blocked box grows to 148..398 by 329..429. The left strip, 88 wide, allows a zoom of 88
    // / 44 = 2, the strip above 289 / 224 = 1.29, so the muscle goes left of the slider.
    QTest::newRow("wide muscle, slider middle")
        << QRectF(140, 430, 40, 220) << false << QRectF(158, 339, 230, 80);
    // A null rectangle means no slider. The zoom would be 378 / 84 = 4.5 and is capped at 3.6.
    QTest::newRow("no slider") << QRectF(100, 100, 80, 80) << true << QRectF();
}

void TestArtgen::framingAvoidsSliderAndHints()
{
    QFETCH(QRectF, muscle);
    QFETCH(bool, first);
    QFETCH(QRectF, blocked);
    QList<QRectF> blocks;
    if (!blocked.isNull())
        blocks.append(blocked);
    const QTransform t = PopFraming::frame(muscle, blocks, first, blocked.isNull());
    const QRectF inPicture = t.mapRect(muscle);
    // frame() gives picture pixels, while the slider and hint limits are in view pixels, so the
    // result is scaled back.
    const QRectF scaled(inPicture.topLeft() * PopFraming::Scaled, inPicture.size() * PopFraming::Scaled);
    QVERIFY(QRectF(0, 0, 450, 520).contains(scaled));
    if (!blocked.isNull())
        QVERIFY(!scaled.intersects(blocked));
    // The electrode hints open over the other muscle's side.
    if (first)
        QVERIFY(scaled.right() <= 404);
    else
        QVERIFY(scaled.left() >= 50);
    QVERIFY(scaled.width() > muscle.width()); // a close-up
}

void TestArtgen::highlightIsLarger()
{
    QImage mask(60, 60, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    p.fillRect(20, 20, 20, 20, Qt::white);
    p.end();
    QImage picture(60, 60, QImage::Format_RGB32);
    picture.fill(qRgb(140, 180, 220));
    // The last argument is the growth. The square covers 20..39, so (18, 30) is two pixels
    // outside: clear with growth 0, covered with growth 3, while (2, 2) stays clear even then.
    const QImage plain = Illustrator::overlay(mask, picture, Qt::red, 0);
    const QImage grown = Illustrator::overlay(mask, picture, QColor(255, 150, 40), 3);
    QCOMPARE(qAlpha(plain.pixel(30, 30)), 255);
    QCOMPARE(qAlpha(plain.pixel(18, 30)), 0);
    QCOMPARE(qAlpha(grown.pixel(18, 30)), 255);
    QCOMPARE(qAlpha(grown.pixel(2, 2)), 0);
    QVERIFY(qRed(plain.pixel(30, 30)) > 150 && qGreen(plain.pixel(30, 30)) < 60);
}

void TestArtgen::fibreSpanCoversTheShape_data()
{
    QTest::addColumn<QLineF>("fibres");
    QTest::addColumn<QLineF>("span");
    // The shape: pixels 20..79 x 10..89 (centres 20.5..79.5 x 10.5..89.5),
    // the ends one pixel beyond the farthest centres.
    QTest::newRow("inside, down") << QLineF(50, 40, 50, 60) << QLineF(50, 9.5, 50, 90.5);
    QTest::newRow("inside, up") << QLineF(50, 60, 50, 40) << QLineF(50, 90.5, 50, 9.5);
    QTest::newRow("ends outside stay") << QLineF(50, 0, 50, 100) << QLineF(50, 0, 50, 100);
    QTest::newRow("across") << QLineF(30, 50, 60, 50) << QLineF(19.5, 50, 80.5, 50);
}

void TestArtgen::fibreSpanCoversTheShape()
{
    QFETCH(QLineF, fibres);
    QFETCH(QLineF, span);
    QImage alpha(100, 100, QImage::Format_Grayscale8);
    alpha.fill(0);
    QPainter p(&alpha);
    p.fillRect(20, 10, 60, 80, Qt::white);
    p.end();
    const QLineF got = Illustrator::fibreSpan(fibres, alpha);
    QVERIFY2(
        (got.p1() - span.p1()).manhattanLength() < 0.01 && (got.p2() - span.p2()).manhattanLength() < 0.01,
        qPrintable(
            QStringLiteral("(%1, %2) - (%3, %4)").arg(got.x1()).arg(got.y1()).arg(got.x2()).arg(got.y2())));
}

void TestArtgen::stripesReachTheShapesEnds()
{
    // A muscle whose fibre line covers only its middle fifth: the stripes
    // must still run through its ends, else these show as flat patches.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("muscle.svg"));
    {
        // The inner block closes the file, so its contents are on disk before load() reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                "viewBox=\"0 0 100 100\"><rect id=\"m\" class=\"muscle\" data-fibres=\"50 42 50 58\" "
                "x=\"20\" y=\"10\" width=\"60\" height=\"80\" fill=\"#88aadd\"/></svg>");
    }
    AnatomySource source;
    QString error;
    QVERIFY2(source.load(path, &error), qPrintable(error));
    const Illustrator illustrator(source);
    const QImage picture = illustrator.paint(QTransform::fromScale(3, 3), QSize(300, 300), {}).picture;
    // Across the muscle's middle third, on a row near each end and one in
    // the middle: light and dark stripes alternate.
    for (int docY : {16, 50, 84}) {
        // Columns 120..179 are units 40..60. The rows 16 and 84 lie 6 units inside the ends at 10
        // and 90 and well outside the fibre line's 42..58. A spread of 12 grey levels counts as
        // stripes.
        int lo = 255, hi = 0;
        for (int x = 120; x < 180; ++x) {
            const int g = qGray(picture.pixel(x, docY * 3));
            lo = std::min(lo, g);
            hi = std::max(hi, g);
        }
        QVERIFY2(hi - lo >= 12, qPrintable(QStringLiteral("row %1: grey %2..%3").arg(docY).arg(lo).arg(hi)));
    }
}

void TestArtgen::forearmTopsTaper_data()
{
    QTest::addColumn<QString>("id");
    for (const char *id :
         {"forearm_flexors_R", "forearm_flexors_L", "forearm_extensors_R", "forearm_extensors_L"})
        QTest::newRow(id) << QString::fromLatin1(id);
}

void TestArtgen::forearmTopsTaper()
{
    // The forearm muscles rise from the elbow in a rounded head: a few rows
    // below their top they are still much narrower than lower down. A flat,
    // square-cornered top is as wide at once as the forearm.
    QFETCH(QString, id);
    AnatomySource source;
    QString error;
    QVERIFY2(source.load(QStringLiteral(ARTGEN_ANATOMY_SVG), &error), qPrintable(error));
    // The identity transform at the source's own size gives one pixel per document unit.
    const QImage image = source.renderElement(id, QTransform(), source.size());
    QVERIFY(!image.isNull());
    // Width from the first to the last pixel that is at least half opaque, gaps included; 0 for an
    // empty row.
    const auto rowWidth = [&image](int y) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) >= 128) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    int top = 0;
    while (top < image.height() && rowWidth(top) == 0)
        ++top;
    QVERIFY(top < image.height());
    int widest = 0;
    // The widest of the first 30 rows stands for the forearm; the row two below the top may be at
    // most half of it, so 10 pixels there need 20 further down.
    for (int y = top; y < top + 30 && y < image.height(); ++y)
        widest = std::max(widest, rowWidth(y));
    const int nearTop = rowWidth(top + 2);
    QVERIFY2(nearTop * 2 <= widest,
             qPrintable(QStringLiteral("top at y %1: %2 pixels wide 2 rows down, %3 at the widest")
                            .arg(top)
                            .arg(nearTop)
                            .arg(widest)));
}

void TestArtgen::noSquareCorners()
{
    // No shape of the figure ends in a square corner where it can be seen:
    // wherever a straight edge meets the next edge at between 45 and 135
    // degrees, a shape drawn later covers the place. (A muscle ends in a
    // rounded or tapering outline; a straight cut reads as a flat patch,
    // the more so on the pop-up close-ups.) Pointed tips turn by more.
    const QString svgPath = QStringLiteral(ARTGEN_ANATOMY_SVG);
    AnatomySource source;
    QString error;
    QVERIFY2(source.load(svgPath, &error), qPrintable(error));
    QSvgRenderer renderer(svgPath);
    QFile file(svgPath);
    QVERIFY(file.open(QIODevice::ReadOnly));

    // The outlines of every drawn element: its own path, the paths of a
    // group, or those of the element a <use> copies through its transform.
    QHash<QString, QStringList> pathsOf;
    QHash<QString, QPair<QString, QString>> useOf; // id -> (target, transform)
    // Ids of the groups now open, empty ones included, so that each closing tag removes exactly
    // its own entry.
    QStringList openGroups;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto a = xml.attributes();
            const QString id = a.value(QLatin1String("id")).toString();
            if (xml.name() == QLatin1String("path")) {
                const QString d = a.value(QLatin1String("d")).toString();
                if (!id.isEmpty())
                    pathsOf[id].append(d);
                // A path belongs to every named group around it, not just the nearest.
                for (const QString &g : std::as_const(openGroups)) {
                    if (!g.isEmpty())
                        pathsOf[g].append(d);
                }
            } else if (xml.name() == QLatin1String("use")) {
                const QString href = a.value(QLatin1String("xlink:href")).toString();
                useOf.insert(id, {href.mid(1), a.value(QLatin1String("transform")).toString()});
            }
            if (xml.name() == QLatin1String("g"))
                openGroups.append(id);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            openGroups.removeLast();
        }
    }
    QVERIFY(!xml.hasError());

    const QList<AnatomyShape> &shapes = source.shapes();
    QStringList found;
    for (int s = 0; s < shapes.size(); ++s) {
        const AnatomyShape &shape = shapes.at(s);
        // Detail shapes are left out here and below, both as corners and as cover.
        if (shape.kind == AnatomyShape::Detail)
            continue;
        QString target = shape.id;
        QTransform own;
        if (useOf.contains(shape.id)) {
            target = useOf.value(shape.id).first;
            // Six numbers are a matrix and two a shift; none leaves the identity. Another count
            // fails the test rather than being read wrongly.
            const QList<qreal> m = [&] {
                QList<qreal> v;
                static const QRegularExpression num(QStringLiteral("[-+]?\\d+\\.?\\d*"));
                for (auto it = num.globalMatch(useOf.value(shape.id).second); it.hasNext();)
                    v.append(it.next().captured(0).toDouble());
                return v;
            }();
            if (m.size() == 6)
                own = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
            else if (m.size() == 2)
                own = QTransform::fromTranslate(m[0], m[1]);
            else
                QVERIFY2(m.isEmpty(), qPrintable(shape.id));
        }
        // The element's own transform acts first, then those of its parent groups, which
        // transformForElement() supplies.
        const QTransform toDocument = own * renderer.transformForElement(shape.id);
        QList<Joint> joints;
        QVERIFY2(pathsOf.contains(target), qPrintable(shape.id));
        for (const QString &d : pathsOf.value(target))
            QVERIFY2(jointsOfPath(d, toDocument, &joints), qPrintable(shape.id + QStringLiteral(": ") + d));
        for (const Joint &j : std::as_const(joints)) {
            const qreal turn = turnDegrees(j.in, j.out);
            // One straight side of 3 units or more is enough: a 20 unit edge meeting a curve has
            // lengths 20 and 0 and still counts.
            if (!j.convex || turn < 45 || turn > 135 || std::max(j.straightIn, j.straightOut) < 3)
                continue;
            // Covered when the later shapes hide a disc of 2 units round it.
            const int zoom = 4, r = 2 * zoom, half = r + 2;
            // At 4 pixels per unit the disc's radius is 8, and the image is 21 pixels square with
            // the joint at (10, 10) and 2 pixels to spare.
            QImage cover(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
            cover.fill(Qt::transparent);
            const QTransform place = QTransform::fromTranslate(-j.at.x(), -j.at.y())
                                     * QTransform::fromScale(zoom, zoom)
                                     * QTransform::fromTranslate(half, half);
            // The loop relies on the shapes being listed in drawing order, later ones lying on
            // top.
            for (int later = s + 1; later < shapes.size(); ++later) {
                const AnatomyShape &o = shapes.at(later);
                // The margin of 3 exceeds the disc's radius of 2, so no shape that reaches the
                // disc is passed over for its bounds.
                if (o.kind == AnatomyShape::Detail || !o.bounds.adjusted(-3, -3, 3, 3).contains(j.at))
                    continue;
                // Each cover is painted onto the same image, so several shapes may hide the corner
                // together.
                QPainter p(&cover);
                p.drawImage(0, 0, source.renderElement(o.id, place, cover.size()));
            }
            bool covered = true;
            // Pixels outside the circle count as covered, and the loops stop at the first gap. The
            // limit of 250 allows for rounding where antialiased edges meet.
            for (int y = -r; y <= r && covered; ++y)
                for (int x = -r; x <= r && covered; ++x)
                    covered = x * x + y * y > r * r || qAlpha(cover.pixel(half + x, half + y)) >= 250;
            if (!covered)
                found.append(QStringLiteral("%1 at (%2, %3), %4 degrees")
                                 .arg(shape.id)
                                 .arg(j.at.x(), 0, 'f', 1)
                                 .arg(j.at.y(), 0, 'f', 1)
                                 .arg(qRound(turn)));
        }
    }
    for (const QString &f : std::as_const(found))
        qWarning("square corner: %s", qPrintable(f));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 square corners in sight").arg(found.size())));
}

void TestArtgen::suitVocabulary()
{
    QCOMPARE(SuitLayout::pairs().size(), 40);
    int total = 0;
    // Muscles 0..35 have one or two pairs each. A sum of 40 shows that no pair in the table points
    // outside that range: 32 muscles with one and four with two.
    for (int m = 0; m < 36; ++m) {
        const QList<int> pairs = SuitLayout::pairsOfMuscle(m);
        QVERIFY(pairs.size() >= 1 && pairs.size() <= 2);
        total += int(pairs.size());
    }
    QCOMPARE(total, 40);
    QCOMPARE(SuitLayout::elementId(0), QStringLiteral("triceps_surae_L"));
    QCOMPARE(SuitLayout::elementId(3), QStringLiteral("tibialis_anterior_R"));
    QCOMPARE(SuitLayout::elementId(35), QStringLiteral("vastus_lateralis_R"));
    QCOMPARE(SuitLayout::pairsOfMuscle(24), QList<int>({23, 20}));
    QCOMPARE(SuitLayout::pairsOfMuscle(26), QList<int>({7, 8}));
}

// Supplies main() with an application object; the moc output is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestArtgen)
#include "tst_artgen.moc"
