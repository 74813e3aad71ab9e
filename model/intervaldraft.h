#pragma once

#include "model/program.h"

#include <QObject>

class ProgramModel;
class RecordList;

// What the interval dialog is working on before it becomes an edit: the
// record chosen in each body half's list of the half-hour on screen, and
// the span of a marker being dragged. Choosing a record and moving a marker
// change nothing in the program; an edit is a confirmed number (setStart,
// setEnd), a marker let go (release) or deleteChosen, each one step of the
// model's history, and none when it changes nothing.
//
// The draft follows the model: when a list changes, its chosen record stays
// where it can, and a list without one chooses its last record; another
// half-hour on screen or another program chooses the last record of each
// list. Spans are whole steps 0 <= start < end <= 20; a record whose times
// lie beyond the axis (a file may hold them) is shown held to it.
class IntervalDraft : public QObject
{
    Q_OBJECT

public:
    enum Marker { NoMarker, StartMarker, EndMarker };
    Q_ENUM(Marker)

    explicit IntervalDraft(ProgramModel *model, QObject *parent = nullptr);

    const RecordList &records(Program::BodyHalf half) const;
    // The chosen record of a half's list, -1 for none.
    int chosen(Program::BodyHalf half) const { return m_chosen[half]; }
    // The span shown for a half's chosen record: while one of its markers is
    // held, the dragged span; otherwise the record's. {0, 0} without one.
    int start(Program::BodyHalf half) const;
    int end(Program::BodyHalf half) const;
    // The half whose marker is held, and which marker.
    Program::BodyHalf heldHalf() const { return m_heldHalf; }
    Marker held() const { return m_held; }

    // ---- Gestures that are no edit

    // Chooses record `index` of a half's list; an index outside the list is
    // ignored.
    void choose(Program::BodyHalf half, int index);
    // Takes a marker of the half's chosen record; nothing without one.
    void press(Program::BodyHalf half, Marker marker);
    // Moves the held marker to `step`, held to the axis and a step short of
    // the other marker, so that the record keeps at least one step.
    void dragTo(int step);
    // Lets the marker go without an edit: the span is the record's again.
    void cancel();

    // ---- Edits

    // The held marker is let go: the dragged span becomes the record's.
    void release();
    // A confirmed start or end of the half's chosen record. False (and
    // nothing changes) without a chosen record or for a span the record
    // cannot have.
    bool setStart(Program::BodyHalf half, int step);
    bool setEnd(Program::BodyHalf half, int step);
    // Removes the half's chosen record; the list's last record is chosen
    // afterwards.
    bool deleteChosen(Program::BodyHalf half);

signals:
    // A half's list is another: its records or their spans changed, or it
    // is another half-hour's or program's. The chosen record may be another.
    void recordsChanged(int half);
    // Another record of the half is chosen (-1: none).
    void chosenChanged(int half, int index);
    // The span shown for the half's chosen record moved (a marker dragged,
    // or let go without an edit).
    void spanChanged(int half);

private:
    void follow(Program::BodyHalf half, bool keepChosen);
    bool commit(Program::BodyHalf half, int start, int end);
    // The chosen record's span on the axis.
    void recordSpan(Program::BodyHalf half, int *start, int *end) const;

    ProgramModel *m_model;
    int m_chosen[2] = {-1, -1};
    Marker m_held = NoMarker;
    Program::BodyHalf m_heldHalf = Program::Upper;
    int m_dragStart = 0;
    int m_dragEnd = 0;
};
