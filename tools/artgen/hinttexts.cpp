/*
 * Reads two semicolon-separated tables into hashes keyed "first/second" and looks hints up by the
 * same key. load() fills both hashes; the lookups also work without it, since an absent key yields
 * a text built from the numbers.
 */
#include "hinttexts.h"

#include "suitlayout.h"

#include <QDir>
#include <QFile>

bool HintTexts::readTable(const QString &path, QHash<QString, QStringList> *rows, QStringList *problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        const QStringList f = lines.at(i).split(QLatin1Char(';'));
        // A semicolon inside a text makes a fifth field, so that row is reported and dropped while
        // reading goes on.
        if (f.size() != 4) {
            problems->append(QStringLiteral("%1 line %2: expected 4 fields, found %3")
                                 .arg(QDir(path).dirName())
                                 .arg(i + 1)
                                 .arg(f.size()));
            continue;
        }
        // A later row with the same key replaces the earlier one.
        rows->insert(f.at(0).trimmed() + QLatin1Char('/') + f.at(1).trimmed(),
                     {f.at(2).trimmed(), f.at(3).trimmed()});
    }
    return true;
}

bool HintTexts::load(const QString &textsDir, QStringList *problems)
{
    // Both tables are read before the results are combined, so a missing first one does not keep
    // the second from loading.
    const bool a = readTable(QDir(textsDir).filePath(QStringLiteral("part_hints.csv")), &m_parts, problems);
    const bool b = readTable(QDir(textsDir).filePath(QStringLiteral("pair_hints.csv")), &m_pairs, problems);
    return a && b;
}

QStringList HintTexts::partHint(int part, int muscle) const
{
    const QString key = QStringLiteral("%1/%2").arg(part).arg(muscle);
    if (m_parts.contains(key))
        return m_parts.value(key);
    // Muscles are numbered two to a part: part 3 has 6 and 7.
    const QString name = SuitLayout::muscleName(2 * part + muscle - 1);
    return {name, name};
}

QStringList HintTexts::pairHint(int pair, int dot) const
{
    const QString key = QStringLiteral("%1/%2").arg(pair).arg(dot);
    if (m_pairs.contains(key))
        return m_pairs.value(key);
    // Pairs count from 0 in the key but from 1 in the label: pair 4, dot 2 gives "5b - ".
    const QString label =
        QStringLiteral("%1%2 - ").arg(pair + 1).arg(dot == 1 ? QLatin1Char('a') : QLatin1Char('b'));
    return {label + QStringLiteral("электрод"), label + QStringLiteral("electrode")};
}
