/*
 * Turns programs into bytes and back, and decides which bytes count as a program at all. The
 * writers fill missing entries with 0, so the fixed part keeps its length, and the readers take
 * the fields in the same order; a change to one side needs the same change to the other. A reader
 * stops at the first fault with a short reason, and the public ones hand over a result only once
 * their whole part has been read. A stream must go through prepare before the other functions use
 * it. The older text layout has its own decoder, and check chooses between the two.
 */
#include "model/programfile.h"

#include "model/oddvalues.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QtEndian>

#include <algorithm>

namespace {

// Gives false in every case, so a reader can store its message and leave in one return statement.
bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

QString endsEarly()
{
    return ProgramFile::tr("The file ends before its last field.");
}

QString damagedName()
{
    return ProgramFile::tr("A record name in the file is damaged.");
}

// QDataStream keeps its first error, so one check after several reads catches a failure in
// whichever of them came first.
bool streamOk(QDataStream &stream, QString *reason)
{
    switch (stream.status()) {
    case QDataStream::Ok:
        return true;
    case QDataStream::ReadCorruptData:
        return fail(reason, damagedName());
    default:
        return fail(reason, endsEarly());
    }
}

// A string as QDataStream writes it (byte length, then UTF-16 big-endian;
// 0xFFFFFFFF for a null string), with its length checked before anything is
// allocated for it.
bool readName(QDataStream &stream, QString *name, QString *reason)
{
    quint32 bytes = 0;
    stream >> bytes;
    if (!streamOk(stream, reason))
        return false;
    if (bytes == 0xFFFFFFFFu) {
        *name = QString();
        return true;
    }
    // A UTF-16 unit takes two bytes, so an odd length cannot be a string. The null marker
    // 0xFFFFFFFF is odd too, which is why it is dealt with before this test.
    if (bytes & 1u)
        return fail(reason, damagedName());
    const quint32 length = bytes / 2;
    // A byte length of 510 gives 255 characters and passes; 512 gives 256 and is refused. The
    // bound also keeps the cast to int below in range.
    if (length > quint32(ProgramFile::MaximumNameLength))
        return fail(reason,
                    ProgramFile::tr("A record name in the file is %1 characters long; names have at most %2.")
                        .arg(length)
                        .arg(ProgramFile::MaximumNameLength));
    // A sequential device cannot tell how much is still to come, so there only the short read
    // below shows that the data ran out.
    const QIODevice *device = stream.device();
    if (device && !device->isSequential() && qint64(bytes) > device->bytesAvailable())
        return fail(reason, endsEarly());
    QString read(qsizetype(length), Qt::Uninitialized);
    if (stream.readRawData(reinterpret_cast<char *>(read.data()), int(bytes)) != int(bytes))
        return fail(reason, endsEarly());
    // The bytes were read straight into the string's own buffer and are put into the host's byte
    // order in place.
    qFromBigEndian<char16_t>(read.constData(), length, read.data());
    *name = read;
    return true;
}

// Fills the list as it goes, so after a failure it holds the records read so far; readSection
// passes lists of a local section for that reason. The counts in readAsOff are added to, not
// reset, because the upper and lower lists of a half-hour share one map.
bool readRecords(QDataStream &stream, QList<IntervalDotsPair> *records, QMap<int, int> *readAsOff,
                 QString *reason)
{
    qint64 count = 0;
    stream >> count;
    if (!streamOk(stream, reason))
        return false;
    if (count < 0)
        return fail(reason, ProgramFile::tr("A record count in the file is negative."));
    // Dividing the bytes left, rather than multiplying the count, cannot overflow on a huge count.
    // With 48 bytes left at most 2 records of 24 bytes fit, so a count of 3 is refused before the
    // loop starts.
    const QIODevice *device = stream.device();
    if (device && !device->isSequential()
        && count > device->bytesAvailable() / ProgramFile::MinimumRecordBytes)
        return fail(reason, ProgramFile::tr("A record count runs past the end of the file."));
    if (count > ProgramFile::MaximumRecordsPerList)
        return fail(
            reason,
            ProgramFile::tr("A record list in the file holds %1 records; a program has at most %2 in a list.")
                .arg(count)
                .arg(ProgramFile::MaximumRecordsPerList));

    records->clear();
    for (qint64 i = 0; i < count; ++i) {
        qint32 id = 0, start = 0, end = 0, value = 0, partId = 0;
        QString name;
        stream >> id >> start >> end >> value >> partId;
        if (!streamOk(stream, reason) || !readName(stream, &name, reason))
            return false;
        if (id < 0 || id >= ProgramFile::PairCount)
            return fail(reason,
                        ProgramFile::tr("A record names electrode pair %1; pairs are 0 to 39.").arg(id));
        if (partId < 0 || partId >= ProgramFile::PartCount)
            return fail(reason,
                        ProgramFile::tr("A record names body part %1; parts are 0 to 17.").arg(partId));
        // A width no pair can hold reads as 0, and times beyond the axis
        // stay as read (OddValues says why).
        if (OddValues::recordWidth(value) != value)
            ++(*readAsOff)[value];
        // The record takes the width as corrected, while the map above is keyed by the width as it
        // stood in the file: two records with the same odd width make one entry with the count 2.
        IntervalDotsPair record(partId, id, name);
        record.setStart(start);
        record.setEnd(end);
        record.setValue(OddValues::recordWidth(value));
        records->append(record);
    }
    return true;
}

} // namespace

