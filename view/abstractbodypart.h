#pragma once

#include <QList>
#include <QObject>

#include "model/partstatus.h"

class HoverPixmapItem;
class QGraphicsScene;

// Common base of a body part on the body picture and of its pop-up view:
// a part index, the pictures of its two muscles and the status they show
// (PartStatus; StatusColours says which colour each muscle takes).
class AbstractBodyPart : public QObject
{
    Q_OBJECT
public:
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
    int m_status = PartStatus::BothDisabled; // a PartStatus, or any number a file holds
};
