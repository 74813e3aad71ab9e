/*
 * Checks how the body drawing follows a program: single parts with their pictures, hints and mouse
 * reactions, then a whole body bound to a ProgramModel. The part tests run on small pictures
 * painted into a temporary directory, while the body tests use the application's own catalogue.
 * Control flows from the model to the view: a test edits, undoes or replaces the program and then
 * reads status() and picture visibility from the parts. Mouse tests show a real QGraphicsView and
 * send it moves and clicks, so they need a platform on which a window can be exposed.
 */
#include <QtTest>

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUndoStack>

#include "model/catalogue.h"
#include "model/programmodel.h"
#include "model/partstatus.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/hoverpixmapitem.h"
#include "view/popbodypart.h"
#include "view/textrect.h"

namespace {

using Flags = QList<bool>; // G1, G2, R1, R2, T1, T2

// Statuses 0 and 3 both give six false values, because BothEnabled is shown through the Yellow
// picture's opacity alone. Where that difference matters, compare status() or the opacity as well.
Flags shownPictures(const BodyPart &part)
{
    return {part.images1()[BodyPart::Green]->isVisible(),    part.images2()[BodyPart::Green]->isVisible(),
            part.images1()[BodyPart::Red]->isVisible(),      part.images2()[BodyPart::Red]->isVisible(),
            part.images1()[BodyPart::Interval]->isVisible(), part.images2()[BodyPart::Interval]->isVisible()};
}

// A point inside the opaque pixels of a picture, searched on its bounds.
QPointF opaquePoint(HoverPixmapItem *picture)
{
    // contains() works in item coordinates, hence the mapFromScene() calls. The centre is tried
    // first because it is the cheapest hit, but a curved or split muscle may be transparent there.
    const QRectF r = picture->sceneBoundingRect();
    const QPointF centre = r.center();
    if (picture->contains(picture->mapFromScene(centre)))
        return centre;
    // Samples every second pixel, half a pixel in from the edge so that a sample falls inside a
    // pixel and not on a border. For bounds starting at 20 the samples are 20.5, 22.5, 24.5 and so
    // on, so a feature one pixel wide can be missed.
    for (qreal y = r.top() + 0.5; y < r.bottom(); y += 2) {
        for (qreal x = r.left() + 0.5; x < r.right(); x += 2) {
            if (picture->contains(picture->mapFromScene(QPointF(x, y))))
                return QPointF(x, y);
        }
    }
    // Marks a picture without a hit; a caller can tell it from a real point by x being negative.
    return QPointF(-1, -1);
}

// The pictures a part shows for a status.
Flags picturesOf(int status)
{
    // The part has no image files and is on no scene, since visibility flags need neither. The
    // expected value thus comes from BodyPart itself: tests using it check that Body hands on the
    // right status, while statusPictures() pins down which pictures belong to a status.
    BodyPart reference(0, {}, {});
    reference.setStatus(status);
    return shownPictures(reference);
}

// One status for each part, the shape in which a half-hour is stored in Program::statuses and
// passed to Body::showStatuses().
QList<int> row(int fill = 0)
{
    return QList<int>(Body::PARTS, fill);
}

// Stands in for the impulse adder: records what the pop-up view reports.
} // namespace

// Qt Test runs the private slots in the order of declaration, initTestCase() before the others,
// and calls a slot once per row of the slot with the same name plus _data. The slots share just
// the fixture pictures; each builds its own part, model, body and scene, so no test depends on
// what another left behind.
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

    // Body on the delivered catalogue, drawing a program model.
    void bodyConstruction();
    void stacking();
    void setActiveBodyPart_data();
    void setActiveBodyPart();
    void wholeBodyFollowsIntervals();
    void partsShowTheModel();
    void clearPerMode_data();
    void clearPerMode();
    void hiddenPartsShowLaterChanges();
    void previewUntilEnded();
    void clickOnPartOpensPopStatus();
    void popUpOperations();
    void hintLanguage();
    void figureAreaHoldsTheFigures();
    void partUnderAPoint();

