#include "app/firstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

FirstFrame::FirstFrame(QWidget *window, std::function<void()> work)
    : QObject(window)
    , m_window(window)
    , m_work(std::move(work))
{}

void FirstFrame::thenIdle(QWidget *window, std::function<void()> work)
{
    if (!window || !work)
        return;
    window->installEventFilter(new FirstFrame(window, std::move(work)));
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Paint && m_work) {
        // The paint is only under way here: the work waits for the event
        // loop, that is until the whole frame is painted and shown.
        QTimer::singleShot(0, m_window, std::exchange(m_work, nullptr));
        m_window->removeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
