/*
 * Exercises pairs of dots joined by a line and carrying a width label in microseconds, and the
 * slider form with which a pop-up pair lets a user choose that width. The tests build pairs
 * directly, put them on a scene, and check geometry, colours, stacking and visibility. Synthetic
 * mouse and key events sent through a real view then check the full path from press to slider, to
 * pair value, to redrawn label. Position 0 means off and position p from 1 to 30 means 20 + 5p, so
 * the widths run from 25 to 170. Table-driven tests pin the edges of that rule.
 */
#include <QtTest>

#include <QGraphicsLineItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>

#include "view/customslider.h"
#include "view/customsliderwidget.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/hoverpixmapitem.h"
#include "model/programmodel.h"
#include "view/miosuit.h"
#include "view/popdotspair.h"
#include "view/textrect.h"

namespace {
// Dot colours by state: grey for a pair with value 0, red for a pair with a width. The tests
// compare against these exact values, so a palette change in the pair has to be repeated here.
const QColor kGrey(200, 200, 200);
const QColor kRed(250, 13, 74);
// Marks only the dot under the pointer, and only while the pair has no width; its partner stays
// grey. A pair with a width stays red when hovered.
const QColor kLightBlue(140, 217, 255);

// Many tests below depend on these numbers. The pop-up pair comes out shifted by (0, 200), so the
// dots given at (100, 100) and (200, 160) have their scene centres at (100, 300) and (200, 360),
// which is where the tests point the mouse. Each text list holds Russian first, then English. The
// last two lists are the hints' x values and then their y values, before the shift. The caller
// owns the returned pair.
PopDotsPair *makePopPair(int partId = 13, int id = 3)
{
    return new PopDotsPair(100, 100, 200, 160, 15, partId, id, false,
                           {QStringLiteral("3a - русский 1"), QStringLiteral("3a - english 1")},
                           {QStringLiteral("3b - русский 2"), QStringLiteral("3b - english 2")}, {300, 310},
                           {20, 90});
}

// Looks the inner slider up by object name, so that name is part of what the tests rely on. Moving
// this slider directly stands for a user's move: its change signal runs on through the form to the
// pair.
CustomSlider *sliderOf(CustomSliderWidget *widget)
{
    return widget->findChild<CustomSlider *>(QStringLiteral("horizontalSlider"));
}

// Expected label position for a pair whose middle is (cx, cy).
void verifyLabelCentred(DotsPair &pair, int cx, int cy, int grow)
{
    // The size is cut to whole pixels and then halved with integer division, as the expected
    // layout requires. A text 25 wide around cx = 120 starts at 120 - 12 = 108. A failing QCOMPARE
    // returns from this helper only; the calling test is marked failed but runs on.
    const QRectF bounds = pair.labelText()->boundingRect();
    const int w = int(bounds.width());
    const int h = int(bounds.height());
    QCOMPARE(pair.labelText()->pos(), QPointF(cx - w / 2, cy - h / 2));
    // A non-zero grow expects the frame as setValue() leaves it, 2 pixels wider and higher than
    // the text. Zero expects the tight frame that redraw() leaves. For a text 25 wide the frame
    // starts at cx - 13 in the first case and at cx - 12 in the second.
    if (grow)
        QCOMPARE(pair.labelFrame()->rect(), QRectF(cx - (w + 2) / 2, cy - (h + 2) / 2, w + 2, h + 2));
    else
        QCOMPARE(pair.labelFrame()->rect(), QRectF(cx - w / 2, cy - h / 2, w, h));
}
} // namespace

// QtTest runs the private slots in the order declared here. A slot whose name ends in _data isn't
// a test itself: it fills the table for the slot of the same name, which then runs once for each
// row.
class TestDotsPair : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void addToSceneOrderAndRemoval();
    void valueRule_data();
    void valueRule();
    void zeroValueKeepsLabelVisible();
    void redrawWithAndWithoutValue();
    void addToSceneShowsValue();
    void moveByShiftsPair();
    void hoverableDots();

    void sliderForm();
    void sliderPositions_data();
    void sliderPositions();
    void sliderSetValue_data();
    void sliderSetValue();
    void sliderJumpsToPress_data();
    void sliderJumpsToPress();
    void sliderWidgetKeepsPresses();
    void sliderPressAnywhereInTheBox_data();
    void sliderPressAnywhereInTheBox();

    void popPairConstruction();
    void popPairSliderPosition();
    void popPairOffGridValue_data();
    void popPairOffGridValue();
    void popPairSliderBuiltLate_data();
    void popPairSliderBuiltLate();
    void popPairSliderFormWaitsForScene();
    void popPairAddAndRemove();
    void popPairHover();
    void popPairClickShowsSlider();
    void popPairSliderKeys_data();
    void popPairSliderKeys();
    void popPairBoxBesideTheTrack();
    void typedWidthRule_data();
    void typedWidthRule();
    void popPairTypedWidth_data();
    void popPairTypedWidth();
    void sliderBoxLeavesEveryPairUncovered();
    void openBoxesStayApart();
    void popPairPressDoesNotReachPhoto();
    void popPairHintLanguage();
};

// The coordinates are chosen so that both middles fall on a half pixel, which shows the rounding:
// (10 + 31) / 2 and (20 + 41) / 2 give 20 and 30, not 20.5 and 30.5.
void TestDotsPair::construction()
{
    DotsPair pair(10, 20, 31, 41, 5, 7, 12, true);
    QCOMPARE(pair.value(), 0);
    QCOMPARE(pair.partId(), 7);
    QCOMPARE(pair.id(), 12);
    QVERIFY(pair.isFirst());
    QCOMPARE(pair.radius(), 5);
    QCOMPARE(pair.offset(), QPoint(0, 0));

    // A dot's rectangle is its centre minus the radius, with sides of twice the radius: (10 - 5,
    // 20 - 5) and 10 by 10.
    QCOMPARE(pair.dot1()->rect(), QRectF(5, 15, 10, 10));
    QCOMPARE(pair.dot2()->rect(), QRectF(26, 36, 10, 10));
    QCOMPARE(pair.lineItem()->line(), QLineF(10, 20, 31, 41));
    // Before any value is set the frame has a fixed size of 20 by 10, centred on the truncated
    // middle (20, 30).
    QCOMPARE(pair.labelFrame()->rect(), QRectF(20 - 10, 30 - 5, 20, 10));

    QCOMPARE(pair.dot1()->brush().color(), kGrey);
    QCOMPARE(pair.dot2()->brush().color(), kGrey);
    QCOMPARE(pair.dot1()->pen().color(), QColor(70, 108, 128));
    QCOMPARE(pair.dot1()->pen().widthF(), 2.0);
    QCOMPARE(pair.dot2()->pen(), pair.dot1()->pen());
    QCOMPARE(pair.lineItem()->pen().color(), QColor(108, 121, 128, 200));
    QCOMPARE(pair.lineItem()->pen().widthF(), 2.0);
    QCOMPARE(pair.lineItem()->pen().capStyle(), Qt::SquareCap);
    QCOMPARE(pair.lineItem()->pen().joinStyle(), Qt::BevelJoin);
    QCOMPARE(pair.labelFrame()->brush().color(), QColor(217, 242, 255));
    QCOMPARE(pair.labelFrame()->pen().color(), QColor(70, 108, 128));
    QCOMPARE(pair.labelFrame()->pen().widthF(), 1.0);
    QCOMPARE(pair.labelText()->font().family(), QStringLiteral("Arial"));
    QCOMPARE(pair.labelText()->font().pointSize(), 10);
    QCOMPARE(pair.labelText()->font().weight(), QFont::Weight(500));

    // A new pair hides only the frame. The text item counts as visible but is empty, so nothing of
    // the label shows.
    QVERIFY(!pair.labelFrame()->isVisible());
    QVERIFY(pair.labelText()->isVisible());
    QVERIFY(pair.labelText()->toPlainText().isEmpty());
}

