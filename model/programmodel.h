#pragma once

#include "model/programdocument.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class ProgramEdit;
class QUndoStack;

// The program being edited, as every view sees it and every edit changes
// it: the one program of the editor, the half-hour on screen, the file or
// unit it came from, and its history.
//
// Each edit is one operation here and one step of the undo stack; undo and
// redo go through the same path. After every change the model says what
// changed, fine enough for a view to redraw only that: a pair's width or a
// part's status in the half-hour on screen, a heater, the records of one
// body half and half-hour, the half-hour on screen, halfhour mode, or the
// whole program (a file opened, a new program). Views never keep values of
// their own: they read them here when told.
class ProgramModel : public QObject
{
    Q_OBJECT

public:
    // Pair parts and names come from `pairs` (the suit's catalogue by default).
    explicit ProgramModel(QObject *parent = nullptr);
    explicit ProgramModel(const QList<ContactRow> *pairs, QObject *parent = nullptr);
    ~ProgramModel() override;

    const Program &program() const { return m_document.program(); }
    const ProgramDocument &document() const { return m_document; }
    const QList<ContactRow> &pairs() const { return m_document.pairs(); }
    // The history of edits; Edit > Undo and Redo are its actions.
    QUndoStack *undoStack() const { return m_history; }
    // Names every step of the history again in the language now installed
    // (the steps keep their untranslated names).
    void retranslateHistory();

    // The program as the screen shows it: the half-hour on screen (always 0
    // outside halfhour mode) and its widths, part statuses and records.
    int shownHalfhour() const { return m_shown; }
    bool isHalfhourMode() const { return program().halfhourMode; }
    // What the pair gives where no record covers it: its base width, or 0
    // for a width no pair can hold (a file may hold one).
    int width(int pair) const;
    int partStatus(int part) const;
    bool isHeaterOn(int heater) const;
    const RecordList &records(Program::BodyHalf half) const;
    const IntervalDotsPair *record(Program::BodyHalf half, int index) const;

    // Differs from its file, or, with no file, is not empty.
    bool isModified() const { return m_document.isModified(); }

    // Which half-hour the views show; not an edit. Outside halfhour mode
    // only the first exists.
    void showHalfhour(int halfhour);

    // ---- Edits: each is one step of the history, named by its text.

    // A part's editing session: the widths of its pairs (pair id -> width;
    // a width no pair can hold leaves the pair as it was) and the part's
    // muscle choice, in the half-hour on screen. With bothSides the same
    // goes to the partner pairs of the other body side, in the same step.
    void applyPart(int part, const QMap<int, int> &widths, int status, bool bothSides = false);
    // Intervals added from a part's editing session: every pair given a
    // width becomes a record over the whole half-hour in the list of
    // `half`; the part's own widths go to 0, since the records now carry
    // them, and the part shows intervals. With bothSides the partner pairs
    // of the other body side get records too. Returns the number of
    // records.
    int addRecords(int part, Program::BodyHalf half, const QMap<int, int> &widths, bool bothSides = false);
    // The pair on the same muscle of the other body side; -1 for none.
    int partnerPair(int pair) const { return m_partners.value(pair, -1); }
    // The part on the other body side whose pairs are the part's partners;
    // -1 for none.
    int partnerPart(int part) const;

    // A part's settings as Edit > Copy part settings takes them: the part
    // and the width of each of its pairs in the half-hour on screen.
    struct PartWidths
    {
        int part = -1;
        QMap<int, int> widths; // pair id -> width
        bool isEmpty() const { return part < 0; }
    };
    PartWidths partWidths(int part) const;
    // Edit > Paste part settings: the widths copied from one part go to
    // `part`, muscle by muscle. Onto the partner part on the other body
    // side each pair's width goes to its partner pair; onto any other part
    // the k-th pair of a muscle takes the width of the k-th pair of the same
    // muscle of the copied part, or of its last pair where the copied
    // muscle has fewer. The part then shows the muscles that have a width.
    // False, and no step, for a copy of no part, no such part, or a part
    // driven by intervals, which the pop-up does not edit either.
    bool pasteWidths(int part, const PartWidths &copied);
    void switchHeater(int heater, bool on);
    // A record's time span, whole steps 0 <= start < end <= 20; false (and
    // nothing changes) for any other span.
    bool changeRecord(Program::BodyHalf half, int index, int start, int end);
    // Removes a record; a part left without records loses its interval mark.
    void deleteRecord(Program::BodyHalf half, int index);
    // In halfhour mode the half-hour on screen, otherwise the whole program;
    // the heaters stay.
    void clear();
    // In halfhour mode the other half-hour becomes a copy of the one on
    // screen; otherwise nothing happens.
    void copyHalfhour();
    // On: a second half-hour, a copy of the first, to edit on its own. Off:
    // the program keeps its first half-hour only.
    void setHalfhourMode(bool on);
    // Whether turning halfhour mode off would lose something: the two
    // half-hours differ.
    bool halfhourModeLosesSecond() const;
    // A full-program unit's table (40 pairs x 40 steps, index 40 * pair +
    // step) becomes the program, which from then on comes from that unit
    // and belongs to no file.
    void receiveTable(const QList<int> &table, quint32 unitSerialNumber);
    // A single-state unit's widths (index = pair id) become the widths of
    // the half-hour on screen; the program stays the same document.
    void receiveWidths(const QList<int> &widths);

    // ---- The document: not edits; the history starts afresh.

    // Opens a program file; nothing changes unless the whole file is taken.
    // `odd` receives what the file held that is read differently.
    bool open(const QString &fileName, QString *reason, ProgramDocument::OpenFailure *failure = nullptr,
              OddValues *odd = nullptr);
    // A program (empty by default) belonging to no file.
    void newProgram(const Program &program = Program());
    // Writes the program to the file; from then on it belongs to that file.
    bool save(const QString &fileName, QString *reason);

signals:
    // The width of a pair in the half-hour on screen.
    void pairChanged(int pair);
    void heaterChanged(int heater);
    // The status of a part in the half-hour on screen.
    void partStatusChanged(int part);
    // The records of one body half (Program::BodyHalf) and half-hour.
    void recordsChanged(int half, int halfhour);
    // Another half-hour is on screen: everything shown of it is new.
    void shownHalfhourChanged(int halfhour);
    void halfhourModeChanged(bool on);
    // The whole program was replaced (a file opened, a new program).
    void programReset();
    // Anything changed: the program, its file or whether it is modified.
    void documentChanged();

private:
    friend class ProgramEdit;

    // The program and, where given, its origin become these, with the
    // half-hour on screen kept where the program still has it; the views
    // are told what changed.
    void setState(const Program &program, const ProgramDocument::Origin *origin, int halfhour);
    void announce(const Program &before, int shownBefore);
    // Pushes the edit from the program now to `after` (and to `origin`, when
    // given) as one step named `text`; nothing when nothing changes.
    void push(const char *text, Program after, const ProgramDocument::Origin *origin = nullptr);
    void reset();

    // A part's session, or intervals from one, applied to a program.
    void applyPartTo(Program &program, int part, const QMap<int, int> &widths, int status) const;
    int addRecordsTo(Program &program, int part, Program::BodyHalf half, const QMap<int, int> &widths) const;
    // The partner pairs' widths, and the part they belong to (-1 for none).
    QMap<int, int> mirrored(const QMap<int, int> &widths, int *partnerPart) const;
    // The part's pairs on one of its muscles, in catalogue order.
    QList<int> musclePairs(int part, bool first) const;

    ProgramDocument m_document;
    QList<int> m_partners;
    int m_shown = 0;
    QUndoStack *m_history;
};
