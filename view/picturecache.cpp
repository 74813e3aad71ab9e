#include "view/picturecache.h"

#include <QCoreApplication>
#include <QDebug>
#include <QImageReader>

QHash<QString, PictureCache::Picture> &PictureCache::cache()
{
    static QHash<QString, Picture> pictures;
    static const bool releasedWithApplication = [] {
        // The pixmaps go with the application object, not at static
        // destruction after it.
        qAddPostRoutine(PictureCache::clear);
        return true;
    }();
    Q_UNUSED(releasedWithApplication);
    return pictures;
}

QRect PictureCache::opaqueBounds(const QImage &image)
{
    if (image.isNull())
        return QRect();
    if (!image.hasAlphaChannel())
        return image.rect();

    const QImage argb =
        (image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied)
            ? image
            : image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width();
    const int h = argb.height();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        int x = 0;
        while (x < w && qAlpha(line[x]) == 0)
            ++x;
        if (x == w)
            continue;
        int xr = w - 1;
        while (xr > x && qAlpha(line[xr]) == 0)
            --xr;
        if (top == h)
            top = y;
        bottom = y;
        left = qMin(left, x);
        right = qMax(right, xr);
    }
    if (bottom < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

PictureCache::Picture PictureCache::picture(const QString &path, int scaledWidth)
{
    const QString key = path + QLatin1Char('@') + QString::number(scaledWidth);
    auto &pictures = cache();
    const auto it = pictures.constFind(key);
    if (it != pictures.constEnd())
        return *it;

    Picture result;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        qDebug() << "Picture not readable:" << path;
        pictures.insert(key, result);
        return result;
    }
    if (scaledWidth > 0)
        image = image.scaledToWidth(scaledWidth, Qt::FastTransformation);
    result.fullSize = image.size();

    const QRect bounds = opaqueBounds(image);
    if (bounds.isEmpty()) {
        // Nothing visible: keep a single transparent pixel so that the item
        // still has a (transparent, unhittable) picture.
        QImage empty(1, 1, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        result.pixmap = QPixmap::fromImage(empty);
    } else if (bounds == image.rect()) {
        result.pixmap = QPixmap::fromImage(image);
        result.origin = QPoint(0, 0);
    } else {
        result.pixmap = QPixmap::fromImage(image.copy(bounds));
        result.origin = bounds.topLeft();
    }
    pictures.insert(key, result);
    return result;
}

qint64 PictureCache::bytes()
{
    qint64 total = 0;
    for (const Picture &p : std::as_const(cache())) {
        if (!p.pixmap.isNull())
            total += qint64(p.pixmap.width()) * p.pixmap.height() * p.pixmap.depth() / 8;
    }
    return total;
}

int PictureCache::count()
{
    return cache().size();
}

void PictureCache::clear()
{
    cache().clear();
}
