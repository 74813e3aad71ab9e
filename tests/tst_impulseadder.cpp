/*
 * Tests the editing of one body part in its pop-up, driven by simulated mouse events on a shown
 * view, from the opening click to the commit or discard. A test may first give the program widths
 * and a status; it then opens the part with openPart(), works on muscles, dots or sliders, and
 * compares m_results, the model and the body pairs with what it expects. One press can arrive as a
 * background report more than once, so several tests also check m_backgroundReports and the
 * adder's skip flag. The save question blocks the click that raises it, which is why its answer is
 * armed with BoxAnswerer beforehand.
 */
#include <QGraphicsPathItem>
#include <QtTest>

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

#include "musclechoice.h"
#include "model/partsession.h"
#include "model/programmodel.h"
#include "model/partstatus.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/customslider.h"
#include "view/customsliderwidget.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/hoverpixmapitem.h"
#include "view/impulseadder.h"
#include "view/miosuit.h"
#include "view/popbodypart.h"
#include "view/popdotspair.h"
#include "view/resizablegraphicsview.h"

namespace {

// The part's second muscle has one pair (3), its first muscle two (7 and 8). The tests give pair 8
// no width, so it shows how a pair without a value behaves beside pair 7, which often has one.
const int kPart = TestSupport::ChoicePart;
const int kSecondPair = TestSupport::ChoiceSecondPair;
const int kFirstPairA = TestSupport::ChoiceFirstPairA;
const int kFirstPairB = TestSupport::ChoiceFirstPairB;

// Answers the next message box with the button of the given text and
// records what the box looked like.
class BoxAnswerer : public QObject
{
public:
    // These fields describe the last box answered, while boxes counts on over the life of the
    // object, so a test compares it with a running total.
    QString text;
    QStringList buttons;
    QString defaultButton;
    int boxes = 0;

    // Call this before the click that raises the box: the box runs its own event loop inside that
    // click, and the timer fires in that loop. One call answers one box; a text that matches no
    // button closes the box by reject().
    void answer(const QString &button)
    {
        m_button = button;
        auto *timer = new QTimer(this);
        timer->setInterval(10);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // No box is up yet, so the timer keeps running and looks again 10 ms later.
            if (!box)
                return;
            // The timer stops before a button is pressed, so that it cannot fire again for the
            // same box. It is deleted later because this lambda belongs to its connection and is
            // still running.
            timer->stop();
            timer->deleteLater();
            ++boxes;
            // The looks of the box are recorded before a button is clicked, since that click
            // closes it.
            text = box->text();
            buttons.clear();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            // A box may have no default button; the field is then empty.
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (QAbstractButton *b : box->buttons()) {
                if (b->text() == m_button) {
                    b->click();
                    return;
                }
            }
            box->reject();
        });
        timer->start();
    }

private:
    QString m_button;
};

} // namespace

// Drives the interaction as the main window does: a click on a body part
// starts a session and an adder that shows it, background reports go to the
// adder, done() deletes it and, on "Yes", commits the session.
class TestImpulseAdder : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each starts with a new scene, model
    // and view.
    void init();
    void cleanup();

    void openingFollowsPartStatus_data();
    void openingFollowsPartStatus();
    void leavingWithoutChanges();
    void muscleClickEffects_data();
    void muscleClickEffects();
    void yesCommits();
    void yesWithoutValuesCommitsBothDisabled();
    void noDiscards();
    void continueKeepsEditing();
    void photoClickAsksAtOnce();
    void pressOnDotOrSliderStaysThere();
    void adderDeletedDuringDone();