// Fixes the encoding whatever Qt the program runs with. The other functions do not call it
// themselves, so whoever makes the stream has to.
void ProgramFile::prepare(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_5_15); // version 19
    stream.setByteOrder(QDataStream::BigEndian);
}

// Writes 36 ints whatever the lists hold: a short list is filled up with 0 and entries past the
// last part are left out.
void ProgramFile::writeStatuses(QDataStream &stream, const QList<int> &first, const QList<int> &second)
{
    for (const QList<int> *half : {&first, &second})
        for (int part = 0; part < PartCount; ++part)
            stream << qint32(part < half->size() ? half->at(part) : 0);
}

// Both lists are replaced only after all 36 statuses are good. A status of 7 is reported with its
// value, but the letters "ABCD" read as 1094861636 and get the message that this is no program
// file.
bool ProgramFile::readStatuses(QDataStream &stream, QList<int> *first, QList<int> *second, QString *reason)
{
    QList<int> halves[2];
    for (QList<int> &half : halves) {
        for (int part = 0; part < PartCount; ++part) {
            qint32 status = 0;
            stream >> status;
            if (!streamOk(stream, reason))
                return false;
            // A status is a small number; four bytes that are no small
            // number at all (the letters of a text file, say) show a file
            // that is no program, and their value means nothing to a reader.
            if (status < -0xFFFF || status > 0xFFFF)
                return fail(reason, tr("It does not begin as a program file does."));
            if (status < 0 || status > 4)
                return fail(reason,
                            tr("A body part status in the file is %1; statuses are 0 to 4.").arg(status));
            half.append(status);
        }
    }
    *first = halves[0];
    *second = halves[1];
    return true;
}

// The name carries its own byte length, so a record takes 24 bytes plus two for each character: 34
// with a name of five.
void ProgramFile::writeRecord(QDataStream &stream, const IntervalDotsPair &record)
{
    stream << qint32(record.id()) << qint32(record.start()) << qint32(record.end()) << qint32(record.value())
           << qint32(record.partId()) << record.name();
}

// With no records this comes to 80 ints, 14 single bytes and four counts of 8 bytes, 366 in all;
// the 144 bytes of statuses make it the 510 of EmptyProgramBytes.
void ProgramFile::writeSection(QDataStream &stream, const Section &section)
{
    for (const QList<int> &half : section.impulses)
        for (int pair = 0; pair < PairCount; ++pair)
            stream << qint32(pair < half.size() ? half.at(pair) : 0);
    for (int heater = 0; heater < HeaterCount; ++heater)
        stream << bool(heater < section.heaters.size() && section.heaters.at(heater));
    // The half-hour is the outer loop although the array is indexed by body first: the file holds
    // upper and lower of the first half-hour, then of the second. Swapping the loops would
    // exchange the two middle lists.
    for (int h = 0; h < 2; ++h) {
        for (int body = 0; body < 2; ++body) {
            const QList<IntervalDotsPair> &records = section.records[body][h];
            stream << qint64(records.size());
            for (const IntervalDotsPair &record : records)
                writeRecord(stream, record);
        }
    }
}

