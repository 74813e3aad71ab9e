#include <QtTest>

#include <QBuffer>
#include <QDataStream>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "view/body.h"
#include "view/bodypart.h"
#include "view/dotspair.h"
#include "view/hoverpixmapitem.h"
#include "model/intervaldotspair.h"
#include "view/popbodypart.h"
#include "view/textrect.h"

namespace {

using Flags = QList<bool>; // G1, G2, R1, R2, T1, T2

Flags shownPictures(const BodyPart &part)
{
    return {part.images1()[BodyPart::Green]->isVisible(),    part.images2()[BodyPart::Green]->isVisible(),
            part.images1()[BodyPart::Red]->isVisible(),      part.images2()[BodyPart::Red]->isVisible(),
            part.images1()[BodyPart::Interval]->isVisible(), part.images2()[BodyPart::Interval]->isVisible()};
}

// A point inside the opaque pixels of a picture, searched on its bounds.
QPointF opaquePoint(HoverPixmapItem *picture)
{
    const QRectF r = picture->sceneBoundingRect();
    const QPointF centre = r.center();
    if (picture->contains(picture->mapFromScene(centre)))
        return centre;
    for (qreal y = r.top() + 0.5; y < r.bottom(); y += 2) {
        for (qreal x = r.left() + 0.5; x < r.right(); x += 2) {
            if (picture->contains(picture->mapFromScene(QPointF(x, y))))
                return QPointF(x, y);
        }
    }
    return QPointF(-1, -1);
}

QByteArray saved(Body &body)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(19);
    body.save(out);
    return bytes;
}

QByteArray statusBytes(const QList<int> &row0, const QList<int> &row1)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(19);
    for (int v : row0)
        out << qint32(v);
    for (int v : row1)
        out << qint32(v);
    return bytes;
}

QList<int> row(int fill = 0)
{
    return QList<int>(Body::PARTS, fill);
}

// Stands in for the impulse adder: records what the pop-up view reports.
class FakeAdder : public QObject
{
    Q_OBJECT
public:
    QList<bool> muscles;
    int backgrounds = 0;
public slots:
    void onBodyPartClicked(bool first) { muscles << first; }
    void onBackgroundClicked() { ++backgrounds; }
};

} // namespace

class TestBody : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // BodyPart on small pictures of its own.
    void partConstruction();
    void statusPictures_data();
    void statusPictures();
    void unknownStatusChangesNothing();
    void hoverAndClick_data();
    void hoverAndClick();
    void inertPartIgnoresMouse();
    void hideAndShowParts();
    void partHints();

    // Body on the delivered catalogue.
    void singleton();
    void bodyConstruction();
    void stacking();
    void setActiveBodyPart_data();
    void setActiveBodyPart();
    void halfhourException_data();
    void halfhourException();
    void storeAndRestore();
    void clearPerMode_data();
    void clearPerMode();
    void copyHalfhour();
    void addActiveMuscle_data();
    void addActiveMuscle();
    void markPairsAndIntervals();
    void saveLayout();
    void load_data();
    void load();
    void loadTruncatedKeepsTable();
    void clickOnPartOpensPopStatus();
    void popStatusOperations();
    void hintLanguage();

private:
    BodyPart *makePart(int id = 5);
    QTemporaryDir m_dir;
    QStringList m_images1;
    QStringList m_images2;
};

// Fixture pictures, 200 x 100: the first muscle is a block on the left,
// the second one on the right; the highlight is slightly larger.
void TestBody::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QStringList letters{QStringLiteral("H"), QStringLiteral("R"), QStringLiteral("G"),
                              QStringLiteral("T"), QStringLiteral("Y")};
    for (int muscle = 0; muscle < 2; ++muscle) {
        for (int k = 0; k < letters.size(); ++k) {
            QImage image(200, 100, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            QRect block = muscle == 0 ? QRect(20, 20, 60, 60) : QRect(120, 20, 60, 60);
            if (k == BodyPart::Highlight)
                block.adjust(-3, -3, 3, 3);
            painter.fillRect(block, QColor(40 * k, 100, 200));
            painter.end();
            const QString path = m_dir.filePath(QStringLiteral("Part%1%2.png").arg(muscle).arg(letters[k]));
            QVERIFY(image.save(path));
            (muscle == 0 ? m_images1 : m_images2) << path;
        }
    }
}

