/*
 * Turns semicolon-separated tables into lists of row structures. The bytes are split into rows of
 * fields, and each field goes with its column number to a handler for that table, which stores it
 * in the matching member. The read functions load a file first and the parse functions take bytes
 * directly, but both use the same handlers and so give the same rows. Columns count from 0, and
 * cells that a row lacks leave the defaults of its structure in place.
 */
#include "model/catalogue.h"

#include <QDebug>
#include <QFile>

namespace {

// Columns 1 to 10 alternate between the two muscles: column 7 goes to images1[3] and column 8 to
// images2[3]. The lists are written by index, so they need the five entries the structure creates
// them with. A row cut short before column 13 keeps x1 at -1, whereas a cell there that is no
// number gives 0.
void partCell(PartRow &row, int column, const QString &text)
{
    if (column >= 1 && column <= 10) {
        QStringList &images = (column % 2 == 1) ? row.images1 : row.images2;
        images[(column - 1) / 2] = text;
        return;
    }
    switch (column) {
    case 11:
        row.hints1[0] = text;
        break;
    case 12:
        row.hints1[1] = text;
        break;
    case 13:
        row.x1 = Catalogue::toInt(text);
        break;
    case 14:
        row.y1 = Catalogue::toInt(text);
        break;
    case 15:
        row.hints2[0] = text;
        break;
    case 16:
        row.hints2[1] = text;
        break;
    case 17:
        row.x2 = Catalogue::toInt(text);
        break;
    case 18:
        row.y2 = Catalogue::toInt(text);
        break;
    default:
        break;
    }
}

void popCell(PopRow &row, int column, const QString &text)
{
    if (column >= 1 && column <= 10) {
        QStringList &images = (column % 2 == 1) ? row.images1 : row.images2;
        images[(column - 1) / 2] = text;
    }
}

// The default of sliderX, -1, survives only in rows that end before column 22, so it tells a pair
// without that cell from one placed at 0.
void contactCell(ContactRow &row, int column, const QString &text)
{
    switch (column) {
    case 1:
        row.partId = Catalogue::toInt(text);
        break;
    case 4:
        row.first = Catalogue::toInt(text) != 0;
        break;
    case 5:
        row.x1 = Catalogue::toInt(text);
        break;
    case 6:
        row.y1 = Catalogue::toInt(text);
        break;
    case 7:
        row.x2 = Catalogue::toInt(text);
        break;
    case 8:
        row.y2 = Catalogue::toInt(text);
        break;
    case 9:
        row.popx1 = Catalogue::toInt(text);
        break;
    case 10:
        row.popy1 = Catalogue::toInt(text);
        break;
    case 11:
        row.popx2 = Catalogue::toInt(text);
        break;
    case 12:
        row.popy2 = Catalogue::toInt(text);
        break;
    case 13:
        row.hints1[0] = text;
        break;
    case 14:
        row.hints1[1] = text;
        break;
    case 15:
        row.hintX1 = Catalogue::toInt(text);
        break;
    case 16:
        row.hintY1 = Catalogue::toInt(text);
        break;
    case 17:
        row.hints2[0] = text;
        break;
    case 18:
        row.hints2[1] = text;
        break;
    case 19:
        row.hintX2 = Catalogue::toInt(text);
        break;
    case 20:
        row.hintY2 = Catalogue::toInt(text);
        break;
    case 21:
        row.name = text;
        break;
    case 22:
        row.sliderX = Catalogue::toInt(text);
        break;
    case 23:
        row.sliderY = Catalogue::toInt(text);
        break;
    default:
        break; // id, pin names and the authors' note columns
    }
}

// Images are appended, so the list is as long as the number of picture cells read, up to three.
void heaterCell(HeaterRow &row, int column, const QString &text)
{
    if (column == 0)
        row.id = Catalogue::toInt(text);
    else if (column <= 3)
        row.images.append(text);
}

// After the id come up to five groups of six cells. Column 8 gives (8 - 1) % 6 = 1, the y of the
// second group. Appending relies on the cells arriving in column order and without gaps, as
// build() and rows() provide; only then does entry i of every list belong to point i.
void heatPointCell(HeatPointsRow &row, int column, const QString &text)
{
    constexpr int groups = 5;
    if (column == 0) {
        row.id = Catalogue::toInt(text);
        return;
    }
    if (column > 6 * groups)
        return;
    switch ((column - 1) % 6) {
    case 0:
        row.x.append(Catalogue::toInt(text));
        break;
    case 1:
        row.y.append(Catalogue::toInt(text));
        break;
    case 2:
        row.hintRU.append(text);
        break;
    case 3:
        row.hintEN.append(text);
        break;
    case 4:
        row.hintX.append(Catalogue::toInt(text));
        break;
    case 5:
        row.hintY.append(Catalogue::toInt(text));
        break;
    }
}

} // namespace

