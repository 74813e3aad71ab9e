#include "model/programdocument.h"

#include "device/uploadbuilder.h"
#include "model/catalogue.h"
#include "model/programstore.h"

#include <QCoreApplication>
#include <QDebug>

ProgramDocument::ProgramDocument(const QList<ContactRow> *pairs)
    : m_pairs(pairs ? pairs : &Catalogue::contacts())
{}

bool ProgramDocument::parse(const QByteArray &bytes, Program *program, QString *reason) const
{
    // The whole file is checked before anything is taken from it.
    if (!ProgramFile::check(bytes, reason))
        return false;
    if (ProgramFile::isOldLayout(bytes)) {
        qDebug("OldFile");
        QList<int> widths;
        if (!ProgramFile::parseOld(bytes, &widths, reason))
            return false;
        *program = Program::fromOldImpulses(widths, *m_pairs);
        return true;
    }
    ProgramFile::Program file;
    if (!ProgramFile::parse(bytes, &file, reason))
        return false;
    *program = Program::fromFileLayout(file);
    return true;
}

QByteArray ProgramDocument::serialize(const Program &program)
{
    return ProgramFile::serialize(program.fileLayout());
}

bool ProgramDocument::open(const QString &fileName, QString *reason, OpenFailure *failure)
{
    auto failWith = [&](OpenFailure kind, const QString &text) {
        if (reason)
            *reason = text;
        if (failure)
            *failure = kind;
        return false;
    };
    // Only a regular file no larger than a program can be is read.
    QByteArray bytes;
    QString why;
    if (!ProgramStore::readProgramBytes(fileName, &bytes, &why))
        return failWith(CannotRead, why);

    Program loaded;
    if (!parse(bytes, &loaded, &why))
        return failWith(Refused, why);
    if (loaded.halfhourMode)
        loaded.currentHalfhour = m_program.currentHalfhour;
    m_program = loaded;
    m_fileName = fileName;
    markSaved();
    if (failure)
        *failure = NoFailure;
    return true;
}

bool ProgramDocument::save(const QString &fileName, QString *reason)
{
    // The program is written beside the old file and replaces it only once
    // every byte is on the disk, so a failed write never destroys a saved
    // program.
    if (!ProgramStore::writeWhole(fileName, serialize(m_program), reason))
        return false;
    m_fileName = fileName;
    markSaved();
    return true;
}

bool ProgramDocument::isModified() const
{
    if (m_program.currentHalfhour == m_saved.currentHalfhour)
        return m_program != m_saved;
    Program shown = m_program;
    shown.currentHalfhour = m_saved.currentHalfhour;
    return shown != m_saved;
}

void ProgramDocument::uploadParts(QList<int> base[2], QList<IntervalSpan> spans[2]) const
{
    const Program &p = m_program;
    for (int h = 0; h < 2; ++h) {
        const int source = p.halfhourMode ? h : p.currentHalfhour;
        base[h] = p.impulses[source];
        spans[h].clear();
        for (int body = 0; body < 2; ++body) {
            for (const IntervalDotsPair *record : p.records[body][source].items())
                spans[h].append({record->id(), record->value(), record->start(), record->end()});
        }
    }
}

QByteArray ProgramDocument::uploadBytes(bool singleState, char startLetter) const
{
    const Program &p = m_program;
    if (singleState)
        return UploadBuilder::singleState(startLetter, p.impulses[p.currentHalfhour]);

    QList<int> base[2];
    QList<IntervalSpan> spans[2];
    uploadParts(base, spans);
    return UploadBuilder::fullProgram(startLetter, base, spans);
}

QList<int> ProgramDocument::unitContents(bool singleState) const
{
    const Program &p = m_program;
    if (singleState)
        return UploadBuilder::unitWidths(p.impulses[p.currentHalfhour]);

    QList<int> base[2];
    QList<IntervalSpan> spans[2];
    uploadParts(base, spans);
    return UploadBuilder::unitTable(base, spans);
}

void ProgramDocument::applyReceivedTable(const int *table)
{
    m_program.importTable(table, *m_pairs);
    markSaved();
}

void ProgramDocument::applySingleStateWidths(const QList<int> &widths)
{
    m_program.applySingleStateWidths(widths, *m_pairs);
}

ProgramDocument::SingleStateLimits ProgramDocument::singleStateLimits() const
{
    const Program &p = m_program;
    SingleStateLimits limits;
    limits.shownHalfhour = p.currentHalfhour;
    limits.otherHalfhour = p.halfhourMode;
    for (int h = 0; h < (p.halfhourMode ? 2 : 1); ++h)
        for (int body = 0; body < 2; ++body)
            limits.records += int(p.records[body][h].size());
    return limits;
}

QString ProgramDocument::leftOutText(const SingleStateLimits &limits)
{
    if (limits.records > 0 && limits.otherHalfhour)
        return tr("Not sent: the interval records (%1) and the other half-hour.").arg(limits.records);
    if (limits.records > 0)
        return tr("Not sent: the interval records (%1).").arg(limits.records);
    if (limits.otherHalfhour)
        return tr("Not sent: the other half-hour.");
    return QString();
}