BodyPart *TestBody::makePart(int id)
{
    auto *part = new BodyPart(id, m_images1, m_images2);
    part->setHints({QStringLiteral("Мышца 1"), QStringLiteral("Muscle 1")},
                   {QStringLiteral("Мышца 2"), QStringLiteral("Muscle 2")}, 330, 270, 580, 270);
    return part;
}

void TestBody::partConstruction()
{
    std::unique_ptr<BodyPart> part(makePart(5));
    QCOMPARE(part->id(), 5);
    QCOMPARE(part->status(), 0);
    QVERIFY(part->isInteractive());
    QCOMPARE(part->images1().size(), 5);
    QCOMPARE(part->images2().size(), 5);
    for (int k = 0; k < BodyPart::Images; ++k) {
        for (HoverPixmapItem *picture : {part->images1()[k], part->images2()[k]}) {
            QCOMPARE(picture->origin(), QPointF(0, 0));
            QCOMPARE(picture->pos(), QPointF(0, 0));
            if (k == BodyPart::Yellow) {
                QVERIFY(picture->isVisible());
                QVERIFY(picture->acceptHoverEvents());
                QCOMPARE(picture->opacity(), 0.001);
            } else {
                QVERIFY(!picture->isVisible());
            }
        }
    }
    QCOMPARE(part->hint1()->alignment(), TextRect::Center);
    QCOMPARE(part->hint1()->textItem()->font().family(), QStringLiteral("Arial Rounded MT Bold"));
    QCOMPARE(part->hint1()->textItem()->font().pointSize(), 12);
    QCOMPARE(part->hint1()->textWidth(), 600);
    QVERIFY(!part->hint1()->isVisible());
    QVERIFY(!part->hint2()->isVisible());
    QCOMPARE(part->hint1()->text(), QStringLiteral("Мышца 1"));

    const QMetaEnum status = QMetaEnum::fromType<AbstractBodyPart::Status>();
    QCOMPARE(status.keyToValue("Intervals"), 4);
    const QMetaEnum image = QMetaEnum::fromType<BodyPart::Image>();
    QCOMPARE(image.keyToValue("Yellow"), 4);
    QCOMPARE(image.keyToValue("Images"), 5);
}

void TestBody::statusPictures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<Flags>("shown");
    QTest::addColumn<qreal>("yellowOpacity");

    QTest::newRow("BothDisabled") << 0 << Flags{false, false, false, false, false, false} << 0.001;
    QTest::newRow("FirstEnabled") << 1 << Flags{true, false, false, true, false, false} << 0.001;
    QTest::newRow("SecondEnabled") << 2 << Flags{false, true, true, false, false, false} << 0.001;
    QTest::newRow("BothEnabled") << 3 << Flags{false, false, false, false, false, false} << 1.0;
    QTest::newRow("Intervals") << 4 << Flags{false, false, false, false, true, true} << 0.001;
}

void TestBody::statusPictures()
{
    QFETCH(int, status);
    QFETCH(Flags, shown);
    QFETCH(qreal, yellowOpacity);

    // From every other status, so that each picture has to change.
    for (int before = 0; before <= 4; ++before) {
        std::unique_ptr<BodyPart> part(makePart());
        part->setStatus(before);
        part->setStatus(status);
        QCOMPARE(part->status(), status);
        QCOMPARE(shownPictures(*part), shown);
        QCOMPARE(part->images1()[BodyPart::Yellow]->opacity(), yellowOpacity);
        QCOMPARE(part->images2()[BodyPart::Yellow]->opacity(), yellowOpacity);
        QVERIFY(!part->images1()[BodyPart::Highlight]->isVisible());
        QVERIFY(part->images1()[BodyPart::Yellow]->isVisible());
    }
}

void TestBody::unknownStatusChangesNothing()
{
    std::unique_ptr<BodyPart> part(makePart());
    part->setStatus(AbstractBodyPart::FirstEnabled);
    part->setStatus(7);
    QCOMPARE(part->status(), 7);
    QCOMPARE(shownPictures(*part), (Flags{true, false, false, true, false, false}));
    part->setStatus(-1);
    QCOMPARE(part->status(), -1);
    QCOMPARE(shownPictures(*part), (Flags{true, false, false, true, false, false}));
}