private:
    // The caller owns the result; the tests put it straight into a unique_ptr.
    BodyPart *makePart(int id = 5);
    // Removes its files when the test object is destroyed, so the pictures stay available to all
    // the test functions.
    QTemporaryDir m_dir;
    // Paths for the first muscle, indexed by BodyPart::Image; m_images2 holds the same for the
    // second.
    QStringList m_images1;
    QStringList m_images2;
};

// Fixture pictures, 200 x 100: the first muscle is a block on the left,
// the second one on the right; the highlight is slightly larger.
void TestBody::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the test functions, so none of them runs
    // without its pictures.
    QVERIFY(m_dir.isValid());
    // The order matters: the position in this list is used as a BodyPart::Image value below, and
    // BodyPart receives the paths in the same order.
    const QStringList letters{QStringLiteral("H"), QStringLiteral("R"), QStringLiteral("G"),
                              QStringLiteral("T"), QStringLiteral("Y")};
    for (int muscle = 0; muscle < 2; ++muscle) {
        for (int k = 0; k < letters.size(); ++k) {
            QImage image(200, 100, QImage::Format_ARGB32);
            // A new QImage has undefined pixels, so without this fill the area round the block
            // could come out opaque and spoil the hover tests.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            // The blocks cover x 20 to 79 and x 120 to 179, both y 20 to 79. Widened by 3 for the
            // highlight they reach x 17 to 82 and 117 to 182. The mouse tests rely on this: (50,
            // 50) hits the first muscle, (150, 50) the second and (100, 95) neither.
            QRect block = muscle == 0 ? QRect(20, 20, 60, 60) : QRect(120, 20, 60, 60);
            if (k == BodyPart::Highlight)
                block.adjust(-3, -3, 3, 3);
            painter.fillRect(block, QColor(40 * k, 100, 200));
            // Painting has to be finished before the image is saved; the painter's own destructor
            // would run only at the end of the loop body.
            painter.end();
            const QString path = m_dir.filePath(QStringLiteral("Part%1%2.png").arg(muscle).arg(letters[k]));
            QVERIFY(image.save(path));
            (muscle == 0 ? m_images1 : m_images2) << path;
        }
    }
}

