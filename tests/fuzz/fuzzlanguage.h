#pragma once

#include "fuzzcommon.h"
#include "app/languagesettings.h"

#include <QBuffer>
#include <QDataStream>

namespace Fuzz {

// The settings file selects English exactly when its first string is
// "English"; whatever follows it is not looked at.
inline void language(const QByteArray &bytes)
{
    static const QByteArray english = [] {
        QByteArray written;
        QDataStream stream(&written, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_5_15);
        stream << QStringLiteral("English");
        return written;
    }();

    QBuffer buffer;
    buffer.setData(bytes);
    FUZZ_CHECK(buffer.open(QIODevice::ReadOnly));
    const LanguageSettings::Language language = LanguageSettings::read(&buffer);
    FUZZ_CHECK((language == LanguageSettings::English) == bytes.startsWith(english));
}

} // namespace Fuzz
