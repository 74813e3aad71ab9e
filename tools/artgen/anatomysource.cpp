/*
 * Reads one SVG file two ways. QSvgRenderer is kept for bounds, transforms and painting, while an
 * XML pass collects the class and the data- attributes. load gathers the classed elements in
 * document order and then turns them into shapes with geometry in document units. That second step
 * waits for the end of the file, so a copy may refer to an original that comes later. shape and
 * renderElement work on what load left behind, so load has to succeed first.
 */
#include "anatomysource.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {

// Picks out the numbers and skips what lies between them. A sign or a second decimal point also
// starts a new number, as SVG allows: "10-5.5.5" gives 10, -5.5 and 0.5.
QList<qreal> numbers(const QString &text)
{
    QList<qreal> out;
    static const QRegularExpression re(QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?"));
    auto it = re.globalMatch(text);
    while (it.hasNext())
        out.append(it.next().captured(0).toDouble());
    return out;
}

// The transform attribute forms the drawing uses: matrix, translate, scale.
QTransform parseTransform(const QString &text)
{
    QTransform result;
    static const QRegularExpression re(QStringLiteral("(matrix|translate|scale)\\s*\\(([^)]*)\\)"));
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        const QList<qreal> v = numbers(m.captured(2));
        // Stays the identity when the count does not fit, as for a matrix without exactly six
        // numbers.
        QTransform t;
        if (m.captured(1) == QLatin1String("matrix") && v.size() == 6)
            t = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
        else if (m.captured(1) == QLatin1String("translate") && !v.isEmpty())
            t = QTransform::fromTranslate(v[0], v.size() > 1 ? v[1] : 0);
        else if (m.captured(1) == QLatin1String("scale") && !v.isEmpty())
            t = QTransform::fromScale(v[0], v.size() > 1 ? v[1] : v[0]);
        // SVG applies the rightmost entry first, and in a Qt product the left factor acts first,
        // so a later entry goes on the left. "translate(10) scale(2)" takes x = 1 to 2 and then to
        // 12; the other order would give 22.
        result = t * result;
    }
    return result;
}

// Compares the whole attribute, so an element with two class names is refused. On false *kind
// keeps its value.
bool kindOf(const QString &cls, AnatomyShape::Kind *kind)
{
    if (cls == QLatin1String("skin"))
        *kind = AnatomyShape::Skin;
    else if (cls == QLatin1String("muscle"))
        *kind = AnatomyShape::Muscle;
    else if (cls == QLatin1String("tendon"))
        *kind = AnatomyShape::Tendon;
    else if (cls == QLatin1String("detail"))
        *kind = AnatomyShape::Detail;
    else
        return false;
    return true;
}

} // namespace

// Defined here because the unique_ptr needs the complete QSvgRenderer, which the header only
// declares.
AnatomySource::AnatomySource() = default;
AnatomySource::~AnatomySource() = default;

