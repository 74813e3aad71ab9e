#include "view/customslider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

CustomSlider::CustomSlider(QWidget *parent)
    : QSlider(parent)
{}

CustomSlider::CustomSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{}

int CustomSlider::valueAt(const QPointF &point) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // The handle's centre goes to the point: both ends of the groove reach
    // the ends of the range.
    int position, span;
    if (orientation() == Qt::Horizontal) {
        position = int(std::lround(point.x())) - groove.x() - handle.width() / 2;
        span = groove.width() - handle.width();
    } else {
        position = int(std::lround(point.y())) - groove.y() - handle.height() / 2;
        span = groove.height() - handle.height();
    }
    if (span <= 0)
        return minimum();
    return QStyle::sliderValueFromPosition(minimum(), maximum(), qBound(0, position, span), span,
                                           option.upsideDown);
}

QRect CustomSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        setValue(valueAt(event->position()));
        event->accept();
    }
    // The handle now lies under the pointer, so the base handler starts
    // dragging it.
    QSlider::mousePressEvent(event);
}
