/*
 * Puts a body and a suit on one graphics scene with two captions, and renders that scene to a PDF
 * or a painter. Body and suit work on a program handed over by pointer, so both must be switched
 * together and the program must outlive its use. Export leaves them on a member copy, whereas
 * renderHalfhour lends them a local one and switches back before returning.
 */
#include "print/programscene.h"

#include "model/program.h"
#include "print/sceneprinter.h"
#include "view/body.h"
#include "view/hoverpixmapitem.h"
#include "view/miosuit.h"

#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>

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
    for (QGraphicsTextItem *item : {m_serialNumberItem, m_programNameItem}) {
        // Puts the captions above items with a lower Z value.
        item->setZValue(1000);
        item->setFont(captionFont());
    }
    m_programNameItem->setPos(0, 890);
}

QFont ProgramScene::captionFont()
{
    return QFont(QStringLiteral("Arial"), 14, QFont::Medium);
}

// The body and the pairs have gone and taken their items with them; the
// scene holds only the captions.
ProgramScene::~ProgramScene()
{
    delete m_scene;
}

void ProgramScene::showHeat(bool heat)
{
    // Remembered so that renderHalfhour can tell which view to bring back.
    m_heat = heat;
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
    // A member copy, because body and suit still point to it after this call returns.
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

void ProgramScene::renderHalfhour(const Program &program, int halfhour, QPainter *painter,
                                  const QRectF &target)
{
    // Taken from the body but given back to the suit as well, so both must be on the same program
    // when this is called.
    Program *shown = &m_body->program();
    Program picture = program;
    // Only the local copy changes its half-hour; the caller's program stays as it is.
    picture.currentHalfhour = halfhour;
    // Read before showHeat(false) overwrites m_heat.
    const bool heat = m_heat;
    m_body->setProgram(&picture);
    m_suit->setProgram(&picture);
    m_suit->showProgram();
    m_body->restoreStatuses();
    if (heat)
        showHeat(false);
    const bool serialVisible = m_serialNumberItem->isVisible();
    const bool nameVisible = m_programNameItem->isVisible();
    m_serialNumberItem->hide();
    m_programNameItem->hide();

    // Only the photograph's area: hints and a pop-up may reach beyond it.
    const QRectF source =
        m_body->background() ? m_body->background()->sceneBoundingRect() : m_scene->sceneRect();
    // Without a background picture the source is the whole scene rectangle.
    m_scene->render(painter, target, source, Qt::KeepAspectRatio);

    m_serialNumberItem->setVisible(serialVisible);
    m_programNameItem->setVisible(nameVisible);
    // The local copy dies on return, so neither object may keep its address.
    m_body->setProgram(shown);
    m_suit->setProgram(shown);
    m_suit->showProgram();
    m_body->restoreStatuses();
    if (heat)
        showHeat(true);
}