private:
    void openPart(int partId);
    // Part 13's widths and status in the program, as an earlier edit left them.
    void setPart(int status, const QMap<int, int> &widths = {});
    // The status part 13 shows, after checking that it is the program's.
    int partStatus();
    void click(const QPointF &scenePoint);
    void move(const QPointF &scenePoint);
    // A point of the picture's opaque pixels with no dot, line, label or
    // slider above it.
    QPointF freePoint(HoverPixmapItem *picture);
    QPointF bodyPoint(int partId);
    QPointF photoPoint(HoverPixmapItem *photo, HoverPixmapItem *muscle);
    PopDotsPair *popPair(int id);
    DotsPair *bodyPair(int id);

    QGraphicsScene *m_scene = nullptr;
    ResizableGraphicsView *m_view = nullptr;
    ProgramModel *m_model = nullptr;
    Body *m_body = nullptr;
    MioSuit *m_suit = nullptr;
    // The adder and the session are deleted in the middle of a test, in the handler of done().
    // QPointer turns null at that moment, which lets the background handler and cleanup() see that
    // they are gone.
    QPointer<ImpulseAdder> m_adder;
    QPointer<PartSession> m_session;
    // The results of done() in order: 1 after "Yes", 0 after "No", 2 when the pop-up was left
    // without changes.
    QList<int> m_results;
    // Counts reports from the body picture and from the view alike, whether or not an adder was
    // there to receive them.
    int m_backgroundReports = 0;
};

void TestImpulseAdder::init()
{
    // The scene has the size of the body picture, 904 x 919.
    m_scene = new QGraphicsScene(0, 0, 904, 919);
    m_model = new ProgramModel;
    m_body = new Body(m_model);
    m_suit = new MioSuit(m_model);
    m_body->addToScene(m_scene);
    m_suit->addToScene(m_scene);
    m_body->setActiveBodyPart(Body::WHOLE_BODY);
    // QtTest uses one object for all test functions, so what the previous one recorded has to be
    // cleared here.
    m_results.clear();
    m_backgroundReports = 0;

    connect(m_body, &Body::clickedBodyPart, this, [this](int id) {
        m_body->setActiveBodyPart(Body::NONE);
        // The session comes first because the adder is built on it. Both are made inside the
        // handling of the press, so when the same press is then reported as background, m_adder is
        // already set and gets that report.
        m_session = new PartSession(m_model, id);
        m_adder = new ImpulseAdder(m_body, m_suit, m_scene, m_session);
        m_adder->start();
        connect(m_adder, &ImpulseAdder::done, this, [this](PartSession::Result result) {
            m_results << int(result);
            // This deletes the adder while it is still emitting done(), so its code must not touch
            // its members after the emit. Later reports of the same press find m_adder null and
            // stop in the background handler.
            delete m_adder;
            m_body->setActiveBodyPart(Body::WHOLE_BODY);
            // Kept is the result of "Yes". The other two, 0 and 2, both discard the session, so
            // leaving without changes adds nothing to the undo stack.
            if (result == PartSession::Kept)
                m_session->commit();
            else
                m_session->discard();
            // The session outlives the adder that was given it and goes last, once its edit is
            // committed or dropped.
            delete m_session;
        });
    });
    auto background = [this] {
        ++m_backgroundReports;
        if (m_adder)
            m_adder->onBackgroundClicked();
    };
    connect(m_body, &Body::clickedBackground, this, background);

    m_view = new ResizableGraphicsView(m_scene);
    // The view reports clicks too, and both sources share one handler. That is how a press in the
    // margin, outside the picture, reaches the adder.
    connect(m_view, &ResizableGraphicsView::clicked, this, background);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->resize(1100, 940); // margins left and right of the picture
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

// Also runs after a failed test, when a pop-up may still be open; after a finished session the
// first two pointers are null and deleting them does nothing. The adder and the session go before
// the objects they were built on. The scene goes last, because its destructor deletes the items
// still in it, and the body and the suit put theirs there.
void TestImpulseAdder::cleanup()
{
    delete m_adder;
    delete m_session;
    delete m_view;
    delete m_suit;
    delete m_body;
    delete m_model;
    delete m_scene;
}

PopDotsPair *TestImpulseAdder::popPair(int id)
{
    // The position in the list serves as the pair's id, here and in bodyPair().
    return m_suit->popPairs().at(id);
}

DotsPair *TestImpulseAdder::bodyPair(int id)
{
    return m_suit->pairs().at(id);
}

// The order of the arguments differs from applyPart(), which takes the widths before the status.
// The call counts as one edit on the undo stack, so a test that sets up this way starts with a
// count of 1.
void TestImpulseAdder::setPart(int status, const QMap<int, int> &widths)
{
    m_model->applyPart(kPart, widths, status);
}

int TestImpulseAdder::partStatus()
{
    // QCOMPARE leaves the enclosing function with a plain return when it fails, which a function
    // returning int does not allow, hence the lambda. After a mismatch the test is marked as
    // failed, but this function still returns the model's status.
    [this] { QCOMPARE(m_body->part(kPart)->status(), m_model->partStatus(kPart)); }();
    return m_model->partStatus(kPart);
}

void TestImpulseAdder::move(const QPointF &scenePoint)
{
    // mapFromScene() rounds to whole viewport pixels, so the mouse can land a fraction of a pixel
    // beside the scene point.
    QTest::mouseMove(m_view->viewport(), m_view->mapFromScene(scenePoint));
}

void TestImpulseAdder::click(const QPointF &scenePoint)
{
    // The mouse moves there first, so that the items get their hover events before the press, as
    // with a real mouse.
    move(scenePoint);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->mapFromScene(scenePoint));
}

