#pragma once

#include "fuzzcommon.h"
#include "app/languagesettings.h"

#include <QDataStream>

namespace Fuzz {

// The settings file's bytes through the reader the program uses on them
// (LanguageSettings::readFile hands what it read to fromBytes). The reader
// must read the first string exactly as QDataStream would, and select
// English exactly when the file begins with the string "English"; whatever
// follows it is not looked at.
inline void language(const QByteArray &bytes)
{
    static const QByteArray english = LanguageSettings::toBytes(QStringLiteral("English"));

    const QString first = LanguageSettings::firstString(bytes);
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_15);
    QString reference;
    stream >> reference;
    FUZZ_CHECK(first == reference);
    if (stream.status() == QDataStream::Ok) {
        // A string read whole is written back as the bytes it came from.
        FUZZ_CHECK(first.isNull() == reference.isNull());
        FUZZ_CHECK(bytes.startsWith(LanguageSettings::toBytes(first)));
    } else {
        FUZZ_CHECK(first.isEmpty());
    }

    const LanguageSettings::Language language = LanguageSettings::fromBytes(bytes);
    FUZZ_CHECK((language == LanguageSettings::English) == bytes.startsWith(english));
}

} // namespace Fuzz
