#pragma once

#include <QList>
#include <QRectF>
#include <QTransform>

// Chooses the close-up of one muscle for its pop-up picture (565 x 653):
// as large as it fits in the free part of the view, away from the fixed
// slider boxes and from the side where the electrode hints open.
class PopFraming
{
public:
    static constexpr int Width = 565;
    static constexpr int Height = 653;
    static constexpr double Scaled = 450.0 / 565.0; // picture pixels to pop-up view pixels

    // muscleBounds: document units. blocked: rectangles in the scaled
    // pop-up view of this picture (0..450 x 0..520). first: the part's
    // first muscle (shown on the left). centred: a pair has no slider cell,
    // so its slider is centred on the pair and must fit in the window.
    static QTransform frame(const QRectF &muscleBounds, const QList<QRectF> &blocked, bool first,
                            bool centred);
};
