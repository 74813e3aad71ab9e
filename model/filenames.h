#pragma once

#include <QString>

// The naming rules of the open, save and export commands.
class FileNames
{
public:
    // The name shown for an opened program: the file name without its folder
    // (either separator) and without the text from its last point on.
    static QString caption(const QString &path);
    // The name with the suffix appended unless it already ends with exactly
    // that suffix (case-sensitive, so "x.MIO" becomes "x.MIO.mio").
    static QString withSuffix(const QString &name, const QString &suffix);
};
