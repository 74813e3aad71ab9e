#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the width labels of the pairs go on a picture: each at the middle
// of its pair's line when that place is free, else at the nearest place that
// overlaps no label placed before it. Labels are placed as large as the
// widest width makes them, so that no width a program holds makes two of
// them overlap and a label does not move when its width changes.
class LabelPlacement
{
public:
    // The centres of labels of `size` wanted at `centres`, in the same
    // order; labels further apart than `reach` are never moved so far.
    static QList<QPoint> place(const QList<QPoint> &centres, const QSize &size, int reach = 40);

    // The rectangle of a label of `size` centred on `centre`, as the pairs
    // lay out their labels.
    static QRect labelRect(const QPoint &centre, const QSize &size);
};
