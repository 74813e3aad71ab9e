/*
 * Holds a part's index, status and pictures for a derived class to fill, and owns those pictures:
 * deleting them here also takes them off their scene.
 */
#include "view/abstractbodypart.h"

#include "view/hoverpixmapitem.h"

AbstractBodyPart::AbstractBodyPart(int id, QObject *parent)
    : QObject(parent)
    , m_id(id)
{}

AbstractBodyPart::~AbstractBodyPart()
{
    qDeleteAll(m_images1);
    qDeleteAll(m_images2);
}

int AbstractBodyPart::id() const
{
    return m_id;
}

int AbstractBodyPart::status() const
{
    return m_status;
}

const QList<HoverPixmapItem *> &AbstractBodyPart::images1() const
{
    return m_images1;
}

const QList<HoverPixmapItem *> &AbstractBodyPart::images2() const
{
    return m_images2;
}
