/*
 * Drives PopBodyPart, a pair of photographs with overlay pictures, card backings and captions,
 * through a real scene and view. The fixture first writes two sets of pictures to a temporary
 * directory, and the tests then build their own PopBodyPart from those paths. Layout and stacking
 * are checked on the items themselves, clicks and hovering by mouse events sent to a shown view,
 * and the cards by rendering the scene into an image. The scene points used for the mouse follow
 * from the fixture's picture size, so the two must change together.
 */
#include <QtTest>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "view/hoverpixmapitem.h"
#include "model/partstatus.h"
#include "view/popbodypart.h"

namespace {
using Flags = QList<bool>; // G1, G2, R1, R2, Y1, Y2

// Reads the visibility of the three status overlays of both muscles in the order of Flags, so that
// one comparison covers all six. The highlight is left out because it stays visible whatever the
// status.
Flags shownPictures(const PopBodyPart &pop)
{
    return {pop.images1()[PopBodyPart::Green]->isVisible(),  pop.images2()[PopBodyPart::Green]->isVisible(),
            pop.images1()[PopBodyPart::Red]->isVisible(),    pop.images2()[PopBodyPart::Red]->isVisible(),
            pop.images1()[PopBodyPart::Yellow]->isVisible(), pop.images2()[PopBodyPart::Yellow]->isVisible()};
}

// Scene points of the fixture: the muscle lies in the middle of each
// photograph, the corners of the photographs are outside the muscle.
const QPointF kFirstMuscle(225, 200 + 260);
// The second photograph starts at x = 450, hence the offset. Half of 450 is 225, and half of the
// scaled height of 520 is 260, added to the top edge at 200.
const QPointF kSecondMuscle(450 + 225, 200 + 260);
// Twenty units in from the top left corner of the first photograph. The muscle block begins near x
// = 182 * 450 / 565 = 145 and y = 200 + 226 * 450 / 565 = 380, well away from here.
const QPointF kFirstPhotoCorner(20, 220);
// Twenty units in from the bottom right corner of the second photograph, which ends at (900, 720).
const QPointF kSecondPhotoCorner(880, 700);
// Below the photographs, which end at y = 720, but within the scene height of 919 that the mouse
// tests use, so the view can still show the point.
const QPointF kOutside(450, 800);
} // namespace

class TestPopBodyPart : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the tests. A slot whose name ends in _data supplies the rows
    // for the slot of the same name without the ending.
    void initTestCase();
    void construction();
    void sceneMembership();
    void statusPictures_data();
    void statusPictures();
    void muscleClicks_data();
    void muscleClicks();
    void backgroundClicks();
    void hover();
    void cards();
    void captions();
    void muscleNames_data();
    void muscleNames();

private:
    // The caller owns the result; the tests put it in a unique_ptr straight away.
    PopBodyPart *makePop(int id = 3);
    void showView(QGraphicsView &view);

    // Removed with its contents when the test object goes, so the picture files last through all
    // the tests.
    QTemporaryDir m_dir;
    // Paths for the first muscle: four overlays in the order H, R, G, Y, then the photograph. The
    // position of the last two matches the enum values checked in construction(): Yellow is 3 and
    // Background is 4.
    QStringList m_images1;
    QStringList m_images2;
};

