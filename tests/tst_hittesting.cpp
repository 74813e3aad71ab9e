#include <QtTest>

#include <QBitmap>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPixmap>
#include <QRegion>

#include "model/catalogue.h"
#include "model/partstatus.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/detectormap.h"
#include "view/dotspair.h"
#include "view/hoverpixmapitem.h"
#include "view/miosuit.h"
#include "view/textrect.h"

// Which muscle of the body picture answers the mouse at each pixel.
//
// tests/data/hittesting/detectors.bin holds the answer the program gave when
// every hover detector was hit-tested on the opaque pixels of its full
// yellow picture: one byte per pixel of the 904 x 919 picture, row by row,
// 0 where no muscle answers, otherwise 1 + the muscle (2 * part for the
// first muscle, 2 * part + 1 for the second), the topmost detector winning;
// the bytes are qCompress'ed. The body has to give the same answer at every
// pixel, however it finds it.
namespace {

const int kWidth = 904;
const int kHeight = 919;

QByteArray fixture()
{
    QFile file(QStringLiteral(MEVOLTA_TEST_DATA "/hittesting/detectors.bin"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return qUncompress(file.readAll());
}

// The answer computed the way a pixmap item finds its opaque pixels: the
// region of the picture's mask, later detectors on top of earlier ones.
QByteArray answerFromPictures()
{
    QByteArray labels(kWidth * kHeight, 0);
    const QList<PartRow> parts = Catalogue::readParts();
    for (int part = 0; part < parts.size(); ++part) {
        for (int muscle = 0; muscle < 2; ++muscle) {
            const QStringList &images = muscle == 0 ? parts.at(part).images1 : parts.at(part).images2;
            const QPixmap picture(images.value(BodyPart::Yellow));
            const QRegion region(picture.mask());
            const char label = char(1 + 2 * part + muscle);
            for (const QRect &r : region) {
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    for (int x = r.left(); x <= r.right(); ++x) {
                        if (x < kWidth && y < kHeight)
                            labels[y * kWidth + x] = label;
                    }
                }
            }
        }
    }
    return labels;
}

// The muscle whose detector is the topmost hover-accepting item at a scene
// point, as the scene finds it for hover delivery: 1 + muscle, 0 for none.
int sceneAnswer(QGraphicsScene &scene, Body &body, const QPointF &point)
{
    const QList<QGraphicsItem *> items = scene.items(point, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem *item : items) {
        if (!item->acceptHoverEvents())
            continue;
        for (int part = 0; part < Body::PARTS; ++part) {
            if (item == body.part(part)->images1()[BodyPart::Yellow])
                return 1 + 2 * part;
            if (item == body.part(part)->images2()[BodyPart::Yellow])
                return 2 + 2 * part;
        }
        return -1; // some other item takes the hover
    }
    return 0;
}

// A pixel near the middle of the pixels that carry a label.
QPoint pixelOf(const QByteArray &labels, int label)
{
    QList<QPoint> pixels;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (labels.at(y * kWidth + x) == char(label))
                pixels << QPoint(x, y);
        }
    }
    return pixels.isEmpty() ? QPoint(-1, -1) : pixels.at(pixels.size() / 2);
}

} // namespace

class TestHitTesting : public QObject
{
    Q_OBJECT

private slots:
    void fixtureIsTheDetectorPictures();
    void sceneAnswersAsFixture();
    void hoverFollowsFixture_data();
    void hoverFollowsFixture();
    void detectorsDecodeOnlyWhenShown();
    void detectorMapDecodesAtFirstHitTest();
    void preparedAheadAnswersAlike();
    void pairLabelsLetTheMouseThrough();
};

void TestHitTesting::fixtureIsTheDetectorPictures()
{
    const QByteArray expected = fixture();
    QCOMPARE(expected.size(), kWidth * kHeight);
    const QByteArray actual = answerFromPictures();
    int differing = 0;
    for (int i = 0; i < expected.size(); ++i)
        differing += expected.at(i) != actual.at(i);
    QCOMPARE(differing, 0);
    // Every one of the 36 muscles answers somewhere.
    for (int label = 1; label <= 2 * Body::PARTS; ++label)
        QVERIFY2(expected.contains(char(label)), qPrintable(QStringLiteral("muscle %1").arg(label - 1)));
}