// The opaque card under a pop-up picture lies beneath it and takes no click.
static bool isCardBacking(const QGraphicsItem *item)
{
    return item->type() == QGraphicsPathItem::Type;
}

// Scans the picture's rectangle row by row in steps of 4 and returns the first point that
// qualifies, so the result lies near the top of the picture. Returns (-1, -1) if no point does;
// callers can test x() >= 0.
QPointF TestImpulseAdder::freePoint(HoverPixmapItem *picture)
{
    const QRectF r = picture->sceneBoundingRect();
    for (qreal y = r.top() + 4.5; y < r.bottom(); y += 4) {
        for (qreal x = r.left() + 4.5; x < r.right(); x += 4) {
            const QPointF p(x, y);
            // The rectangle also covers transparent corners; contains() asks the item's own shape,
            // in the item's coordinates.
            if (!picture->contains(picture->mapFromScene(p)))
                continue;
            bool free = true;
            // Keep a margin around dots, which grow when hovered.
            for (QGraphicsItem *item : m_scene->items(QRectF(p - QPointF(12, 12), QSizeF(24, 24)))) {
                // Other pictures do not count as obstacles, since muscles, photographs and the
                // body lie on top of each other. What blocks a point is any other visible item
                // within 12 units to each side, such as a dot, a line, a label or a slider.
                if (item->isVisible() && !dynamic_cast<HoverPixmapItem *>(item) && !isCardBacking(item)) {
                    free = false;
                    break;
                }
            }
            if (free)
                return p;
        }
    }
    return QPointF(-1, -1);
}

QPointF TestImpulseAdder::bodyPoint(int partId)
{
    // Takes the detector of the part's first muscle, so openPart() clicks on that muscle.
    return freePoint(m_body->part(partId)->images1()[BodyPart::Yellow]);
}

// A point on a photograph away from its muscle and from every pair.
QPointF TestImpulseAdder::photoPoint(HoverPixmapItem *photo, HoverPixmapItem *muscle)
{
    const QRectF r = photo->sceneBoundingRect();
    for (qreal y = r.top() + 6.5; y < r.bottom(); y += 6) {
        for (qreal x = r.left() + 6.5; x < r.right(); x += 6) {
            const QPointF p(x, y);
            // Here the muscle is what to avoid: a press on it would choose a muscle instead of
            // reporting the background.
            if (muscle->contains(muscle->mapFromScene(p)))
                continue;
            bool free = true;
            for (QGraphicsItem *item : m_scene->items(QRectF(p - QPointF(12, 12), QSizeF(24, 24)))) {
                if (item->isVisible() && !dynamic_cast<HoverPixmapItem *>(item) && !isCardBacking(item))
                    free = false;
            }
            if (free)
                return p;
        }
    }
    return QPointF(-1, -1);
}

// Opens the part by a real click and checks the state every test starts from. A failed check
// returns from this function only, and the calling test goes on.
void TestImpulseAdder::openPart(int partId)
{
    const QPointF p = bodyPoint(partId);
    QVERIFY(p.x() >= 0);
    // Starts from a corner of the picture, so that the move in click() enters the part anew.
    move(QPointF(2, 2));
    const int reports = m_backgroundReports;
    const int results = m_results.size();
    click(p);
    QVERIFY(m_adder);
    // The count rises by one although the click hit a part. The skip flag being clear again and
    // m_results being unchanged show that the adder took this report as the tail of the opening
    // press and not as a wish to leave.
    QCOMPARE(m_adder->partId(), partId);
    // The body picture's report of the same press was swallowed.
    QCOMPARE(m_backgroundReports, reports + 1);
    QVERIFY(!m_adder->skipFlag());
    QCOMPARE(m_results.size(), results);
}

