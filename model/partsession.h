#pragma once

#include "model/partstatus.h"
#include "model/program.h"

#include <QList>
#include <QMap>
#include <QObject>

class ProgramModel;

// The editing of one body part in its pop-up before it becomes an edit of
// the program: the widths of the part's pairs, which muscles are chosen and
// whether the widths go to the same muscle of the other body side as well
// ("Same on both sides"). It starts from the model's part in the half-hour
// on screen and says by its signals what changed, as the model does; the
// pop-up draws it and sends it the user's gestures. commit() makes it one
// edit of the model (the widths, or, for a session that adds intervals,
// records of one body half), discard() drops it; either ends the session,
// which from then on ignores gestures and the model.
class PartSession : public QObject
{
    Q_OBJECT

public:
    // How a pop-up ended: "No" to "Save changes?", "Yes", or without a
    // question because nothing was changed.
    enum Result { Dropped = 0, Kept = 1, Unchanged = 2 };
    Q_ENUM(Result)

    // A session on the part's widths.
    PartSession(ProgramModel *model, int part, QObject *parent = nullptr);
    // A session whose pairs become interval records of `recordsHalf`.
    PartSession(ProgramModel *model, int part, Program::BodyHalf recordsHalf, QObject *parent = nullptr);

    int part() const { return m_part; }
    int halfhour() const { return m_halfhour; }
    bool addsRecords() const { return m_addsRecords; }
    Program::BodyHalf recordsHalf() const { return m_recordsHalf; }

    // The part's pairs, in catalogue order.
    const QList<int> &pairs() const { return m_pairs; }
    bool isFirstMuscle(int pair) const;
    int width(int pair) const { return m_widths.value(pair, 0); }
    // Whether the pop-up shows the pair: it has a width, or the user turned
    // to its muscle.
    bool isShown(int pair) const { return m_shown.value(pair, false); }
    // The muscles chosen, as the pop-up colours them (never Intervals).
    PartStatus::Status choice() const { return m_choice; }
    bool sameOnBothSides() const { return m_sameOnBothSides; }
    // "All pairs of the muscle": a width given to one pair goes to every
    // pair of the same muscle.
    bool allPairsOfMuscle() const { return m_allPairsOfMuscle; }
    // Some muscle of the part has more than one pair.
    bool hasMuscleOfSeveralPairs() const;
    // Some width differs from the model's.
    bool isChanged() const;
    // The status the part takes on commit: the muscles with a width.
    PartStatus::Status resultingStatus() const;
    bool isEnded() const { return m_ended; }
    // The records the commit added; 0 for a session on widths.
    int addedRecords() const { return m_added; }

    // ---- Gestures.

    // A width the pair cannot hold (negative, 1 to 24) changes nothing.
    // With "All pairs of the muscle" it goes to every pair of the muscle.
    void setWidth(int pair, int width);
    // The width for every pair on the same muscle as `pair`, in one gesture.
    void setMuscleWidth(int pair, int width);
    // A click on a muscle: it flips the use of the other muscle, then shows
    // or clears the muscles' pairs so that the pairs in use stay at hand.
    void chooseMuscle(bool first);
    void setSameOnBothSides(bool same);
    void setAllPairsOfMuscle(bool all);

    // ---- The end.

    // One edit of the model: the part's widths and status (and the partner
    // pairs' with "Same on both sides"), or the interval records.
    void commit();
    void discard();

signals:
    // A pair's width or whether it is shown.
    void pairChanged(int pair);
    void choiceChanged();
    void sameOnBothSidesChanged(bool same);
    void allPairsOfMuscleChanged(bool all);
    // Once, by commit() (true) or discard() (false).
    void ended(bool committed);

private:
    bool hasWidth(bool first) const;
    // Every pair of the muscle shown; cleared: width 0 and hidden.
    void showMuscle(bool first);
    void clearMuscle(bool first);
    void setChoice(PartStatus::Status choice);
    // A pair takes the model's width again, as the model announced it.
    void followModel(int pair);
    void followModelAll();
    QMap<int, int> widthMap() const;
    // No more gestures, nor the model to follow.
    void stop();

    ProgramModel *m_model;
    int m_part;
    int m_halfhour;
    bool m_addsRecords = false;
    Program::BodyHalf m_recordsHalf = Program::Upper;
    QList<int> m_pairs;
    QMap<int, int> m_widths;
    QMap<int, bool> m_shown;
    QMap<int, bool> m_first;
    PartStatus::Status m_choice = PartStatus::BothDisabled;
    bool m_sameOnBothSides = false;
    bool m_allPairsOfMuscle = false;
    bool m_ended = false;
    int m_added = 0;
};
