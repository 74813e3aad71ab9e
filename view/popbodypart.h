#pragma once

#include <QStringList>

#include "view/abstractbodypart.h"

class HoverPixmapItem;

// The enlarged view of one body part laid over the middle of the body
// picture: the photographs of its two muscles side by side with overlays
// that show which muscles are in use. A click on a muscle flips the use of
// the other muscle; a click on a photograph beside the muscles is reported
// as a background click.
class PopBodyPart : public AbstractBodyPart
{
    Q_OBJECT
public:
    enum Image { Highlight = 0, Red = 1, Green = 2, Yellow = 3, Background = 4, Images = 5 };
    Q_ENUM(Image)

    static constexpr int SCALED_WIDTH = 450; // width of every picture of the view
    static constexpr int TOP = 200;          // scene y of the view's top edge

    PopBodyPart(int id, const QStringList &images1, const QStringList &images2);
    ~PopBodyPart() override;

    void setStatus(int status) override;
    void addToScene(QGraphicsScene *scene) override;
    void removeFromScene(QGraphicsScene *scene);

    HoverPixmapItem *photo1() const;
    HoverPixmapItem *photo2() const;
    bool skipFlag() const;

signals:
    void clicked(bool isMuscleClicked);
    void backgroundClicked();

private slots:
    void onMuscleClicked();
    void onHoverEntered();
    void onHoverLeft();
    void onBackgroundClicked();

private:
    HoverPixmapItem *m_photo1 = nullptr;
    HoverPixmapItem *m_photo2 = nullptr;
    bool m_skip = false;
};
