#pragma once

#include <QList>
#include <QRectF>
#include <QTransform>

// Chooses the close-up of one muscle for its pop-up picture (565 x 653):
// as large as it fits in the free part of the view, away from the fixed
// slider boxes and from the side where the electrode hints open.
//
// Every picture is a card: a rounded panel inset by CardMargin view pixels
// from the picture's edge, with a strip at its top where the program writes
// the muscle's name. The figure is framed below that strip.
class PopFraming
{
public:
    static constexpr int Width = 565;
    static constexpr int Height = 653;
    static constexpr double Scaled = 450.0 / 565.0; // picture pixels to pop-up view pixels
    static constexpr double MaxZoom = 3.6;          // view pixels per document unit at most
    static constexpr int CardMargin = 6;            // view pixels around the card
    static constexpr int CaptionHeight = 34;        // view pixels from the card's top to the figure

    // The card in view pixels (450 x 520) and in picture pixels.
    static QRectF card();
    static QRectF cardInPicture();
    // The caption strip across the card's top, in picture pixels: kept plain,
    // the figure starts below it.
    static QRectF captionInPicture();

    // The largest zoom (view pixels per document unit, at most maxZoom) at
    // which the muscle fits into the free part of the view, and the free
    // rectangle it fits into at that zoom (view pixels).
    // muscleBounds: document units. blocked: rectangles in the scaled
    // pop-up view of this picture (0..450 x 0..520). first: the part's
    // first muscle (shown on the left).
    static qreal fit(const QRectF &muscleBounds, const QList<QRectF> &blocked, bool first,
                     QRectF *where = nullptr, qreal maxZoom = MaxZoom);

    // Document -> picture pixels at the zoom fit() gives, capped at maxZoom
    // (pass the zoom shared by a body region to give all its pictures one
    // scale). centred: a pair has no slider cell, so its slider is centred on
    // the pair and must fit in the window.
    static QTransform frame(const QRectF &muscleBounds, const QList<QRectF> &blocked, bool first,
                            bool centred, qreal maxZoom = MaxZoom);
};
