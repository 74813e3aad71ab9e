/*
 * Draws a program through a private model and scene, so the setters change only this object's
 * picture. The half-hour and heat setters also refresh the half-hour label, which depends on both.
 * Printing and PDF export render the scene as the setters left it, while renderHalfhour changes
 * the view for one drawing and then puts it back.
 */
#include "print/programprinter.h"

#include "model/programmodel.h"
#include "view/programscene.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QPrinter>

ProgramPrinter::ProgramPrinter(const Program &program)
    : m_model(new ProgramModel)
    , m_scene(new ProgramScene(m_model))
    , m_halfhourItem(new QGraphicsTextItem)
{
    m_model->newProgram(program);
    m_halfhourItem->setFont(ProgramScene::captionFont());
    m_halfhourItem->setZValue(1000);
    // The scene takes ownership of the label, so the destructor does not delete it.
    m_scene->scene()->addItem(m_halfhourItem);
    setHalfhour(0);
}

ProgramPrinter::~ProgramPrinter()
{
    // The scene was built on the model, so it goes first.
    delete m_scene;
    delete m_model;
}

void ProgramPrinter::setHalfhour(int halfhour)
{
    m_model->showHalfhour(halfhour);
    nameHalfhour();
}

void ProgramPrinter::nameHalfhour()
{
    // A picture of one of two half-hours says which it shows; the heaters
    // are the same in both.
    const bool named = m_model->isHalfhourMode() && !m_scene->isHeatShown();
    m_halfhourItem->setVisible(named);
    if (!named)
        return;
    m_halfhourItem->setPlainText(m_model->shownHalfhour() == 0 ? tr("First half-hour")
                                                               : tr("Second half-hour"));
    // The text is set by now, so the bounding width is that of the new label and its right edge
    // meets the picture's.
    const QRectF picture = m_scene->pictureRect();
    m_halfhourItem->setPos(picture.right() - m_halfhourItem->boundingRect().width(), picture.top());
}

void ProgramPrinter::setHeat(bool heat)
{
    m_scene->showHeat(heat);
    nameHalfhour();
}

void ProgramPrinter::setCaption(const QString &programName)
{
    m_scene->programNameItem()->setPlainText(programName);
}

void ProgramPrinter::setSerialNumber(const QString &text)
{
    m_scene->serialNumberItem()->setPlainText(text);
}

bool ProgramPrinter::print(QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Null rectangles mean the whole scene as source and the printer's whole drawing area as
    // target.
    m_scene->scene()->render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
    return painter.end();
}

bool ProgramPrinter::exportPdf(const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return print(&printer);
}

void ProgramPrinter::renderHalfhour(int halfhour, QPainter *painter, const QRectF &target)
{
    // Saved because the caller's view must come back after the drawing.
    const int shown = m_model->shownHalfhour();
    const bool heat = m_scene->isHeatShown();
    // Goes to the model directly, not through setHalfhour, so the label keeps its text for the
    // half-hour restored below.
    m_model->showHalfhour(halfhour);
    if (heat)
        m_scene->showHeat(false);
    // The captions lie on the photograph's area; the picture goes without.
    const QList<QGraphicsTextItem *> captions = {m_scene->serialNumberItem(), m_scene->programNameItem(),
                                                 m_halfhourItem};
    QList<bool> visible;
    for (QGraphicsTextItem *caption : captions) {
        // Each caption's own visibility is kept, so a label hidden outside halfhour mode stays
        // hidden afterwards.
        visible.append(caption->isVisible());
        caption->hide();
    }
    m_scene->scene()->render(painter, target, m_scene->pictureRect(), Qt::KeepAspectRatio);
    for (int i = 0; i < captions.size(); ++i)
        captions.at(i)->setVisible(visible.at(i));
    m_model->showHalfhour(shown);
    if (heat)
        m_scene->showHeat(true);
}
