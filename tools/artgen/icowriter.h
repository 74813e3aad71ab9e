#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes a Windows icon file holding several sizes of one picture, each a
// 32-bit DIB entry. Even the 256-pixel one is no PNG: Qt's reader then copies
// its pixels instead of detecting the format of a picture inside the icon
// and decoding it, which the program pays for at start when it sets its
// window icon.
class IcoWriter
{
public:
    static bool write(const QString &path, const QList<QImage> &images);
    static QByteArray encode(const QList<QImage> &images);
};
