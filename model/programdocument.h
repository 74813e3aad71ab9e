#pragma once

#include "device/uploadbuilder.h"
#include "model/oddvalues.h"
#include "model/program.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

struct ContactRow;

// The program the editor and the command-line tool work on, where it came
// from, and everything done to it as a whole: opening a file of either
// layout, saving, the bytes of an upload to either kind of control unit,
// and applying what a unit sent. The editor's ProgramModel and the tool both
// go through this class, so they cannot disagree on what a file or a unit
// holds.
//
// A program comes from a file, from a full-program unit (and then belongs
// to no file until it is saved) or from nowhere (a new program). It is
// modified when it differs from its file, or, with no file, when it is not
// empty.
class ProgramDocument
{
    Q_DECLARE_TR_FUNCTIONS(ProgramDocument)

public:
    enum OpenFailure { NoFailure, CannotRead, Refused };

    // Pair parts and names come from `pairs` (the suit's catalogue by default).
    explicit ProgramDocument(const QList<ContactRow> *pairs = nullptr);

    Program &program() { return m_program; }
    const Program &program() const { return m_program; }
    void setProgram(const Program &program) { m_program = program; }

    // Where the program came from: the file last opened or saved (empty
    // when none), or the serial number of the unit it was received from
    // (0 when none). What the file holds is the saved program; without a
    // file it is the empty program.
    struct Origin
    {
        QString fileName;
        quint32 unitSerialNumber = 0;
        Program saved;
        bool operator==(const Origin &other) const
        {
            return fileName == other.fileName && unitSerialNumber == other.unitSerialNumber
                   && saved == other.saved;
        }
    };
    const Origin &origin() const { return m_origin; }
    void setOrigin(const Origin &origin) { m_origin = origin; }
    QString fileName() const { return m_origin.fileName; }
    quint32 unitSerialNumber() const { return m_origin.unitSerialNumber; }
    const Program &savedProgram() const { return m_origin.saved; }
    // The program now is what its file holds.
    void markSaved() { m_origin.saved = m_program; }
    // Differs from its file, or, with no file, is not empty.
    bool isModified() const { return m_program != m_origin.saved; }

    // An empty program that belongs to no file.
    void clearDocument();

    // The program in the bytes of a file of either layout, after checking the
    // whole file; false with the reason when the file is refused. `odd`
    // receives what the file held that is read differently (OddValues).
    bool parse(const QByteArray &bytes, Program *program, QString *reason = nullptr,
               OddValues *odd = nullptr) const;
    // The bytes of a binary program file.
    static QByteArray serialize(const Program &program);

    // Reads a whole program file of either layout; false with the reason
    // (and the kind of failure) when it cannot be read or is refused.
    bool read(const QString &fileName, Program *program, QString *reason, OpenFailure *failure = nullptr,
              OddValues *odd = nullptr) const;
    // Opens a program file. Nothing changes unless the whole file is
    // accepted.
    bool open(const QString &fileName, QString *reason, OpenFailure *failure = nullptr,
              OddValues *odd = nullptr);
    // Writes the program to the file, replacing it only once the new bytes
    // are safely written; false with the reason otherwise.
    bool save(const QString &fileName, QString *reason);

    // The bytes of a Send: a single-state unit gets the base widths of the
    // half-hour on screen, a full-program unit both half-hours cut into
    // segments.
    QByteArray uploadBytes(bool singleState, char startLetter, int shownHalfhour = 0) const;
    // What that upload must leave in the unit, as the unit reads it back:
    // 1600 widths (index 40 * pair + step) for a full-program unit, 40 for a
    // single-state one.
    QList<int> unitContents(bool singleState, int shownHalfhour = 0) const;
    // The base widths and interval spans of both half-hours, as uploaded.
    void uploadParts(QList<int> base[2], QList<IntervalSpan> spans[2]) const;
    // The widths a single-state unit is sent: what the pairs give in the
    // half-hour shown.
    QList<int> singleStateWidths(int shownHalfhour = 0) const;

    // A full-program unit's table of 40 pairs x 40 steps replaces the
    // program, which then comes from that unit and belongs to no file.
    void applyReceivedTable(const int *table, quint32 unitSerialNumber = 0);
    // A single-state unit's widths (index = pair id) replace the base widths
    // of the half-hour on screen; the program stays the same document.
    void applySingleStateWidths(const QList<int> &widths, int shownHalfhour = 0);

    // What a unit is not sent of this program. No unit is sent heater
    // states: the heaters stay in the file only. A single-state unit keeps
    // one set of widths, those of the half-hour shown, and nothing else.
    struct SingleStateLimits
    {
        int shownHalfhour = 0;
        int records = 0;            // interval records it does not keep
        bool otherHalfhour = false; // a second half-hour it does not keep
        int heatersOn = 0;          // heaters on, whose states are not sent
        // Nothing but the widths is left out (the heaters aside, which stay
        // behind on every unit).
        bool isEmpty() const { return records == 0 && !otherHalfhour; }
    };
    SingleStateLimits singleStateLimits(int shownHalfhour = 0) const;
    // What a full-program unit is not sent: the heater states alone.
    SingleStateLimits fullProgramLimits() const;
    // "Not sent: ..." for the records and the half-hour a single-state unit
    // leaves out; empty when nothing.
    static QString leftOutText(const SingleStateLimits &limits);
    // That the heaters which are on stay in the file only; empty when none
    // is on.
    static QString heatersText(const SingleStateLimits &limits);

    // A width a Send would give the unit that no pair code carries.
    struct WideWidth
    {
        int halfhour = 0;
        int pair = 0;
        int width = 0;
    };
    // The pairs and half-hours in which a Send to that kind of unit would
    // give a width above 175 us; the upload sends each as 175 us, so a Send
    // asks first.
    QList<WideWidth> widthsBeyondCode(bool singleState, int shownHalfhour = 0) const;
    // "Pair 4 gives 180 us ..." for the question before such a Send.
    static QString widthsBeyondCodeText(const QList<WideWidth> &widths);

    const QList<ContactRow> &pairs() const { return *m_pairs; }

private:
    const QList<ContactRow> *m_pairs;
    Program m_program;
    Origin m_origin;
};