void TestDotsPair::addToSceneOrderAndRemoval()
{
    // The scene is declared before the pair so that the pair is destroyed first. A scene deletes
    // the items still on it when it goes, which would leave the pair pointing at deleted items.
    // The tests below keep the same order.
    QGraphicsScene scene;
    DotsPair pair(10, 20, 30, 40, 5, 0, 0, false);
    pair.addToScene(&scene);
    const QList<QGraphicsItem *> expected{pair.lineItem(), pair.dot1(), pair.dot2(), pair.labelFrame(),
                                          pair.labelText()};
    // Ascending order lists the lowest item first, so this fixes what covers what: the line under
    // the dots, the frame over both, and the text on top. Items of equal z-value stack in the
    // order they were added, so the order of adding matters.
    QCOMPARE(scene.items(Qt::AscendingOrder), expected);

    pair.removeFromScene(&scene);
    QVERIFY(scene.items().isEmpty());
    // The pair's items survive and can join the scene again.
    pair.addToScene(&scene);
    QCOMPARE(scene.items().size(), 5);
}

// A pair refuses negative numbers and 1 to 24, and takes 0 and anything from 25 up. It sets no
// step of its own: 173 is stored as it is, and rounding to steps of 5 comes from the slider form.
// Refused rows start from 45 so that a kept value can be told from a reset to 0.
void TestDotsPair::valueRule_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("expected");

    QTest::newRow("20 refused") << 45 << 20 << 45;
    QTest::newRow("-5 refused") << 45 << -5 << 45;
    QTest::newRow("1 refused") << 45 << 1 << 45;
    QTest::newRow("24 refused") << 45 << 24 << 45;
    QTest::newRow("25 taken") << 45 << 25 << 25;
    QTest::newRow("0 taken") << 45 << 0 << 0;
    QTest::newRow("off grid taken") << 0 << 173 << 173;
}

// The label is compared as well as the value, since a refused number must leave the old text
// standing: after 45 and then 20 it still reads 45.
void TestDotsPair::valueRule()
{
    QFETCH(int, start);
    QFETCH(int, given);
    QFETCH(int, expected);

    DotsPair pair(10, 20, 30, 40, 5, 0, 0, false);
    pair.setValue(start);
    pair.setValue(given);
    QCOMPARE(pair.value(), expected);
    QCOMPARE(pair.labelText()->toPlainText(), QString::number(expected));
}

// setValue() changes the number, the text and the layout, but leaves colours and visibility alone.
// After going from 45 to 0 the pair is therefore still red and shows "0" until something redraws
// or hides it.
void TestDotsPair::zeroValueKeepsLabelVisible()
{
    DotsPair pair(10, 20, 30, 40, 5, 0, 0, false);
    pair.setValue(45);
    pair.redraw();
    QVERIFY(pair.labelFrame()->isVisible());

    pair.setValue(0);
    QCOMPARE(pair.value(), 0);
    QCOMPARE(pair.labelText()->toPlainText(), QStringLiteral("0"));
    // Colours and visibility wait for redraw() or hide().
    QVERIFY(pair.labelFrame()->isVisible());
    QVERIFY(pair.labelText()->isVisible());
    QCOMPARE(pair.dot1()->brush().color(), kRed);
    // setValue lays the frame out one pixel larger on every side.
    verifyLabelCentred(pair, 20, 30, true);

    pair.hide();
    for (QGraphicsItem *item : QList<QGraphicsItem *>{pair.lineItem(), pair.dot1(), pair.dot2(),
                                                      pair.labelFrame(), pair.labelText()})
        QVERIFY(!item->isVisible());
}

void TestDotsPair::redrawWithAndWithoutValue()
{
    // The middle is (120.5, 130.5), so the label must centre on the truncated (120, 130). The pair
    // is hidden first, so that the visibility checked next can only come from redraw().
    DotsPair pair(100, 100, 141, 161, 5, 0, 0, false);
    pair.hide();
    pair.redraw();
    QVERIFY(pair.lineItem()->isVisible());
    QVERIFY(pair.dot1()->isVisible());
    QVERIFY(pair.dot2()->isVisible());
    QCOMPARE(pair.dot1()->brush().color(), kGrey);
    QCOMPARE(pair.dot2()->brush().color(), kGrey);
    QVERIFY(!pair.labelText()->isVisible());
    QVERIFY(!pair.labelFrame()->isVisible());

    pair.setValue(45);
    pair.redraw();
    QCOMPARE(pair.dot1()->brush().color(), kRed);
    QCOMPARE(pair.dot2()->brush().color(), kRed);
    QCOMPARE(pair.labelText()->toPlainText(), QStringLiteral("45"));
    QVERIFY(pair.labelText()->isVisible());
    QVERIFY(pair.labelFrame()->isVisible());
    QVERIFY(pair.lineItem()->isVisible());
    verifyLabelCentred(pair, 120, 130, false);
}

// The pair is hidden and then given a width, with no redraw() in between. Adding it to a scene
// must bring it up to date by itself: shown, red, and with the tight frame that redraw() gives.
void TestDotsPair::addToSceneShowsValue()
{
    QGraphicsScene scene;
    DotsPair pair(100, 100, 140, 160, 5, 0, 0, false);
    pair.hide();
    pair.setValue(60);
    pair.addToScene(&scene);
    QCOMPARE(pair.dot1()->brush().color(), kRed);
    QCOMPARE(pair.labelText()->toPlainText(), QStringLiteral("60"));
    QVERIFY(pair.labelText()->isVisible());
    QVERIFY(pair.labelFrame()->isVisible());
    verifyLabelCentred(pair, 120, 130, false);
}

