/*
 * Extends a graphics view with a key handler that goes first, refitting on resize, and signals for
 * margin presses and context menus. Keys the handler refuses, and mouse presses in any place,
 * still go on to QGraphicsView.
 */
#include "view/resizablegraphicsview.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>

ResizableGraphicsView::ResizableGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

ResizableGraphicsView::ResizableGraphicsView(QGraphicsScene *scene, QWidget *parent)
    : QGraphicsView(scene, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

bool ResizableGraphicsView::event(QEvent *event)
{
    // Tab and Shift+Tab would move the focus on before keyPressEvent sees them.
    if (event->type() == QEvent::KeyPress && m_keyHandler && m_keyHandler(static_cast<QKeyEvent *>(event)))
        return true;
    return QGraphicsView::event(event);
}

void ResizableGraphicsView::focusInEvent(QFocusEvent *event)
{
    QGraphicsView::focusInEvent(event);
    const bool back = event->reason() == Qt::BacktabFocusReason;
    if (!m_keyHandler || (event->reason() != Qt::TabFocusReason && !back))
        return;
    // Made on the stack for this one call; the handler's answer is ignored, as the focus has
    // already arrived.
    QKeyEvent key(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                  back ? Qt::ShiftModifier : Qt::NoModifier);
    m_keyHandler(&key);
}

void ResizableGraphicsView::resizeEvent(QResizeEvent *event)
{
    if (scene())
        fitInView(scene()->sceneRect(), Qt::KeepAspectRatio);
    QGraphicsView::resizeEvent(event);
}

void ResizableGraphicsView::mousePressEvent(QMouseEvent *event)
{
    if (scene() && event->button() == Qt::LeftButton) {
        const QPointF pos = event->position();
        const long px = std::lround(pos.x());
        const long py = std::lround(pos.y());
        const QRectF rect = scene()->sceneRect();
        const QPoint topLeft = mapFromScene(QPointF(0, 0));
        const QPoint bottomRight = mapFromScene(QPointF(rect.x() + rect.width(), rect.y() + rect.height()));
        // If a 900 by 900 scene starting at (0, 0) is shown at half size from (50, 0), the corners
        // are (50, 0) and (500, 450): x 49 or 501 counts as margin, 500 does not.
        if (px < topLeft.x() || py < topLeft.y() || px > bottomRight.x() || py > bottomRight.y())
            emit clicked();
    }
    QGraphicsView::mousePressEvent(event);
}

void ResizableGraphicsView::contextMenuEvent(QContextMenuEvent *event)
{
    emit contextMenuRequested(mapToScene(event->pos()), event->globalPos(),
                              event->reason() == QContextMenuEvent::Keyboard);
    // QGraphicsView's own handler is not called, so scene items get no context menu event;
    // accepting also keeps it from the parent widget.
    event->accept();
}
