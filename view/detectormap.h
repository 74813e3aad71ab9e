#pragma once

#include <QByteArray>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

// Which muscle of the body picture lies under each pixel, for hover and
// press hit-testing without decoding the muscles' pictures.
//
// The map is an 8-bit grey picture of the body picture's size (the generator
// writes it as ":/parts/detectors.png"): each pixel holds 1 + the muscle
// (2 * part for the first muscle, 2 * part + 1 for the second) whose hover
// detector answers there, 0 where none does.
//
// Only the map's size is read at once; its pixels are decoded by decode(),
// which the program calls on an idle moment after its first frame, or else
// when a label is first asked for (the first hit-test). Either way the
// decoding stays out of the program's start.
class DetectorMap
{
public:
    // The map of a picture file; null if the file is no picture.
    static std::shared_ptr<const DetectorMap> fromFile(const QString &path);

    QSize size() const;
    bool isDecoded() const;
    // Decodes the pixels now (once; later calls return at once).
    void decode() const;

    // The label at a pixel; 0 outside the map.
    int labelAt(int x, int y) const;

    // Smallest rectangle holding every pixel of a label (empty if none).
    QRect bounds(int label) const;

    // The pixels of a label as a path of whole-pixel squares.
    QPainterPath shape(int label) const;

private:
    QString m_path;
    int m_width = 0;
    int m_height = 0;
    mutable bool m_decoded = false;
    mutable QByteArray m_labels; // row by row, one byte a pixel
    mutable QRect m_bounds[256];
};