void TestDotsPair::moveByShiftsPair()
{
    DotsPair pair(100, 100, 140, 160, 15, 0, 0, false);
    pair.moveBy(QPoint(0, 200));
    QCOMPARE(pair.offset(), QPoint(0, 200));
    QCOMPARE(pair.dot1()->rect(), QRectF(85, 285, 30, 30));
    QCOMPARE(pair.dot2()->rect(), QRectF(125, 345, 30, 30));
    // The end points are compared in scene coordinates, so the check holds whether the move
    // changes the line's own points or the position of its item. The dots, in contrast, must carry
    // the move in their rectangles.
    QCOMPARE(pair.lineItem()->mapToScene(pair.lineItem()->line().p1()), QPointF(100, 300));
    QCOMPARE(pair.lineItem()->mapToScene(pair.lineItem()->line().p2()), QPointF(140, 360));

    // The label follows the offset.
    pair.setValue(45);
    pair.redraw();
    verifyLabelCentred(pair, 120, 330, false);
}

// A plain pair ignores hovering until asked, whereas a pop-up pair accepts it from construction.
// Both dots have to follow the switch.
void TestDotsPair::hoverableDots()
{
    DotsPair pair(10, 20, 30, 40, 5, 0, 0, false);
    QVERIFY(!pair.dot1()->acceptHoverEvents());
    pair.setDotsHoverable(true);
    QVERIFY(pair.dot1()->acceptHoverEvents());
    QVERIFY(pair.dot2()->acceptHoverEvents());
    pair.setDotsHoverable(false);
    QVERIFY(!pair.dot2()->acceptHoverEvents());
}

// Fixes the form's geometry, because other tests press at numbers derived from it: the box is 230
// by 80 and the track spans x 10 to 219 and y 45 to 60 inside it.
void TestDotsPair::sliderForm()
{
    CustomSliderWidget widget;
    QCOMPARE(widget.objectName(), QStringLiteral("CustomSliderWidget"));
    QCOMPARE(widget.size(), QSize(230, 80));
    QCOMPARE(widget.minimumSize(), QSize(230, 80));
    QCOMPARE(widget.maximumSize(), QSize(230, 80));
    QCOMPARE(widget.layoutDirection(), Qt::RightToLeft);
    QVERIFY(widget.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!widget.autoFillBackground());

    auto *label = widget.findChild<QLabel *>(QStringLiteral("label"));
    auto *back = widget.findChild<QLabel *>(QStringLiteral("label_2"));
    CustomSlider *slider = sliderOf(&widget);
    QVERIFY(label && back && slider);
    QCOMPARE(label->geometry(), QRect(90, 15, 60, 16));
    QCOMPARE(label->font().pointSize(), 11);
    QCOMPARE(label->text(), QStringLiteral("0 us"));
    QCOMPARE(back->geometry(), QRect(0, 0, 230, 80));
    QVERIFY(back->hasScaledContents());
    QCOMPARE(slider->geometry(), QRect(10, 45, 210, 16));
    QCOMPARE(slider->minimum(), 0);
    QCOMPARE(slider->maximum(), 30);
    // The right-to-left layout and the inverted appearance cancel each other in a horizontal
    // slider, so position 0 is drawn at the left end. Changing just one of the two would mirror
    // the track and break the press tests.
    QVERIFY(slider->invertedAppearance());
    QVERIFY(slider->invertedControls());
    QVERIFY(slider->hasMouseTracking());
    QCOMPARE(slider->orientation(), Qt::Horizontal);
    // Stacking: background, label, slider on top.
    const QObjectList children = widget.children();
    QVERIFY(children.indexOf(back) < children.indexOf(label));
    QVERIFY(children.indexOf(label) < children.indexOf(slider));
    QCOMPARE(widget.value(), 0);
}

// Position 0 is off and stands apart from the rest. From position 1 on the width is 20 + 5 times
// the position, so 15 gives 95 and 30 gives 170. The jump from 0 to 25 skips the widths that a
// pair refuses.
void TestDotsPair::sliderPositions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("microseconds");

    QTest::newRow("0") << 0 << 0;
    QTest::newRow("1") << 1 << 25;
    QTest::newRow("2") << 2 << 30;
    QTest::newRow("15") << 15 << 95;
    QTest::newRow("30") << 30 << 170;
}

void TestDotsPair::sliderPositions()
{
    QFETCH(int, position);
    QFETCH(int, microseconds);

    CustomSliderWidget widget;
    CustomSlider *slider = sliderOf(&widget);
    slider->setValue(position == 0 ? 5 : 0); // start elsewhere so that the position changes
    // The spy starts after the first move, so its single entry belongs to the move under test.
    QSignalSpy impulse(&widget, &CustomSliderWidget::impulseClicked);
    slider->setValue(position);
    QCOMPARE(impulse.count(), 1);
    QCOMPARE(impulse.at(0).at(0).toInt(), microseconds);
    QCOMPARE(widget.value(), microseconds);
    QCOMPARE(widget.labelText(), QString::number(microseconds) + QStringLiteral(" us"));
}

void TestDotsPair::sliderSetValue_data()
{
    QTest::addColumn<int>("microseconds");
    QTest::addColumn<int>("position");

    QTest::newRow("0") << 0 << 0;
    QTest::newRow("25") << 25 << 1;
    QTest::newRow("95") << 95 << 15;
    // The inverse rule rounds down: (97 - 20) / 5 is 15 in whole numbers, and position 15 stands
    // for 95. Anything past 170 ends at position 30.
    QTest::newRow("97") << 97 << 15;
    QTest::newRow("170") << 170 << 30;
    QTest::newRow("173 clamped") << 173 << 30;
    QTest::newRow("500 clamped") << 500 << 30;
}

void TestDotsPair::sliderSetValue()
{
    QFETCH(int, microseconds);
    QFETCH(int, position);

    CustomSliderWidget widget;
    widget.setValue(microseconds);
    QCOMPARE(widget.position(), position);

    // updateLabel shows the stored value, whatever the slider says.
    CustomSliderWidget quiet;
    // With the inner slider's signals blocked, its change can't write the rounded width back. The
    // form keeps the raw number, for example 97, and the label has to follow that number and not
    // position 15, which would read 95.
    sliderOf(&quiet)->blockSignals(true);
    quiet.setValue(microseconds);
    quiet.updateLabel();
    QCOMPARE(quiet.value(), microseconds);
    QCOMPARE(quiet.labelText(), QString::number(microseconds) + QStringLiteral(" us"));
}

void TestDotsPair::sliderJumpsToPress_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("position");

    // The handle's centre goes to the pressed point: the ends of the track
    // reach the ends of the range.
    QTest::newRow("left end") << 0 << 0;
    QTest::newRow("middle") << 105 << 15;
    QTest::newRow("right end") << 209 << 30;
}

