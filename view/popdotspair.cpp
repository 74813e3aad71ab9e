#include "view/popdotspair.h"

#include "model/simpledotspair.h"

#include "view/customsliderwidget.h"
#include "view/dot.h"
#include "view/textrect.h"

#include <QBrush>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

namespace {
// The catalogue gives pop-up positions relative to the pop-up view's top edge.
const int kPopTop = 200;
// A hovered dot grows by this much (onDotHoverEntered).
const int kHoverGrowth = 8;
// Room left between the slider's box and the pair.
const int kSliderGap = 6;
} // namespace

QRect PopDotsPair::placeSlider(const QRect &pair, const QSize &box, const QRect &bounds, const QRect &fixed,
                               const QList<QRect> &taken)
{
    const QPoint centre = pair.center();
    // Into the picture along the side the box is not placed on.
    const auto clampX = [&](int x) { return qBound(bounds.left(), x, bounds.right() + 1 - box.width()); };
    const auto clampY = [&](int y) { return qBound(bounds.top(), y, bounds.bottom() + 1 - box.height()); };
    QList<QRect> candidates;
    if (!fixed.isNull())
        candidates << fixed;
    candidates << QRect(QPoint(pair.right() + 1 + kSliderGap, clampY(centre.y() - box.height() / 2)), box)
               << QRect(QPoint(pair.left() - kSliderGap - box.width(), clampY(centre.y() - box.height() / 2)),
                        box)
               << QRect(QPoint(clampX(centre.x() - box.width() / 2), pair.bottom() + 1 + kSliderGap), box)
               << QRect(QPoint(clampX(centre.x() - box.width() / 2), pair.top() - kSliderGap - box.height()),
                        box);
    const auto clear = [&](const QRect &r, bool ofTaken) {
        if (!bounds.contains(r) || r.intersects(pair))
            return false;
        if (ofTaken) {
            for (const QRect &other : taken) {
                if (r.intersects(other))
                    return false;
            }
        }
        return true;
    };
    // Clear of the other open boxes if possible, else over them.
    for (const bool ofTaken : {true, false}) {
        for (const QRect &r : std::as_const(candidates)) {
            if (clear(r, ofTaken))
                return r;
        }
    }
    // A pair too large for any side: the box goes below its middle, clear of
    // the value label at least.
    return QRect(QPoint(clampX(centre.x() - box.width() / 2), clampY(centre.y() + pair.height() / 4)), box);
}

PopDotsPair::PopDotsPair(int x1, int y1, int x2, int y2, int radius, int partId, int id, bool first,
                         const QStringList &hints1, const QStringList &hints2, const QList<int> &hintX,
                         const QList<int> &hintY)
    : DotsPair(x1, y1, x2, y2, radius, partId, id, first)
{
    moveBy(QPoint(0, kPopTop));

    setDotsHoverable(true);
    for (Dot *dot : {dot1(), dot2()}) {
        const bool first = dot == dot1();
        connect(dot, &Dot::hoverEntered, this, [this, first] { onDotHoverEntered(first); });
        connect(dot, &Dot::hoverLeft, this, &PopDotsPair::onDotHoverLeft);
        connect(dot, &Dot::clicked, this, &PopDotsPair::onDotClicked);
    }

    // What the slider's box must leave uncovered: both dots as large as
    // hovering makes them, and the value label between them (the label
    // frame's size at construction, more than any width's label needs).
    const int r = radius + kHoverGrowth;
    const QRect dot1Area(x1 - r, y1 + kPopTop - r, 2 * r, 2 * r);
    const QRect dot2Area(x2 - r, y2 + kPopTop - r, 2 * r, 2 * r);
    const QRect labelArea((x1 + x2) / 2 - 2 * radius, (y1 + y2) / 2 + kPopTop - radius, 4 * radius,
                          2 * radius);
    m_clearArea = dot1Area | dot2Area | labelArea;
    // The box goes beside the pair, inside the picture; its form is built
    // when the pair first goes on a scene (ensureSlider).
    m_sliderGeometry = placeSlider(
        m_clearArea, QSize(CustomSliderWidget::FORM_WIDTH, CustomSliderWidget::FORM_HEIGHT), PictureRect);

    m_hint1 = new TextRect(hints1.value(0), hintX.value(0), hintY.value(0) + kPopTop, TextRect::Corner);
    m_hint2 = new TextRect(hints2.value(0), hintX.value(1), hintY.value(1) + kPopTop, TextRect::Corner);
    m_hint1->setTextWidth(500);
    m_hint2->setTextWidth(500);
    m_hint1->hide();
    m_hint2->hide();

    m_hints1[0] = hints1.value(0);
    m_hints1[1] = hints1.value(1);
    m_hints2[0] = hints2.value(0);
    m_hints2[1] = hints2.value(1);
}

