#pragma once

#include <QColor>
#include <QStringList>

#include "view/abstractbodypart.h"

class HoverPixmapItem;
class QGraphicsPathItem;
class QGraphicsSimpleTextItem;

// The enlarged view of one body part laid over the middle of the body
// picture: the photographs of its two muscles side by side with overlays
// that show which muscles are in use (setStatus). A click on a muscle is
// reported with clicked(); a click on a photograph beside the muscles is
// reported as a background click.
class PopBodyPart : public AbstractBodyPart
{
    Q_OBJECT
public:
    enum Image { Highlight = 0, Red = 1, Green = 2, Yellow = 3, Background = 4, Images = 5 };
    Q_ENUM(Image)

    static constexpr int SCALED_WIDTH = 450; // width of every picture of the view
    static constexpr int TOP = 200;          // scene y of the view's top edge
    static constexpr int CARD_MARGIN = 6;    // pixels between a picture's edge and its card
    static constexpr int CARD_RADIUS = 8;    // corner radius of a card
    static QColor cardColour();              // the panel colour inside a card

    PopBodyPart(int id, const QStringList &images1, const QStringList &images2);
    ~PopBodyPart() override;

    void setStatus(int status) override;
    void addToScene(QGraphicsScene *scene) override;
    // Takes the view off the scene; its pictures are decoded again when it
    // is next added.
    void removeFromScene(QGraphicsScene *scene);

    HoverPixmapItem *photo1() const;
    HoverPixmapItem *photo2() const;
    bool skipFlag() const;

    // The opaque backing under each card and the caption above it
    // (1: first muscle, 2: second muscle).
    QGraphicsPathItem *cardBacking(int muscle) const;
    QGraphicsSimpleTextItem *caption(int muscle) const;
    // The captions name the muscles as their hover hints do: hints1 and
    // hints2 hold the first and second muscle's hint, [0] Russian,
    // [1] English, as the parts catalogue gives them.
    void setMuscleNames(const QStringList &hints1, const QStringList &hints2);
    void setHintLanguage(bool english);
    // The keyboard's mark on a muscle (1 the first, 2 the second, 0 none):
    // the muscle lights up as under the pointer.
    void setMarked(int muscle);
    int markedMuscle() const { return m_marked; }
    // A muscle chosen from the keyboard, reported as a click on it, but
    // with no press whose report from the photograph must be swallowed.
    void chooseMuscle(bool first);

    // The muscle and its side at the start of a hint text.
    static QString muscleName(const QString &hint);

signals:
    void clicked(bool isMuscleClicked);
    void backgroundClicked();

private:
    // A click on the first muscle's picture (first) or the second's.
    void onMuscleClicked(bool first);
    void onHoverEntered();
    void onHoverLeft();
    void onBackgroundClicked();

    HoverPixmapItem *m_photo1 = nullptr;
    HoverPixmapItem *m_photo2 = nullptr;
    bool m_skip = false;
    QGraphicsPathItem *m_backing[2] = {nullptr, nullptr};
    QGraphicsSimpleTextItem *m_caption[2] = {nullptr, nullptr};
    QString m_names[2][2]; // [muscle][language]
    bool m_english = false;
    int m_marked = 0;
};
