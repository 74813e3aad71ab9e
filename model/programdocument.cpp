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

void ProgramDocument::clearDocument()
{
    m_program = Program();
    m_origin = Origin();
}

bool ProgramDocument::read(const QString &fileName, Program *program, QString *reason,
                           OpenFailure *failure) const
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

    if (!parse(bytes, program, &why))
        return failWith(Refused, why);
    if (failure)
        *failure = NoFailure;
    return true;
}

bool ProgramDocument::open(const QString &fileName, QString *reason, OpenFailure *failure)
{
    Program loaded;
    if (!read(fileName, &loaded, reason, failure))
        return false;
    m_program = loaded;
    m_origin = Origin{fileName, 0, loaded};
    return true;
}

bool ProgramDocument::save(const QString &fileName, QString *reason)
{
    // The program is written beside the old file and replaces it only once
    // every byte is on the disk, so a failed write never destroys a saved
    // program.
    if (!ProgramStore::writeWhole(fileName, serialize(m_program), reason))
        return false;
    m_origin = Origin{fileName, 0, m_program};
    return true;
}

void ProgramDocument::uploadParts(QList<int> base[2], QList<IntervalSpan> spans[2]) const
{
    const Program &p = m_program;
    for (int h = 0; h < 2; ++h) {
        base[h] = p.impulses[p.halfhourMode ? h : 0];
        spans[h] = p.spans(h);
    }
}

QList<int> ProgramDocument::singleStateWidths(int shownHalfhour) const
{
    const int h = m_program.halfhourMode && shownHalfhour == 1 ? 1 : 0;
    QList<int> widths;
    widths.reserve(Program::PairCount);
    for (int id = 0; id < Program::PairCount; ++id)
        widths.append(m_program.givenBaseWidth(h, id));
    return widths;
}

QByteArray ProgramDocument::uploadBytes(bool singleState, char startLetter, int shownHalfhour) const
{
    if (singleState)
        return UploadBuilder::singleState(startLetter, singleStateWidths(shownHalfhour));

    QList<int> base[2];
    QList<IntervalSpan> spans[2];
    uploadParts(base, spans);
    return UploadBuilder::fullProgram(startLetter, base, spans);
}

QList<int> ProgramDocument::unitContents(bool singleState, int shownHalfhour) const
{
    if (singleState)
        return UploadBuilder::unitWidths(singleStateWidths(shownHalfhour));

    QList<int> base[2];
    QList<IntervalSpan> spans[2];
    uploadParts(base, spans);
    return UploadBuilder::unitTable(base, spans);
}

void ProgramDocument::applyReceivedTable(const int *table, quint32 unitSerialNumber)
{
    m_program.importTable(table, *m_pairs);
    m_origin = Origin{QString(), unitSerialNumber, Program()};
}

void ProgramDocument::applySingleStateWidths(const QList<int> &widths, int shownHalfhour)
{
    m_program.applySingleStateWidths(widths, *m_pairs, shownHalfhour);
}

ProgramDocument::SingleStateLimits ProgramDocument::singleStateLimits(int shownHalfhour) const
{
    const Program &p = m_program;
    SingleStateLimits limits;
    limits.shownHalfhour = p.halfhourMode && shownHalfhour == 1 ? 1 : 0;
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