BodyPart *TestBody::makePart(int id)
{
    // Each hint takes its Russian text first and its English one second; setHintLanguage(true)
    // picks the second. The coordinates are where the hint is centred: partHints() checks 330, 270
    // for the first one.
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
    // A new part shows nothing to the eye, yet Yellow is visible to Qt: it is the hover detector.
    // Graphics View passes over fully transparent items when it looks for the one under the
    // cursor, so the opacity has to be slightly above 0 and hiding the item would stop hovering.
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

    // keyToValue() gives -1 for an unknown key, so these lines check both that the enums are
    // registered with the meta-object system and that their numbers stay put. The tests and the
    // picture lists count on these numbers.
    const QMetaEnum status = QMetaEnum::fromType<PartStatus::Status>();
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

    // The flags run G1, G2, R1, R2, T1, T2. FirstEnabled therefore reads as green on the first
    // muscle and red on the second, and SecondEnabled is its mirror image. BothEnabled shows none
    // of the six and raises Yellow to full opacity instead.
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
        // A fresh part for each starting status keeps the transitions independent. The pass in
        // which before equals status also checks that setting a status twice leaves the pictures
        // right.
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
    part->setStatus(PartStatus::FirstEnabled);
    // A value outside 0 to 4 is stored and returned by status(), but the pictures of the last
    // known status, here FirstEnabled, stay on screen.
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

    // Locals are destroyed in reverse order: spy, view, part, scene. The part therefore goes while
    // its scene still exists, and the scene has none of its pictures left to delete.
    QGraphicsScene scene(0, 0, 200, 100);
    std::unique_ptr<BodyPart> part(makePart(5));
    part->addToScene(&scene);
    part->setStatus(PartStatus::FirstEnabled);

    QGraphicsView view(&scene);
    // Larger than the 200 x 100 scene, so the whole scene is in view and mapFromScene() gives
    // points inside the viewport.
    view.setFixedSize(240, 140);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy clicked(part.get(), &BodyPart::clicked);

    // Starts from a spot outside both muscles, so that the next move is a genuine entry and not a
    // move within a picture already hovered.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(100, 95)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(point));
    // Hovering over one muscle lights the highlight of both, but only the hint of the muscle under
    // the cursor appears.
    QVERIFY(part->images1()[BodyPart::Highlight]->isVisible());
    QVERIFY(part->images2()[BodyPart::Highlight]->isVisible());
    QCOMPARE(part->hint1()->isVisible(), firstHint);
    QCOMPARE(part->hint2()->isVisible(), !firstHint);

    // The press reaches the highlight beneath the detector.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(point));
    QCOMPARE(clicked.count(), 1);
    // The signal carries the part's id, which is what lets Body report the part that was clicked.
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
    // Has to silence both paths that hoverAndClick() exercises: the highlight and hint on entry,
    // and the clicked signal on a press. The moves and the click are the same as there, so the
    // flag is the one difference.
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
    part->setStatus(PartStatus::SecondEnabled);

    // Hiding takes away the detectors too, but the status is kept; show() rebuilds the pictures
    // from it.
    part->hide();
    for (int k = 0; k < BodyPart::Images; ++k) {
        QVERIFY(!part->images1()[k]->isVisible());
        QVERIFY(!part->images2()[k]->isVisible());
    }
    QVERIFY(!part->hint1()->isVisible());
    QCOMPARE(part->status(), int(PartStatus::SecondEnabled));

    QGraphicsView view(&scene);
    view.setFixedSize(240, 140);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Hidden detectors silence hovering.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(100, 95)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(50, 50)));
    QVERIFY(!part->images1()[BodyPart::Highlight]->isVisible());

    part->show();
    // SecondEnabled again, without another setStatus() call. Highlight is not among these flags;
    // it comes back with the next hover, as checked at the end.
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
    // The frame is laid out round the text, so its centre may be off by rounding; one unit is
    // allowed.
    const QRectF frame1 = part->hint1()->frameItem()->rect();
    QVERIFY(qAbs(frame1.center().x() - 330) <= 1);
    QVERIFY(qAbs(frame1.center().y() - 270) <= 1);
    part->setHintLanguage(true);
    QCOMPARE(part->hint1()->text(), QStringLiteral("Muscle 1"));
    QCOMPARE(part->hint2()->text(), QStringLiteral("Muscle 2"));
    part->setHintLanguage(false);
    QCOMPARE(part->hint2()->text(), QStringLiteral("Мышца 2"));
}

void TestBody::bodyConstruction()
{
    ProgramModel model;
    Body body(&model);
    QCOMPARE(body.background()->pixmap().size(), QSize(904, 919));
    QCOMPARE(body.background()->offset(), QPointF(0, 0));
    for (int i = 0; i < Body::PARTS; ++i) {
        QVERIFY(body.part(i));
        QVERIFY(body.pop(i));
        QCOMPARE(body.part(i)->id(), i);
        QCOMPARE(body.pop(i)->id(), i);
        QCOMPARE(body.part(i)->status(), 0);
        QVERIFY(body.part(i)->hint1());
    }
    // Ids outside the range of parts give a null pointer, on either side, so callers can test the
    // result instead of the id.
    QVERIFY(!body.part(18));
    QVERIFY(!body.part(-1));
    QVERIFY(!body.pop(18));
    // Hint positions of the delivered catalogue: the upper body's lower down.
    QVERIFY(qAbs(body.part(0)->hint1()->frameItem()->rect().center().y() - 270) <= 1);
    QVERIFY(qAbs(body.part(6)->hint2()->frameItem()->rect().center().y() - 610) <= 1);

    const QMetaEnum active = QMetaEnum::fromType<Body::ActiveBodyPart>();
    QCOMPARE(QString::fromLatin1(active.name()), QStringLiteral("ActiveBodyPart"));
    QCOMPARE(active.keyToValue("NONE"), 3);

    // A body made on a program that is under way shows it from the start.
    model.applyPart(8, {}, PartStatus::SecondEnabled);
    model.applyPart(2, {}, PartStatus::Intervals);
    // No model change follows the construction, so the statuses can only come from the body
    // reading the program by itself. Part 2 is inert because intervals drive it, and no mode has
    // been set: the starting mode already applies that rule.
    Body second(&model);
    QCOMPARE(second.part(8)->status(), 2);
    QCOMPARE(shownPictures(*second.part(8)), picturesOf(2));
    QCOMPARE(second.part(2)->status(), 4);
    QVERIFY(!second.part(2)->isInteractive());
    QCOMPARE(second.part(0)->status(), 0);
}