void TestBody::hoverAndClick_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("firstHint");

    QTest::newRow("first muscle") << QPointF(50, 50) << true;
    QTest::newRow("second muscle") << QPointF(150, 50) << false;
}

void TestBody::hoverAndClick()
{
    QFETCH(QPointF, point);
    QFETCH(bool, firstHint);

    QGraphicsScene scene(0, 0, 200, 100);
    std::unique_ptr<BodyPart> part(makePart(5));
    part->addToScene(&scene);
    part->setStatus(AbstractBodyPart::FirstEnabled);

    QGraphicsView view(&scene);
    view.setFixedSize(240, 140);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(part.get(), &BodyPart::clicked);

    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(100, 95)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(point));
    QVERIFY(part->images1()[BodyPart::Highlight]->isVisible());
    QVERIFY(part->images2()[BodyPart::Highlight]->isVisible());
    QCOMPARE(part->hint1()->isVisible(), firstHint);
    QCOMPARE(part->hint2()->isVisible(), !firstHint);

    // The press reaches the highlight beneath the detector.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(point));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 5);

    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(100, 95)));
    QVERIFY(!part->images1()[BodyPart::Highlight]->isVisible());
    QVERIFY(!part->images2()[BodyPart::Highlight]->isVisible());
    QVERIFY(!part->hint1()->isVisible());
    QVERIFY(!part->hint2()->isVisible());
    // The status pictures are untouched by hovering.
    QCOMPARE(shownPictures(*part), (Flags{true, false, false, true, false, false}));
}

void TestBody::inertPartIgnoresMouse()
{
    QGraphicsScene scene(0, 0, 200, 100);
    std::unique_ptr<BodyPart> part(makePart(5));
    part->addToScene(&scene);
    part->setInteractive(false);

    QGraphicsView view(&scene);
    view.setFixedSize(240, 140);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(part.get(), &BodyPart::clicked);

    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(100, 95)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(50, 50)));
    QVERIFY(!part->images1()[BodyPart::Highlight]->isVisible());
    QVERIFY(!part->hint1()->isVisible());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(50, 50)));
    QCOMPARE(clicked.count(), 0);
}

void TestBody::hideAndShowParts()
{
    QGraphicsScene scene(0, 0, 200, 100);
    std::unique_ptr<BodyPart> part(makePart(5));
    part->addToScene(&scene);
    part->setStatus(AbstractBodyPart::SecondEnabled);

    part->hide();
    for (int k = 0; k < BodyPart::Images; ++k) {
        QVERIFY(!part->images1()[k]->isVisible());
        QVERIFY(!part->images2()[k]->isVisible());
    }
    QVERIFY(!part->hint1()->isVisible());
    QCOMPARE(part->status(), int(AbstractBodyPart::SecondEnabled));

    QGraphicsView view(&scene);
    view.setFixedSize(240, 140);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Hidden detectors silence hovering.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(100, 95)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(50, 50)));
    QVERIFY(!part->images1()[BodyPart::Highlight]->isVisible());

    part->show();
    QCOMPARE(shownPictures(*part), (Flags{false, true, true, false, false, false}));
    QVERIFY(part->images1()[BodyPart::Yellow]->isVisible());
    QVERIFY(part->images2()[BodyPart::Yellow]->isVisible());
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(100, 95)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(50, 50)));
    QVERIFY(part->images1()[BodyPart::Highlight]->isVisible());
}

void TestBody::partHints()
{
    std::unique_ptr<BodyPart> part(makePart());
    const QRectF frame1 = part->hint1()->frameItem()->rect();
    QVERIFY(qAbs(frame1.center().x() - 330) <= 1);
    QVERIFY(qAbs(frame1.center().y() - 270) <= 1);
    part->setHintLanguage(true);
    QCOMPARE(part->hint1()->text(), QStringLiteral("Muscle 1"));
    QCOMPARE(part->hint2()->text(), QStringLiteral("Muscle 2"));
    part->setHintLanguage(false);
    QCOMPARE(part->hint2()->text(), QStringLiteral("Мышца 2"));
}

