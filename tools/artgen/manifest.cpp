/*
 * Turns manifest text into picture files: a line is parsed into an entry, its SVG is drawn into an
 * image, and the image is written in the format its output extension names. The folder walk ties
 * these steps together and goes on after a failure, so one run gathers the problems of many
 * entries. Parsing, rendering and saving accept a null error pointer, while the walk needs both of
 * its lists.
 */
#include "manifest.h"

#include "icowriter.h"
#include "rawwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

QList<ManifestEntry> Manifest::parse(const QString &text, QStringList *errors)
{
    QList<ManifestEntry> entries;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also takes off the \r of a Windows line ending, which would otherwise split off
        // an empty fifth field.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        bool okW = false;
        bool okH = false;
        ManifestEntry e;
        if (f.size() == 4) {
            e.width = f.at(2).toInt(&okW);
            e.height = f.at(3).toInt(&okH);
        }
        if (f.size() != 4 || !okW || !okH || e.width <= 0 || e.height <= 0) {
            if (errors)
                errors->append(
                    QStringLiteral("line %1: expected '<svg>[#id] <output> <width> <height>'").arg(i + 1));
            continue;
        }
        const QString source = f.at(0);
        // For pads.svg#pad1 the hash is at 8, giving the file pads.svg and the element pad1;
        // without one the id stays empty and the whole picture is drawn.
        const int hash = source.indexOf(QLatin1Char('#'));
        e.svgFile = hash < 0 ? source : source.left(hash);
        e.elementId = hash < 0 ? QString() : source.mid(hash + 1);
        e.output = f.at(1);
        e.line = i + 1;
        // An absolute output would make QDir::filePath ignore the resources folder. The test for
        // two dots is a plain substring match, so a name like a..b.png is refused too.
        if (e.output.contains(QStringLiteral("..")) || QDir::isAbsolutePath(e.output)
            || e.svgFile.contains(QStringLiteral(".."))) {
            if (errors)
                errors->append(QStringLiteral("line %1: paths must stay inside their folders").arg(i + 1));
            continue;
        }
        entries.append(e);
    }
    return entries;
}

QImage Manifest::render(const QString &dir, const ManifestEntry &entry, QString *error)
{
    QSvgRenderer renderer(QDir(dir).filePath(entry.svgFile));
    if (!renderer.isValid()) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(entry.svgFile);
        return QImage();
    }
    QImage image(entry.width, entry.height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (entry.elementId.isEmpty()) {
        renderer.render(&painter, QRectF(0, 0, entry.width, entry.height));
    } else {
        if (!renderer.elementExists(entry.elementId)) {
            if (error)
                *error = QStringLiteral("%1 has no element '%2'").arg(entry.svgFile, entry.elementId);
            return QImage();
        }
        // The element keeps its own place: document units map 1:1 to
        // pixels when the canvas has the size of the view box.
        const QRectF box = renderer.viewBoxF();
        // With a 100 x 100 view box and a 200 x 200 entry the scale is 2. The translate is called
        // last and so acts first, bringing the view box corner to the origin.
        painter.scale(entry.width / box.width(), entry.height / box.height());
        painter.translate(-box.topLeft());
        // boundsOnElement() leaves out the transforms of parent groups, so they are applied here;
        // a rectangle at (10, 70) in a group moved by (50, 0) is drawn at (60, 70).
        const QRectF bounds =
            renderer.transformForElement(entry.elementId).mapRect(renderer.boundsOnElement(entry.elementId));
        renderer.render(&painter, entry.elementId, bounds);
    }
    painter.end();
    return image;
}

namespace {
// "name.jpg" -> "name.rgb32"
QString rawPath(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".rgb32"));
}
} // namespace

bool Manifest::save(const QImage &image, const QString &path, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString ext = QFileInfo(path).suffix().toLower();
    bool ok = false;
    if (ext == QLatin1String("png")) {
        ok = image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG", 0);
    } else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
        // JPEG has no alpha, so transparent parts are laid on white first.
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        p.end();
        // The raw copy is made from the file read back, so it carries the same JPEG losses.
        ok = flat.save(path, "JPG", 85);
        // Beside it its decoded pixels, uncompressed: the splash shows its
        // banner before anything else, without image plugins or a decoder.
        if (ok)
            ok = RawWriter::write(rawPath(path), QImage(path));
    } else if (ext == QLatin1String("ico")) {
        QList<QImage> sizes;
        // A 300 x 150 picture gives 48 x 24 at size 48, since the aspect ratio is kept.
        for (int s : {16, 32, 48, 256})
            sizes.append(image.scaled(s, s, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        ok = IcoWriter::write(path, sizes);
    } else {
        if (error)
            *error = QStringLiteral("unknown picture format: %1").arg(path);
        return false;
    }
    if (!ok && error)
        *error = QStringLiteral("cannot write %1").arg(path);
    return ok;
}

bool Manifest::renderAll(const QString &resourcesDir, QStringList *written, QStringList *errors)
{
    bool allOk = true;
    const QDir sourceRoot(QDir(resourcesDir).filePath(QStringLiteral("source")));
    const QStringList folders = sourceRoot.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        const QString dir = sourceRoot.filePath(folder);
        QFile file(QDir(dir).filePath(QStringLiteral("manifest.txt")));
        // A folder without a readable manifest is skipped and is no error.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QStringList parseErrors;
        const QList<ManifestEntry> entries = parse(QString::fromUtf8(file.readAll()), &parseErrors);
        for (const QString &e : parseErrors) {
            errors->append(folder + QStringLiteral("/manifest.txt ") + e);
            allOk = false;
        }
        for (const ManifestEntry &entry : entries) {
            QString error;
            const QImage image = render(dir, entry, &error);
            const QString out = QDir(resourcesDir).filePath(entry.output);
            // A null image short-circuits save(), so the message from render() survives.
            if (image.isNull() || !save(image, out, &error)) {
                errors->append(
                    QStringLiteral("%1/manifest.txt line %2: %3").arg(folder).arg(entry.line).arg(error));
                allOk = false;
                continue;
            }
            written->append(entry.output);
        }
    }
    return allOk;
}