void TestHitTesting::sceneAnswersAsFixture()
{
    const QByteArray expected = fixture();
    QCOMPARE(expected.size(), kWidth * kHeight);

    QGraphicsScene scene(0, 0, kWidth, kHeight);
    ProgramModel model;
    Body body(&model);
    body.addToScene(&scene);

    // Every pixel at its centre; where a neighbour's answer differs (the
    // outlines, where rounding would show), near two of its corners too.
    const auto labelAt = [&expected](int x, int y) {
        return x < 0 || y < 0 || x >= kWidth || y >= kHeight ? -1 : int(expected.at(y * kWidth + x));
    };
    const QList<QPointF> centre{QPointF(0.5, 0.5)};
    const QList<QPointF> centreAndCorners{QPointF(0.5, 0.5), QPointF(0.05, 0.05), QPointF(0.95, 0.95)};
    int differing = 0;
    int outlinePixels = 0;
    QString first;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int want = labelAt(x, y);
            bool outline = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    outline = outline || labelAt(x + dx, y + dy) != want;
            }
            outlinePixels += outline;
            for (const QPointF &d : outline ? centreAndCorners : centre) {
                const int got = sceneAnswer(scene, body, QPointF(x, y) + d);
                if (got != want) {
                    if (differing == 0)
                        first = QStringLiteral("(%1, %2): %3 instead of %4")
                                    .arg(x + d.x())
                                    .arg(y + d.y())
                                    .arg(got)
                                    .arg(want);
                    ++differing;
                }
            }
        }
    }
    QVERIFY2(differing == 0,
             qPrintable(QStringLiteral("%1 points differ, first %2").arg(differing).arg(first)));
    QVERIFY(outlinePixels > 10000);

    // Hidden detectors answer nowhere.
    body.hideParts();
    const QPoint p = pixelOf(expected, 1 + 2 * 9);
    QCOMPARE(sceneAnswer(scene, body, QPointF(p) + QPointF(0.5, 0.5)), 0);
    body.showParts();
    QCOMPARE(sceneAnswer(scene, body, QPointF(p) + QPointF(0.5, 0.5)), 1 + 2 * 9);
}

void TestHitTesting::hoverFollowsFixture_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("first");
    for (int part : {0, 6, 9, 15, 17}) {
        QTest::addRow("part %d first", part) << part << true;
        QTest::addRow("part %d second", part) << part << false;
    }
}

void TestHitTesting::hoverFollowsFixture()
{
    QFETCH(int, part);
    QFETCH(bool, first);

    const QByteArray expected = fixture();
    QCOMPARE(expected.size(), kWidth * kHeight);
    const QPoint pixel = pixelOf(expected, 1 + 2 * part + (first ? 0 : 1));
    QVERIFY(pixel.x() >= 0);

    QGraphicsScene scene(0, 0, kWidth, kHeight);
    ProgramModel model;
    Body body(&model);
    body.addToScene(&scene);
    QGraphicsView view(&scene);
    view.setFixedSize(960, 960);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QStringList events;
    connect(&body, &Body::clickedBodyPart, this,
            [&](int id) { events << QStringLiteral("part %1").arg(id); });
    connect(&body, &Body::clickedBackground, this, [&] { events << QStringLiteral("background"); });

    const QPoint outside = view.mapFromScene(QPointF(2, 2));
    const QPoint inside = view.mapFromScene(QPointF(pixel) + QPointF(0.5, 0.5));
    QVERIFY(QRectF(pixel, QSizeF(1, 1)).contains(view.mapToScene(inside)));
    QTest::mouseMove(view.viewport(), outside);
    QTest::mouseMove(view.viewport(), inside);
    for (int i = 0; i < Body::PARTS; ++i) {
        QCOMPARE(body.part(i)->images1()[BodyPart::Highlight]->isVisible(), i == part);
        QCOMPARE(body.part(i)->images2()[BodyPart::Highlight]->isVisible(), i == part);
        QCOMPARE(body.part(i)->hint1()->isVisible(), i == part && first);
        QCOMPARE(body.part(i)->hint2()->isVisible(), i == part && !first);
    }
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, inside);
    QCOMPARE(events.value(0), QStringLiteral("part %1").arg(part));
    QCOMPARE(events.last(), QStringLiteral("background"));

    QTest::mouseMove(view.viewport(), outside);
    QVERIFY(!body.part(part)->images1()[BodyPart::Highlight]->isVisible());
}

void TestHitTesting::detectorsDecodeOnlyWhenShown()
{
    QGraphicsScene scene(0, 0, kWidth, kHeight);
    ProgramModel model;
    Body body(&model);
    body.addToScene(&scene);
    QGraphicsView view(&scene);
    view.setFixedSize(960, 960);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();

    // Nearly transparent detectors cost no picture at start.
    for (int i = 0; i < Body::PARTS; ++i) {
        QVERIFY(!body.part(i)->images1()[BodyPart::Yellow]->isLoaded());
        QVERIFY(!body.part(i)->images2()[BodyPart::Yellow]->isLoaded());
    }

    // Both muscles in use: the detectors become the opaque yellow pictures.
    model.applyPart(4, {}, PartStatus::BothEnabled);
    HoverPixmapItem *yellow = body.part(4)->images1()[BodyPart::Yellow];
    QVERIFY(yellow->isLoaded());
    QVERIFY(!yellow->pixmap().isNull());
    QVERIFY(yellow->boundingRect().contains(yellow->pixmap().rect().translated(yellow->offset().toPoint())));
    QVERIFY(!body.part(5)->images1()[BodyPart::Yellow]->isLoaded());
}

