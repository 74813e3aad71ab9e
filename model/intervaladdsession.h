#pragma once

#include "model/program.h"

#include <QObject>

class PartSession;
class ProgramModel;

// Interval > Add: the pairs of one part of one body half, chosen on the
// body picture, become records over the whole half-hour on screen. The
// session ends exactly once, with the records of one part's pop-up added
// (one step of the history) or with nothing: the pop-up dropped or left
// unchanged, or the add given up before any pop-up (cancel()).
class IntervalAddSession : public QObject
{
    Q_OBJECT

public:
    IntervalAddSession(ProgramModel *model, Program::BodyHalf half, QObject *parent = nullptr);

    Program::BodyHalf half() const { return m_half; }
    int halfhour() const { return m_halfhour; }
    // The body half a part belongs to: parts 6 to 15 are the upper body.
    static Program::BodyHalf halfOf(int part);
    bool takesPart(int part) const;

    // The pop-up session of a part of the half, whose commit adds the
    // records; null when the part is of the other half, a pop-up is open
    // or the add has ended.
    PartSession *openPart(int part);
    PartSession *partSession() const { return m_part; }
    bool isEnded() const { return m_ended; }
    // Ends with nothing; an open pop-up's session is dropped.
    void cancel();

signals:
    // Once: the records added, 0 for none.
    void ended(int added);

private:
    void finish(int added);

    ProgramModel *m_model;
    Program::BodyHalf m_half;
    int m_halfhour;
    PartSession *m_part = nullptr;
    bool m_ended = false;
};
