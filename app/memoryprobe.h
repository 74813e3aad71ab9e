#pragma once

#include <QObject>

class MainWindow;

// A measuring aid for the memory benchmark (bench/memory). With
// MEVOLTA_STARTUP_PROBE=memory the window, once its first frame is painted,
// walks one fixed path as a user would and writes after each stage
// "startup-probe memory <stage> <kB>", its resident memory (VmRSS), then
// ends the program:
//   start    the pictures that light the parts decoded on idle moments
//   hover    two sweeps of the pointer across the body picture
//   popups   each part's pop-up opened from the keyboard and closed again
//   picture  File > Print preview open on the picture
//   sheet    the same preview switched to the program sheet
//   closed   the preview closed again
// With MEVOLTA_STARTUP_PROBE=memory:<stage> it ends right after that stage
// (without cleaning up, so that a heap profiler sees what is held there).
class MemoryProbe : public QObject
{
    Q_OBJECT
public:
    static void walk(MainWindow *window);
    // VmRSS of this process in kB (0 where the system does not say).
    static long residentKilobytes();

private:
    explicit MemoryProbe(MainWindow *window);
    void report(const char *stage);
    void waitForHighlights();
    void sweep();
    void openNextPopup();
    void closePopup();
    void openPreview();
    void inPreview();

    MainWindow *m_window;
    int m_part = 0;
    int m_opened = 0;
    int m_waits = 0;
};
