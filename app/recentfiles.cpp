#include "app/recentfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

// One spelling per file, so that the same file opened by another path
// (relative, or with "..") takes a single entry.
QString normalised(const QString &fileName)
{
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

RecentFiles::RecentFiles(const QString &key)
    : m_key(key)
{}

QStringList RecentFiles::files() const
{
    QSettings settings;
    QStringList files = settings.value(m_key).toStringList();
    files.removeAll(QString());
    return files.mid(0, MaxCount);
}

void RecentFiles::add(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    const QString entry = normalised(fileName);
    QStringList list = files();
    list.removeAll(entry);
    list.prepend(entry);
    store(list.mid(0, MaxCount));
}

void RecentFiles::remove(const QString &fileName)
{
    QStringList list = files();
    list.removeAll(fileName);
    list.removeAll(normalised(fileName));
    store(list);
}

void RecentFiles::store(const QStringList &files) const
{
    QSettings settings;
    settings.setValue(m_key, files);
}