// Fixture pictures of the catalogue's size, 565 x 653: overlays hold one
// block in the middle, the photographs are opaque JPEGs.
void TestPopBodyPart::initTestCase()
{
    // A failure in initTestCase() keeps QtTest from running the tests, which could not work
    // without the pictures.
    QVERIFY(m_dir.isValid());
    const QStringList letters{QStringLiteral("H"), QStringLiteral("R"), QStringLiteral("G"),
                              QStringLiteral("Y")};
    for (int muscle = 0; muscle < 2; ++muscle) {
        QStringList &paths = muscle == 0 ? m_images1 : m_images2;
        for (int k = 0; k < letters.size(); ++k) {
            // The format needs an alpha channel, since the area around the block must stay
            // transparent. A new QImage holds undefined pixels, so the fill is needed too.
            QImage image(565, 653, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            // A 200 x 200 block centred to within a pixel: (565 - 200) / 2 = 182.5 and (653 - 200)
            // / 2 = 226.5. Scaled by 450 / 565 its centre falls at about (225, 260), which is
            // where the muscle points lie. The red part, 60 * k, makes the four overlays differ.
            painter.fillRect(QRect(182, 226, 200, 200), QColor(60 * k, 120, 60));
            painter.end();
            const QString path = m_dir.filePath(QStringLiteral("Pop%1%2.png").arg(muscle).arg(letters[k]));
            QVERIFY(image.save(path));
            paths << path;
        }
        // One flat colour without alpha, because JPEG stores none. cards() computes its expected
        // pixels from this same colour, so change both together.
        QImage photo(565, 653, QImage::Format_RGB32);
        photo.fill(QColor(180, 200, 230));
        const QString path = m_dir.filePath(QStringLiteral("Pop%1.jpg").arg(muscle));
        QVERIFY(photo.save(path));
        paths << path;
    }
}

PopBodyPart *TestPopBodyPart::makePop(int id)
{
    return new PopBodyPart(id, m_images1, m_images2);
}

void TestPopBodyPart::showView(QGraphicsView &view)
{
    // Larger than the 904 x 919 scene of the mouse tests, so the whole scene fits without
    // scrolling. The view centres a smaller scene, which is why the tests convert their points
    // with mapFromScene().
    view.setFixedSize(940, 960);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

void TestPopBodyPart::construction()
{
    // Declared before the PopBodyPart and therefore destroyed after it.
    QGraphicsScene scene;
    std::unique_ptr<PopBodyPart> pop(makePop(3));
    pop->addToScene(&scene);

    QCOMPARE(pop->id(), 3);
    QCOMPARE(pop->status(), 0);
    QVERIFY(!pop->skipFlag());
    QCOMPARE(PopBodyPart::SCALED_WIDTH, 450);

    // Photographs: scaled to 450 wide, side by side from y = 200, faint.
    QCOMPARE(pop->photo1()->sceneBoundingRect(), QRectF(0, 200, 450, 520));
    // The height follows from the width: 653 * 450 / 565 = 520.09, taken as 520 whole pixels.
    QCOMPARE(pop->photo2()->sceneBoundingRect(), QRectF(450, 200, 450, 520));
    QCOMPARE(pop->photo1()->opacity(), 0.9);
    QCOMPARE(pop->photo2()->opacity(), 0.9);

    QCOMPARE(pop->images1().size(), 4);
    QCOMPARE(pop->images2().size(), 4);
    for (int k = PopBodyPart::Highlight; k <= PopBodyPart::Yellow; ++k) {
        // Overlays share the origin of their photograph, even though their visible block starts
        // further in.
        QCOMPARE(pop->images1()[k]->origin(), QPointF(0, 200));
        QCOMPARE(pop->images2()[k]->origin(), QPointF(450, 200));
        if (k == PopBodyPart::Highlight) {
            // The highlight is visible to Qt but not to the eye. The scene passes over items of
            // zero opacity when it looks for what lies under the mouse, so an opacity of exactly 0
            // would stop the hovering.
            QVERIFY(pop->images1()[k]->isVisible());
            QVERIFY(pop->images1()[k]->acceptHoverEvents());
            QCOMPARE(pop->images1()[k]->opacity(), 0.001);
            QCOMPARE(pop->images2()[k]->opacity(), 0.001);
            // The scaled muscle block of the fixture: 200 * 450 / 565 pixels.
            const QRectF muscle = pop->images2()[k]->sceneBoundingRect();
            // 200 * 450 / 565 is 159.3, and a pixel either way is allowed for rounding. The item
            // covers the block alone, while fullSize() below still reports the width of the whole
            // picture.
            QVERIFY(qAbs(muscle.width() - 159) <= 1);
            QVERIFY(muscle.contains(kSecondMuscle));
            QCOMPARE(pop->images2()[k]->fullSize().width(), 450.0);
        } else {
            QVERIFY(!pop->images1()[k]->isVisible());
            QVERIFY(!pop->images2()[k]->isVisible());
        }
    }

    // Looks the values up by name through the meta-object, which gives -1 for an unknown key, so
    // this also fails if the enum is no longer registered with Q_ENUM.
    const QMetaEnum image = QMetaEnum::fromType<PopBodyPart::Image>();
    QCOMPARE(image.keyToValue("Background"), 4);
    QCOMPARE(image.keyToValue("Yellow"), 3);
}

// Counts the items as 2 backings + 2 photographs + 8 overlays + 2 captions = 14. Emptying the
// scene and filling it again shows that removal takes the items out without destroying them.
void TestPopBodyPart::sceneMembership()
{
    QGraphicsScene scene;
    std::unique_ptr<PopBodyPart> pop(makePop());
    pop->addToScene(&scene);
    // The card backings under the photographs, the captions on top; in
    // between the ten pictures in their order.
    const QList<QGraphicsItem *> items = scene.items(Qt::AscendingOrder);
    QCOMPARE(items.size(), 14);
    // QCOMPARE needs both sides to have the same type, hence the casts to the base class.
    QCOMPARE(items.at(0), static_cast<QGraphicsItem *>(pop->cardBacking(1)));
    QCOMPARE(items.at(1), static_cast<QGraphicsItem *>(pop->cardBacking(2)));
    QCOMPARE(items.at(2), static_cast<QGraphicsItem *>(pop->photo1()));
    QCOMPARE(items.at(3), static_cast<QGraphicsItem *>(pop->photo2()));
    for (int k = 0; k < 4; ++k) {
        // The overlays alternate between the muscles: for k = 1 the first muscle's picture is item
        // 6 and the second's is item 7.
        QCOMPARE(items.at(4 + 2 * k), static_cast<QGraphicsItem *>(pop->images1()[k]));
        QCOMPARE(items.at(5 + 2 * k), static_cast<QGraphicsItem *>(pop->images2()[k]));
    }
    QCOMPARE(items.at(12), static_cast<QGraphicsItem *>(pop->caption(1)));
    QCOMPARE(items.at(13), static_cast<QGraphicsItem *>(pop->caption(2)));
    pop->removeFromScene(&scene);
    QVERIFY(scene.items().isEmpty());
    pop->addToScene(&scene);
    QCOMPARE(scene.items().size(), 14);
    pop->removeFromScene(&scene);
}

// The status reads as two bits, 1 for the first muscle and 2 for the second. With one bit set,
// that muscle is green and the other red; with both set, both are yellow; with none, no picture
// shows.
void TestPopBodyPart::statusPictures_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<Flags>("shown");

    QTest::newRow("BothDisabled") << 0 << Flags{false, false, false, false, false, false};
    QTest::newRow("FirstEnabled") << 1 << Flags{true, false, false, true, false, false};
    QTest::newRow("SecondEnabled") << 2 << Flags{false, true, true, false, false, false};
    QTest::newRow("BothEnabled") << 3 << Flags{false, false, false, false, true, true};
}

void TestPopBodyPart::statusPictures()
{
    QFETCH(int, status);
    QFETCH(Flags, shown);

    // Goes to the wanted status from each of the four, itself included, so the four rows cover
    // sixteen transitions. A picture left over from the earlier status would show up here. The
    // object is new each time, so no other history plays a part.
    for (int before = 0; before <= 3; ++before) {
        std::unique_ptr<PopBodyPart> pop(makePop());
        pop->setStatus(before);
        pop->setStatus(status);
        QCOMPARE(pop->status(), status);
        QCOMPARE(shownPictures(*pop), shown);
        QVERIFY(pop->images1()[PopBodyPart::Highlight]->isVisible());
    }

    // Any other value is stored and changes no picture.
    std::unique_ptr<PopBodyPart> pop(makePop());
    pop->setStatus(status);
    // The pictures of the row's status must survive, so the expected flags are those from before
    // the 4.
    pop->setStatus(4);
    QCOMPARE(pop->status(), 4);
    QCOMPARE(shownPictures(*pop), shown);
}

// Pairs a starting status with the muscle to click, so that both muscles are clicked with nothing
// enabled and also when already enabled.
void TestPopBodyPart::muscleClicks_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("first");

    QTest::newRow("0, first") << 0 << true;
    QTest::newRow("0, second") << 0 << false;
    QTest::newRow("3, first") << 3 << true;
    QTest::newRow("2, second") << 2 << false;
}

