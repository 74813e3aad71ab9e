#pragma once

#include <QImage>
#include <QString>

// Writes a picture's pixels uncompressed, for the program to show without
// decoding anything (view/rawpicture.h reads them): "MVR1", the width and
// the height as 32-bit little-endian numbers, then every pixel as a 32-bit
// little-endian 0xffRRGGBB, row by row, top row first.
class RawWriter
{
public:
    static bool write(const QString &path, const QImage &image);
    static QByteArray encode(const QImage &image);
};