// The map's pixels wait for the first question about a label; its size is
// known at once, and a file that is no picture gives no map.
void TestHitTesting::detectorMapDecodesAtFirstHitTest()
{
    const auto map = DetectorMap::fromFile(QStringLiteral(":/parts/detectors.png"));
    QVERIFY(map);
    QCOMPARE(map->size(), QSize(kWidth, kHeight));
    QVERIFY(!map->isDecoded());
    QCOMPARE(map->labelAt(-1, 0), 0);
    QVERIFY(!map->isDecoded());

    const QByteArray expected = fixture();
    const QPoint p = pixelOf(expected, 9);
    QCOMPARE(map->labelAt(p.x(), p.y()), 9);
    QVERIFY(map->isDecoded());
    QVERIFY(map->bounds(9).contains(p));

    QVERIFY(!DetectorMap::fromFile(QStringLiteral(":/data/parts.csv")));
    QVERIFY(!DetectorMap::fromFile(QStringLiteral(":/parts/no such map.png")));
}

// What the program decodes on idle moments ahead of the first hover changes
// nothing that hover and presses find: each step decodes one more picture
// that lights a part, none is shown, and every muscle answers where it did.
void TestHitTesting::preparedAheadAnswersAlike()
{
    const QByteArray expected = fixture();
    QGraphicsScene scene(0, 0, kWidth, kHeight);
    ProgramModel model;
    Body body(&model);
    body.addToScene(&scene);

    const auto loadedHighlights = [&body] {
        int n = 0;
        for (int i = 0; i < Body::PARTS; ++i) {
            n += body.part(i)->images1()[BodyPart::Highlight]->isLoaded();
            n += body.part(i)->images2()[BodyPart::Highlight]->isLoaded();
        }
        return n;
    };
    QCOMPARE(loadedHighlights(), 0);
    body.prepareHitTesting();
    QCOMPARE(loadedHighlights(), 0);
    int steps = 0;
    while (body.prepareNextHighlight()) {
        ++steps;
        QCOMPARE(loadedHighlights(), steps);
    }
    QCOMPARE(steps, 2 * Body::PARTS);
    QVERIFY(!body.prepareNextHighlight());

    for (int i = 0; i < Body::PARTS; ++i) {
        BodyPart *part = body.part(i);
        QVERIFY(!part->images1()[BodyPart::Highlight]->isVisible());
        QVERIFY(!part->images2()[BodyPart::Highlight]->isVisible());
        QVERIFY(!part->images1()[BodyPart::Highlight]->pixmap().isNull());
        // The detectors themselves stay undecoded.
        QVERIFY(!part->images1()[BodyPart::Yellow]->isLoaded());
    }
    for (int label = 1; label <= 2 * Body::PARTS; ++label) {
        const QPoint p = pixelOf(expected, label);
        QCOMPARE(sceneAnswer(scene, body, QPointF(p) + QPointF(0.5, 0.5)), label);
    }
    QCOMPARE(sceneAnswer(scene, body, QPointF(2.5, 2.5)), 0);
}

QTEST_MAIN(TestHitTesting)
#include "tst_hittesting.moc"

// The width label on a muscle is the obvious thing to point at: it lights
// the part and opens it like the muscle around it.
void TestHitTesting::pairLabelsLetTheMouseThrough()
{
    QGraphicsScene scene(0, 0, kWidth, kHeight);
    ProgramModel model;
    Body body(&model);
    MioSuit suit(&model);
    body.addToScene(&scene);
    suit.addToScene(&scene);
    QGraphicsView view(&scene);
    view.setFixedSize(960, 960);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QStringList events;
    connect(&body, &Body::clickedBodyPart, this,
            [&](int id) { events << QStringLiteral("part %1").arg(id); });

    int tried = 0;
    // Each pair in turn carries a width in the program; its part stays unused.
    for (DotsPair *pair : suit.pairs()) {
        model.applyPart(pair->partId(), {{pair->id(), 45}}, PartStatus::BothDisabled);
        QVERIFY(pair->labelFrame()->isVisible());
        const QPointF centre = pair->labelFrame()->sceneBoundingRect().center();
        // Only labels that lie on their own part's muscle count.
        bool onOwnPart = false;
        for (QGraphicsItem *item : scene.items(centre)) {
            if (item == body.part(pair->partId())->images1()[BodyPart::Yellow]
                || item == body.part(pair->partId())->images2()[BodyPart::Yellow])
                onOwnPart = true;
        }
        if (!onOwnPart) {
            model.applyPart(pair->partId(), {{pair->id(), 0}}, PartStatus::BothDisabled);
            continue;
        }
        ++tried;
        const QPoint point = view.mapFromScene(centre);
        events.clear();
        QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(2, 2)));
        QTest::mouseMove(view.viewport(), point);
        QVERIFY2(body.part(pair->partId())->images1()[BodyPart::Highlight]->isVisible(),
                 qPrintable(QStringLiteral("pair %1").arg(pair->id())));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
        QCOMPARE(events.value(0), QStringLiteral("part %1").arg(pair->partId()));
        model.applyPart(pair->partId(), {{pair->id(), 0}}, PartStatus::BothDisabled);
    }
    QVERIFY(tried >= 10);
}