PopDotsPair::PopDotsPair(int x1, int y1, int x2, int y2, int radius, int partId, int id, bool first,
                         const QStringList &hints1, const QStringList &hints2, const QList<int> &hintX,
                         const QList<int> &hintY, int sliderX, int sliderY)
    : PopDotsPair(x1, y1, x2, y2, radius, partId, id, first, hints1, hints2, hintX, hintY)
{
    // The catalogue's place for the box, unless it would cover the pair.
    m_fixedSlider = QRect(QPoint(sliderX, sliderY + kPopTop), m_sliderGeometry.size());
    m_sliderGeometry = placeSlider(m_clearArea, m_sliderGeometry.size(), PictureRect, m_fixedSlider);
}

CustomSliderWidget *PopDotsPair::ensureSlider()
{
    if (!m_slider) {
        m_slider = new CustomSliderWidget;
        m_slider->setGeometry(m_sliderGeometry);
        m_slider->restoreState(m_sliderPosition, m_sliderValue, m_sliderLabel);
        connect(m_slider, &CustomSliderWidget::impulseClicked, this, &PopDotsPair::onImpulseClicked);
        m_slider->hide();
    }
    return m_slider;
}

void PopDotsPair::setUnbuiltSliderValue(int v)
{
    m_sliderValue = v;
    const int position = CustomSliderWidget::positionFor(v);
    if (position == m_sliderPosition)
        return;
    // The slider moved: it takes the width of its new position, shows it in
    // its label and reports it.
    m_sliderPosition = position;
    m_sliderValue = CustomSliderWidget::microsecondsAt(position);
    m_sliderLabel = QString::number(m_sliderValue) + CustomSliderWidget::tr(" us");
    onImpulseClicked(m_sliderValue);
}

PopDotsPair::~PopDotsPair()
{
    if (m_proxy) {
        // The proxy would delete the slider with itself; take it back first.
        m_proxy->setWidget(nullptr);
        delete m_proxy;
    }
    delete m_slider;
    delete m_hint2;
    delete m_hint1;
}

void PopDotsPair::setHintLanguage(bool english)
{
    const int i = english ? 1 : 0;
    m_hint1->setText(m_hints1[i]);
    m_hint2->setText(m_hints2[i]);
    // The slider's label names its unit in the language installed.
    if (m_slider)
        m_slider->retranslate();
    else if (!m_sliderLabel.isNull())
        m_sliderLabel = QString::number(m_sliderValue) + CustomSliderWidget::tr(" us");
}

void PopDotsPair::addToScene(QGraphicsScene *scene)
{
    DotsPair::addToScene(scene);
    if (!m_proxy) {
        m_proxy = scene->addWidget(ensureSlider());
        m_proxy->setZValue(900);
    }
    m_slider->setValue(value());
    m_hint1->addToScene(scene);
    m_hint2->addToScene(scene);
    if (value() == 0)
        hide();
}

void PopDotsPair::removeFromScene(QGraphicsScene *scene)
{
    DotsPair::removeFromScene(scene);
    if (m_proxy) {
        // Hidden before it leaves the proxy, so that it never shows up as a
        // window of its own.
        m_slider->hide();
        if (m_proxy->scene() == scene)
            scene->removeItem(m_proxy);
        m_proxy->setWidget(nullptr);
        delete m_proxy;
        m_proxy = nullptr;
    }
    m_hint1->removeFromScene(scene);
    m_hint2->removeFromScene(scene);
    if (m_slider)
        m_slider->hide();
}

void PopDotsPair::hide()
{
    DotsPair::hide();
    if (m_slider)
        m_slider->hide();
}

void PopDotsPair::setValue(int v)
{
    // A width the pair refuses (negative, 1..24) leaves the pair and its
    // slider alone; moving the slider would put the pair at 0 instead.
    if (!SimpleDotsPair::isHoldable(v))
        return;
    DotsPair::setValue(v);
    if (m_slider)
        m_slider->setValue(v);
    else
        setUnbuiltSliderValue(v);
}

