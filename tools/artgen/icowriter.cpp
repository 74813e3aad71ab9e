/*
 * Builds a whole icon in memory and writes it out in one go. encode() first turns each image into
 * a bitmap block, because the directory in front must state every block's size and offset. The
 * blocks then follow in the order of their directory entries. All numbers are stored
 * little-endian, whatever the host.
 */
#include "icowriter.h"

#include <QFile>
#include <QtEndian>

namespace {

void putLe16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void putLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

QByteArray dibEntry(const QImage &source)
{
    // Not premultiplied, so the colours are stored at full strength; the QRgb casts below rely on
    // this 32-bit layout.
    const QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    QByteArray out;
    putLe32(out, 40); // header size
    putLe32(out, quint32(w));
    // The height covers both row sets: a 48-pixel image states 96.
    putLe32(out, quint32(h * 2)); // colour rows and mask rows
    putLe16(out, 1);              // planes
    putLe16(out, 32);             // bits per pixel
    putLe32(out, 0);              // no compression
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, 0);
    // Rows are stored from the bottom up, here and in the mask.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            out.append(char(qBlue(p)));
            out.append(char(qGreen(p)));
            out.append(char(qRed(p)));
            out.append(char(qAlpha(p)));
        }
    }
    // Mask rows are padded to whole 32-bit words: 48 pixels need 6 bytes but take 8.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // A set bit marks a fully transparent pixel, leftmost pixel in the highest bit: x = 10
            // sets 0x20 in byte 1.
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray IcoWriter::encode(const QList<QImage> &images)
{
    QList<QByteArray> entries;
    for (const QImage &img : images)
        entries.append(dibEntry(img));

    QByteArray out;
    putLe16(out, 0);
    putLe16(out, 1); // icon
    putLe16(out, quint16(images.size()));
    // The first block starts behind the header and all directory entries: with three images at 6 +
    // 48 = 54.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const QImage &img = images.at(i);
        // A byte cannot hold 256, so the format writes that size as 0.
        out.append(char(img.width() >= 256 ? 0 : img.width()));
        out.append(char(img.height() >= 256 ? 0 : img.height()));
        out.append(char(0)); // no palette
        out.append(char(0));
        putLe16(out, 1);
        putLe16(out, 32);
        putLe32(out, quint32(entries.at(i).size()));
        putLe32(out, offset);
        offset += quint32(entries.at(i).size());
    }
    for (const QByteArray &e : entries)
        out.append(e);
    return out;
}

bool IcoWriter::write(const QString &path, const QList<QImage> &images)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(encode(images)) >= 0;
}
