#pragma once

#include <QString>

class QGraphicsScene;
class QPrinter;

// Puts the whole scene on one printed page, scaled to the printable area
// with its proportions kept. Used by the main window and usable without one.
class ScenePrinter
{
public:
    // Renders the scene onto the printer; false when no painter could start
    // on it (for a PDF printer: the file could not be written).
    static bool render(QGraphicsScene *scene, QPrinter *printer);
    // Writes the scene as a one-page PDF file at the printer's default page
    // size, in high resolution.
    static bool exportPdf(QGraphicsScene *scene, const QString &fileName);
};