void TestBody::stacking()
{
    // The scene outlives the body: items still on a scene die with it.
    QGraphicsScene scene;
    ProgramModel model;
    Body body(&model);
    body.addToScene(&scene);
    QList<QGraphicsItem *> zeroLevel;
    // Among items with equal z, ascending order is the order of insertion, so this list shows how
    // the pictures overlap. Hint boxes sit at z 1000 and stay above all the pictures.
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
        if (item->zValue() == 0)
            zeroLevel << item;
        else
            QCOMPARE(item->zValue(), 1000.0); // hint boxes
    }
    // One background plus ten pictures per part, five for each muscle. The background comes first,
    // and part i takes places 1 + 10 * i to 10 + 10 * i: part 2 starts at 21, with the two muscles
    // alternating. Adding parts in another order would change which one covers its neighbour.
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
    // Parts 3 and 15 are missing because the test gives them the Intervals status. The two halves
    // list them all the same, since intervals make a part inert only when the whole body is
    // active.
    QTest::newRow("WHOLE_BODY") << int(Body::WHOLE_BODY)
                                << QList<int>{0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17};
    QTest::newRow("NONE") << int(Body::NONE) << QList<int>{};
}

void TestBody::setActiveBodyPart()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, interactive);

    ProgramModel model;
    Body body(&model);
    model.applyPart(3, {}, PartStatus::Intervals);
    model.applyPart(15, {}, PartStatus::Intervals);
    // Going through NONE first makes each part inert, so the parts expected to react must have
    // been switched on by the mode under test.
    body.setActiveBodyPart(Body::NONE);
    body.setActiveBodyPart(Body::ActiveBodyPart(mode));
    QCOMPARE(int(body.activeBodyPart()), mode);
    for (int i = 0; i < Body::PARTS; ++i)
        QCOMPARE(body.part(i)->isInteractive(), interactive.contains(i));

    // An unknown mode changes nothing.
    body.setActiveBodyPart(Body::ActiveBodyPart(7));
    QCOMPARE(int(body.activeBodyPart()), mode);
    for (int i = 0; i < Body::PARTS; ++i)
        QCOMPARE(body.part(i)->isInteractive(), interactive.contains(i));
}

// With the whole body active, a part becomes inert when intervals drive it
// and reacts again when they no longer do, whatever changes the program.
void TestBody::wholeBodyFollowsIntervals()
{
    ProgramModel model;
    Body body(&model);
    body.setActiveBodyPart(Body::WHOLE_BODY);
    // The part's interactivity follows the model's change by itself; setActiveBodyPart() is not
    // called again. Undo, redo and a new program have to come through the same way.
    model.applyPart(5, {}, PartStatus::Intervals);
    QVERIFY(!body.part(5)->isInteractive());
    model.undoStack()->undo();
    QVERIFY(body.part(5)->isInteractive());
    model.undoStack()->redo();
    model.newProgram();
    QVERIFY(body.part(5)->isInteractive());

    // The halves of the body keep their parts, intervals or not.
    body.setActiveBodyPart(Body::DOWN_BODY);
    model.applyPart(5, {}, PartStatus::Intervals);
    QVERIFY(body.part(5)->isInteractive());
    // Part 9 belongs to the upper half, so a status change must not wake it while the lower half
    // is active.
    model.applyPart(9, {}, PartStatus::FirstEnabled);
    QVERIFY(!body.part(9)->isInteractive());
}

