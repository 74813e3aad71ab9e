#pragma once

class QIODevice;
class QString;

// The language settings file "trInfo.save": one string written with
// QDataStream version 19 (a 32-bit byte count, then UTF-16 big-endian).
class LanguageSettings
{
public:
    enum Language { Russian = 0, English = 1 };

    // English exactly when the file's string is "English" (case-sensitive);
    // any other content, an empty or damaged file included, is Russian.
    static Language read(QIODevice *device);
};
