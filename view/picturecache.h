#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

// Decoded pictures of the body view, shared between the items that show them.
//
// Most overlay pictures are as large as the body photograph but almost
// entirely transparent. A picture is therefore kept cropped to the rectangle
// of its non-transparent pixels together with the position of that rectangle
// in the full picture; an item places the cropped picture at that position,
// which keeps its look, its opaque-pixel shape and its scene position.
class PictureCache
{
public:
    struct Picture
    {
        QPixmap pixmap; // the cropped picture (null if the file could not be read)
        QPoint origin;  // top-left of the cropped part within the full picture
        QSize fullSize; // size of the full (scaled) picture
    };

    // The picture at path, scaled to scaledWidth (height in proportion, fast
    // transformation) when scaledWidth > 0, cropped to its opaque bounds.
    // Decoded once; later calls share the same pixmap.
    // On a screen of a device pixel ratio above 1 the twice-as-large variant
    // "name@2x.ext" is read where there is one: the pixmap then has a device
    // pixel ratio of 2, while origin and fullSize stay in logical pixels.
    static Picture picture(const QString &path, int scaledWidth = 0);

    // The whole picture at path, uncached, from its @2x variant on a
    // high-density screen (device pixel ratio 2 then).
    static QPixmap pixmap(const QString &path);

    // "name@2x.ext" for "name.ext".
    static QString doubleSizePath(const QString &path);
    // The device pixel ratio pictures are chosen for: the application's
    // (the highest of its screens) unless set here; 0 clears the setting.
    static qreal devicePixelRatio();
    static void setDevicePixelRatio(qreal ratio);

    // Smallest rectangle holding every pixel whose alpha is not 0
    // (the whole image for a picture without alpha channel; empty for a
    // fully transparent one).
    static QRect opaqueBounds(const QImage &image);

    // Bytes held by the cached pixmaps and the number of decoded pictures.
    static qint64 bytes();
    static int count();
    static void clear();

private:
    static QHash<QString, Picture> &cache();
    // The image at path, or its @2x variant where the ratio asks for it.
    static QImage read(const QString &path, int *factor);
    static qreal s_ratio;
};