void TestBody::singleton()
{
    Body *first = Body::instance();
    QVERIFY(first);
    QCOMPARE(Body::instance(), first);
    delete first;
    // A new object, never the deleted one.
    Body *second = Body::instance();
    QVERIFY(second);
    QCOMPARE(Body::instance(), second);
    QCOMPARE(second->partStatus(0), 0);
    delete second;
}

void TestBody::bodyConstruction()
{
    Body body;
    QCOMPARE(body.background()->pixmap().size(), QSize(904, 919));
    QCOMPARE(body.background()->offset(), QPointF(0, 0));
    for (int i = 0; i < Body::PARTS; ++i) {
        QVERIFY(body.part(i));
        QVERIFY(body.pop(i));
        QCOMPARE(body.part(i)->id(), i);
        QCOMPARE(body.pop(i)->id(), i);
        QCOMPARE(body.partStatus(i), 0);
        QCOMPARE(body.storedStatus(0, i), 0);
        QCOMPARE(body.storedStatus(1, i), 0);
        QVERIFY(body.part(i)->hint1());
    }
    QVERIFY(!body.part(18));
    QVERIFY(!body.part(-1));
    QCOMPARE(body.currentHalfhour(), 0);
    QVERIFY(!body.isHalfhourMode());
    // Hint positions of the delivered catalogue: the upper body's lower down.
    QVERIFY(qAbs(body.part(0)->hint1()->frameItem()->rect().center().y() - 270) <= 1);
    QVERIFY(qAbs(body.part(6)->hint2()->frameItem()->rect().center().y() - 610) <= 1);

    const QMetaEnum active = QMetaEnum::fromType<Body::ActiveBodyPart>();
    QCOMPARE(QString::fromLatin1(active.name()), QStringLiteral("ActiveBodyPart"));
    QCOMPARE(active.keyToValue("NONE"), 3);
}

void TestBody::stacking()
{
    // The scene outlives the body: items still on a scene die with it.
    QGraphicsScene scene;
    Body body;
    body.addToScene(&scene);
    QList<QGraphicsItem *> zeroLevel;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
        if (item->zValue() == 0)
            zeroLevel << item;
        else
            QCOMPARE(item->zValue(), 1000.0); // hint boxes
    }
    QCOMPARE(zeroLevel.size(), 1 + Body::PARTS * 10);
    QCOMPARE(zeroLevel.at(0), static_cast<QGraphicsItem *>(body.background()));
    for (int i = 0; i < Body::PARTS; ++i) {
        for (int k = 0; k < BodyPart::Images; ++k) {
            QCOMPARE(zeroLevel.at(1 + 10 * i + 2 * k),
                     static_cast<QGraphicsItem *>(body.part(i)->images1()[k]));
            QCOMPARE(zeroLevel.at(2 + 10 * i + 2 * k),
                     static_cast<QGraphicsItem *>(body.part(i)->images2()[k]));
        }
    }
}

void TestBody::setActiveBodyPart_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("interactive");

    QTest::newRow("UP_BODY") << int(Body::UP_BODY) << QList<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    QTest::newRow("DOWN_BODY") << int(Body::DOWN_BODY) << QList<int>{0, 1, 2, 3, 4, 5, 16, 17};
    QTest::newRow("WHOLE_BODY") << int(Body::WHOLE_BODY)
                                << QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};
    QTest::newRow("NONE") << int(Body::NONE) << QList<int>{};
}

void TestBody::setActiveBodyPart()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, interactive);

    Body body;
    body.setPartStatus(3, AbstractBodyPart::Intervals);
    body.setPartStatus(15, AbstractBodyPart::Intervals);
    body.setActiveBodyPart(Body::NONE);
    body.setActiveBodyPart(Body::ActiveBodyPart(mode));
    for (int i = 0; i < Body::PARTS; ++i)
        QCOMPARE(body.part(i)->isInteractive(), interactive.contains(i));

    // An unknown mode changes nothing.
    body.setActiveBodyPart(Body::ActiveBodyPart(7));
    for (int i = 0; i < Body::PARTS; ++i)
        QCOMPARE(body.part(i)->isInteractive(), interactive.contains(i));
}

void TestBody::halfhourException_data()
{
    QTest::addColumn<int>("half");
    QTest::addColumn<bool>("throws");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("-1") << -1 << true;
}

