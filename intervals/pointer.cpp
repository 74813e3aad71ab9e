#include "intervals/pointer.h"

#include <QMouseEvent>

Pointer::Pointer(QWidget *parent)
    : QLabel(parent)
{}

void Pointer::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(event->position().toPoint());
}

void Pointer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit released();
}

void Pointer::mouseMoveEvent(QMouseEvent *event)
{
    // The axis follows the mouse, so the move travels on to the parent.
    event->ignore();
}
