#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

class QImageReader;

// Decoded pictures of the body view, shared between the items that show them.
//
// Most overlay pictures are as large as the body photograph but almost
// entirely transparent. A picture is therefore kept cropped to the rectangle
// of its non-transparent pixels together with the position of that rectangle
// in the full picture; an item places the cropped picture at that position,
// which keeps its look, its opaque-pixel shape and its scene position.
//
// A picture an item shows is shared between the item and the cache, so
// keeping it costs nothing more. Pictures that nothing shows any longer
// (a closed pop-up's, a printed scene's) stay only within a budget, the
// least recently used going first, so that a view opened again soon finds
// its pictures decoded while memory does not grow with every view opened.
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
    // Decoded once; later calls share the same pixmap while it is cached.
    // On a screen of a device pixel ratio above 1 the twice-as-large variant
    // "name@2x.ext" is read where there is one: the pixmap then has a device
    // pixel ratio of 2, while origin and fullSize stay in logical pixels.
    static Picture picture(const QString &path, int scaledWidth = 0);

    // The whole picture at path, from its @2x variant on a high-density
    // screen (device pixel ratio 2 then); cached as the cropped ones are.
    static QPixmap pixmap(const QString &path);

    // Tells reader the format its file's suffix names and that it should
    // not guess: without a format Qt loads every image plugin there is to
    // ask whether it reads a PNG, while the program's pictures are PNG and
    // JPEG only.
    static void nameFormat(QImageReader *reader);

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

    // Bytes held by the cached pixmaps and the number of cached pictures,
    // and the same of the pictures that only the cache holds (that no item
    // shows): those are what the budget bounds.
    static qint64 bytes();
    static int count();
    static qint64 unusedBytes();
    static int unusedCount();
    static void clear();

    // The bytes of pictures nobody shows that the cache keeps
    // (DEFAULT_BUDGET unless set): about the pictures of one pop-up, so that
    // the one closed last opens again at once.
    static constexpr qint64 DEFAULT_BUDGET = 2 * 1024 * 1024;
    static qint64 budget();
    static void setBudget(qint64 bytes);
    // Drops the least recently used pictures that nobody shows until those
    // left are within the budget; called when an item lets go of a picture.
    static void keepWithinBudget();

private:
    struct Entry
    {
        Picture picture;
        quint64 lastUse = 0;
    };
    static QHash<QString, Entry> &cache();
    static Picture *find(const QString &key);
    static void insert(const QString &key, const Picture &picture);
    // The image in the file at path, in the format its suffix names; the
    // pages of a picture compiled into the program are let go once read.
    static QImage readFile(const QString &path);
    // The image at path, or its @2x variant where the ratio asks for it.
    static QImage read(const QString &path, int *factor);
    static qreal s_ratio;
    static qint64 s_budget;
    static quint64 s_clock;
};
