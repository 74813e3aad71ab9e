/*
 * Assembles one graphics scene from the body, the suit and two captions, and owns all of them but
 * not the model. The body and the suit put their own items on the scene, while the captions are
 * added here directly.
 */
#include "view/programscene.h"

#include "view/body.h"
#include "view/hoverpixmapitem.h"
#include "view/miosuit.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>

ProgramScene::ProgramScene(ProgramModel *model)
    : m_model(model)
    , m_scene(new QGraphicsScene)
    , m_body(new Body(model))
    , m_suit(new MioSuit(model))
    , m_serialNumberItem(new QGraphicsTextItem)
    , m_programNameItem(new QGraphicsTextItem)
{
    m_body->addToScene(m_scene);
    m_suit->addToScene(m_scene);
    m_scene->addItem(m_serialNumberItem);
    m_scene->addItem(m_programNameItem);
    for (QGraphicsTextItem *item : {m_serialNumberItem, m_programNameItem}) {
        item->setZValue(1000);
        item->setFont(captionFont());
    }
    // The picture is 919 high, so the name starts 29 above its lower edge.
    m_programNameItem->setPos(0, 890);
}

ProgramScene::~ProgramScene()
{
    // The body and the suit take their items off the scene; it then holds
    // only the captions.
    delete m_body;
    delete m_suit;
    // The scene deletes the captions still on it, so they get no delete of their own.
    delete m_scene;
}

QFont ProgramScene::captionFont()
{
    return QFont(QStringLiteral("Arial"), 14, QFont::Medium);
}

void ProgramScene::showHeat(bool heat)
{
    m_heat = heat;
    m_suit->setHeatView(heat);
    if (heat)
        m_body->hideParts();
    else
        m_body->showParts();
}

QRectF ProgramScene::pictureRect() const
{
    return m_body->background() ? m_body->background()->sceneBoundingRect() : m_scene->sceneRect();
}
