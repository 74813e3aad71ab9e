#pragma once

#include <QList>
#include <QObject>

class HoverPixmapItem;
class QGraphicsScene;

// Common base of a body part on the body picture and of its pop-up view:
// a part index, the pictures of its two muscles and the status they show.
class AbstractBodyPart : public QObject
{
    Q_OBJECT
public:
    // Bit 0: the first muscle carries a non-zero impulse; bit 1: the second.
    enum Status { BothDisabled = 0, FirstEnabled = 1, SecondEnabled = 2, BothEnabled = 3, Intervals = 4 };
    Q_ENUM(Status)

    explicit AbstractBodyPart(int id, QObject *parent = nullptr);
    ~AbstractBodyPart() override;

    int id() const;
    int status() const;

    const QList<HoverPixmapItem *> &images1() const;
    const QList<HoverPixmapItem *> &images2() const;

public slots:
    virtual void setStatus(int status) = 0;
    virtual void addToScene(QGraphicsScene *scene) = 0;

protected:
    int m_id;
    QList<HoverPixmapItem *> m_images1;
    QList<HoverPixmapItem *> m_images2;
    int m_status = BothDisabled;
};
