#pragma once

#include "model/program.h"
#include "device/uploadbuilder.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

struct ContactRow;

// The program the editor and the command-line tool work on, and everything
// done to it as a whole: opening a file of either layout, saving, the bytes
// of an upload to either kind of control unit, and applying what a unit
// sent. The window and the tool both go through this class, so they cannot
// disagree on what a file or a unit holds.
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

    // The file last opened or saved; empty before.
    QString fileName() const { return m_fileName; }

    // The program as last opened, saved, received or cleared. Opening,
    // saving and applying a full-program unit's table take the new program
    // as saved; the editor marks it again once the screen shows it.
    void markSaved() { m_saved = m_program; }
    const Program &savedProgram() const { return m_saved; }
    // Whether the program differs from the saved one. The half-hour on
    // screen is a view, not a change.
    bool isModified() const;

    // The program in the bytes of a file of either layout, after checking the
    // whole file; false with the reason when the file is refused.
    bool parse(const QByteArray &bytes, Program *program, QString *reason = nullptr) const;
    // The bytes of a binary program file.
    static QByteArray serialize(const Program &program);

    // Opens a program file. Nothing changes unless the whole file is
    // accepted; in halfhour mode the half-hour on screen stays on screen.
    bool open(const QString &fileName, QString *reason, OpenFailure *failure = nullptr);
    // Writes the program to the file, replacing it only once the new bytes
    // are safely written; false with the reason otherwise.
    bool save(const QString &fileName, QString *reason);

    // The bytes of a Send: a single-state unit gets the widths on screen, a
    // full-program unit both half-hours cut into segments.
    QByteArray uploadBytes(bool singleState, char startLetter) const;
    // What that upload must leave in the unit, as the unit reads it back:
    // 1600 widths (index 40 * pair + step) for a full-program unit, 40 for a
    // single-state one.
    QList<int> unitContents(bool singleState) const;
    // The base widths and interval spans of both half-hours, as uploaded.
    void uploadParts(QList<int> base[2], QList<IntervalSpan> spans[2]) const;

    // A full-program unit's table of 40 pairs x 40 steps replaces the
    // program, which is then the saved one.
    void applyReceivedTable(const int *table);
    // A single-state unit's widths (index = pair id) become the widths of
    // the program, which keeps its first half-hour's records and its
    // heaters; a second half-hour is removed. An edit like any other: the
    // program is not taken as saved.
    void applySingleStateWidths(const QList<int> &widths);

    // What a single-state unit cannot keep of this program: it keeps one set
    // of widths, those of the half-hour shown.
    struct SingleStateLimits
    {
        int shownHalfhour = 0;
        int records = 0;            // interval records it does not keep
        bool otherHalfhour = false; // a second half-hour it does not keep
        bool isEmpty() const { return records == 0 && !otherHalfhour; }
    };
    SingleStateLimits singleStateLimits() const;
    // "Not sent: ..." for what the limits leave out; empty when nothing.
    static QString leftOutText(const SingleStateLimits &limits);

    const QList<ContactRow> &pairs() const { return *m_pairs; }

private:
    const QList<ContactRow> *m_pairs;
    Program m_program;
    Program m_saved;
    QString m_fileName;
};
