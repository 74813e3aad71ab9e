#ifndef ARTWORK_H
#define ARTWORK_H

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
        QPoint body1, body2;  // body picture
        QPoint pop1, pop2;    // scaled pop-up view, second muscle + 450
        QPoint hint1, hint2;  // top-left corners of the hint boxes in the pop-up view
    };

    bool generate(const QString &resourcesDir, const QString &docsDir, QStringList *written, QStringList *problems);

private:
    bool writePictures(const QString &resourcesDir, QStringList *written, QStringList *problems);
    void writeCatalogues(const QString &resourcesDir, QStringList *written) const;
    void writeContactSheet(const QString &path) const;
    static int hintHeight(const QStringList &texts);

    AnatomySource m_source;
    HintTexts m_hints;
    QImage m_body;
    QList<QImage> m_bodyMasks;    // by muscle
    QList<QImage> m_popPictures;  // by muscle
    QList<QImage> m_popMasks;     // by muscle
    QList<QTransform> m_popFrames; // by muscle: document -> pop-up picture pixels
    QList<PairPlace> m_places;    // by pair
};

#endif // ARTWORK_H
