#include "model/programfile.h"

#include <QBuffer>
#include <QDataStream>

namespace {

bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

const char *const EndsEarly = "The file ends before its last field.";

bool streamOk(QDataStream &stream, QString *reason)
{
    switch (stream.status()) {
    case QDataStream::Ok:
        return true;
    case QDataStream::ReadCorruptData:
        return fail(reason, QStringLiteral("A record name in the file is damaged."));
    default:
        return fail(reason, QLatin1String(EndsEarly));
    }
}

QString holdReason(const char *what, int value)
{
    return QStringLiteral("The file holds %1 of %2 us, which no electrode pair can take.")
        .arg(QLatin1String(what)).arg(value);
}

bool readRecords(QDataStream &stream, QList<IntervalDotsPair> *records, QString *reason)
{
    qint64 count = 0;
    stream >> count;
    if (!streamOk(stream, reason))
        return false;
    if (count < 0)
        return fail(reason, QStringLiteral("A record count in the file is negative."));
    const QIODevice *device = stream.device();
    if (device && !device->isSequential()
        && count > device->bytesAvailable() / ProgramFile::MinimumRecordBytes)
        return fail(reason, QStringLiteral("A record count runs past the end of the file."));

    records->clear();
    for (qint64 i = 0; i < count; ++i) {
        qint32 id = 0, start = 0, end = 0, value = 0, partId = 0;
        QString name;
        stream >> id >> start >> end >> value >> partId >> name;
        if (!streamOk(stream, reason))
            return false;
        if (id < 0 || id >= ProgramFile::PairCount)
            return fail(reason, QStringLiteral("A record names electrode pair %1; pairs are 0 to 39.").arg(id));
        if (partId < 0 || partId >= ProgramFile::PartCount)
            return fail(reason, QStringLiteral("A record names body part %1; parts are 0 to 17.").arg(partId));
        if (!SimpleDotsPair::isHoldable(value))
            return fail(reason, holdReason("a record value", value));
        IntervalDotsPair record(partId, id, name);
        record.setStart(start);
        record.setEnd(end);
        record.setValue(value);
        records->append(record);
    }
    return true;
}

} // namespace

void ProgramFile::prepare(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_5_15); // version 19
    stream.setByteOrder(QDataStream::BigEndian);
}

void ProgramFile::writeStatuses(QDataStream &stream, const QList<int> &first, const QList<int> &second)
{
    for (const QList<int> *half : { &first, &second })
        for (int part = 0; part < PartCount; ++part)
            stream << qint32(part < half->size() ? half->at(part) : 0);
}

bool ProgramFile::readStatuses(QDataStream &stream, QList<int> *first, QList<int> *second,
                               QString *reason)
{
    QList<int> halves[2];
    for (QList<int> &half : halves) {
        for (int part = 0; part < PartCount; ++part) {
            qint32 status = 0;
            stream >> status;
            if (!streamOk(stream, reason))
                return false;
            if (status < 0 || status > 4)
                return fail(reason, QStringLiteral("A body part status in the file is %1; statuses are 0 to 4.").arg(status));
            half.append(status);
        }
    }
    *first = halves[0];
    *second = halves[1];
    return true;
}

void ProgramFile::writeRecord(QDataStream &stream, const IntervalDotsPair &record)
{
    stream << qint32(record.id()) << qint32(record.start()) << qint32(record.end())
           << qint32(record.value()) << qint32(record.partId()) << record.name();
}

void ProgramFile::writeSection(QDataStream &stream, const Section &section)
{
    for (const QList<int> &half : section.impulses)
        for (int pair = 0; pair < PairCount; ++pair)
            stream << qint32(pair < half.size() ? half.at(pair) : 0);
    for (int heater = 0; heater < HeaterCount; ++heater)
        stream << bool(heater < section.heaters.size() && section.heaters.at(heater));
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
            if (!SimpleDotsPair::isHoldable(value))
                return fail(reason, holdReason("a base impulse", value));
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
            if (!readRecords(stream, &read.records[body][h], reason))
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

bool ProgramFile::parse(const QByteArray &bytes, Program *program, QString *reason)
{
    QDataStream stream(bytes);
    prepare(stream);
    Program read;
    if (!readStatuses(stream, &read.statuses[0], &read.statuses[1], reason)
        || !readSection(stream, &read.section, reason))
        return false;
    if (program)
        *program = read;
    return true;
}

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
    return code == 0 ? 0 : (code & 0x7F) * 5 + 20;
}

bool ProgramFile::parseOld(const QByteArray &bytes, QList<int> *impulses, QString *reason)
{
    QList<int> values;
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    for (int group = 0; group < 4 && values.size() < PairCount; ++group) {
        pos += 3;
        while (pos < size && values.size() < PairCount) {
            if (bytes.at(pos) == '/') {
                pos += 3;
                break;
            }
            if (pos + 1 >= size)
                return fail(reason, QStringLiteral("The file ends inside an impulse code."));
            const int value = decodeOldCode(bytes.at(pos), bytes.at(pos + 1));
            if (value < 0)
                return fail(reason, QStringLiteral("The impulse code at byte %1 is not two upper-case hexadecimal digits.").arg(pos));
            if (!SimpleDotsPair::isHoldable(value))
                return fail(reason, holdReason("an impulse code", value));
            values.append(value);
            pos += 2;
        }
    }
    if (impulses)
        *impulses = values;
    return true;
}

bool ProgramFile::check(const QByteArray &bytes, QString *reason)
{
    if (isOldLayout(bytes))
        return parseOld(bytes, nullptr, reason);
    return parse(bytes, nullptr, reason);
}
