#include "view/customslider.h"

#include <QMouseEvent>
#include <cmath>

CustomSlider::CustomSlider(QWidget *parent)
    : QSlider(parent)
{}

CustomSlider::CustomSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const int min = minimum();
        const int max = maximum();
        int value;
        if (orientation() == Qt::Horizontal) {
            const int x = int(std::lround(event->position().x()));
            value = width() > 0 ? min + ((max - min) * x) / width() : min;
        } else {
            const int y = int(std::lround(event->position().y()));
            value = height() > 0 ? min + ((max - min) * (height() - y)) / height() : min;
        }
        setValue(value);
        event->accept();
    }
    QSlider::mousePressEvent(event);
}
