#pragma once

#include <QObject>

class QWidget;

// A measuring aid for the start-up benchmark. When the environment variable
// MEVOLTA_STARTUP_PROBE is set, watch() waits for the first paint of a
// window, writes "startup-probe visible <ms>" to standard output (ms since
// the program's static initialisation), and ends the program. Without the
// variable it does nothing.
//
// With MEVOLTA_STARTUP_PROBE=hover:<delay> it first moves the pointer onto a
// muscle of the body picture, delay ms after the first frame (0: on the
// first event after it), and writes "startup-probe hover <ms> <lit|unlit>":
// the time of that first hover, handled and painted, and whether the part
// lit up.
//
// With MEVOLTA_STARTUP_PROBE=title it waits until a file given on the
// command line has opened and writes "startup-probe title <title>" (or
// "startup-probe box <title>" when a message box came instead): how the
// installer's check sees that a double-clicked file opens.
//
// With MEVOLTA_STARTUP_PROBE=ratio it writes "startup-probe ratio <screen>
// pictures <ratio>": the window's device pixel ratio and the largest ratio
// of the pictures the scene draws.
//
// With MEVOLTA_STARTUP_PROBE=memory (or memory:<stage>) it hands the window to MemoryProbe, which
// walks the memory benchmark's path and then ends the program.
class StartupProbe : public QObject
{
    Q_OBJECT
public:
    static void watch(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit StartupProbe(QWidget *window);
    static void say(const QByteArray &line);
    void hoverOnce();
    void printTitleOnceNamed();
    void printRatio();

    QWidget *m_window;
    bool m_done = false;
    int m_titleChecks = 0;
};
