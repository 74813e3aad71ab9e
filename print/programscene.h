#pragma once

#include "model/program.h"

#include <QFont>

class Body;
class MioSuit;
class QGraphicsScene;
class QGraphicsTextItem;
class QPainter;
class QRectF;
class QString;

// The scene that shows a program: the body picture, the pairs and heaters,
// and the two captions (the unit's serial number at the top left, the
// program's name at the bottom). The main window shows it in its view; the
// command-line tool renders it into a PDF file, so both print the same page.
class ProgramScene
{
public:
    // Puts the body and the pairs on a new scene. Delete the body and the
    // suit before this object: they take their items off the scene.
    ProgramScene(Body *body, MioSuit *suit);
    ~ProgramScene();
    // The font of the serial-number and program-name captions.
    static QFont captionFont();
    ProgramScene(const ProgramScene &) = delete;
    ProgramScene &operator=(const ProgramScene &) = delete;

    QGraphicsScene *scene() const { return m_scene; }
    QGraphicsTextItem *serialNumberItem() const { return m_serialNumberItem; }
    QGraphicsTextItem *programNameItem() const { return m_programNameItem; }

    // Shows the heaters instead of the pairs and part colours, or back.
    void showHeat(bool heat);

    // Shows a copy of the program with the caption, in the body or the heat
    // view, and writes the scene as a one-page PDF; false when it could not
    // be written. The body and the pairs show the copy from then on.
    bool exportPdf(const Program &program, const QString &caption, bool heat, const QString &fileName);

    // Paints the body picture of one half-hour of the program, with its
    // part colours and the pairs' widths, into target (proportions kept),
    // without the captions. Whatever the scene showed before (the program,
    // the heat view) is shown again afterwards.
    void renderHalfhour(const Program &program, int halfhour, QPainter *painter, const QRectF &target);

private:
    Body *m_body;
    MioSuit *m_suit;
    QGraphicsScene *m_scene;
    QGraphicsTextItem *m_serialNumberItem;
    QGraphicsTextItem *m_programNameItem;
    Program m_exported;
    bool m_heat = false;
};