// A press must take the handle straight to the pointer, not move it by one page as a slider may do
// by default. The window has to be exposed first, so that the slider has its final size and
// receives the events.
void TestDotsPair::sliderJumpsToPress()
{
    QFETCH(int, x);
    QFETCH(int, position);

    CustomSliderWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    CustomSlider *slider = sliderOf(&widget);
    QCOMPARE(slider->width(), 210);
    slider->setValue(position == 7 ? 8 : 7); // elsewhere, so that the press moves it
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(x, 8));
    QCOMPARE(slider->value(), position);
    QCOMPARE(widget.value(), position == 0 ? 0 : 20 + 5 * position);
    // Every position is reached by a press where its handle is drawn.
    for (int p = 0; p <= 30; ++p) {
        // Each round draws the handle at p, notes its centre, moves the slider to a far end and
        // presses the noted point. This checks that drawing and pressing use the same mapping for
        // all 31 positions.
        slider->setValue(p);
        const QPoint handle = slider->handleRect().center();
        slider->setValue(p == 0 ? 30 : 0);
        QTest::mouseClick(slider, Qt::LeftButton, {}, handle);
        QCOMPARE(slider->value(), p);
    }
}

void TestDotsPair::sliderWidgetKeepsPresses()
{
    CustomSliderWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy clicked(&widget, &CustomSliderWidget::clicked);
    // The point lies left of the label and above the track, so the press is on bare background.
    // The form must still report it with a single signal.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);
}

// A press anywhere in the slider's box moves the slider to the same point
// along the track, beside the track as well as on it.
void TestDotsPair::sliderPressAnywhereInTheBox_data()
{
    // The points are in form coordinates and the track starts at x = 10. Thus x = 115 is 105 along
    // the track, its middle, and gives 15. Points in the margins, such as 3 or 227, count as the
    // nearer end.
    QTest::addColumn<QPoint>("point"); // in the box
    QTest::addColumn<int>("position");

    QTest::newRow("track, left end") << QPoint(10, 53) << 0;
    QTest::newRow("track, right end") << QPoint(219, 53) << 30;
    QTest::newRow("left margin") << QPoint(3, 53) << 0;
    QTest::newRow("right margin") << QPoint(227, 53) << 30;
    QTest::newRow("above the middle") << QPoint(115, 8) << 15;
    QTest::newRow("on the label") << QPoint(115, 22) << 15;
    QTest::newRow("below the middle") << QPoint(115, 72) << 15;
}

void TestDotsPair::sliderPressAnywhereInTheBox()
{
    QFETCH(QPoint, point);
    QFETCH(int, position);

    CustomSliderWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // 55 is position 7 and 60 is position 8, so the slider starts away from the expected position
    // and the press causes a change. The spy comes after this line so that it doesn't count the
    // setup.
    widget.setValue(position == 7 ? 60 : 55);
    QSignalSpy impulse(&widget, &CustomSliderWidget::impulseClicked);
    // A real press goes to the topmost child under the pointer, in that child's own coordinates.
    // The synthetic one has to be aimed the same way; where no child is found it goes to the form
    // itself.
    QWidget *target = widget.childAt(point);
    QTest::mouseClick(target ? target : &widget, Qt::LeftButton, {},
                      target ? target->mapFrom(&widget, point) : point);
    QCOMPARE(widget.position(), position);
    // One press gives exactly one width, even if it lands on a child and is passed on to the
    // slider.
    QCOMPARE(impulse.count(), 1);
    QCOMPARE(impulse.at(0).at(0).toInt(), CustomSliderWidget::microsecondsAt(position));
    QCOMPARE(widget.labelText(), QString::number(CustomSliderWidget::microsecondsAt(position)) + " us");
    // The keys go to the slider pressed.
    QCOMPARE(QApplication::focusWidget(), sliderOf(&widget));
}

void TestDotsPair::popPairConstruction()
{
    std::unique_ptr<PopDotsPair> pair(makePopPair());
    QCOMPARE(pair->offset(), QPoint(0, 200));
    QCOMPARE(pair->dot1()->rect(), QRectF(85, 285, 30, 30));
    QCOMPARE(pair->dot2()->rect(), QRectF(185, 345, 30, 30));
    QVERIFY(pair->dot1()->acceptHoverEvents());
    QVERIFY(pair->dot2()->acceptHoverEvents());

    // The slider's box lies beside the pair: right of its dots (hovered,
    // radius 23) and its label, 6 pixels away, centred on them vertically.
    QCOMPARE(pair->clearArea(), QRect(77, 277, 146, 106));
    // The vertical centre is 329 and not 330, because QRect::center() works on whole pixels: the
    // area's top is 277 and its bottom is 277 + 106 - 1 = 382, and their sum halved is 329. The
    // area itself runs from 23 left of and above the first dot to 23 right of and below the
    // second.
    QCOMPARE(pair->slider()->geometry(), QRect(77 + 146 + 6, 329 - 40, 230, 80));
    QVERIFY(pair->slider()->isHidden());
    // The form has to be a top-level widget before it goes on a scene, since a graphics proxy
    // doesn't embed a widget whose parent isn't embedded itself.
    QVERIFY(!pair->slider()->parentWidget());

    QCOMPARE(pair->hint1()->alignment(), TextRect::Corner);
    // The hints move with the pair: the given y of 20 becomes 220 and 90 becomes 290.
    QCOMPARE(pair->hint1()->frameItem()->rect().topLeft(), QPointF(300, 220));
    QCOMPARE(pair->hint2()->frameItem()->rect().topLeft(), QPointF(310, 290));
    QCOMPARE(pair->hint1()->textWidth(), 500);
    QCOMPARE(pair->hint2()->textWidth(), 500);
    QCOMPARE(pair->hint1()->text(), QStringLiteral("3a - русский 1"));
    QCOMPARE(pair->hint2()->text(), QStringLiteral("3b - русский 2"));
    QVERIFY(!pair->hint1()->isVisible());
    QVERIFY(!pair->hint2()->isVisible());
}

// The last two arguments place the slider's box explicitly instead of beside the pair. They are
// given before the shift as well, so y = 257 ends at 457. Empty hint lists are accepted.
void TestDotsPair::popPairSliderPosition()
{
    PopDotsPair pair(100, 100, 200, 160, 15, 13, 3, false, {}, {}, {}, {}, 608, 257);
    QCOMPARE(pair.slider()->geometry(), QRect(608, 457, 230, 80));
}

void TestDotsPair::popPairOffGridValue_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("position");

    // Setting the pair also moves its slider, and the slider's change comes back as a rounded
    // width. From 0 the slider travels to position 30, which stands for 170, so the pair ends at
    // 170.
    QTest::newRow("173 from elsewhere") << 0 << 173 << 170 << 30;
    // Here the slider already stands at position 30. It doesn't move, so no rounded width comes
    // back and the pair keeps 173. The outcome thus depends on the value held before.
    QTest::newRow("173 from 170") << 170 << 173 << 173 << 30;
    QTest::newRow("97 from 0") << 0 << 97 << 95 << 15;
    QTest::newRow("on the grid") << 0 << 45 << 45 << 5;
    QTest::newRow("refused") << 45 << 20 << 45 << 5;
}

