#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// One line of a resources/source/<folder>/manifest.txt:
//   <svg file>[#elementId] <output path below resources/> <width> <height>
struct ManifestEntry
{
    QString svgFile;   // relative to the manifest's folder
    QString elementId; // empty: the whole picture scaled to the size
    QString output;    // relative to resources/
    int width = 0;
    int height = 0;
    int line = 0;
};

class Manifest
{
public:
    // Parses manifest text; lines that do not fit are reported in errors.
    static QList<ManifestEntry> parse(const QString &text, QStringList *errors);
    // Renders one entry of the manifest in folder dir.
    static QImage render(const QString &dir, const ManifestEntry &entry, QString *error);
    // Writes a picture in the format its extension names (.png, .jpg, .ico).
    static bool save(const QImage &image, const QString &path, QString *error);
    // Renders every entry of every resources/source/*/manifest.txt.
    static bool renderAll(const QString &resourcesDir, QStringList *written, QStringList *errors);
};
