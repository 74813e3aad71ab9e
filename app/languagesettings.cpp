/*
 * Converts between the language choice and the bytes of its settings file. Reading decodes the
 * string by hand with each length checked, while writing leaves the format to QDataStream.
 */
#include "app/languagesettings.h"

#include "model/programstore.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

QString LanguageSettings::firstString(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return QString();
    const quint32 count = qFromBigEndian<quint32>(bytes.constData());
    if (count == 0xFFFFFFFFu)
        return QString(); // a null string
    // Odd counts and counts past the end hold no string (QDataStream reads
    // them as an empty one).
    if ((count & 1u) != 0 || count > quint64(bytes.size() - 4))
        return QString();
    if (count == 0)
        return QLatin1String("");
    // The count is in bytes, two to a character: "English" has a count of 14, which gives 7
    // characters after the 4 count bytes.
    const qsizetype length = qsizetype(count / 2);
    QString text(length, Qt::Uninitialized);
    qFromBigEndian<char16_t>(bytes.constData() + 4, length, text.data());
    return text;
}

LanguageSettings::Language LanguageSettings::fromBytes(const QByteArray &bytes)
{
    return firstString(bytes) == QLatin1String("English") ? English : Russian;
}

bool LanguageSettings::readFile(const QString &path, Language *language)
{
    QByteArray bytes;
    const bool read = ProgramStore::readRegularFile(path, MaximumFileBytes, &bytes);
    // The language is set even when reading fails, so a caller may ignore the result.
    if (language)
        *language = read ? fromBytes(bytes) : Russian;
    return read;
}

QByteArray LanguageSettings::toBytes(const QString &name)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Pins the stream format, whatever Qt the program is built with.
    stream.setVersion(QDataStream::Qt_5_15);
    stream << name;
    return bytes;
}