void TestImpulseAdder::openingFollowsPartStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<bool>>("shown"); // pairs 3, 7, 8

    // Opening shows pairs by their value and not by their muscle: with status 1, pair 3 of the
    // second muscle appears because it carries 60, while pair 8 of the first muscle stays hidden
    // at 0. With status 0 or 4 nothing is shown, whatever the body pairs carry.
    QTest::newRow("BothDisabled") << 0 << QList<bool>{false, false, false};
    QTest::newRow("FirstEnabled") << 1 << QList<bool>{true, true, false};
    QTest::newRow("BothEnabled") << 3 << QList<bool>{true, true, false};
    QTest::newRow("Intervals") << 4 << QList<bool>{false, false, false};
}

void TestImpulseAdder::openingFollowsPartStatus()
{
    QFETCH(int, status);
    QFETCH(QList<bool>, shown);

    // Body pairs 3 and 7 carry values, pair 8 none.
    setPart(status, {{kSecondPair, 60}, {kFirstPairA, 45}});
    // openPart() needs a part that takes clicks, so this is set for every row, whatever its
    // status.
    m_body->part(kPart)->setInteractive(true);
    openPart(kPart);

    // A part with intervals opens as if both muscles were disabled: 4 becomes 0 in the pop-up, and
    // the widths 60 and 45 start as 0 there.
    QCOMPARE(m_body->pop(kPart)->status(), status == 4 ? 0 : status);
    QCOMPARE(m_body->pop(kPart)->photo1()->scene(), m_scene);
    const QList<PopDotsPair *> active = m_adder->pairs();
    QCOMPARE(active.size(), 3);
    QCOMPARE(active.at(0)->id(), kSecondPair);
    QCOMPARE(active.at(1)->id(), kFirstPairA);
    QCOMPARE(active.at(2)->id(), kFirstPairB);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(active.at(i)->dot1()->isVisible(), shown.at(i));
    if (status == 0 || status == 4) {
        QCOMPARE(popPair(kSecondPair)->value(), 0);
        QCOMPARE(popPair(kFirstPairA)->value(), 0);
    } else {
        QCOMPARE(popPair(kFirstPairA)->value(), 45);
        // This colour marks a pair with a width; a shown pair at 0 is grey, 200 in each channel.
        QCOMPARE(popPair(kFirstPairA)->dot1()->brush().color(), QColor(250, 13, 74));
    }
}

void TestImpulseAdder::leavingWithoutChanges()
{
    openPart(kPart);
    PopBodyPart *pop = m_body->pop(kPart);

    // A muscle click shows the other muscle's pairs, grey, without values.
    const QPointF muscle = freePoint(pop->images1()[PopBodyPart::Highlight]);
    QVERIFY(muscle.x() >= 0);
    click(muscle);
    // The click hit the first muscle, yet the second one is enabled: from BothDisabled, a click
    // turns the clicked muscle red and the other one green.
    QCOMPARE(m_body->pop(kPart)->status(), int(PartStatus::SecondEnabled));
    QVERIFY(pop->images1()[PopBodyPart::Red]->isVisible());
    QVERIFY(pop->images2()[PopBodyPart::Green]->isVisible());
    QVERIFY(popPair(kSecondPair)->dot1()->isVisible());
    QCOMPARE(popPair(kSecondPair)->dot1()->brush().color(), QColor(200, 200, 200));
    QVERIFY(!popPair(kFirstPairA)->dot1()->isVisible());
    QVERIFY(m_adder);

    // Beside the pop-up (the body picture above it): done(2), no question.
    BoxAnswerer answerer;
    click(QPointF(450, 60));
    // Choosing a muscle without setting a width does not count as a change, so the result is 2
    // although the pop-up's status had moved on.
    QCOMPARE(m_results, QList<int>{2});
    QVERIFY(!m_adder);
    QCOMPARE(answerer.boxes, 0);
    // The pop-up and its pairs left the scene; the part did not change.
    QCOMPARE(pop->photo1()->scene(), nullptr);
    QCOMPARE(popPair(kSecondPair)->dot1()->scene(), nullptr);
    QCOMPARE(partStatus(), 0);
    QVERIFY(m_body->part(kPart)->isInteractive());
    QCOMPARE(m_model->undoStack()->count(), 0);
}

