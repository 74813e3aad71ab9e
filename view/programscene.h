#pragma once

#include <QFont>
#include <QRectF>

class Body;
class MioSuit;
class ProgramModel;
class QGraphicsScene;
class QGraphicsTextItem;

// The scene that draws a program model: the body picture with its parts,
// the suit's pairs and heaters, and two captions (the unit's serial number
// at the top left, the program's name at the bottom). The main window shows
// one on its model; printing draws a program on one of its own.
class ProgramScene
{
public:
    explicit ProgramScene(ProgramModel *model);
    ~ProgramScene();
    ProgramScene(const ProgramScene &) = delete;
    ProgramScene &operator=(const ProgramScene &) = delete;

    // The font of the serial-number and program-name captions.
    static QFont captionFont();

    ProgramModel *model() const { return m_model; }
    QGraphicsScene *scene() const { return m_scene; }
    Body *body() const { return m_body; }
    MioSuit *suit() const { return m_suit; }
    QGraphicsTextItem *serialNumberItem() const { return m_serialNumberItem; }
    QGraphicsTextItem *programNameItem() const { return m_programNameItem; }

    // Shows the heaters instead of the pairs and part colours, or back.
    void showHeat(bool heat);
    bool isHeatShown() const { return m_heat; }
    // The photograph's area: a picture of the body without what may reach
    // beyond it (hints, a pop-up).
    QRectF pictureRect() const;

private:
    ProgramModel *m_model;
    QGraphicsScene *m_scene;
    Body *m_body;
    MioSuit *m_suit;
    QGraphicsTextItem *m_serialNumberItem;
    QGraphicsTextItem *m_programNameItem;
    bool m_heat = false;
};
