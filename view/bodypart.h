#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "view/abstractbodypart.h"

class DetectorMap;
class TextRect;

// One of the 18 parts of the body picture: the overlay pictures of its two
// muscles, laid pixel for pixel over the photograph, and their hints.
class BodyPart : public AbstractBodyPart
{
    Q_OBJECT
public:
    enum Image { Highlight = 0, Red = 1, Green = 2, Interval = 3, Yellow = 4, Images = 5 };
    Q_ENUM(Image)

    BodyPart(int id, const QStringList &images1, const QStringList &images2);
    ~BodyPart() override;

    void setHints(const QStringList &hints1, const QStringList &hints2, int x1, int y1, int x2, int y2);
    void setHintLanguage(bool english);
    // The two hover detectors answer from the map's labels muscle + 1 and
    // muscle + 2 (muscle: the map's number of the first muscle) instead of
    // the opaque pixels of their pictures.
    void setDetectorMap(const std::shared_ptr<const DetectorMap> &map, int muscle);
    void setInteractive(bool interactive);
    bool isInteractive() const;
    // The keyboard's mark: the part lights up and shows its first muscle's
    // hint, as under the pointer.
    void setMarked(bool marked);

    void setStatus(int status) override;
    void addToScene(QGraphicsScene *scene) override;
    void hide();
    void show();

    TextRect *hint1() const;
    TextRect *hint2() const;

    // The pointer left the part: its light and hints go out.
    void onHoverLeft();

signals:
    void clicked(int id);

private:
    void onMuscleClick();
    // The pointer came onto the first muscle (first) or the second.
    void onHoverEntered(bool first);

    TextRect *m_hint1 = nullptr;
    TextRect *m_hint2 = nullptr;
    QString m_hints1[2];
    QString m_hints2[2];
    bool m_interactive = true;
    bool m_hidden = false;
};
