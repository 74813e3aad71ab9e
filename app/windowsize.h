#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The main window's size and place when it opens: its form's size (944 ×
// 844) where the screen has room for it, else that size scaled down with
// its proportions kept, so that the whole window, frame included, lies in
// the screen's available area (a 1024 × 768 screen included).
class WindowSize
{
public:
    // The frame a window manager is assumed to put round a window before
    // the real one is known: borders and a title bar.
    static constexpr QMargins AssumedFrame = QMargins(4, 32, 4, 4);

    // `preferred` scaled by the largest factor up to 1 with which it and
    // `frame` fit into `available`.
    static QSize fitting(const QSize &preferred, const QSize &available, const QMargins &frame);

    // Sizes and places `window` before it is first shown, on the screen it
    // will open on. Once it is on the screen with its real frame, the size
    // is corrected if the frame is larger than assumed.
    static void fit(QWidget *window);

private:
    static void apply(QWidget *window, const QSize &preferred, const QRect &available, const QMargins &frame);
};