// The shortest list decides. Nine cells after the id fill x, y and hintRU twice but the other
// three once, so one point is complete. Indexes below the result are valid in all six lists.
int HeatPointsRow::completePoints() const
{
    qsizetype n = x.size();
    for (qsizetype size : {y.size(), hintRU.size(), hintEN.size(), hintX.size(), hintY.size()})
        n = qMin(n, size);
    return int(n);
}

int Catalogue::toInt(const QString &cell)
{
    bool ok = false;
    const int value = cell.toInt(&ok, 10);
    return ok ? value : 0;
}

// Carriage returns have to go before the split: one left at the end of a line would make an empty
// last field look filled. Quotes have no special meaning, so a semicolon always separates.
QList<QStringList> Catalogue::rows(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Text-mode reading: carriage returns do not reach the lines.
    text.remove(QLatin1Char('\r'));

    QStringList lines = text.split(QLatin1Char('\n'));
    // The terminator of the last line does not start another row.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();

    QList<QStringList> result;
    // Starting at 1 skips the header; empty input or a header alone gives no rows. A blank line in
    // between still adds a row, so the rows after it keep their positions.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringList fields = lines.at(i).split(QLatin1Char(';'), Qt::KeepEmptyParts);
        // A null QString compares equal to an empty one, so this finds the first empty field. The
        // line "1;a;;b" becomes "1" and "a"; the "b" is dropped although it is filled.
        const qsizetype firstEmpty = fields.indexOf(QString());
        if (firstEmpty >= 0)
            fields.resize(firstEmpty);
        result.append(fields);
    }
    return result;
}

// Each row starts from its structure's defaults, and the cells are handed over from left to right,
// an order heatPointCell() depends on.
template <typename Row>
QList<Row> Catalogue::build(const QByteArray &bytes, void (*cell)(Row &, int, const QString &))
{
    QList<Row> result;
    const QList<QStringList> fieldRows = rows(bytes);
    result.reserve(fieldRows.size());
    for (const QStringList &fields : fieldRows) {
        Row row;
        for (qsizetype column = 0; column < fields.size(); ++column)
            cell(row, int(column), fields.at(column));
        result.append(row);
    }
    return result;
}

// A file that cannot be opened gives the same empty list as a table without rows, so the caller
// cannot tell the two apart.
template <typename Row>
QList<Row> Catalogue::read(const QString &path, void (*cell)(Row &, int, const QString &))
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug("File not exists");
        return {};
    }
    return build<Row>(file.readAll(), cell);
}

QList<PartRow> Catalogue::parseParts(const QByteArray &bytes)
{
    return build<PartRow>(bytes, partCell);
}
QList<PopRow> Catalogue::parsePops(const QByteArray &bytes)
{
    return build<PopRow>(bytes, popCell);
}
QList<ContactRow> Catalogue::parseContacts(const QByteArray &bytes)
{
    return build<ContactRow>(bytes, contactCell);
}
QList<HeaterRow> Catalogue::parseHeaters(const QByteArray &bytes)
{
    return build<HeaterRow>(bytes, heaterCell);
}
QList<HeatPointsRow> Catalogue::parseHeatPoints(const QByteArray &bytes)
{
    return build<HeatPointsRow>(bytes, heatPointCell);
}

QList<PartRow> Catalogue::readParts(const QString &path)
{
    return read<PartRow>(path, partCell);
}
QList<PopRow> Catalogue::readPops(const QString &path)
{
    return read<PopRow>(path, popCell);
}
QList<ContactRow> Catalogue::readContacts(const QString &path)
{
    return read<ContactRow>(path, contactCell);
}
QList<HeaterRow> Catalogue::readHeaters(const QString &path)
{
    return read<HeaterRow>(path, heaterCell);
}
QList<HeatPointsRow> Catalogue::readHeatPoints(const QString &path)
{
    return read<HeatPointsRow>(path, heatPointCell);
}

// The table is read on the first call and kept until the program ends, so the reference stays
// valid. An empty result from a failed read is kept as well; later calls do not try again.
const QList<ContactRow> &Catalogue::contacts()
{
    static const QList<ContactRow> rows = readContacts();
    return rows;
}
