/*
 * Prints a graphics scene on one page: exportPdf() sets up a PDF printer and passes it to
 * render(), which paints.
 */
#include "print/sceneprinter.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPrinter>

bool ScenePrinter::render(QGraphicsScene *scene, QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // Null rectangles stand for the whole scene and the whole page.
    scene->render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
    return painter.end();
}

bool ScenePrinter::exportPdf(QGraphicsScene *scene, const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return render(scene, &printer);
}