// A click on a muscle is reported; what it chooses is the editing
// session's (PartSession), so the view keeps showing its status.
void TestPopBodyPart::muscleClicks()
{
    QFETCH(int, status);
    QFETCH(bool, first);

    // The explicit rectangle keeps the scene from being sized by its items, so the point outside
    // the photographs still belongs to it.
    QGraphicsScene scene(0, 0, 904, 919);
    std::unique_ptr<PopBodyPart> pop(makePop());
    pop->addToScene(&scene);
    pop->setStatus(status);

    QGraphicsView view(&scene);
    showView(view);
    QSignalSpy clicked(pop.get(), &PopBodyPart::clicked);
    QSignalSpy background(pop.get(), &PopBodyPart::backgroundClicked);

    const QPointF muscle = first ? kFirstMuscle : kSecondMuscle;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(muscle));
    QCOMPARE(pop->status(), status);
    QCOMPARE(clicked.count(), 1);
    // The signal's first argument is true for the first muscle and false for the second.
    QCOMPARE(clicked.at(0).at(0).toBool(), first);
    // The press fell through to the photograph; the skip flag took it.
    QCOMPARE(background.count(), 0);
    QVERIFY(!pop->skipFlag());

    // From the keyboard: the same report, with no press to swallow.
    pop->chooseMuscle(!first);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).toBool(), !first);
    QVERIFY(!pop->skipFlag());
}