void TestDotsPair::popPairOffGridValue()
{
    QFETCH(int, before);
    QFETCH(int, given);
    QFETCH(int, expected);
    QFETCH(int, position);

    std::unique_ptr<PopDotsPair> pair(makePopPair());
    pair->setValue(before);
    pair->setValue(given);
    QCOMPARE(pair->value(), expected);
    QCOMPARE(pair->slider()->position(), position);
}

namespace {
// Counts the slider forms alive in the whole application, other pairs' forms included. Compare it
// with an earlier count rather than with a fixed number.
int sliderForms()
{
    int count = 0;
    for (QWidget *widget : QApplication::allWidgets())
        count += qobject_cast<CustomSliderWidget *>(widget) ? 1 : 0;
    return count;
}
} // namespace

// Widths given before the slider form exists end exactly as with the form
// built from the start: pair value, slider position, slider value and label.
void TestDotsPair::popPairSliderBuiltLate_data()
{
    QTest::addColumn<QList<int>>("widths");

    QTest::newRow("none") << QList<int>{};
    QTest::newRow("on the grid") << QList<int>{45};
    QTest::newRow("off the grid") << QList<int>{97};
    QTest::newRow("off the grid on the same position") << QList<int>{170, 173};
    QTest::newRow("above the range") << QList<int>{0, 200};
    QTest::newRow("refused") << QList<int>{45, 20, -5};
    QTest::newRow("back to 0") << QList<int>{60, 0};
    // Traced through the rules: 25, then 97 becomes 95, then 0, then 172 becomes 170, 22 is
    // refused, 140 moves the slider to position 24, and 141 falls on that same position and is
    // kept. The pair ends at 141. Replaying only the last width on a late form would give 140.
    QTest::newRow("many") << QList<int>{25, 97, 0, 172, 22, 140, 141};
}

void TestDotsPair::popPairSliderBuiltLate()
{
    QFETCH(QList<int>, widths);

    std::unique_ptr<PopDotsPair> early(makePopPair());
    // Asking for the slider is what builds the form, so the early pair has one before the first
    // width arrives. The late pair is asked only after the last width.
    QVERIFY(early->slider()); // built now
    std::unique_ptr<PopDotsPair> late(makePopPair());
    for (int w : std::as_const(widths)) {
        early->setValue(w);
        late->setValue(w);
    }
    QCOMPARE(late->value(), early->value());
    QCOMPARE(late->slider()->position(), early->slider()->position());
    QCOMPARE(late->slider()->value(), early->slider()->value());
    QCOMPARE(late->slider()->labelText(), early->slider()->labelText());
    QCOMPARE(late->slider()->geometry(), early->slider()->geometry());
    QCOMPARE(late->slider()->isHidden(), early->slider()->isHidden());
    QCOMPARE(late->dot1()->zValue(), early->dot1()->zValue());
    QCOMPARE(late->dot1()->isVisible(), early->dot1()->isVisible());
    QCOMPARE(late->labelText()->toPlainText(), early->labelText()->toPlainText());

    // Both sliders go on moving the pair alike.
    sliderOf(early->slider())->setValue(7);
    sliderOf(late->slider())->setValue(7);
    // Position 7 is 20 + 35 = 55. Both pairs reaching it shows that the late form is connected to
    // its pair, not just filled with the right numbers.
    QCOMPARE(late->value(), 55);
    QCOMPARE(early->value(), 55);
}

// A pair that never goes on a scene builds no slider form; the first time it
// does, it builds its own one.
void TestDotsPair::popPairSliderFormWaitsForScene()
{
    const int before = sliderForms();
    std::unique_ptr<PopDotsPair> pair(makePopPair());
    pair->setValue(60);
    pair->hide();
    // Neither a width nor hide() may build the form. A width given now has to be remembered, and
    // shows later as position 8 for 60.
    QCOMPARE(sliderForms(), before);

    QGraphicsScene scene;
    pair->addToScene(&scene);
    QCOMPARE(sliderForms(), before + 1);
    QVERIFY(pair->sliderProxy());
    QCOMPARE(pair->sliderProxy()->widget(), pair->slider());
    QCOMPARE(pair->slider()->position(), 8);
    QCOMPARE(pair->slider()->size(), QSize(CustomSliderWidget::FORM_WIDTH, CustomSliderWidget::FORM_HEIGHT));
    pair->removeFromScene(&scene);
    pair->addToScene(&scene);
    QCOMPARE(sliderForms(), before + 1);
    pair->removeFromScene(&scene);
}

// The form outlives its place on the scene. The proxy is dropped on removal and made again on the
// next adding, while the form stays with the pair. A graphics proxy deletes the widget it holds,
// so the form must be released before the proxy goes.
void TestDotsPair::popPairAddAndRemove()
{
    QGraphicsScene scene;
    std::unique_ptr<PopDotsPair> pair(makePopPair());

    pair->addToScene(&scene);
    QVERIFY(pair->sliderProxy());
    QCOMPARE(pair->sliderProxy()->scene(), &scene);
    QCOMPARE(pair->sliderProxy()->zValue(), 900.0);
    QVERIFY(!pair->sliderProxy()->isVisible());
    QCOMPARE(pair->hint1()->frameItem()->scene(), &scene);
    // Without a value the pair is hidden at once.
    QVERIFY(!pair->dot1()->isVisible());
    QVERIFY(!pair->lineItem()->isVisible());

    pair->removeFromScene(&scene);
    QVERIFY(scene.items().isEmpty());
    QVERIFY(!pair->sliderProxy());
    QVERIFY(pair->slider()->isHidden());

    // With a value it stays shown, red with its label; the slider is embedded anew.
    pair->setValue(60);
    pair->addToScene(&scene);
    QVERIFY(pair->sliderProxy());
    QCOMPARE(pair->slider()->value(), 60);
    QVERIFY(pair->dot1()->isVisible());
    QVERIFY(pair->lineItem()->isVisible());
    QCOMPARE(pair->dot1()->brush().color(), kRed);
    QCOMPARE(pair->labelText()->toPlainText(), QStringLiteral("60"));

    pair->hide();
    QVERIFY(!pair->dot1()->isVisible());
    QVERIFY(pair->slider()->isHidden());
}

