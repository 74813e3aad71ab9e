#pragma once

#include "anatomysource.h"
#include "hinttexts.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTransform>

// Renders the body picture, the muscle overlays, the pop-up close-ups and
// the part, pop-up and electrode catalogues from the anatomy drawing.
class Artwork
{
public:
    struct PairPlace
    {
        QPoint body1, body2; // body picture
        QPoint pop1, pop2;   // scaled pop-up view, second muscle + 450
        QPoint hint1, hint2; // top-left corners of the hint boxes in the pop-up view
    };

    // Also write every picture at twice its size ("name@2x.ext"); on by default.
    void setDoubleSize(bool on) { m_doubleSize = on; }

    bool generate(const QString &resourcesDir, const QString &docsDir, QStringList *written,
                  QStringList *problems);

    // The hover detector map "parts/detectors.png" from the yellow overlays
    // "parts/PartsY/Part{n}Y.png" already in resourcesDir: an 8-bit grey
    // picture of the body picture's size whose every pixel holds 1 + the
    // muscle whose yellow overlay is not transparent there (the later muscle
    // where two overlap, as it lies above on the scene), 0 where none is.
    static bool writeDetectorMap(const QString &resourcesDir, QStringList *written, QStringList *problems);
    static QImage detectorMap(const QList<QImage> &yellowOverlays);

private:
    bool writePictures(const QString &resourcesDir, QStringList *written, QStringList *problems);
    bool writeDoubleSize(const QString &resourcesDir, QStringList *written, QStringList *problems) const;
    void writeCatalogues(const QString &resourcesDir, QStringList *written) const;
    void writeContactSheet(const QString &path) const;
    static int hintHeight(const QStringList &texts);

    bool m_doubleSize = true;
    AnatomySource m_source;
    HintTexts m_hints;
    QImage m_body;
    QList<QImage> m_bodyMasks;     // by muscle
    QList<QImage> m_popPictures;   // by muscle
    QList<QImage> m_popMasks;      // by muscle
    QList<QTransform> m_popFrames; // by muscle: document -> pop-up picture pixels
    QList<PairPlace> m_places;     // by pair
};
