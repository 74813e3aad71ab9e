/*
 * Scales a window to its screen, centres it and checks the result once more after it has appeared.
 * fit() first works with an assumed frame, then repeats the calculation with the measured one if
 * the window sticks out of the available area.
 */
#include "app/windowsize.h"

#include "app/firstframe.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

QSize WindowSize::fitting(const QSize &preferred, const QSize &available, const QMargins &frame)
{
    const QSize room = available.shrunkBy(frame);
    // An empty size allows no meaningful scale and could divide by zero.
    if (preferred.isEmpty() || room.isEmpty())
        return preferred;
    // For 944 × 844 in 1024 × 768 with a frame of 4, 32, 4, 4, the room is 1016 × 732; the height
    // decides, 732 / 844 or about 0.87, and the width becomes 818.
    const double scale =
        std::min({1.0, double(room.width()) / preferred.width(), double(room.height()) / preferred.height()});
    return QSize(int(std::floor(preferred.width() * scale)), int(std::floor(preferred.height() * scale)));
}

void WindowSize::apply(QWidget *window, const QSize &preferred, const QRect &available, const QMargins &frame)
{
    const QSize size = fitting(preferred, available.size(), frame);
    // The window may always be made as small as it opens.
    window->setMinimumSize(window->minimumSize().boundedTo(size));
    window->resize(size);
    // Centred in the available area, its frame inside it.
    const QSize outer = size.grownBy(frame);
    // A window larger than the area starts at its top left corner instead of beyond it.
    window->move(available.left() + std::max(0, (available.width() - outer.width()) / 2),
                 available.top() + std::max(0, (available.height() - outer.height()) / 2));
}

void WindowSize::fit(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QSize preferred = window->size();
    apply(window, preferred, screen->availableGeometry(), AssumedFrame);
    FirstFrame::thenIdle(window, [window, preferred] {
        QScreen *screen = window->screen();
        if (!screen || window->isMaximized() || window->isFullScreen())
            return;
        const QRect available = screen->availableGeometry();
        if (available.contains(window->frameGeometry()))
            return;
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        // Starts again from the preferred size, not the current one, so the two scalings don't
        // multiply.
        apply(window, preferred, available,
              QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                       frame.bottom() - inner.bottom()));
    });
}