void TestImpulseAdder::muscleClickEffects_data()
{
    TestSupport::addMuscleChoiceRows();
}

void TestImpulseAdder::muscleClickEffects()
{
    QFETCH(int, before);
    QFETCH(bool, firstHasValue);
    QFETCH(bool, secondHasValue);
    QFETCH(bool, clickFirst);
    QFETCH(int, after);
    QFETCH(bool, firstShown);
    QFETCH(bool, firstBShown);
    QFETCH(bool, secondShown);
    QFETCH(bool, firstCleared);
    QFETCH(bool, secondCleared);

    // Only pairs with a value go into the map. Pair 8 is left out in every row, so firstBShown
    // tells whether a pair without a value is shown.
    QMap<int, int> widths;
    if (firstHasValue)
        widths.insert(kFirstPairA, 45);
    if (secondHasValue)
        widths.insert(kSecondPair, 60);
    setPart(before, widths);
    openPart(kPart);
    // Opening must not alter the status by itself. A row that began with 4 would stop here, since
    // the pop-up turns it into 0.
    QCOMPARE(m_body->pop(kPart)->status(), before);

    PopBodyPart *pop = m_body->pop(kPart);
    HoverPixmapItem *muscle = (clickFirst ? pop->images1() : pop->images2())[PopBodyPart::Highlight];
    const QPointF point = freePoint(muscle);
    QVERIFY(point.x() >= 0);
    const int reportsBefore = m_backgroundReports;
    click(point);

    QCOMPARE(m_body->pop(kPart)->status(), after);
    QCOMPARE(popPair(kFirstPairA)->dot1()->isVisible(), firstShown);
    QCOMPARE(popPair(kFirstPairB)->dot1()->isVisible(), firstBShown);
    QCOMPARE(popPair(kSecondPair)->dot1()->isVisible(), secondShown);
    // Hidden and cleared are separate outcomes: a pair that is not cleared has to keep its 45 or
    // 60, whether it is shown or not.
    if (firstCleared)
        QCOMPARE(popPair(kFirstPairA)->value(), 0);
    else
        QCOMPARE(popPair(kFirstPairA)->value(), firstHasValue ? 45 : 0);
    if (secondCleared)
        QCOMPARE(popPair(kSecondPair)->value(), 0);
    else
        QCOMPARE(popPair(kSecondPair)->value(), secondHasValue ? 60 : 0);
    // Both yellow when both muscles are in use.
    QCOMPARE(pop->images1()[PopBodyPart::Yellow]->isVisible(), after == 3);

    // The press reached the body picture once more, and the adder swallowed it.
    QCOMPARE(m_backgroundReports, reportsBefore + 1);
    QVERIFY(m_adder);
    QVERIFY(!m_adder->skipFlag());
    QVERIFY(m_results.isEmpty());
}

