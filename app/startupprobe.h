#pragma once

#include <QObject>

class QWidget;

// A measuring aid for the start-up benchmark. When the environment variable
// MEVOLTA_STARTUP_PROBE is set, watch() waits for the first paint of a
// window, writes "startup-probe visible <ms>" to standard output (ms since
// the program's static initialisation), and ends the program. Without the
// variable it does nothing.
class StartupProbe : public QObject
{
    Q_OBJECT
public:
    static void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit StartupProbe(QObject *parent);

    bool m_done = false;
};