void TestDotsPair::popPairHover()
{
    QGraphicsScene scene(0, 0, 600, 600);
    std::unique_ptr<PopDotsPair> pair(makePopPair());
    pair->addToScene(&scene);
    // Adding a pair without a width hides it, and hidden items get no hover events. This redraw
    // shows it again in grey.
    pair->redraw(); // shown, grey, no value

    QGraphicsView view(&scene);
    view.setFixedSize(640, 640);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The pointer first rests on empty scene, so that the next move enters the dot from outside
    // whatever the pointer did before.
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(400, 550)));
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(200, 360)));
    QCOMPARE(pair->dot2()->brush().color(), kLightBlue);
    QCOMPARE(pair->dot1()->brush().color(), kGrey);
    // Hovering one dot enlarges both, from radius 15 to 23: 100 - 23 = 77 and 2 * 23 = 46. The
    // slider's box keeps clear of this larger size, not of the resting one.
    QCOMPARE(pair->dot1()->rect(), QRectF(77, 277, 46, 46));
    QCOMPARE(pair->dot2()->rect(), QRectF(177, 337, 46, 46));
    // The unhovered dot rises too, so the whole pair comes to the front at 500. At rest it goes
    // back to 300 without a width or to 400 with one, which keeps set pairs above unset ones.
    QCOMPARE(pair->dot1()->zValue(), 500.0);
    QVERIFY(pair->hint2()->isVisible());
    QVERIFY(!pair->hint1()->isVisible());

    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(400, 550)));
    QCOMPARE(pair->dot1()->brush().color(), kGrey);
    QCOMPARE(pair->dot2()->brush().color(), kGrey);
    QCOMPARE(pair->dot1()->rect(), QRectF(85, 285, 30, 30));
    QCOMPARE(pair->dot2()->rect(), QRectF(185, 345, 30, 30));
    QCOMPARE(pair->dot1()->zValue(), 300.0);
    QCOMPARE(pair->dot2()->zValue(), 300.0);
    QVERIFY(!pair->hint1()->isVisible());
    QVERIFY(!pair->hint2()->isVisible());

    // A pair with a value keeps its red and rests at z-value 400.
    pair->setValue(45);
    pair->redraw();
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(100, 300)));
    QCOMPARE(pair->dot1()->brush().color(), kRed);
    QVERIFY(pair->hint1()->isVisible());
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(400, 550)));
    QCOMPARE(pair->dot1()->brush().color(), kRed);
    QCOMPARE(pair->dot2()->brush().color(), kRed);
    QCOMPARE(pair->dot1()->zValue(), 400.0);
}

void TestDotsPair::popPairClickShowsSlider()
{
    QGraphicsScene scene(0, 0, 600, 600);
    std::unique_ptr<PopDotsPair> pair(makePopPair());
    // This pair's dots have their scene centres at (400, 300) and (500, 300). The first dot falls
    // within the initial box of the other pair's slider, which spans x 229 to 458, so the test
    // presses the second one.
    std::unique_ptr<PopDotsPair> other(new PopDotsPair(400, 100, 500, 100, 15, 13, 7, true, {}, {}, {}, {}));
    pair->setValue(45);
    other->setValue(30);
    pair->addToScene(&scene);
    other->addToScene(&scene);

    QGraphicsView view(&scene);
    view.setFixedSize(640, 640);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(100, 300)));
    QVERIFY(pair->sliderProxy()->isVisible());
    QCOMPARE(pair->slider()->labelText(), QStringLiteral("45 us"));

    // Each pair has its own slider; showing one leaves the other open.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(500, 300)));
    QVERIFY(other->sliderProxy()->isVisible());
    QVERIFY(pair->sliderProxy()->isVisible());

    // Moving the slider to 0 leaves a grey pair without label.
    sliderOf(pair->slider())->setValue(0);
    QCOMPARE(pair->value(), 0);
    QCOMPARE(pair->dot1()->brush().color(), kGrey);
    QVERIFY(!pair->labelText()->isVisible());
    QVERIFY(!pair->labelFrame()->isVisible());
    QVERIFY(pair->dot1()->isVisible());
    QCOMPARE(pair->dot1()->zValue(), 300.0);

    // Any other position gives a red pair with the value.
    sliderOf(pair->slider())->setValue(4);
    // Position 4 is 20 + 5 * 4 = 40. Unlike a bare setValue() on the pair, a move of the slider
    // also redraws it, so colour and label are up to date at once.
    QCOMPARE(pair->value(), 40);
    QCOMPARE(pair->dot2()->brush().color(), kRed);
    QCOMPARE(pair->labelText()->toPlainText(), QStringLiteral("40"));
    QVERIFY(pair->labelFrame()->isVisible());
    // The slider moves a pair with a width to the front at 500, not to its resting 400. Position 0
    // above put it back to 300.
    QCOMPARE(pair->dot1()->zValue(), 500.0);
}

// The photo lies under the pair and reports its own clicks. A press on a dot or on the open slider
// must stop there, or the same click would act on the photo too.
void TestDotsPair::popPairPressDoesNotReachPhoto()
{
    QGraphicsScene scene(0, 0, 600, 600);
    QPixmap photo(600, 600);
    photo.fill(Qt::darkGray);
    // The scene takes over the picture when it is added and deletes it at the end, so the test
    // keeps only a plain pointer.
    auto *picture = new HoverPixmapItem(photo);
    scene.addItem(picture);
    std::unique_ptr<PopDotsPair> pair(makePopPair());
    pair->setValue(45);
    pair->addToScene(&scene);

    QGraphicsView view(&scene);
    view.setFixedSize(640, 640);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // The last press of this test, on bare photo, has to be counted. Without it the two zero
    // counts would also hold if the photo never reported anything.
    QSignalSpy photoClicks(picture, &HoverPixmapItem::mouseClicked);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(200, 360)));
    QCOMPARE(photoClicks.count(), 0);
    QVERIFY(pair->sliderProxy()->isVisible());

    // A press on the open slider stays with the slider as well.
    const QPointF onSlider = pair->sliderProxy()->sceneBoundingRect().center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(onSlider));
    QCOMPARE(photoClicks.count(), 0);

    // Beside the pair the photo sees the press.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(550, 50)));
    QCOMPARE(photoClicks.count(), 1);
}

// The flag picks the second text of each hint when true and the first when false. Switching back
// must restore the first texts, so both have to be kept.
void TestDotsPair::popPairHintLanguage()
{
    std::unique_ptr<PopDotsPair> pair(makePopPair());
    pair->setHintLanguage(true);
    QCOMPARE(pair->hint1()->text(), QStringLiteral("3a - english 1"));
    QCOMPARE(pair->hint2()->text(), QStringLiteral("3b - english 2"));
    pair->setHintLanguage(false);
    QCOMPARE(pair->hint1()->text(), QStringLiteral("3a - русский 1"));
    QCOMPARE(pair->hint2()->text(), QStringLiteral("3b - русский 2"));
}

namespace {
// A pop-up pair on a scene in a view, its slider opened by a click on its
// first dot, as in a pop-up view.
struct OpenSlider
{
    // The order of the members matters. They are built from top to bottom, so the view gets a
    // finished scene, and destroyed from bottom to top, so the view goes first and the pair goes
    // before the scene that holds its items.
    QGraphicsScene scene{0, 0, 600, 600};
    std::unique_ptr<PopDotsPair> pair{makePopPair()};
    QGraphicsView view{&scene};