void TestImpulseAdder::yesCommits()
{
    openPart(kPart);
    PopBodyPart *pop = m_body->pop(kPart);

    // Choose the second muscle, open pair 3's slider and move it.
    click(freePoint(pop->images1()[PopBodyPart::Highlight]));
    QCOMPARE(m_body->pop(kPart)->status(), int(PartStatus::SecondEnabled));
    PopDotsPair *pair = popPair(kSecondPair);
    click(pair->dot1()->sceneBoundingRect().center());
    QVERIFY(pair->sliderProxy()->isVisible());
    // slider() is the widget around the actual slider, which is found as its child. The next click
    // goes to that child directly, in its own coordinates and not in scene ones.
    CustomSlider *slider = pair->slider()->findChild<CustomSlider *>();
    QVERIFY(slider);
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(105, 8));
    QCOMPARE(pair->value(), 95);
    QCOMPARE(pair->labelText()->toPlainText(), QStringLiteral("95"));
    QVERIFY(m_adder);

    BoxAnswerer answerer;
    answerer.answer(QStringLiteral("Yes"));
    click(QPointF(450, 60));
    QCOMPARE(answerer.boxes, 1);
    QCOMPARE(answerer.text, QStringLiteral("Save changes?"));
    QCOMPARE(answerer.buttons,
             (QStringList{QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Continue")}));
    // Enter goes on editing.
    QCOMPARE(answerer.defaultButton, QStringLiteral("Continue"));
    QCOMPARE(m_results, QList<int>{1});
    QVERIFY(!m_adder);

    // One edit of the program; the body pair, its label and the part's
    // colour follow it.
    QCOMPARE(m_model->undoStack()->count(), 1);
    QCOMPARE(m_model->width(kSecondPair), 95);
    DotsPair *body = bodyPair(kSecondPair);
    QCOMPARE(body->value(), 95);
    QVERIFY(body->dot1()->isVisible());
    QCOMPARE(body->dot1()->brush().color(), QColor(250, 13, 74));
    QCOMPARE(body->labelText()->toPlainText(), QStringLiteral("95"));
    QVERIFY(body->labelText()->isVisible());
    QCOMPARE(partStatus(), int(PartStatus::SecondEnabled));
    QVERIFY(m_body->part(kPart)->images2()[BodyPart::Green]->isVisible());
    QVERIFY(m_body->part(kPart)->images1()[BodyPart::Red]->isVisible());
    QCOMPARE(pop->photo1()->scene(), nullptr);
}

void TestImpulseAdder::yesWithoutValuesCommitsBothDisabled()
{
    // Pair 7 is the sole pair with a width, so moving it to 0 empties the whole part. The commit
    // then stores BothDisabled in place of FirstEnabled, so that no muscle stays enabled without a
    // width.
    setPart(PartStatus::FirstEnabled, {{kFirstPairA, 45}});
    openPart(kPart);

    // Moving pair 7's slider to 0 leaves no value at all.
    PopDotsPair *pair = popPair(kFirstPairA);
    click(pair->dot2()->sceneBoundingRect().center());
    CustomSlider *slider = pair->slider()->findChild<CustomSlider *>();
    slider->setValue(0);
    QCOMPARE(pair->value(), 0);

    BoxAnswerer answerer;
    answerer.answer(QStringLiteral("Yes"));
    click(QPointF(450, 60));
    QCOMPARE(m_results, QList<int>{1});
    QCOMPARE(partStatus(), int(PartStatus::BothDisabled));
    QCOMPARE(m_model->width(kFirstPairA), 0);
    QCOMPARE(bodyPair(kFirstPairA)->value(), 0);
    QVERIFY(!bodyPair(kFirstPairA)->dot1()->isVisible());
}

void TestImpulseAdder::noDiscards()
{
    setPart(PartStatus::FirstEnabled, {{kFirstPairA, 45}});
    openPart(kPart);
    // The slider counts in positions, not in widths: 10 gives 70 here and 2 gives 30 in
    // continueKeepsEditing(), while 0 switches the pair off.
    popPair(kFirstPairA)->slider()->findChild<CustomSlider *>()->setValue(10);
    QCOMPARE(popPair(kFirstPairA)->value(), 70);

    BoxAnswerer answerer;
    answerer.answer(QStringLiteral("No"));
    click(QPointF(450, 60));
    QCOMPARE(answerer.boxes, 1);
    QCOMPARE(m_results, QList<int>{0});
    QVERIFY(!m_adder);
    QCOMPARE(bodyPair(kFirstPairA)->value(), 45);
    QCOMPARE(partStatus(), int(PartStatus::FirstEnabled));
    QCOMPARE(m_model->undoStack()->count(), 1); // the set-up only

    // Opening again starts from the body pairs' values.
    openPart(kPart);
    // The 70 went with the discarded session. The new one reads the program again and finds 45.
    QCOMPARE(popPair(kFirstPairA)->value(), 45);
}

// A click in the view's margin is reported once: after "Continue" the skip
// flag stays set, so the next such click is swallowed and the one after it
// asks again.
void TestImpulseAdder::continueKeepsEditing()
{
    openPart(kPart);
    popPair(kSecondPair)->slider()->findChild<CustomSlider *>()->setValue(2);
    QCOMPARE(popPair(kSecondPair)->value(), 30);

    const QPoint margin(10, m_view->height() / 2);
    // Makes sure that the point really lies left of the picture. It is given in viewport pixels,
    // so the clicks below go straight to the viewport and not through click().
    QVERIFY(m_view->mapFromScene(QPointF(0, 0)).x() > margin.x());

    BoxAnswerer answerer;
    answerer.answer(QStringLiteral("Continue"));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, margin);
    QCOMPARE(answerer.boxes, 1);
    QVERIFY(m_adder);
    QVERIFY(m_results.isEmpty());
    // The adder expects a second report of the press, from the body picture, but a margin click
    // has just one. The flag therefore stays set until the next click uses it up.
    QVERIFY(m_adder->skipFlag());
    QCOMPARE(m_body->pop(kPart)->photo1()->scene(), m_scene);

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, margin);
    QVERIFY(!m_adder->skipFlag());
    QCOMPARE(answerer.boxes, 1);

    // Closing the box by other means also keeps editing.
    answerer.answer(QStringLiteral("none"));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, margin);
    QCOMPARE(answerer.boxes, 2);
    QVERIFY(m_adder);
    QVERIFY(m_results.isEmpty());

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, margin); // swallowed
    answerer.answer(QStringLiteral("Yes"));
    // The fifth click in the margin raises the third question: clicks 1, 3 and 5 ask, while 2 and
    // 4 are swallowed.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, margin);
    QCOMPARE(answerer.boxes, 3);
    QCOMPARE(m_results, QList<int>{1});
    QCOMPARE(bodyPair(kSecondPair)->value(), 30);
    QCOMPARE(partStatus(), int(PartStatus::SecondEnabled));
}

