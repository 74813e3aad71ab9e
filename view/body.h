#pragma once

#include <QList>
#include <QObject>
#include <QRectF>

#include <memory>

class BodyPart;
class DetectorMap;
class HoverPixmapItem;
class PopBodyPart;
class ProgramModel;
class QGraphicsScene;

// The body picture: the photograph of the body, front and back, with its 18
// parts laid over it and their pop-up views. Each part shows its status in
// the program model's half-hour on screen and follows every change of it.
class Body : public QObject
{
    Q_OBJECT
public:
    // With a fixed underlying type, so any value the interval dialog hands on
    // is a valid one to pass (and ignore).
    enum ActiveBodyPart : int { UP_BODY = 0, DOWN_BODY = 1, WHOLE_BODY = 2, NONE = 3 };
    Q_ENUM(ActiveBodyPart)

    static constexpr int PARTS = 18;

    explicit Body(ProgramModel *model, QObject *parent = nullptr);
    ~Body() override;

    void addToScene(QGraphicsScene *scene);
    // The part's pop-up view goes on the scene (null for no such part);
    // what it shows is the editing session's (ImpulseAdder).
    PopBodyPart *showPopBodyPart(QGraphicsScene *scene, int partId);
    void hidePopBodyPart(QGraphicsScene *scene, int partId);
    void setHintLanguage(bool english);
    // The heat view hides the parts; their status shows again with them.
    void hideParts();
    void showParts();
    // Which parts react to the mouse. With WHOLE_BODY a part driven by
    // intervals does not, and it follows the part's status as it changes.
    void setActiveBodyPart(Body::ActiveBodyPart mode);
    Body::ActiveBodyPart activeBodyPart() const { return m_active; }
    // The keyboard's mark on the parts that react: moved by step parts
    // (+1 the next, -1 the one before) in reading order (the front figure,
    // then the back one, each from the head down). False, with the mark
    // gone, when no part lies that way; from no mark a step forward marks
    // the first part, a step back the last.
    bool moveMark(int step);
    // Puts the mark on the part; false, with no mark, for a part that does
    // not react.
    bool markPart(int partId);
    int markedPart() const { return m_marked; }
    void clearMark();
    // The part that reacts at the scene point (its muscles' shapes, as the
    // pointer finds them); -1 for none.
    int partAt(const QPointF &scenePoint) const;

    // For a preview of what is not in the model (the interval simulation):
    // the parts show these statuses until endPreview() shows the model
    // again.
    void showStatuses(const QList<int> &statuses);
    void endPreview();
    // Decodes the hover detectors' label map and makes their shapes now, so
    // that the first hover finds them ready; meant for an idle moment after
    // the first frame.
    void prepareHitTesting();
    // Decodes one more of the pictures that light a part on hover (first
    // muscle, then second, part by part); false once all are decoded. Meant
    // for idle moments, one picture each, so that a hover never waits long
    // for an idle step nor for its own pictures.
    bool prepareNextHighlight();

    HoverPixmapItem *background() const;
    // Where the two figures lie on the picture, heads, hands and feet
    // included (every pixel that is not the picture's backdrop), in scene
    // coordinates; worked out once, when first asked for.
    QRectF figureArea() const;
    BodyPart *part(int partId) const;
    PopBodyPart *pop(int partId) const;

signals:
    void clickedBodyPart(int);
    void clickedBackground();

private:
    void onBodyPartClicked(int id);
    void onBackgroundClicked();
    static bool isPart(int partId);
    void drawPart(int partId);
    void drawAll();
    void applyActive(int partId);

    ProgramModel *m_model;
    HoverPixmapItem *m_background = nullptr;
    BodyPart *m_parts[PARTS] = {};
    PopBodyPart *m_pops[PARTS] = {};
    std::shared_ptr<const DetectorMap> m_detectors;
    ActiveBodyPart m_active = WHOLE_BODY;
    bool m_preview = false;
    mutable QRectF m_figureArea;
    int m_marked = -1;
    QList<int> m_readingOrder; // part indexes
};