    // Returns false if the window doesn't become active or the click doesn't open the slider, so
    // callers wrap it in QVERIFY. The redraw has to follow the adding, because a pair at 0 is
    // hidden when it joins the scene and couldn't be clicked.
    bool open(int microseconds)
    {
        pair->setValue(microseconds);
        pair->addToScene(&scene);
        pair->redraw(); // shown as in a pop-up, grey when off
        view.setFixedSize(640, 640);
        view.show();
        view.activateWindow();
        // Being exposed is enough for mouse tests, but these tests send keys, and keyboard focus
        // needs an active window.
        if (!QTest::qWaitForWindowActive(&view))
            return false;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(100, 300)));
        return pair->sliderProxy()->isVisible();
    }
};
} // namespace

// Keys pressed in the view after a pair's slider is opened move that slider.
void TestDotsPair::popPairSliderKeys_data()
{
    // Keys and modifiers travel as plain integers, so no enum type has to be registered for the
    // table. The test turns them back into Qt types.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("after");

    QTest::newRow("right") << 45 << int(Qt::Key_Right) << 0 << 50;
    QTest::newRow("up") << 45 << int(Qt::Key_Up) << 0 << 50;
    QTest::newRow("left") << 45 << int(Qt::Key_Left) << 0 << 40;
    QTest::newRow("down") << 45 << int(Qt::Key_Down) << 0 << 40;
    QTest::newRow("left from 25 turns off") << 25 << int(Qt::Key_Left) << 0 << 0;
    QTest::newRow("right from off") << 0 << int(Qt::Key_Right) << 0 << 25;
    QTest::newRow("right at 170") << 170 << int(Qt::Key_Right) << 0 << 170;
    // A page is five positions: 45 is position 5, and position 10 gives 70. Near an end the step
    // is cut off: 160 is position 28 and stops at 30, and 40 is position 4 and stops at 0, which
    // is off.
    QTest::newRow("page up") << 45 << int(Qt::Key_PageUp) << 0 << 70;
    QTest::newRow("page up near the end") << 160 << int(Qt::Key_PageUp) << 0 << 170;
    QTest::newRow("page down") << 100 << int(Qt::Key_PageDown) << 0 << 75;
    QTest::newRow("page down near the start") << 40 << int(Qt::Key_PageDown) << 0 << 0;
    // Home goes to the narrowest width, position 1, and not to the slider's minimum, which is off.
    // Turning off takes 0, Delete, or a step down from the narrowest width.
    QTest::newRow("home") << 100 << int(Qt::Key_Home) << 0 << 25;
    QTest::newRow("home from off") << 0 << int(Qt::Key_Home) << 0 << 25;
    QTest::newRow("end") << 25 << int(Qt::Key_End) << 0 << 170;
    QTest::newRow("0") << 100 << int(Qt::Key_0) << 0 << 0;
    QTest::newRow("0 on the keypad") << 100 << int(Qt::Key_0) << int(Qt::KeypadModifier) << 0;
    QTest::newRow("delete") << 100 << int(Qt::Key_Delete) << 0 << 0;
    QTest::newRow("ctrl+right is no step") << 45 << int(Qt::Key_Right) << int(Qt::ControlModifier) << 45;
    QTest::newRow("another key") << 45 << int(Qt::Key_X) << 0 << 45;
}

void TestDotsPair::popPairSliderKeys()
{
    QFETCH(int, before);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, after);

    OpenSlider open;
    QVERIFY(open.open(before));
    // The key goes to the view, not to the slider. It reaches the slider only if the opening click
    // has given it the focus inside the scene, so the test covers that too.
    QTest::keyClick(&open.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(open.pair->value(), after);
    QCOMPARE(open.pair->slider()->value(), after);
    QCOMPARE(open.pair->slider()->labelText(), QString::number(after) + QStringLiteral(" us"));
    // The pair shows the width, or is grey and without label when off.
    QCOMPARE(open.pair->labelText()->isVisible(), after != 0);
    QCOMPARE(open.pair->dot1()->brush().color(), after != 0 ? kRed : kGrey);
    if (after != 0)
        QCOMPARE(open.pair->labelText()->toPlainText(), QString::number(after));
}

// A click in the opened box, beside the track, moves the slider there.
void TestDotsPair::popPairBoxBesideTheTrack()
{
    OpenSlider open;
    QVERIFY(open.open(60));
    const QRectF box = open.pair->sliderProxy()->sceneBoundingRect();
    // The point is 230 - 3 = 227 across the form, to the right of the track's last pixel at 219,
    // and counts as its right end. The second press, 3 across and 72 down, is left of the track
    // and below it, and counts as the left end.
    QTest::mouseClick(open.view.viewport(), Qt::LeftButton, {},
                      open.view.mapFromScene(box.topLeft() + QPointF(box.width() - 3, 53)));
    QCOMPARE(open.pair->value(), 170);
    QTest::mouseClick(open.view.viewport(), Qt::LeftButton, {},
                      open.view.mapFromScene(box.topLeft() + QPointF(3, 72)));
    QCOMPARE(open.pair->value(), 0);
    // Then the keys move it on.
    QTest::keyClick(&open.view, Qt::Key_End);
    QCOMPARE(open.pair->value(), 170);
}

// What a typed number gives: 0 is off, a number below the narrowest width
// that width, one above the widest that one, any other the nearest step.
void TestDotsPair::typedWidthRule_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("width");
    QTest::newRow("0 is off") << 0 << 0;
    QTest::newRow("1: the narrowest") << 1 << 25;
    QTest::newRow("24: the narrowest") << 24 << 25;
    QTest::newRow("25") << 25 << 25;
    // Typed numbers go to the nearest step, unlike setValue(), which rounds down. 27 is 2 above 25
    // and 3 below 30, so it gives 25; 28 gives 30. Numbers from 1 to 24 are raised to 25, where a
    // pair would refuse them.
    QTest::newRow("27 down") << 27 << 25;
    QTest::newRow("28 up") << 28 << 30;
    QTest::newRow("120") << 120 << 120;
    QTest::newRow("122 down") << 122 << 120;
    QTest::newRow("123 up") << 123 << 125;
    QTest::newRow("168 up") << 168 << 170;
    QTest::newRow("170") << 170 << 170;
    QTest::newRow("171: the widest") << 171 << 170;
    QTest::newRow("999: the widest") << 999 << 170;
}

void TestDotsPair::typedWidthRule()
{
    QFETCH(int, typed);
    QFETCH(int, width);
    QCOMPARE(CustomSliderWidget::typedWidth(typed), width);
    // Every width the rule gives must survive the way to a position and back unchanged; otherwise
    // the slider would alter a number just typed. For example 125 is position 21, and 20 + 5 * 21
    // is 125.
    QCOMPARE(CustomSliderWidget::microsecondsAt(CustomSliderWidget::positionFor(width)), width);
}

