/*
 * Derives display captions and suffixed file names by plain string searches, without touching the
 * disk.
 */
#include "model/filenames.h"

QString FileNames::caption(const QString &path)
{
    // Without a separator both searches give -1, so mid(0) keeps the whole path.
    const int separator = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(separator + 1);
    const int point = name.lastIndexOf(QLatin1Char('.'));
    if (point >= 0)
        name.truncate(point);
    return name;
}

QString FileNames::withSuffix(const QString &name, const QString &suffix)
{
    if (name.endsWith(suffix, Qt::CaseSensitive))
        return name;
    return name + suffix;
}