// The photograph corners lie under no muscle block, so a press there reaches the photograph and is
// reported as background, once per click, for either photograph.
void TestPopBodyPart::backgroundClicks()
{
    QGraphicsScene scene(0, 0, 904, 919);
    std::unique_ptr<PopBodyPart> pop(makePop());
    pop->addToScene(&scene);

    QGraphicsView view(&scene);
    showView(view);
    QSignalSpy clicked(pop.get(), &PopBodyPart::clicked);
    QSignalSpy background(pop.get(), &PopBodyPart::backgroundClicked);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(kFirstPhotoCorner));
    QCOMPARE(background.count(), 1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(kSecondPhotoCorner));
    QCOMPARE(background.count(), 2);
    // Outside the photographs the view sees nothing.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(kOutside));
    QCOMPARE(background.count(), 2);
    QCOMPARE(clicked.count(), 0);
}

void TestPopBodyPart::hover()
{
    QGraphicsScene scene(0, 0, 904, 919);
    std::unique_ptr<PopBodyPart> pop(makePop());
    pop->addToScene(&scene);
    pop->setStatus(PartStatus::FirstEnabled);

    QGraphicsView view(&scene);
    showView(view);

    // Starts away from the pictures, so that the next move really enters the muscle and brings a
    // hover event.
    QTest::mouseMove(view.viewport(), view.mapFromScene(kOutside));
    QTest::mouseMove(view.viewport(), view.mapFromScene(kSecondMuscle));
    // Hovering over the second muscle lights the highlights of both. Leaving it puts both back to
    // 0.001, not to 0.
    QCOMPARE(pop->images1()[PopBodyPart::Highlight]->opacity(), 1.0);
    QCOMPARE(pop->images2()[PopBodyPart::Highlight]->opacity(), 1.0);

    QTest::mouseMove(view.viewport(), view.mapFromScene(kSecondPhotoCorner));
    QCOMPARE(pop->images1()[PopBodyPart::Highlight]->opacity(), 0.001);
    QCOMPARE(pop->images2()[PopBodyPart::Highlight]->opacity(), 0.001);
    // The status pictures stay as they were.
    QCOMPARE(shownPictures(*pop), (Flags{true, false, false, true, false, false}));
}

void TestPopBodyPart::cards()
{
    // The body picture is red; the photographs let it show through only in
    // the margin around their cards.
    QGraphicsScene scene(0, 0, 904, 919);
    // Added before the PopBodyPart, so at equal stacking values it lies beneath the pictures.
    scene.addRect(QRectF(0, 0, 904, 919), Qt::NoPen, QColor(255, 0, 0));
    std::unique_ptr<PopBodyPart> pop(makePop());
    pop->addToScene(&scene);
    QImage shot(904, 919, QImage::Format_RGB32);
    shot.fill(Qt::black);
    QPainter painter(&shot);
    // Source and target are the same rectangle, so a pixel of the image has the coordinates of its
    // scene point.
    scene.render(&painter, QRectF(0, 0, 904, 919), QRectF(0, 0, 904, 919));
    painter.end();

    const QColor photo(180, 200, 230);
    for (int k = 0; k < 2; ++k) {
        const qreal x0 = k * 450;
        const QRectF card = pop->cardBacking(k + 1)->sceneBoundingRect();
        QCOMPARE(card.left(), x0 + PopBodyPart::CARD_MARGIN);
        QCOMPARE(card.top(), 200.0 + PopBodyPart::CARD_MARGIN);
        // The right and bottom edges may be off by less than a pixel, while left and top must
        // match exactly.
        QVERIFY(qAbs(card.right() - (x0 + 450 - PopBodyPart::CARD_MARGIN)) < 1);
        QVERIFY(qAbs(card.bottom() - (720 - PopBodyPart::CARD_MARGIN)) < 1);
        QCOMPARE(pop->cardBacking(k + 1)->opacity(), 1.0);
        QCOMPARE(pop->cardBacking(k + 1)->acceptedMouseButtons(), Qt::NoButton);
        // Inside the card: the photograph over the card's colour, nothing
        // of the body's red (which has no green).
        const QColor inside = shot.pixelColor(int(x0) + 225, 700);
        // The photograph gives 0.9 * 200 = 180 of green, and the card adds a tenth of its own. The
        // tolerance of 3 allows for JPEG and rounding. The point at y = 700 is clear of both the
        // muscle block and the caption.
        QVERIFY2(qAbs(inside.green() - (0.9 * photo.green() + 0.1 * PopBodyPart::cardColour().green())) <= 3,
                 qPrintable(inside.name()));
        // In the margin: a tenth of the body picture.
        const QColor margin = shot.pixelColor(int(x0) + 2, 460);
        // Here the tenth comes from pure red, which adds no green, so 180 is expected.
        QVERIFY2(qAbs(margin.green() - 0.9 * photo.green()) <= 3, qPrintable(margin.name()));
    }
}