void TestBody::halfhourException()
{
    QFETCH(int, half);
    QFETCH(bool, throws);
    Body body;
    body.setHalfhour(1);
    if (throws) {
        QVERIFY_THROWS_EXCEPTION(Body::HalfHourException, body.setHalfhour(half));
        QCOMPARE(body.currentHalfhour(), 1);
    } else {
        body.setHalfhour(half);
        QCOMPARE(body.currentHalfhour(), half);
    }
}

void TestBody::storeAndRestore()
{
    Body body;
    body.setPartStatus(2, AbstractBodyPart::FirstEnabled);
    body.setPartStatus(9, AbstractBodyPart::Intervals);

    // Without halfhour mode both rows take the parts' statuses.
    body.storeStatuses();
    QCOMPARE(body.storedStatus(0, 2), 1);
    QCOMPARE(body.storedStatus(1, 2), 1);
    QCOMPARE(body.storedStatus(1, 9), 4);

    // In halfhour mode only the current row.
    body.enableHalfhourMode();
    body.setHalfhour(1);
    body.setPartStatus(2, AbstractBodyPart::BothEnabled);
    body.storeStatuses();
    QCOMPARE(body.storedStatus(0, 2), 1);
    QCOMPARE(body.storedStatus(1, 2), 3);

    body.setHalfhour(0);
    body.restoreStatuses();
    QCOMPARE(body.partStatus(2), 1);
    QCOMPARE(body.partStatus(9), 4);

    body.restoreStatusesWithoutIntervals();
    QCOMPARE(body.partStatus(2), 1);
    QCOMPARE(body.partStatus(9), 0);
    QCOMPARE(body.storedStatus(0, 9), 4);

    // resetStatuses empties the table, the parts keep what they show.
    body.resetStatuses();
    QCOMPARE(body.storedStatus(0, 2), 0);
    QCOMPARE(body.storedStatus(1, 2), 0);
    QCOMPARE(body.partStatus(2), 1);
}

void TestBody::clearPerMode_data()
{
    QTest::addColumn<bool>("halfhourMode");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("row0");
    QTest::addColumn<int>("row1");

    QTest::newRow("single") << false << 0 << 0 << 0;
    QTest::newRow("halfhour, first") << true << 0 << 0 << 2;
    QTest::newRow("halfhour, second") << true << 1 << 1 << 0;
}

void TestBody::clearPerMode()
{
    QFETCH(bool, halfhourMode);
    QFETCH(int, current);
    QFETCH(int, row0);
    QFETCH(int, row1);

    Body body;
    const QByteArray bytes = statusBytes(row(1), row(2));
    QDataStream in(bytes);
    QVERIFY(body.load(in)); // the rows differ: halfhour mode
    if (!halfhourMode)
        body.disableHalfhourMode();
    body.setHalfhour(current);
    body.restoreStatuses();
    body.clearStatuses();
    for (int i = 0; i < Body::PARTS; ++i) {
        QCOMPARE(body.storedStatus(0, i), row0);
        QCOMPARE(body.storedStatus(1, i), row1);
        QCOMPARE(body.partStatus(i), 0);
    }
}

void TestBody::copyHalfhour()
{
    Body body;
    body.enableHalfhourMode();
    body.setHalfhour(1);
    body.setPartStatus(4, AbstractBodyPart::SecondEnabled);
    body.setPartStatus(11, AbstractBodyPart::Intervals);
    body.copyHalfhour();
    QCOMPARE(body.storedStatus(1, 4), 2);
    QCOMPARE(body.storedStatus(0, 4), 2);
    QCOMPARE(body.storedStatus(0, 11), 4);
    QCOMPARE(body.storedStatus(0, 0), 0);
}

void TestBody::addActiveMuscle_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("first");
    QTest::addColumn<int>("after");

    QTest::newRow("0 first") << 0 << true << 1;
    QTest::newRow("2 first") << 2 << true << 3;
    QTest::newRow("1 first") << 1 << true << 1;
    QTest::newRow("3 first") << 3 << true << 3;
    QTest::newRow("4 first") << 4 << true << 4;
    QTest::newRow("0 second") << 0 << false << 2;
    QTest::newRow("1 second") << 1 << false << 3;
    QTest::newRow("2 second") << 2 << false << 2;
    QTest::newRow("4 second") << 4 << false << 4;
}

