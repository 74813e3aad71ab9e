#include "view/picturecache.h"

#include "view/memoryrelease.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QResource>

#include <algorithm>

// The pictures at ratio 1 are a library of their own (a shared one on
// Linux, which the program, mevolta-pdf and the tests that draw all load):
// naming its resource registration here is what makes every program that
// draws through this cache load it, where the linker would otherwise drop a
// library none of whose functions is called. Registering twice is harmless.
static int registerPictures()
{
    Q_INIT_RESOURCE(pictures);
    return 0;
}
[[maybe_unused]] static const int picturesRegistered = registerPictures();

qreal PictureCache::s_ratio = 0;
qint64 PictureCache::s_budget = PictureCache::DEFAULT_BUDGET;
quint64 PictureCache::s_clock = 0;

namespace {
qint64 pixmapBytes(const QPixmap &pixmap)
{
    return pixmap.isNull() ? 0 : qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8;
}

// Only the cache holds the picture: no item shows it.
bool unused(const QPixmap &pixmap)
{
    return pixmap.isNull() || pixmap.isDetached();
}
} // namespace

QString PictureCache::doubleSizePath(const QString &path)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    if (dot <= slash)
        return path + QLatin1String("@2x");
    return path.left(dot) + QLatin1String("@2x") + path.mid(dot);
}

qreal PictureCache::devicePixelRatio()
{
    if (s_ratio > 0)
        return s_ratio;
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

void PictureCache::setDevicePixelRatio(qreal ratio)
{
    s_ratio = ratio;
}

void PictureCache::nameFormat(QImageReader *reader)
{
    reader->setFormat(QFileInfo(reader->fileName()).suffix().toLower().toLatin1());
    reader->setAutoDetectImageFormat(false);
}

QImage PictureCache::readFile(const QString &path)
{
    QImageReader reader(path);
    nameFormat(&reader);
    QImage image = reader.read();
    // The decoded picture is all the program uses of it.
    const QResource resource(path);
    if (resource.isValid() && resource.data())
        MemoryRelease::dropPages(resource.data(), resource.size());
    return image;
}

QImage PictureCache::read(const QString &path, int *factor)
{
    *factor = 1;
    // At ratio 1 the @2x files are never looked at.
    if (devicePixelRatio() > 1) {
        const QString large = doubleSizePath(path);
        if (QFileInfo::exists(large)) {
            QImage image = readFile(large);
            if (!image.isNull()) {
                *factor = 2;
                return image;
            }
        }
    }
    return readFile(path);
}

QPixmap PictureCache::pixmap(const QString &path)
{
    const QString key = path + QLatin1String("@whole");
    if (const Picture *cached = find(key))
        return cached->pixmap;
    int factor = 1;
    QImage image = read(path, &factor);
    image.setDevicePixelRatio(factor);
    Picture result;
    result.pixmap = QPixmap::fromImage(std::move(image));
    result.fullSize = result.pixmap.deviceIndependentSize().toSize();
    insert(key, result);
    return result.pixmap;
}

QHash<QString, PictureCache::Entry> &PictureCache::cache()
{
    static QHash<QString, Entry> pictures;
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
    // Pictures are read once the application runs; the ratio is the one
    // chosen then (a ratio set later applies to pictures read later).
    if (const Picture *cached = find(key))
        return *cached;

    Picture result;
    int factor = 1;
    QImage image = read(path, &factor);
    if (image.isNull()) {
        qDebug() << "Picture not readable:" << path;
        insert(key, result);
        return result;
    }
    if (scaledWidth > 0)
        // The large variant is the sharp one: scaled smoothly.
        image = image.scaledToWidth(scaledWidth * factor,
                                    factor > 1 ? Qt::SmoothTransformation : Qt::FastTransformation);
    image.setDevicePixelRatio(1);
    result.fullSize = image.size() / factor;

    QRect bounds = opaqueBounds(image);
    if (factor > 1 && !bounds.isEmpty()) {
        // Whole logical pixels, so the crop sits exactly at its origin.
        const QPoint topLeft(bounds.left() / factor * factor, bounds.top() / factor * factor);
        bounds = QRect(topLeft, bounds.bottomRight()) & image.rect();
    }
    if (bounds.isEmpty()) {
        // Nothing visible: keep a single transparent pixel so that the item
        // still has a (transparent, unhittable) picture.
        QImage empty(factor, factor, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        empty.setDevicePixelRatio(factor);
        result.pixmap = QPixmap::fromImage(empty);
    } else if (bounds == image.rect()) {
        image.setDevicePixelRatio(factor);
        result.pixmap = QPixmap::fromImage(image);
        result.origin = QPoint(0, 0);
    } else {
        QImage cropped = image.copy(bounds);
        cropped.setDevicePixelRatio(factor);
        result.pixmap = QPixmap::fromImage(cropped);
        result.origin = bounds.topLeft() / factor;
    }
    insert(key, result);
    return result;
}

PictureCache::Picture *PictureCache::find(const QString &key)
{
    const auto it = cache().find(key);
    if (it == cache().end())
        return nullptr;
    it->lastUse = ++s_clock;
    return &it->picture;
}

void PictureCache::insert(const QString &key, const Picture &picture)
{
    // The caller holds the new picture while it is kept within the budget,
    // so the older ones go first.
    cache().insert(key, Entry{picture, ++s_clock});
    keepWithinBudget();
}

void PictureCache::keepWithinBudget()
{
    auto &pictures = cache();
    qint64 total = 0;
    QList<QPair<quint64, QString>> candidates;
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        if (unused(it->picture.pixmap)) {
            total += pixmapBytes(it->picture.pixmap);
            candidates.append({it->lastUse, it.key()});
        }
    }
    if (total <= s_budget)
        return;
    std::sort(candidates.begin(), candidates.end());
    for (const auto &candidate : std::as_const(candidates)) {
        if (total <= s_budget)
            break;
        total -= pixmapBytes(pictures.value(candidate.second).picture.pixmap);
        pictures.remove(candidate.second);
    }
}

qint64 PictureCache::bytes()
{
    qint64 total = 0;
    for (const Entry &e : std::as_const(cache()))
        total += pixmapBytes(e.picture.pixmap);
    return total;
}

int PictureCache::count()
{
    return int(cache().size());
}

qint64 PictureCache::unusedBytes()
{
    qint64 total = 0;
    for (const Entry &e : std::as_const(cache())) {
        if (unused(e.picture.pixmap))
            total += pixmapBytes(e.picture.pixmap);
    }
    return total;
}

int PictureCache::unusedCount()
{
    int n = 0;
    for (const Entry &e : std::as_const(cache()))
        n += unused(e.picture.pixmap) ? 1 : 0;
    return n;
}

qint64 PictureCache::budget()
{
    return s_budget;
}

void PictureCache::setBudget(qint64 bytes)
{
    s_budget = qMax<qint64>(0, bytes);
    keepWithinBudget();
}

void PictureCache::clear()
{
    cache().clear();
}
