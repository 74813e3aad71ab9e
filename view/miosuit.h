#pragma once

#include "model/program.h"

#include <QException>
#include <QList>
#include <QObject>
#include <QStringList>

class DotsPair;
class Heater;
class IntervalDotsPair;
class PopDotsPair;
class QByteArray;
class QDataStream;
class QGraphicsScene;

// The program being edited: base impulses per half-hour, interval records
// per half-hour and body half, and the graphics objects of the suit's 40
// electrode pairs (body picture and pop-up view) and 14 heaters. One object
// shared by the application, made on first use from the catalogue tables.
class MioSuit : public QObject
{
    Q_OBJECT
public:
    // A half-hour index other than 0 or 1.
    class HalfHourException : public QException
    {
    public:
        void raise() const override;
    };

    static MioSuit *instance();

    explicit MioSuit(QObject *parent = nullptr);
    // The same from other catalogue tables.
    MioSuit(const QString &contactsPath, const QString &heatersPath, const QString &heatPointsPath,
            QObject *parent = nullptr);
    ~MioSuit() override;

    // The program the pairs and heaters show and edit. By default the
    // suit's own; the main window hands in its document's program, which the
    // body picture shares, so the half-hour state is kept in one place.
    void setProgram(Program *program);
    Program &program() { return *m_program; }
    const Program &program() const { return *m_program; }
    // The shown pairs' widths and the heaters go into the program (as
    // storeImpulses does for the widths), and back onto the screen.
    void storeProgram();
    void showProgram();

    // Half-hours, base impulses and interval records.
    QList<DotsPair *> &pairs();
    bool isHalfhourMode() const;
    void setCurrentHalfhour(int h);
    int currentHalfhour() const;
    void enableHalfhourMode();
    void disableHalfhourMode();
    bool detectHalfhourMode();
    void applyImpulses();
    // The stored impulse of one pair only, shown as applyImpulses shows it.
    void applyImpulse(int id);
    void storeImpulses();
    QList<IntervalDotsPair *> &intervals(bool upper);
    IntervalDotsPair *interval(int index, bool upper);
    void removeInterval(int index, bool upper);
    bool hasPartInterval(int partId, bool upper);
    int addIntervals(bool upper);
    void clear();
    void copyHalfhour();
    // Rebuilds both half-hours from the control unit's table of 40 pairs x
    // 40 steps: entry 40 * id + step is the width pair id delivers in step.
    bool importTable(const int *table);

    // The program section of a program file.
    void write(QDataStream &stream);
    bool read(QDataStream &stream);
    void readOldFile(const QByteArray &bytes);

    // The pop-up pairs of the part being edited.
    void openPart(int partId, QGraphicsScene *scene);
    void commitActivePairs();
    bool activePairsChanged();
    bool hasActiveValue(bool first);
    void refreshActivePairs(bool first);
    void clearActivePairs();
    void clearActivePairs(bool first);
    void removeActivePairs(QGraphicsScene *scene);

    // The body-picture pairs and the heaters.
    void addToScene(QGraphicsScene *scene);
    // Works out the outlines of the dots ahead of their first showing: a
    // dot's bounding rectangle is computed from its stroked outline once,
    // when first asked for, which a scene does for every item.
    void prepareShapes();
    void hidePairs();
    void showPairs();
    void clearPart(int partId);
    void showPair(int id, int value);
    // Widths a single-state unit reported for consecutive pairs from
    // firstPair on: a pair whose width differs takes it and is shown, or
    // hidden when the width is 0.
    void showReceivedWidths(int firstPair, const QList<int> &widths);
    bool isFirstMuscle(int id);
    void hideHeaters();
    void showHeaters();
    void setHintLanguage(bool english);

    const QList<Heater *> &heaterList() const;
    QStringList pairNames() const;
    const QList<PopDotsPair *> &popPairs() const;
    const QList<PopDotsPair *> &activePairs() const;
    // Base impulses of half-hour h (0 or 1), index = pair id.
    const QList<int> &baseImpulses(int h) const;
    // The records of one body half and half-hour, whatever is current.
    const QList<IntervalDotsPair *> &intervals(bool upper, int h) const;

private:
    void readCatalogues(const QString &contactsPath, const QString &heatersPath,
                        const QString &heatPointsPath);
    void applyHeaters();
    void storeHeaters();
    QList<IntervalDotsPair *> &records(int body, int h) { return m_program->records[body][h].items(); }

    QList<DotsPair *> m_dotsPairs;
    QList<PopDotsPair *> m_popDotsPairs;
    QList<PopDotsPair *> m_activePopDotsPairs;
    Program m_ownProgram;
    Program *m_program = &m_ownProgram;
    QStringList m_pairNames;
    QList<Heater *> m_heaters;
};