// A press on a photograph of the pop-up is reported twice (photograph, then
// body picture); the question comes with the first, the second is swallowed.
void TestImpulseAdder::photoClickAsksAtOnce()
{
    openPart(kPart);
    popPair(kSecondPair)->slider()->findChild<CustomSlider *>()->setValue(3);
    PopBodyPart *pop = m_body->pop(kPart);
    const QPointF photo = photoPoint(pop->photo2(), pop->images2()[PopBodyPart::Highlight]);
    QVERIFY(photo.x() >= 0);

    BoxAnswerer answerer;
    answerer.answer(QStringLiteral("Continue"));
    click(photo);
    QCOMPARE(answerer.boxes, 1);
    QVERIFY(m_adder);
    // Unlike after a margin click, the second report has already cleared the flag, so the next
    // click on the photograph asks at once.
    QVERIFY(!m_adder->skipFlag());

    answerer.answer(QStringLiteral("No"));
    click(photo);
    QCOMPARE(answerer.boxes, 2);
    // "No" deletes the adder during the first report; the second finds m_adder null, so there is
    // one result and not two.
    QCOMPARE(m_results, QList<int>{0});
}

void TestImpulseAdder::pressOnDotOrSliderStaysThere()
{
    setPart(PartStatus::FirstEnabled, {{kFirstPairA, 45}});
    openPart(kPart);
    const int reports = m_backgroundReports;

    PopDotsPair *pair = popPair(kFirstPairA);
    click(pair->dot1()->sceneBoundingRect().center());
    QVERIFY(pair->sliderProxy()->isVisible());
    // Presses on the middle of the slider and near the corner of its widget, where the slider
    // itself may not reach. Neither may fall through to the picture below, so the report count
    // stays as it was after opening.
    click(pair->sliderProxy()->sceneBoundingRect().center());
    click(pair->sliderProxy()->sceneBoundingRect().topLeft() + QPointF(5, 5));
    QCOMPARE(m_backgroundReports, reports);
    QVERIFY(m_adder);
    QVERIFY(m_results.isEmpty());
}

void TestImpulseAdder::adderDeletedDuringDone()
{
    openPart(kPart);
    // A second pointer to this very adder: it turns null when the object is destroyed, whatever
    // m_adder is set to afterwards.
    QPointer<ImpulseAdder> adder = m_adder.data();
    click(QPointF(450, 60));
    QCOMPARE(m_results, QList<int>{2});
    QVERIFY(!adder);
    // A later background click reaches no adder.
    click(QPointF(450, 60));
    QCOMPARE(m_results, QList<int>{2});
}

// Creates the QApplication that the view, the sliders and the message boxes need, then runs the
// private slots as tests.
QTEST_MAIN(TestImpulseAdder)
#include "tst_impulseadder.moc"