// Digits typed on an open slider go to its value box; Enter takes them,
// Escape drops them, as does a click that moves the slider instead.
void TestDotsPair::popPairTypedWidth_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("endKey");
    QTest::addColumn<int>("after");
    QTest::newRow("120 Enter") << 45 << "120" << int(Qt::Key_Return) << 120;
    QTest::newRow("140 keypad Enter") << 0 << "140" << int(Qt::Key_Enter) << 140;
    QTest::newRow("123 to the nearest step") << 45 << "123" << int(Qt::Key_Return) << 125;
    QTest::newRow("7 to the narrowest") << 0 << "7" << int(Qt::Key_Return) << 25;
    QTest::newRow("999 to the widest") << 45 << "999" << int(Qt::Key_Return) << 170;
    // The box holds three digits, so the 5 is dropped and 140 is left. Keeping it would give 1405,
    // which would end at 170.
    QTest::newRow("a fourth digit is not taken") << 45 << "1405" << int(Qt::Key_Return) << 140;
    QTest::newRow("letters are not taken") << 45 << "9x5" << int(Qt::Key_Return) << 95;
    QTest::newRow("Escape drops it") << 45 << "120" << int(Qt::Key_Escape) << 45;
    // The Backspace empties the box but leaves it open. Enter on an empty box must not count as 0,
    // which would turn the pair off.
    QTest::newRow("emptied, nothing changes") << 45 << "1\b" << int(Qt::Key_Return) << 45;
}

void TestDotsPair::popPairTypedWidth()
{
    QFETCH(int, before);
    QFETCH(QString, typed);
    QFETCH(int, endKey);
    QFETCH(int, after);

    OpenSlider open;
    QVERIFY(open.open(before));
    CustomSliderWidget *slider = open.pair->slider();
    // The spy is made after the slider is opened with its starting width, so it counts only what
    // the typing causes.
    QSignalSpy widths(open.pair.get(), &PopDotsPair::widthChosen);
    QVERIFY(!slider->isTyping());
    for (const QChar c : typed) {
        QTest::keyClick(&open.view, c.toLatin1()); // '\b' is Backspace
        // The first digit opens the box, in place of the label.
        QVERIFY(slider->isTyping());
    }
    // Typing alone must not touch the pair; the number takes effect when the box closes with
    // Enter.
    QCOMPARE(open.pair->value(), before);
    QTest::keyClick(&open.view, Qt::Key(endKey));
    QVERIFY(!slider->isTyping());
    QCOMPARE(open.pair->value(), after);
    QCOMPARE(slider->labelText(), QString::number(after) + QStringLiteral(" us"));
    // The width is announced once, on acceptance, and not for each digit. When the pair ends where
    // it began, as after Escape, nothing is announced.
    QCOMPARE(widths.count(), after == before ? 0 : 1);
    // The keys are the slider's again.
    QTest::keyClick(&open.view, Qt::Key_Right);
    // A further Right key shows that the focus is back on the slider. It adds 5, except that 170
    // stays at the end and 0 would go to 25, the first width after off.
    QCOMPARE(open.pair->value(), after == 170 ? 170 : (after == 0 ? 25 : after + 5));
}

// For every pair of the catalogue: its slider's box lies inside the body
// picture and leaves the pair's dots and value label uncovered, whatever
// width the label shows.
void TestDotsPair::sliderBoxLeavesEveryPairUncovered()
{
    // Uses the application's real pairs rather than made-up ones, so a changed dot or slider
    // position in the catalogue is caught here. The id is raised by one in the messages, so ids
    // starting at 0 read as pair 1 onwards.
    ProgramModel model;
    auto *suit = new MioSuit(&model);
    QGraphicsScene scene;
    for (PopDotsPair *pair : suit->popPairs()) {
        const QString name = QStringLiteral("pair %1").arg(pair->id() + 1);
        const QRect box = pair->slider()->geometry();
        QVERIFY2(PopDotsPair::PictureRect.contains(box), qPrintable(name));
        QVERIFY2(!box.intersects(pair->clearArea()), qPrintable(name));
        // Sets a three-digit width, so that the label checked against the slider's box is a wide
        // one.
        pair->setValue(170);
        pair->addToScene(&scene);
        pair->redraw();
        // The frame and the text are joined into one rectangle, because the text item can reach
        // beyond its frame. These are the real items on the scene, whereas the earlier checks
        // compare only planned geometry.
        const QRectF label = pair->labelFrame()->sceneBoundingRect() | pair->labelText()->sceneBoundingRect();
        const QRectF proxy = pair->sliderProxy()->sceneBoundingRect();
        QVERIFY2(!proxy.intersects(label), qPrintable(name));
        QVERIFY2(!proxy.intersects(pair->dot1()->sceneBoundingRect()), qPrintable(name));
        QVERIFY2(!proxy.intersects(pair->dot2()->sceneBoundingRect()), qPrintable(name));
        // Each pair leaves before the next one comes, so neighbours can't influence the result.
        // The last one is off the scene as well before the suit is deleted.
        pair->removeFromScene(&scene);
    }
    delete suit;
}

// The triceps' and the biceps' sliders open side by side in the arm's
// pop-up: the second box goes where it covers neither pair nor the first.
void TestDotsPair::openBoxesStayApart()
{
    ProgramModel model;
    auto *suit = new MioSuit(&model);
    QGraphicsScene scene(PopDotsPair::PictureRect);
    QGraphicsView view(&scene);
    view.setFixedSize(940, 950);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Both pairs are set, added and drawn before either slider is opened, so a box being placed
    // has to reckon with two shown pairs, not just its own.
    QList<PopDotsPair *> pairs = {suit->popPairs().at(1), suit->popPairs().at(6)};
    for (PopDotsPair *pair : pairs) {
        pair->setValue(60);
        pair->addToScene(&scene);
        pair->redraw();
    }
    for (PopDotsPair *pair : pairs) {
        // The pointer comes from outside, so that the last dot's hint is gone.
        const QPoint dot = view.mapFromScene(pair->dot1()->sceneBoundingRect().center());
        QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(450, 880)));
        QTest::mouseMove(view.viewport(), dot);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, dot);
        QVERIFY(pair->sliderProxy()->isVisible());
    }
    const QRectF first = pairs.at(0)->sliderProxy()->sceneBoundingRect();
    // Both boxes are measured only after both are open. The second one isn't compared with its
    // planned place, since it may have to move away from it.
    const QRectF second = pairs.at(1)->sliderProxy()->sceneBoundingRect();
    QVERIFY(!first.intersects(second));
    for (PopDotsPair *pair : pairs) {
        // The clear area includes the dots at their hovered size, so the second box must not cover
        // either pair even when that pair is enlarged.
        QVERIFY(!second.intersects(pair->clearArea()));
        // toAlignedRect() rounds outwards to whole pixels, so a box that sticks out of the picture
        // by a fraction of a pixel fails as well.
        QVERIFY(PopDotsPair::PictureRect.contains(second.toAlignedRect()));
        pair->removeFromScene(&scene);
    }
    delete suit;
}

// Creates the application object before running the slots; widgets can't exist without one. The
// include below has to stay, because the class with Q_OBJECT is defined in a .cpp file and its
// generated code needs that definition.
QTEST_MAIN(TestDotsPair)
#include "tst_dotspair.moc"
