#pragma once

#include "model/catalogue.h"
#include "fuzzcommon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace Fuzz {

// Every column handler sees every row; the file path and the in-memory
// path read the same rows.
inline void catalogue(const QByteArray &bytes)
{
    const qsizetype rows = Catalogue::rows(bytes).size();

    const QList<PartRow> parts = Catalogue::parseParts(bytes);
    FUZZ_CHECK(parts.size() == rows);
    for (const PartRow &row : parts) {
        FUZZ_CHECK(row.images1.size() == 5 && row.images2.size() == 5);
        FUZZ_CHECK(row.hints1.size() == 2 && row.hints2.size() == 2);
    }
    const QList<PopRow> pops = Catalogue::parsePops(bytes);
    FUZZ_CHECK(pops.size() == rows);
    for (const PopRow &row : pops)
        FUZZ_CHECK(row.images1.size() == 5 && row.images2.size() == 5);
    const QList<ContactRow> contacts = Catalogue::parseContacts(bytes);
    FUZZ_CHECK(contacts.size() == rows);
    for (const ContactRow &row : contacts)
        FUZZ_CHECK(row.hints1.size() == 2 && row.hints2.size() == 2);
    const QList<HeaterRow> heaters = Catalogue::parseHeaters(bytes);
    FUZZ_CHECK(heaters.size() == rows);
    for (const HeaterRow &row : heaters)
        FUZZ_CHECK(row.images.size() <= 3);
    const QList<HeatPointsRow> points = Catalogue::parseHeatPoints(bytes);
    FUZZ_CHECK(points.size() == rows);
    for (const HeatPointsRow &row : points) {
        FUZZ_CHECK(row.x.size() <= 5 && row.hintY.size() <= 5);
        FUZZ_CHECK(row.completePoints() <= row.x.size());
    }

    // The same bytes as a file on disk, read the way the program reads its
    // tables. One file, rewritten for every input, saves the fuzzer a file
    // creation per run.
    // (In memory where the system offers it: truncating a file on disk
    // flushes it on every close.)
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/mevolta-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/mevolta-fuzz-XXXXXX"));
    FUZZ_CHECK(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("table.csv"));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes) == bytes.size());
    file.close();
    FUZZ_CHECK(Catalogue::readParts(path).size() == rows);
    FUZZ_CHECK(Catalogue::readPops(path).size() == rows);
    FUZZ_CHECK(Catalogue::readContacts(path).size() == rows);
    FUZZ_CHECK(Catalogue::readHeaters(path).size() == rows);
    FUZZ_CHECK(Catalogue::readHeatPoints(path).size() == rows);
}

} // namespace Fuzz