void TestPopBodyPart::captions()
{
    std::unique_ptr<PopBodyPart> pop(makePop(13));
    QVERIFY(pop->caption(1)->text().isEmpty());
    // One list per muscle, Russian hint first and English second. The captions show just the name
    // at the start of the hint.
    pop->setMuscleNames({QStringLiteral("Правая трапециевидная мышца — широкая плоская мышца."),
                         QStringLiteral("Right trapezius: the broad flat muscle of the neck.")},
                        {QStringLiteral("Правая грудино-ключично-сосцевидная мышца — лентовидная мышца."),
                         QStringLiteral("Right sternocleidomastoid: the strap-like muscle.")});
    // Russian until told otherwise, as the hints.
    QCOMPARE(pop->caption(1)->text(), QStringLiteral("Правая трапециевидная мышца"));
    QCOMPARE(pop->caption(2)->text(), QStringLiteral("Правая грудино-ключично-сосцевидная мышца"));
    // Switching the language rewrites both captions from the hints already given; the names are
    // not set again.
    pop->setHintLanguage(true);
    QCOMPARE(pop->caption(1)->text(), QStringLiteral("Right trapezius"));
    QCOMPARE(pop->caption(2)->text(), QStringLiteral("Right sternocleidomastoid"));

    // Each caption lies in the top strip of its own card, above the
    // pictures, and lets clicks through.
    QGraphicsScene scene;
    pop->addToScene(&scene);
    for (int k = 1; k <= 2; ++k) {
        const QRectF card = pop->cardBacking(k)->sceneBoundingRect();
        const QRectF text = pop->caption(k)->sceneBoundingRect();
        QVERIFY2(card.contains(text), qPrintable(QStringLiteral("caption %1 inside its card").arg(k)));
        QVERIFY(text.top() < card.top() + 14);
        // An item that accepts no button leaves the press to whatever lies below it.
        QCOMPARE(pop->caption(k)->acceptedMouseButtons(), Qt::NoButton);
        QVERIFY(pop->caption(k)->isVisible());
    }
    // This scene is declared after the PopBodyPart and so is destroyed first. A QGraphicsScene
    // deletes the items it still holds, so they are taken out before that.
    pop->removeFromScene(&scene);
}

// The name ends at a colon, an opening bracket, a dash or the words that begin a place, such as
// "on the". Commas within a name stay.
void TestPopBodyPart::muscleNames_data()
{
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("name");
    QTest::newRow("colon") << "Right gluteus maximus: the large muscle."
                           << "Right gluteus maximus";
    QTest::newRow("comma, colon") << "Rectus abdominis, left half: the long flat muscle."
                                  << "Rectus abdominis, left half";
    // The bracket comes before the colon, and the earlier mark ends the name.
    QTest::newRow("bracket") << "Right triceps surae (the calf: gastrocnemius)."
                             << "Right triceps surae";
    QTest::newRow("place") << "Right tibialis anterior on the front of the lower leg."
                           << "Right tibialis anterior";
    // The inner comma is kept, but the one directly before the dash goes with the rest of the
    // hint.
    QTest::newRow("dash") << "Двуглавая мышца правого бедра, длинная головка, — наружная мышца."
                          << "Двуглавая мышца правого бедра, длинная головка";
    QTest::newRow("place ru") << "Правая передняя большеберцовая мышца на передней поверхности голени."
                              << "Правая передняя большеберцовая мышца";
    // With no mark to cut at, the whole hint is the name.
    QTest::newRow("name only") << "Left erector spinae"
                               << "Left erector spinae";
    QTest::newRow("empty") << ""
                           << "";
}

void TestPopBodyPart::muscleNames()
{
    QFETCH(QString, hint);
    QFETCH(QString, name);
    QCOMPARE(PopBodyPart::muscleName(hint), name);
}

// Creates the application object that the view and its events need, then runs the slots. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPopBodyPart)
#include "tst_popbodypart.moc"
