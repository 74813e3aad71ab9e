/*
 * Converts the image to 32-bit RGB, encodes a 12-byte header and its pixels in memory, then writes
 * them to a file, refusing a null image.
 */
#include "rawwriter.h"

#include <QFile>
#include <QtEndian>

QByteArray RawWriter::encode(const QImage &image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QByteArray out("MVR1");
    out.reserve(12 + 4 * pixels.width() * pixels.height());
    const auto put = [&out](quint32 value) {
        char bytes[4];
        qToLittleEndian(value, bytes);
        out.append(bytes, 4);
    };
    put(quint32(pixels.width()));
    put(quint32(pixels.height()));
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        // The unused top byte of RGB32 is set to 0xff so that the output is fixed.
        for (int x = 0; x < pixels.width(); ++x)
            put(quint32(line[x]) | 0xff000000u);
    }
    return out;
}

bool RawWriter::write(const QString &path, const QImage &image)
{
    if (image.isNull())
        return false;
    QFile file(path);
    // flush() brings out write errors that QFile's buffer would hide.
    return file.open(QIODevice::WriteOnly) && file.write(encode(image)) >= 0 && file.flush();
}