// The parts show the statuses of the half-hour on screen: after edits, when
// the other half-hour is shown, after undo and when a program is opened.
void TestBody::partsShowTheModel()
{
    ProgramModel model;
    Body body(&model);
    // A failed QCOMPARE returns from the enclosing function, here the lambda, so the test carries
    // on after a failure. Status and pictures are both compared because 0 and 3 have the same
    // flags.
    const auto shows = [&body](int part, int status) {
        QCOMPARE(body.part(part)->status(), status);
        QCOMPARE(shownPictures(*body.part(part)), picturesOf(status));
    };

    model.applyPart(2, {}, PartStatus::FirstEnabled);
    model.applyPart(9, {}, PartStatus::Intervals);
    shows(2, 1);
    shows(9, 4);

    // Halfhour mode: the second half-hour starts as a copy, then goes its
    // own way.
    model.setHalfhourMode(true);
    model.showHalfhour(1);
    shows(2, 1);
    model.applyPart(2, {}, PartStatus::BothEnabled);
    shows(2, 3);
    model.showHalfhour(0);
    shows(2, 1);
    // Indexed by half-hour, then by part: the second half-hour keeps its 3 while the first, now on
    // screen, shows 1.
    QCOMPARE(model.program().statuses[1][2], 3);

    // Undo shows the half-hour the edit was made in.
    model.undoStack()->undo();
    // The first half-hour was on screen before the undo, so the model has switched to the second,
    // where part 2 went back from 3 to 1.
    QCOMPARE(model.shownHalfhour(), 1);
    shows(2, 1);
    model.undoStack()->redo();
    shows(2, 3);

    // Copying the half-hour on screen to the other one.
    model.applyPart(4, {}, PartStatus::SecondEnabled);
    // The second half-hour is on screen with part 2 at 3, part 4 at 2 and part 9 at 4. After the
    // copy the first holds the same values, so its part 2 changes from 1 to 3.
    model.copyHalfhour();
    model.showHalfhour(0);
    shows(4, 2);
    shows(2, 3);
    shows(9, 4);
    shows(0, 0);

    // Another program: everything it holds.
    Program other;
    // Only part 2 is set, so the parts of the old program must fall back to 0 and not keep their
    // former status.
    other.statuses[0][2] = PartStatus::SecondEnabled;
    model.newProgram(other);
    shows(2, 2);
    shows(4, 0);
    shows(9, 0);
}

void TestBody::clearPerMode_data()
{
    QTest::addColumn<bool>("halfhourMode");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("row0");
    QTest::addColumn<int>("row1");

    // Outside half-hour mode clearing empties both rows, although only one is on screen. In
    // half-hour mode it empties the row shown and leaves the other at its starting value, 1 for
    // the first and 2 for the second.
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

    Program program;
    program.statuses[0] = row(1);
    program.statuses[1] = row(2);
    program.halfhourMode = halfhourMode;
    ProgramModel model;
    model.newProgram(program);
    Body body(&model);
    model.showHalfhour(current);
    // Rows filled with different values prove that the chosen half-hour is the one on screen
    // before it is cleared.
    QCOMPARE(body.part(0)->status(), current == 1 ? 2 : 1);
    model.clear();
    for (int i = 0; i < Body::PARTS; ++i) {
        QCOMPARE(model.program().statuses[0][i], row0);
        QCOMPARE(model.program().statuses[1][i], row1);
        QCOMPARE(body.part(i)->status(), 0);
        QCOMPARE(shownPictures(*body.part(i)), picturesOf(0));
    }
}

// The heat view hides the parts; what the program changes meanwhile shows
// when they come back.
void TestBody::hiddenPartsShowLaterChanges()
{
    QGraphicsScene scene;
    ProgramModel model;
    Body body(&model);
    body.addToScene(&scene);
    model.applyPart(8, {}, PartStatus::SecondEnabled);
    body.hideParts();
    model.applyPart(8, {}, PartStatus::FirstEnabled);
    model.applyPart(11, {}, PartStatus::Intervals);
    for (int part : {8, 11}) {
        // The flags of status 0 are all false, so this says that no status picture shows, whatever
        // the program holds. Yellow is checked separately because a shown part keeps it visible.
        QCOMPARE(shownPictures(*body.part(part)), picturesOf(0));
        QVERIFY(!body.part(part)->images1()[BodyPart::Yellow]->isVisible());
    }
    body.showParts();
    QCOMPARE(shownPictures(*body.part(8)), picturesOf(1));
    QCOMPARE(shownPictures(*body.part(11)), picturesOf(4));
    QVERIFY(body.part(8)->images1()[BodyPart::Yellow]->isVisible());
}

