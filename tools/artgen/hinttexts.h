#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The hover hints of the muscles and the electrode hints of the pairs,
// kept as UTF-8 tables beside the drawing:
//   part_hints.csv  part;muscle;ru;en   (muscle 1 or 2)
//   pair_hints.csv  pair;dot;ru;en      (dot 1 or 2)
// A missing table or row gives a short placeholder.
class HintTexts
{
public:
    bool load(const QString &textsDir, QStringList *problems);
    // [0] Russian, [1] English
    QStringList partHint(int part, int muscle) const;
    QStringList pairHint(int pair, int dot) const;

    static bool readTable(const QString &path, QHash<QString, QStringList> *rows, QStringList *problems);

private:
    QHash<QString, QStringList> m_parts;
    QHash<QString, QStringList> m_pairs;
};
