#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes a Windows icon file holding several sizes of one picture:
// 32-bit DIB entries below 256 pixels, a PNG entry for 256.
class IcoWriter
{
public:
    static bool write(const QString &path, const QList<QImage> &images);
    static QByteArray encode(const QList<QImage> &images);
};