// The interval simulation shows statuses that are not the program's until
// it ends; the program's changes wait until then.
void TestBody::previewUntilEnded()
{
    ProgramModel model;
    Body body(&model);
    model.applyPart(6, {}, PartStatus::BothEnabled);
    QList<int> preview = row();
    preview[1] = PartStatus::FirstEnabled;
    // The preview replaces the whole picture of the program: part 6 drops to 0 because the preview
    // list has 0 there, though the model still holds 3.
    body.showStatuses(preview);
    QCOMPARE(body.part(6)->status(), 0);
    QCOMPARE(shownPictures(*body.part(1)), picturesOf(1));
    model.applyPart(7, {}, PartStatus::SecondEnabled);
    QCOMPARE(body.part(7)->status(), 0);

    // Takes the statuses afresh from the model, so part 7, changed during the preview, now shows
    // its new status and part 1 loses the one it had only in the preview.
    body.endPreview();
    QCOMPARE(body.part(1)->status(), 0);
    QCOMPARE(body.part(6)->status(), 3);
    QCOMPARE(shownPictures(*body.part(7)), picturesOf(2));
    body.endPreview(); // twice is harmless
    QCOMPARE(body.part(6)->status(), 3);
}

void TestBody::clickOnPartOpensPopStatus()
{
    QGraphicsScene scene(0, 0, 904, 919);
    ProgramModel model;
    Body body(&model);
    body.addToScene(&scene);
    model.applyPart(9, {}, PartStatus::FirstEnabled);
    model.applyPart(2, {}, PartStatus::Intervals);
    body.setActiveBodyPart(Body::UP_BODY);
    body.setActiveBodyPart(Body::WHOLE_BODY);

    QGraphicsView view(&scene);
    // Larger than the 904 x 919 scene, so the points below fall inside the viewport without
    // scrolling.
    view.setFixedSize(960, 960);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QStringList events;
    connect(&body, &Body::clickedBodyPart, this,
            [&](int id) { events << QStringLiteral("part %1").arg(id); });
    connect(&body, &Body::clickedBackground, this, [&] { events << QStringLiteral("background"); });

    // The catalogue's muscles have irregular outlines, so a point on the muscle has to be searched
    // for; the check that follows stops the test if there is none.
    const QPointF point = opaquePoint(body.part(9)->images1()[BodyPart::Yellow]);
    QVERIFY(point.x() >= 0);
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(2, 2)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(point));
    QVERIFY(body.part(9)->images1()[BodyPart::Highlight]->isVisible());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(point));

    // The part's click, then the same press on the body picture.
    QCOMPARE(events, (QStringList{QStringLiteral("part 9"), QStringLiteral("background")}));
    // Highlight and hint went away with the click.
    QVERIFY(!body.part(9)->images1()[BodyPart::Highlight]->isVisible());
    QVERIFY(!body.part(9)->hint1()->isVisible());

    // A part made interactive reports its click.
    events.clear();
    // Intervals made part 2 inert under the whole body mode; setting the flag on the part directly
    // overrides that.
    body.part(2)->setInteractive(true);
    const QPointF point2 = opaquePoint(body.part(2)->images2()[BodyPart::Yellow]);
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(2, 2)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(point2));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(point2));
    // The background's report may follow, so only the first entry is compared. value() gives an
    // empty string when nothing was reported, where at() would assert.
    QCOMPARE(events.value(0), QStringLiteral("part 2"));

    // The background alone.
    events.clear();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(3, 3)));
    QCOMPARE(events, QStringList{QStringLiteral("background")});
}

