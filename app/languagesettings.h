#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The language settings file "trInfo.save": one string written with
// QDataStream version 19 (a 32-bit big-endian byte count, then UTF-16
// big-endian; a count of 0xFFFFFFFF for a null string).
//
// The file lies in the current folder, where anything can stand in its
// place: it is read the way program files are, only when it is a regular
// file and no larger than MaximumFileBytes, so a pipe, a device or a huge
// file can neither hold up nor fill the program at start.
class LanguageSettings
{
public:
    enum Language { Russian = 0, English = 1 };

    // "English" takes 18 bytes; a file of this size is certainly no
    // settings file the program wrote.
    static constexpr qint64 MaximumFileBytes = 4096;

    // English exactly when the file's first string is "English"
    // (case-sensitive); any other content, an empty or damaged file
    // included, is Russian. Bytes after the string are not looked at.
    static Language fromBytes(const QByteArray &bytes);
    // The file's first string; a null string when the bytes hold none
    // (too short, a null string, an odd byte count, a count past the end).
    static QString firstString(const QByteArray &bytes);

    // Reads the settings file at path. False when no file was read (none
    // there, a folder, a pipe or device, too large, unreadable): the
    // language is then Russian, as without a file.
    static bool readFile(const QString &path, Language *language);

    // The bytes of a settings file naming `name`.
    static QByteArray toBytes(const QString &name);
};
