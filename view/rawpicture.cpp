#include "view/rawpicture.h"

#include <QFile>
#include <QResource>
#include <QtEndian>

namespace {
const int kHeader = 12;

// With keep, data outlives the picture, which then refers to it.
QImage fromBytes(const uchar *data, qint64 size, bool keep)
{
    if (size < kHeader || memcmp(data, "MVR1", 4) != 0)
        return QImage();
    const quint32 width = qFromLittleEndian<quint32>(data + 4);
    const quint32 height = qFromLittleEndian<quint32>(data + 8);
    if (width == 0 || height == 0 || width > 16384 || height > 16384
        || size != kHeader + qint64(width) * height * 4)
        return QImage();
    const uchar *pixels = data + kHeader;
    QImage image;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // The pixels are laid out as Format_RGB32 has them.
        image = QImage(pixels, int(width), int(height), int(width) * 4, QImage::Format_RGB32);
        if (!keep)
            image = image.copy();
    } else {
        image = QImage(int(width), int(height), QImage::Format_RGB32);
        for (int y = 0; y < int(height); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < int(width); ++x)
                line[x] = qFromLittleEndian<quint32>(pixels + 4 * (qint64(y) * width + x));
        }
    }
    return image;
}
} // namespace

QImage RawPicture::read(const QString &path)
{
    // An uncompressed resource lies in the program for as long as it runs:
    // the picture is read where it lies.
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression && resource.data())
        return fromBytes(resource.data(), resource.size(), true);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray bytes = file.readAll();
    return fromBytes(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size(), false);
}
