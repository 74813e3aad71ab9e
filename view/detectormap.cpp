/*
 * Tells which label of a grey picture lies at a pixel and where each label's pixels are.
 * fromFile() asks the picture only for its size; decode() then fills the shared m_labels and
 * m_bounds, once, from inside whichever const call needs them first. labelAt() and bounds() read
 * those two, and shape() uses both to gather a label's pixels into a path.
 */
#include "view/detectormap.h"

#include "view/picturecache.h"

#include <QDebug>
#include <QImage>
#include <QImageReader>
#include <QRegion>

#include <algorithm>
#include <iterator>

std::shared_ptr<const DetectorMap> DetectorMap::fromFile(const QString &path)
{
    QImageReader reader(path);
    PictureCache::nameFormat(&reader);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid()) {
        qDebug() << "Picture not readable:" << path;
        return nullptr;
    }
    auto map = std::make_shared<DetectorMap>();
    map->m_path = path;
    map->m_width = size.width();
    map->m_height = size.height();
    return map;
}

void DetectorMap::decode() const
{
    if (m_decoded)
        return;
    // Set before the read, so a picture that fails to decode is not tried again at each hit-test.
    m_decoded = true;
    // A picture that cannot be decoded after all answers 0 everywhere.
    m_labels = QByteArray(qsizetype(m_width) * m_height, '\0');
    QImageReader reader(m_path);
    PictureCache::nameFormat(&reader);
    QImage image = reader.read();
    if (image.isNull() || image.size() != QSize(m_width, m_height)) {
        qDebug() << "Picture not readable:" << m_path;
        return;
    }
    if (image.format() != QImage::Format_Grayscale8)
        image = image.convertToFormat(QImage::Format_Grayscale8);

    int left[256], right[256], top[256], bottom[256];
    // Each box starts inside out, so the first pixel of a label sets all four sides. A label never
    // met keeps right at -1, and its m_bounds entry stays empty.
    std::fill(std::begin(left), std::end(left), m_width);
    std::fill(std::begin(right), std::end(right), -1);
    std::fill(std::begin(top), std::end(top), m_height);
    std::fill(std::begin(bottom), std::end(bottom), -1);
    for (int y = 0; y < m_height; ++y) {
        const uchar *line = image.constScanLine(y);
        // Image rows may be padded to a multiple of four bytes, but m_labels is packed: pixel (x,
        // y) is at y * m_width + x.
        uchar *out = reinterpret_cast<uchar *>(m_labels.data()) + qsizetype(y) * m_width;
        std::copy(line, line + m_width, out);
        for (int x = 0; x < m_width; ++x) {
            const int label = line[x];
            if (label == 0)
                continue;
            left[label] = std::min(left[label], x);
            right[label] = std::max(right[label], x);
            top[label] = std::min(top[label], y);
            bottom[label] = std::max(bottom[label], y);
        }
    }
    for (int label = 1; label < 256; ++label) {
        if (right[label] >= 0)
            m_bounds[label] = QRect(QPoint(left[label], top[label]), QPoint(right[label], bottom[label]));
    }
}

QSize DetectorMap::size() const
{
    return QSize(m_width, m_height);
}

bool DetectorMap::isDecoded() const
{
    return m_decoded;
}

int DetectorMap::labelAt(int x, int y) const
{
    // Tested before decode(), so a point outside the map costs no decoding.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    decode();
    return uchar(m_labels.at(qsizetype(y) * m_width + x));
}

QRect DetectorMap::bounds(int label) const
{
    decode();
    return label > 0 && label < 256 ? m_bounds[label] : QRect();
}

QPainterPath DetectorMap::shape(int label) const
{
    const QRect r = bounds(label);
    QRegion region;
    for (int y = r.top(); y <= r.bottom() && !r.isEmpty(); ++y) {
        // Cuts the row into runs of the label: for label 5 and pixels 5 5 0 5 from x = 3, it adds
        // a rectangle at 3, two wide, and one at 6, one wide.
        int x = r.left();
        while (x <= r.right()) {
            while (x <= r.right() && labelAt(x, y) != label)
                ++x;
            const int start = x;
            while (x <= r.right() && labelAt(x, y) == label)
                ++x;
            if (x > start)
                region += QRect(start, y, x - start, 1);
        }
    }
    QPainterPath path;
    path.addRegion(region);
    return path;
}
