#pragma once

#include <QImage>
#include <QString>

// Pictures stored as uncompressed pixels (artgen writes them beside a JPEG):
// "MVR1", width and height as 32-bit little-endian numbers, then the pixels
// as 32-bit little-endian 0xffRRGGBB, row by row. Reading one decodes
// nothing and needs no image plugin, so it costs little more than a copy.
class RawPicture
{
public:
    // The picture at path (a resource or a file); null if it is none.
    static QImage read(const QString &path);
};