void TestBody::popUpOperations()
{
    QGraphicsScene scene;
    ProgramModel model;
    Body body(&model);
    QVERIFY(!body.showPopBodyPart(&scene, 18));
    PopBodyPart *pop = body.showPopBodyPart(&scene, 13);
    QCOMPARE(pop, body.pop(13));
    QCOMPARE(pop->photo1()->scene(), &scene);
    // What the pop-up shows reaches the part only through the program.
    pop->setStatus(PartStatus::BothEnabled);
    QCOMPARE(body.part(13)->status(), 0);
    model.applyPart(13, {}, pop->status());
    QCOMPARE(body.part(13)->status(), 3);
    // The body itself was not added to this scene, so an empty scene means that hiding took out
    // every item the pop-up had put there.
    body.hidePopBodyPart(&scene, 13);
    QVERIFY(scene.items().isEmpty());
}

void TestBody::hintLanguage()
{
    ProgramModel model;
    Body body(&model);
    body.setHintLanguage(true);
    for (int i = 0; i < Body::PARTS; ++i) {
        QVERIFY(!body.part(i)->hint1()->text().isEmpty());
        // The Cyrillic block starts at U+0400, so a first character below it shows that the
        // English text is in use.
        QVERIFY(body.part(i)->hint1()->text().at(0).unicode() < 0x400); // Latin, not Cyrillic
    }
    body.setHintLanguage(false);
    bool cyrillic = false;
    // One Cyrillic letter is enough, since a hint may also hold spaces, digits or punctuation.
    for (const QChar c : body.part(0)->hint1()->text())
        cyrillic = cyrillic || (c.unicode() >= 0x400 && c.unicode() < 0x500);
    QVERIFY(cyrillic);
}

// The figures' area: inside the picture with its margins left out, and
// every electrode pair of the catalogue inside it.
void TestBody::figureAreaHoldsTheFigures()
{
    ProgramModel model;
    Body body(&model);
    const QRectF area = body.figureArea();
    const QRectF picture = body.background()->sceneBoundingRect();
    QVERIFY(picture.contains(area));
    // More than 20 units have to be left out on each side; above and below, being strictly inside
    // is enough.
    QVERIFY(area.left() > picture.left() + 20 && area.right() < picture.right() - 20);
    QVERIFY(area.top() > picture.top() && area.bottom() < picture.bottom());
    for (const ContactRow &pair : Catalogue::contacts()) {
        QVERIFY(area.contains(QPointF(pair.x1, pair.y1)));
        QVERIFY(area.contains(QPointF(pair.x2, pair.y2)));
    }
    // Heads and feet are the figures' too: above and below every pair.
    qreal top = picture.bottom(), bottom = picture.top();
    for (const ContactRow &pair : Catalogue::contacts()) {
        top = qMin(top, qreal(qMin(pair.y1, pair.y2)));
        bottom = qMax(bottom, qreal(qMax(pair.y1, pair.y2)));
    }
    QVERIFY(area.top() < top - 50);
    QVERIFY(area.bottom() > bottom + 50);
    // Asking again must give the same rectangle.
    QCOMPARE(body.figureArea(), area);
}

// The part under a point is the one whose muscle is there, while it reacts.
void TestBody::partUnderAPoint()
{
    ProgramModel model;
    Body body(&model);
    for (int i = 0; i < Body::PARTS; ++i) {
        // No scene is needed: without one, an item's scene coordinates are still worked out from
        // its own position. Each part must win at its own point, even where the bounds of
        // neighbours overlap.
        const QPointF at = opaquePoint(body.part(i)->images1()[BodyPart::Yellow]);
        QCOMPARE(body.partAt(at), i);
    }
    QCOMPARE(body.partAt(QPointF(450, 5)), -1);
    const QPointF onArm = opaquePoint(body.part(9)->images2()[BodyPart::Yellow]);
    QCOMPARE(body.partAt(onArm), 9);
    // Part 9 is in the upper half and turns inert here, so the same point no longer yields a part.
    body.setActiveBodyPart(Body::DOWN_BODY);
    QCOMPARE(body.partAt(onArm), -1);
    // Makes part 9 react again, so that the final -1 can only come from hiding the parts.
    body.setActiveBodyPart(Body::WHOLE_BODY);
    body.hideParts();
    QCOMPARE(body.partAt(onArm), -1);
}

// Supplies main() with an application object, which pixmaps and widgets need. The .moc include
// below is required because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestBody)
#include "tst_body.moc"
