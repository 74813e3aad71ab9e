#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One row of parts.csv: the pictures and hints of one body part.
struct PartRow
{
    QStringList images1 = QStringList(5); // first muscle, states H, R, G, T, Y
    QStringList images2 = QStringList(5); // second muscle, same order
    QStringList hints1 = QStringList(2);  // [0] Russian, [1] English
    QStringList hints2 = QStringList(2);
    int x1 = -1, y1 = -1, x2 = -1, y2 = -1;
};

// One row of pops.csv: the pictures of one part's pop-up view.
struct PopRow
{
    QStringList images1 = QStringList(5); // first muscle: H, R, G, Y, Background
    QStringList images2 = QStringList(5);
};

// One row of Contacts.csv: one electrode pair.
struct ContactRow
{
    int partId = -1;
    bool first = false;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int popx1 = 0, popy1 = 0, popx2 = 0, popy2 = 0;
    QStringList hints1 = QStringList(2); // [0] Russian, [1] English
    QStringList hints2 = QStringList(2);
    int hintX1 = 0, hintY1 = 0, hintX2 = 0, hintY2 = 0;
    QString name;
    int sliderX = -1, sliderY = 0;
};

// One row of heaters.csv: a heater and its pad pictures (one to three).
struct HeaterRow
{
    int id = -1;
    QStringList images;
};

// One row of heatPoints.csv: the hint points of one heater, one entry per
// cell read, so the lists may differ in length when a group is incomplete.
struct HeatPointsRow
{
    int id = -1;
    QList<int> x, y, hintX, hintY;
    QStringList hintRU, hintEN;

    // Points whose six cells were all read.
    int completePoints() const;
};

// Reads the five semicolon-separated catalogue tables compiled into the
// program. Every table goes through one procedure (header line skipped,
// each following line one row, reading of a row stops at its first empty
// field) and one column handler per table. A table that cannot be opened
// logs "File not exists" and yields no rows.
class Catalogue
{
public:
    static QList<PartRow> readParts(const QString &path = QStringLiteral(":/data/parts.csv"));
    static QList<PopRow> readPops(const QString &path = QStringLiteral(":/data/pops.csv"));
    static QList<ContactRow> readContacts(const QString &path = QStringLiteral(":/data/Contacts.csv"));
    // The suit's own pairs (":/data/Contacts.csv"), read once.
    static const QList<ContactRow> &contacts();
    static QList<HeaterRow> readHeaters(const QString &path = QStringLiteral(":/data/heaters.csv"));
    static QList<HeatPointsRow> readHeatPoints(const QString &path = QStringLiteral(":/data/heatPoints.csv"));

    // The same readers on the bytes of a table.
    static QList<PartRow> parseParts(const QByteArray &bytes);
    static QList<PopRow> parsePops(const QByteArray &bytes);
    static QList<ContactRow> parseContacts(const QByteArray &bytes);
    static QList<HeaterRow> parseHeaters(const QByteArray &bytes);
    static QList<HeatPointsRow> parseHeatPoints(const QByteArray &bytes);

    // The common procedure: for every line after the header, the fields
    // before its first empty field (an empty line gives an empty list).
    static QList<QStringList> rows(const QByteArray &bytes);

    // A decimal 32-bit integer cell; anything else reads as 0.
    static int toInt(const QString &cell);

private:
    template <typename Row>
    static QList<Row> build(const QByteArray &bytes, void (*cell)(Row &, int, const QString &));
    template <typename Row>
    static QList<Row> read(const QString &path, void (*cell)(Row &, int, const QString &));
};
