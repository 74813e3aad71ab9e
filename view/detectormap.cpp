#include "view/detectormap.h"

#include <QDebug>
#include <QImage>
#include <QImageReader>
#include <QRegion>

#include <algorithm>
#include <iterator>

std::shared_ptr<const DetectorMap> DetectorMap::fromFile(const QString &path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        qDebug() << "Picture not readable:" << path;
        return nullptr;
    }
    if (image.format() != QImage::Format_Grayscale8)
        image = image.convertToFormat(QImage::Format_Grayscale8);

    auto map = std::make_shared<DetectorMap>();
    map->m_width = image.width();
    map->m_height = image.height();
    map->m_labels.resize(qsizetype(map->m_width) * map->m_height);
    int left[256], right[256], top[256], bottom[256];
    std::fill(std::begin(left), std::end(left), map->m_width);
    std::fill(std::begin(right), std::end(right), -1);
    std::fill(std::begin(top), std::end(top), map->m_height);
    std::fill(std::begin(bottom), std::end(bottom), -1);
    for (int y = 0; y < map->m_height; ++y) {
        const uchar *line = image.constScanLine(y);
        uchar *out = reinterpret_cast<uchar *>(map->m_labels.data()) + qsizetype(y) * map->m_width;
        std::copy(line, line + map->m_width, out);
        for (int x = 0; x < map->m_width; ++x) {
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
            map->m_bounds[label] =
                QRect(QPoint(left[label], top[label]), QPoint(right[label], bottom[label]));
    }
    return map;
}

QSize DetectorMap::size() const
{
    return QSize(m_width, m_height);
}

int DetectorMap::labelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return uchar(m_labels.at(qsizetype(y) * m_width + x));
}

QRect DetectorMap::bounds(int label) const
{
    return label > 0 && label < 256 ? m_bounds[label] : QRect();
}

QPainterPath DetectorMap::shape(int label) const
{
    const QRect r = bounds(label);
    QRegion region;
    for (int y = r.top(); y <= r.bottom() && !r.isEmpty(); ++y) {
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
