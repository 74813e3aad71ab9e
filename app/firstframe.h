#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs a piece of work on the first idle moment after a window's first
// frame: the window is painted first, the work follows from the event loop
// (a zero-length timer), before whatever the user does next.
class FirstFrame : public QObject
{
    Q_OBJECT
public:
    static void thenIdle(QWidget *window, std::function<void()> work);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstFrame(QWidget *window, std::function<void()> work);

    QWidget *m_window;
    std::function<void()> m_work;
};
