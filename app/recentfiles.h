#pragma once

#include <QString>
#include <QStringList>

// The program files opened or saved last, most recent first, kept in the
// user's settings so that File > Recent offers them in the next session.
class RecentFiles
{
public:
    static constexpr int MaxCount = 8;

    // The list under `key` of the application's settings.
    explicit RecentFiles(const QString &key = QStringLiteral("recentFiles"));

    QStringList files() const;
    // The file goes to the front; an earlier entry for it is dropped, and
    // the list keeps at most MaxCount files.
    void add(const QString &fileName);
    void remove(const QString &fileName);

private:
    void store(const QStringList &files) const;

    QString m_key;
};
