#include "app/startupprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {
// Started while the program's statics are initialised, before main().
const QElapsedTimer &sinceStart()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
const QElapsedTimer &g_startTimer = sinceStart();
} // namespace

StartupProbe::StartupProbe(QObject *parent)
    : QObject(parent)
{}

void StartupProbe::watch(QWidget *window)
{
    if (!window || qEnvironmentVariableIsEmpty("MEVOLTA_STARTUP_PROBE"))
        return;
    window->installEventFilter(new StartupProbe(window));
}

bool StartupProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_done && event->type() == QEvent::Paint) {
        m_done = true;
        std::printf("startup-probe visible %.1f\n", g_startTimer.nsecsElapsed() / 1e6);
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return QObject::eventFilter(watched, event);
}