// On false *error holds the reason, and the list may be the earlier one or only part of the new
// one, so use the shapes only after true.
bool AnatomySource::load(const QString &svgPath, QString *error)
{
    m_renderer = std::make_unique<QSvgRenderer>(svgPath);
    if (!m_renderer->isValid()) {
        *error = QStringLiteral("cannot read %1").arg(svgPath);
        return false;
    }
    m_size = m_renderer->viewBoxF().size().toSize();

    QFile file(svgPath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1").arg(svgPath);
        return false;
    }
    struct Raw
    {
        QString id, cls, href, fibres, axis, electrodes;
        QTransform own;
    };
    QList<Raw> raws;
    QHash<QString, QString> fibresById;
    QHash<QString, QString> axisById;
    QHash<QString, QString> electrodesById;
    QXmlStreamReader xml(&file);
    // Depth of the classed element being read, or -1 outside one. While it is set, classed
    // descendants are passed over, since they belong to the outer element.
    int classedDepth = -1;
    int depth = 0;
    bool inDefs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == QLatin1String("defs"))
                inDefs = true;
            const auto a = xml.attributes();
            const QString id = a.value(QLatin1String("id")).toString();
            const QString fibres = a.value(QLatin1String("data-fibres")).toString();
            const QString axis = a.value(QLatin1String("data-axis")).toString();
            // Collected inside defs as well, because a copy may refer to an original that is not
            // drawn itself.
            if (!id.isEmpty() && !fibres.isEmpty())
                fibresById.insert(id, fibres);
            if (!id.isEmpty() && !axis.isEmpty())
                axisById.insert(id, axis);
            const QString electrodes = a.value(QLatin1String("data-electrodes")).toString();
            if (!id.isEmpty() && !electrodes.isEmpty())
                electrodesById.insert(id, electrodes);
            const QString cls = a.value(QLatin1String("class")).toString();
            if (classedDepth < 0 && !inDefs && !cls.isEmpty()) {
                if (id.isEmpty()) {
                    *error = QStringLiteral("line %1: a drawn element needs an id").arg(xml.lineNumber());
                    return false;
                }
                Raw r;
                r.id = id;
                r.cls = cls;
                r.fibres = fibres;
                r.axis = axis;
                r.electrodes = electrodes;
                r.href = a.value(QLatin1String("xlink:href")).toString();
                if (r.href.isEmpty())
                    r.href = a.value(QLatin1String("href")).toString();
                r.own = parseTransform(a.value(QLatin1String("transform")).toString());
                raws.append(r);
                classedDepth = depth;
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("defs"))
                inDefs = false;
            // Tested before the depth goes down, so that it matches the value stored at the start
            // tag.
            if (depth == classedDepth)
                classedDepth = -1;
            --depth;
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("%1: %2").arg(svgPath, xml.errorString());
        return false;
    }

    m_shapes.clear();
    for (const Raw &r : raws) {
        AnatomyShape s;
        s.id = r.id;
        if (!kindOf(r.cls, &s.kind)) {
            *error = QStringLiteral("%1: unknown class '%2'").arg(r.id, r.cls);
            return false;
        }
        if (!m_renderer->elementExists(r.id)) {
            *error = QStringLiteral("%1: not found by the renderer").arg(r.id);
            return false;
        }
        // Qt leaves the element's own transform out of transformForElement but counts it in
        // boundsOnElement, so this mapping gives document units without applying it twice.
        const QTransform parents = m_renderer->transformForElement(r.id);
        s.bounds = parents.mapRect(m_renderer->boundsOnElement(r.id));
        QString fibres = r.fibres;
        QString axis = r.axis;
        QString electrodes = r.electrodes;
        QTransform fibreTransform = parents;
        if (fibres.isEmpty() && axis.isEmpty() && r.href.startsWith(QLatin1Char('#'))) {
            // A mirrored copy takes the fibres, axis and electrodes of its original.
            fibres = fibresById.value(r.href.mid(1));
            axis = axisById.value(r.href.mid(1));
            electrodes = electrodesById.value(r.href.mid(1));
            // The copy's own transform acts first, then its parents: the original's numbers are
            // mirrored before they reach document units.
            fibreTransform = r.own * parents;
        }
        const QList<qreal> e = numbers(electrodes);
        // Takes the numbers as x, y pairs; an odd one at the end is dropped.
        for (int i = 0; i + 1 < e.size(); i += 2)
            s.electrodes.append(fibreTransform.map(QPointF(e[i], e[i + 1])));
        const QList<qreal> f = numbers(fibres);
        if (f.size() == 4) {
            s.hasFibres = true;
            s.fibres = fibreTransform.map(QLineF(f[0], f[1], f[2], f[3]));
        }
        const QList<qreal> ax = numbers(axis);
        s.hasAxis = ax.size() == 4;
        // hasAxis tells only of an axis given in the drawing. Without one the fibres stand in, a
        // null line if these are missing too.
        s.axis = s.hasAxis ? fibreTransform.map(QLineF(ax[0], ax[1], ax[2], ax[3])) : s.fibres;
        m_shapes.append(s);
    }
    return true;
}

// The pointer goes into m_shapes, so it must not be kept across another load. Null for an unknown
// id.
const AnatomyShape *AnatomySource::shape(const QString &id) const
{
    for (const AnatomyShape &s : m_shapes) {
        if (s.id == id)
            return &s;
    }
    return nullptr;
}

QImage AnatomySource::renderElement(const QString &id, const QTransform &transform, const QSize &canvas) const
{
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const AnatomyShape *s = shape(id);
    if (!s)
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(transform);
    // The bounds are in document units and the painter's transform carries them to the image, so
    // the element keeps its place in the drawing.
    m_renderer->render(&p, id, s->bounds);
    p.end();
    return image;
}
