#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes a Windows icon file holding several sizes of one picture, each a
// 32-bit DIB entry. Even the 256-pixel one is no PNG: a reader then needs no
// PNG decoding, and Qt's, finding a PNG inside an icon, first probes every
// image format plugin it has, which costs a program that sets the icon at
// start more than the decoding itself.
class IcoWriter
{
public:
    static bool write(const QString &path, const QList<QImage> &images);
    static QByteArray encode(const QList<QImage> &images);
};