void TestBody::addActiveMuscle()
{
    QFETCH(int, before);
    QFETCH(bool, first);
    QFETCH(int, after);
    Body body;
    body.setPartStatus(8, before);
    body.addActiveMuscle(8, first);
    QCOMPARE(body.partStatus(8), after);
    QCOMPARE(shownPictures(*body.part(8)), [&] {
        BodyPart reference(0, {}, {});
        reference.setStatus(after);
        return shownPictures(reference);
    }());
}

void TestBody::markPairsAndIntervals()
{
    Body body;
    DotsPair firstOn(0, 0, 1, 1, 5, 13, 8, true);
    DotsPair secondOn(0, 0, 1, 1, 5, 13, 3, false);
    DotsPair off(0, 0, 1, 1, 5, 9, 1, false);
    DotsPair onlySecond(0, 0, 1, 1, 5, 7, 4, false);
    firstOn.setValue(45);
    secondOn.setValue(30);
    onlySecond.setValue(170);
    body.markActivePairs({&firstOn, &secondOn, &off, &onlySecond});
    QCOMPARE(body.partStatus(13), 3);
    QCOMPARE(body.partStatus(9), 0);
    QCOMPARE(body.partStatus(7), 2);

    IntervalDotsPair record(1, 27, QStringLiteral("m.tibialis anterior"));
    body.markIntervalParts({&record});
    QCOMPARE(body.partStatus(1), 4);
    // Marking pairs does not touch a part in Intervals.
    DotsPair onInterval(0, 0, 1, 1, 5, 1, 27, false);
    onInterval.setValue(30);
    body.markActivePairs({&onInterval});
    QCOMPARE(body.partStatus(1), 4);
}

void TestBody::saveLayout()
{
    Body body;
    body.setPartStatus(0, 1);
    body.setPartStatus(17, 3);
    body.storeStatuses();
    body.enableHalfhourMode();
    body.setHalfhour(1);
    body.setPartStatus(5, 2);
    body.storeStatuses();

    // Halfhour mode: both rows.
    QList<int> row0 = row(), row1 = row();
    row0[0] = 1;
    row0[17] = 3;
    row1[0] = 1;
    row1[17] = 3;
    row1[5] = 2;
    QByteArray bytes = saved(body);
    QCOMPARE(bytes.size(), 36 * 4);
    QCOMPARE(bytes, statusBytes(row0, row1));
    QCOMPARE(bytes.mid(0, 4), QByteArray::fromHex("00000001"));
    QCOMPARE(bytes.mid(68, 4), QByteArray::fromHex("00000003"));

    // Without halfhour mode row 0 twice.
    body.disableHalfhourMode();
    QCOMPARE(saved(body), statusBytes(row0, row0));
}

void TestBody::load_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("halfhourMode");

    QList<int> a = row();
    a[3] = 4;
    a[12] = 1;
    QList<int> b = a;
    b[17] = 2;
    QTest::newRow("equal rows") << statusBytes(a, a) << false;
    QTest::newRow("one entry differs") << statusBytes(a, b) << true;
    QTest::newRow("all zero") << statusBytes(row(), row()) << false;
    QTest::newRow("trailing bytes ignored") << statusBytes(a, a) + QByteArray(8, '\1') << false;
}

void TestBody::load()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, halfhourMode);

    Body body;
    body.setPartStatus(6, 3);
    if (!halfhourMode)
        body.enableHalfhourMode();
    QDataStream in(bytes);
    in.setVersion(19);
    QCOMPARE(body.load(in), halfhourMode);
    QCOMPARE(body.isHalfhourMode(), halfhourMode);
    QDataStream check(bytes);
    for (int h = 0; h < 2; ++h) {
        for (int i = 0; i < Body::PARTS; ++i) {
            qint32 v;
            check >> v;
            QCOMPARE(body.storedStatus(h, i), int(v));
        }
    }
    // The parts are not updated by load.
    QCOMPARE(body.partStatus(6), 3);
    // What was loaded saves to the same bytes.
    QCOMPARE(saved(body), bytes.left(36 * 4));
}

