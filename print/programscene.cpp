#include "print/programscene.h"

#include "model/program.h"
#include "print/sceneprinter.h"
#include "view/body.h"
#include "view/miosuit.h"

#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

ProgramScene::ProgramScene(Body *body, MioSuit *suit)
    : m_body(body)
    , m_suit(suit)
    , m_scene(new QGraphicsScene)
    , m_serialNumberItem(new QGraphicsTextItem)
    , m_programNameItem(new QGraphicsTextItem)
{
    m_body->addToScene(m_scene);
    m_suit->addToScene(m_scene);
    m_scene->addItem(m_serialNumberItem);
    m_scene->addItem(m_programNameItem);
    const QFont captionFont(QStringLiteral("Arial"), 14, QFont::Medium);
    for (QGraphicsTextItem *item : {m_serialNumberItem, m_programNameItem}) {
        item->setZValue(1000);
        item->setFont(captionFont);
    }
    m_programNameItem->setPos(0, 890);
}

// The body and the pairs have gone and taken their items with them; the
// scene holds only the captions.
ProgramScene::~ProgramScene()
{
    delete m_scene;
}

void ProgramScene::showHeat(bool heat)
{
    if (heat) {
        m_suit->hidePairs();
        m_body->hideParts();
        m_suit->showHeaters();
    } else {
        m_suit->showPairs();
        m_body->showParts();
        m_suit->hideHeaters();
    }
}

bool ProgramScene::exportPdf(const Program &program, const QString &caption, bool heat,
                             const QString &fileName)
{
    m_exported = program;
    m_body->setProgram(&m_exported);
    m_suit->setProgram(&m_exported);
    m_suit->showProgram();
    m_body->restoreStatuses();
    m_programNameItem->setPlainText(caption);
    if (heat)
        showHeat(true);
    return ScenePrinter::exportPdf(m_scene, fileName);
}
