#pragma once

#include "model/program.h"

#include <QException>
#include <QList>
#include <QObject>

#include <memory>

class BodyPart;
class DetectorMap;
class DotsPair;
class HoverPixmapItem;
class IntervalDotsPair;
class PopBodyPart;
class QDataStream;
class QGraphicsScene;

// The body picture: the photograph of the body, front and back, with its 18
// parts laid over it, their pop-up views, and the status of every part for
// each of the two half-hours of a program.
class Body : public QObject
{
    Q_OBJECT
public:
    // With a fixed underlying type, so any value the interval dialog hands on
    // is a valid one to pass (and ignore).
    enum ActiveBodyPart : int { UP_BODY = 0, DOWN_BODY = 1, WHOLE_BODY = 2, NONE = 3 };
    Q_ENUM(ActiveBodyPart)

    static constexpr int PARTS = 18;

    // Thrown for a half-hour index other than 0 or 1.
    class HalfHourException : public QException
    {
    public:
        void raise() const override;
        HalfHourException *clone() const override;
    };

    static Body *instance();

    explicit Body(QObject *parent = nullptr);
    ~Body() override;

    // The program whose part statuses, half-hour and halfhour mode the body
    // keeps. By default its own; the main window hands in its document's
    // program, which the pairs share.
    void setProgram(Program *program);
    Program &program() { return *m_program; }

    void addToScene(QGraphicsScene *scene);
    void showPopBodyPart(QGraphicsScene *scene, int partId, QObject *adder);
    void hidePopBodyPart(QGraphicsScene *scene, int partId);
    int popStatus(int partId);
    void setPopStatus(int partId, int status);
    void applyPopStatus(int partId);
    void setPartStatus(int partId, int status);
    int partStatus(int partId) const;
    void setHintLanguage(bool english);
    void hideParts();
    void showParts();
    void setActiveBodyPart(Body::ActiveBodyPart mode);
    // Decodes the hover detectors' label map and makes their shapes now, so
    // that the first hover finds them ready; meant for an idle moment after
    // the first frame.
    void prepareHitTesting();
    // Decodes one more of the pictures that light a part on hover (first
    // muscle, then second, part by part); false once all are decoded. Meant
    // for idle moments, one picture each, so that a hover never waits long
    // for an idle step nor for its own pictures.
    bool prepareNextHighlight();
    void setHalfhour(int half);
    int currentHalfhour() const;
    void enableHalfhourMode();
    void disableHalfhourMode();
    bool isHalfhourMode() const;
    void storeStatuses();
    void restoreStatuses();
    void restoreStatusesWithoutIntervals();
    void clearStatuses();
    void resetStatuses();
    void copyHalfhour();
    void addActiveMuscle(int partId, bool first);
    void markActivePairs(const QList<DotsPair *> &pairs);
    void markIntervalParts(const QList<IntervalDotsPair *> &records);
    void save(QDataStream &stream);
    bool load(QDataStream &stream);

    // The status kept in the table for a half-hour (0 or 1) and part.
    int storedStatus(int half, int partId) const;

    HoverPixmapItem *background() const;
    BodyPart *part(int partId) const;
    PopBodyPart *pop(int partId) const;

signals:
    void clickedBodyPart(int);
    void clickedBackground();

private slots:
    void onBodyPartClicked(int id);
    void onBackgroundClicked();

private:
    static bool isPart(int partId);

    static Body *s_instance;

    HoverPixmapItem *m_background = nullptr;
    BodyPart *m_parts[PARTS] = {};
    Program m_ownProgram;
    Program *m_program = &m_ownProgram;
    PopBodyPart *m_pops[PARTS] = {};
    std::shared_ptr<const DetectorMap> m_detectors;
};