void TestBody::loadTruncatedKeepsTable()
{
    Body body;
    body.setPartStatus(2, 1);
    body.storeStatuses();
    const QByteArray bytes = statusBytes(row(3), row(3)).left(100);
    QDataStream in(bytes);
    QVERIFY(!body.load(in));
    QCOMPARE(body.storedStatus(0, 2), 1);
    QCOMPARE(body.storedStatus(0, 0), 0);
    QCOMPARE(body.storedStatus(1, 2), 1);
}

void TestBody::clickOnPartOpensPopStatus()
{
    QGraphicsScene scene(0, 0, 904, 919);
    Body body;
    body.addToScene(&scene);
    body.setPartStatus(9, AbstractBodyPart::FirstEnabled);
    body.setPartStatus(2, AbstractBodyPart::Intervals);
    body.setActiveBodyPart(Body::UP_BODY);
    body.setActiveBodyPart(Body::WHOLE_BODY);

    QGraphicsView view(&scene);
    view.setFixedSize(960, 960);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStringList events;
    connect(&body, &Body::clickedBodyPart, this,
            [&](int id) { events << QStringLiteral("part %1").arg(id); });
    connect(&body, &Body::clickedBackground, this, [&] { events << QStringLiteral("background"); });

    const QPointF point = opaquePoint(body.part(9)->images1()[BodyPart::Yellow]);
    QVERIFY(point.x() >= 0);
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(2, 2)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(point));
    QVERIFY(body.part(9)->images1()[BodyPart::Highlight]->isVisible());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(point));

    // The part's click, then the same press on the body picture.
    QCOMPARE(events, (QStringList{QStringLiteral("part 9"), QStringLiteral("background")}));
    QCOMPARE(body.popStatus(9), 1);
    // Highlight and hint went away with the click.
    QVERIFY(!body.part(9)->images1()[BodyPart::Highlight]->isVisible());
    QVERIFY(!body.part(9)->hint1()->isVisible());

    // A part in Intervals is inert in WHOLE_BODY; made interactive it opens BothDisabled.
    events.clear();
    body.setPopStatus(2, 3);
    body.part(2)->setInteractive(true);
    const QPointF point2 = opaquePoint(body.part(2)->images2()[BodyPart::Yellow]);
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(2, 2)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(point2));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(point2));
    QCOMPARE(events.value(0), QStringLiteral("part 2"));
    QCOMPARE(body.popStatus(2), 0);

    // The background alone.
    events.clear();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(3, 3)));
    QCOMPARE(events, QStringList{QStringLiteral("background")});
}

void TestBody::popStatusOperations()
{
    QGraphicsScene scene;
    Body body;
    FakeAdder adder;
    body.setPartStatus(13, AbstractBodyPart::Intervals);
    body.showPopBodyPart(&scene, 13, &adder);
    QCOMPARE(body.popStatus(13), 0);
    QCOMPARE(body.pop(13)->photo1()->scene(), &scene);
    body.hidePopBodyPart(&scene, 13);
    QCOMPARE(body.pop(13)->photo1()->scene(), nullptr);

    body.setPartStatus(13, AbstractBodyPart::SecondEnabled);
    body.showPopBodyPart(&scene, 13, &adder);
    QCOMPARE(body.popStatus(13), 2);
    body.setPopStatus(13, 3);
    QCOMPARE(body.partStatus(13), 2);
    body.applyPopStatus(13);
    QCOMPARE(body.partStatus(13), 3);
    body.hidePopBodyPart(&scene, 13);
    QVERIFY(scene.items().isEmpty());
}

void TestBody::hintLanguage()
{
    Body body;
    body.setHintLanguage(true);
    for (int i = 0; i < Body::PARTS; ++i) {
        QVERIFY(!body.part(i)->hint1()->text().isEmpty());
        QVERIFY(body.part(i)->hint1()->text().at(0).unicode() < 0x400); // Latin, not Cyrillic
    }
    body.setHintLanguage(false);
    bool cyrillic = false;
    for (const QChar c : body.part(0)->hint1()->text())
        cyrillic = cyrillic || (c.unicode() >= 0x400 && c.unicode() < 0x500);
    QVERIFY(cyrillic);
}

QTEST_MAIN(TestBody)
#include "tst_body.moc"