bool ProgramFile::readSection(QDataStream &stream, Section *section, QString *reason)
{
    Section read;
    for (QList<int> &half : read.impulses) {
        for (int pair = 0; pair < PairCount; ++pair) {
            qint32 value = 0;
            stream >> value;
            if (!streamOk(stream, reason))
                return false;
            // Base impulses are kept as they stand in the file, with no range test here, unlike
            // statuses and record widths.
            half.append(value);
        }
    }
    for (int heater = 0; heater < HeaterCount; ++heater) {
        bool on = false;
        stream >> on;
        if (!streamOk(stream, reason))
            return false;
        read.heaters.append(on);
    }
    for (int h = 0; h < 2; ++h)
        for (int body = 0; body < 2; ++body)
            if (!readRecords(stream, &read.records[body][h], &read.recordsReadAsOff[h], reason))
                return false;
    *section = read;
    return true;
}

QByteArray ProgramFile::serialize(const Program &program)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    prepare(stream);
    writeStatuses(stream, program.statuses[0], program.statuses[1]);
    writeSection(stream, program.section);
    return bytes;
}

// The program may be null, as check passes it, and then the bytes are only validated. The zero
// test comes first for the sake of its message: 100 zero bytes would otherwise be reported as
// ending early, and 600 as having data after the end.
bool ProgramFile::parse(const QByteArray &bytes, Program *program, QString *reason)
{
    if (bytes.isEmpty())
        return fail(reason, tr("The file is empty."));
    // What a crash can leave of a file: its length in zero bytes. Exactly
    // the length of an empty program is an empty program (that is how it
    // is written); any other length of zeros is no program.
    if (bytes.size() != EmptyProgramBytes && isAllZero(bytes))
        return fail(reason, tr("The file holds only zero bytes: it is damaged."));
    QDataStream stream(bytes);
    prepare(stream);
    Program read;
    if (!readStatuses(stream, &read.statuses[0], &read.statuses[1], reason)
        || !readSection(stream, &read.section, reason))
        return false;
    // A program file ends with its last record list: anything after it is
    // damage (or another file's bytes), never part of the program.
    if (!stream.atEnd())
        return fail(reason, tr("The file holds unexpected data after the end of the program."));
    if (program)
        *program = read;
    return true;
}

bool ProgramFile::isAllZero(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return byte == 0; });
}

// The first byte is enough to tell the layouts apart: in a binary file it is the high byte of the
// first status, and "<" there would make a number far above 4.
bool ProgramFile::isOldLayout(const QByteArray &bytes)
{
    return bytes.startsWith('<');
}

int ProgramFile::decodeOldCode(char high, char low)
{
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    const int h = digit(high);
    const int l = digit(low);
    if (h < 0 || l < 0)
        return -1;
    const int code = h * 16 + l;
    // Only the low seven bits count, in steps of 5 from 20: "85" is 133, leaves 5 and gives 45.
    // Off is the code "00" alone, since "80" also leaves 0 but gives 20.
    return code == 0 ? 0 : (code & 0x7F) * 5 + 20;
}

// May give fewer than 40 values: bytes that end between two codes end the list without a fault.
// Once 40 are read, the rest is not looked at.
bool ProgramFile::parseOld(const QByteArray &bytes, QList<int> *impulses, QString *reason)
{
    QList<int> values;
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    for (int group = 0; group < 4 && values.size() < PairCount; ++group) {
        // Skips the three bytes before a group's codes. Together with the three skipped at a "/",
        // this steps over the slash and five more bytes: a slash at byte 23 puts the next code at
        // byte 29.
        pos += 3;
        while (pos < size && values.size() < PairCount) {
            if (bytes.at(pos) == '/') {
                pos += 3;
                break;
            }
            if (pos + 1 >= size)
                return fail(reason, tr("The file ends inside an impulse code."));
            const int value = decodeOldCode(bytes.at(pos), bytes.at(pos + 1));
            if (value < 0)
                return fail(
                    reason,
                    tr("The impulse code at byte %1 is not two upper-case hexadecimal digits.").arg(pos));
            values.append(value);
            pos += 2;
        }
    }
    if (impulses)
        *impulses = values;
    return true;
}

// Runs the same readers that loading uses, with no place for a result, so both accept the same
// bytes. Empty input goes to parse, which refuses it.
bool ProgramFile::check(const QByteArray &bytes, QString *reason)
{
    if (isOldLayout(bytes))
        return parseOld(bytes, nullptr, reason);
    return parse(bytes, nullptr, reason);
}