CustomSliderWidget *PopDotsPair::slider() const
{
    return const_cast<PopDotsPair *>(this)->ensureSlider();
}

QGraphicsProxyWidget *PopDotsPair::sliderProxy() const
{
    return m_proxy;
}

TextRect *PopDotsPair::hint1() const
{
    return m_hint1;
}

TextRect *PopDotsPair::hint2() const
{
    return m_hint2;
}

void PopDotsPair::onImpulseClicked(int v)
{
    if (v >= 1 && v <= 24)
        return;
    DotsPair::setValue(v);
    const int z = v != 0 ? 500 : 300;
    dot1()->setZValue(z);
    dot2()->setZValue(z);
    redraw();
    emit widthChosen(id(), v);
}

void PopDotsPair::onDotHoverEntered(bool first)
{
    if (first) {
        if (value() == 0)
            dot1()->setBrush(QBrush(QColor(140, 217, 255), Qt::SolidPattern));
        showHint(m_hint1);
    } else {
        if (value() == 0)
            dot2()->setBrush(QBrush(QColor(140, 217, 255), Qt::SolidPattern));
        showHint(m_hint2);
    }
    dot1()->setRadius(radius() + 8);
    dot2()->setRadius(radius() + 8);
    dot1()->setZValue(500);
    dot2()->setZValue(500);
}

void PopDotsPair::setMarked(bool marked)
{
    if (!marked) {
        onDotHoverLeft();
        return;
    }
    if (value() == 0)
        dot1()->setBrush(QBrush(QColor(140, 217, 255), Qt::SolidPattern));
    showHint(m_hint1);
    dot1()->setRadius(radius() + kHoverGrowth);
    dot2()->setRadius(radius() + kHoverGrowth);
    dot1()->setZValue(500);
    dot2()->setZValue(500);
}

void PopDotsPair::onDotHoverLeft()
{
    if (value() == 0)
        dot1()->setBrush(QBrush(QColor(200, 200, 200), Qt::SolidPattern));
    dot2()->setBrush(dot1()->brush());
    dot1()->setRadius(radius());
    dot2()->setRadius(radius());
    const int z = value() != 0 ? 400 : 300;
    dot1()->setZValue(z);
    dot2()->setZValue(z);
    m_hint1->hide();
    m_hint2->hide();
}

void PopDotsPair::onDotClicked()
{
    CustomSliderWidget *slider = ensureSlider();
    slider->updateLabel();
    if (m_proxy && m_proxy->scene() && !slider->isVisible()) {
        // Clear of the boxes of other pairs already open, where there is room.
        QList<QRect> taken;
        const QList<QGraphicsItem *> items = m_proxy->scene()->items();
        for (QGraphicsItem *item : items) {
            auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item);
            if (proxy && proxy != m_proxy && proxy->isVisible()
                && qobject_cast<CustomSliderWidget *>(proxy->widget()))
                taken << proxy->sceneBoundingRect().toAlignedRect();
        }
        // And clear of the pair's hint shown under the pointer or the mark.
        for (const TextRect *hint : {m_hint1, m_hint2}) {
            if (hint->isVisible())
                taken << hint->frameItem()->sceneBoundingRect().toAlignedRect();
        }
        slider->setGeometry(placeSlider(m_clearArea, slider->size(), PictureRect, m_fixedSlider, taken));
    }
    slider->show();
    for (TextRect *hint : {m_hint1, m_hint2}) {
        if (hintCoversSlider(hint))
            hint->hide();
    }
    // The keys go to the slider just opened.
    if (m_proxy) {
        m_proxy->setFocus(Qt::MouseFocusReason);
        slider->focusSlider();
    }
}

bool PopDotsPair::hintCoversSlider(const TextRect *hint) const
{
    return hint->isVisible() && m_proxy && m_slider && m_slider->isVisible()
           && hint->frameItem()->sceneBoundingRect().intersects(m_proxy->sceneBoundingRect());
}

void PopDotsPair::showHint(TextRect *hint)
{
    // The pair's own hint never lies over its open slider and its value.
    hint->show();
    if (hintCoversSlider(hint))
        hint->hide();
}

QRect PopDotsPair::clearArea() const
{
    return m_clearArea;
}
