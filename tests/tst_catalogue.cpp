/*
 * Checks how the semicolon-separated catalogue tables are turned into typed rows, working from the
 * inside out. Single cells go through toInt, raw bytes through rows, and then the contact, part,
 * pop-up, heater and heat point readers are run on small fixture files that contain gaps. The
 * data-driven cases keep their inputs in a _data slot, which Qt Test runs before the slot of the
 * same name. The last group reads the tables built into the program as resources and skips itself
 * when a table is absent. The rule behind many expectations is that a row ends at its first empty
 * cell, and what follows keeps its default.
 */
#include "model/catalogue.h"

#include <QtTest>

namespace {
// MEVOLTA_TEST_DATA has to expand to a string literal, because the compiler joins it with the
// folder name.
QString fixture(const char *name)
{
    return QStringLiteral(MEVOLTA_TEST_DATA "/model/") + QLatin1String(name);
}

// A file that cannot be opened gives the same empty array as an empty file, so the caller checks
// for existence first.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void toInt_data();
    void toInt();
    void rows_data();
    void rows();
    void missingFile();
    void contactRows();
    void contactFirstCells_data();
    void contactFirstCells();
    void partRows();
    void popRows();
    void heaterRows();
    void heatPointRows();
    void deliveredRowCounts_data();
    void deliveredRowCounts();
    void deliveredHeatPoints();
    void deliveredContactVocabulary();
};

// The expected 0 has two meanings: a cell holding zero, or a cell that is not entirely a decimal
// number in the range of int. Code that uses toInt cannot tell the two apart.
void TestCatalogue::toInt_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("expected");
    QTest::newRow("number") << "570" << 570;
    QTest::newRow("negative") << "-7" << -7;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // 2147483648 does not fit an int, so the number is negated as a long long and then converted.
    // Writing -2147483648 plainly would give a wider type than the column holds.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483648LL);
    // One above the largest int: the result is 0, not a value wrapped round to -2147483648.
    QTest::newRow("too large") << "2147483648" << 0;
    QTest::newRow("far too large") << "99999999999" << 0;
    QTest::newRow("text") << "abc" << 0;
    // Leading digits do not count on their own. The whole cell has to be a number, so this gives 0
    // and not 12.
    QTest::newRow("number then text") << "12a" << 0;
    // Cells are read in base 10. With automatic detection of the base this one would give 16.
    QTest::newRow("hexadecimal") << "0x10" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestCatalogue::toInt()
{
    QFETCH(QString, cell);
    QFETCH(int, expected);
    QCOMPARE(Catalogue::toInt(cell), expected);
}

// The inputs are byte arrays, so that line ends, the byte-order mark and the text encoding are
// under test along with the splitting.
void TestCatalogue::rows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QStringList>>("expected");

    using Rows = QList<QStringList>;
    QTest::newRow("empty file") << QByteArray() << Rows{};
    QTest::newRow("header only") << QByteArray("a;b\r\n") << Rows{};
    // The first line is dropped even when nothing ends it; its cells do not turn up as data.
    QTest::newRow("header without terminator") << QByteArray("a;b") << Rows{};
    QTest::newRow("CR LF") << QByteArray("h\r\n1;2\r\n3;4\r\n") << Rows{{"1", "2"}, {"3", "4"}};
    QTest::newRow("LF only") << QByteArray("h\n1;2\n") << Rows{{"1", "2"}};
    // The final 3 has no line end and still makes a row. A terminator closes a row but is not
    // needed for one.
    QTest::newRow("last line unterminated") << QByteArray("h\r\n1;2\r\n3") << Rows{{"1", "2"}, {"3"}};
    // The h ends the escape \xBF because it is no hexadecimal digit. A header starting with a to f
    // would be taken into the escape and change the bytes.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBFh;x\r\n1\r\n") << Rows{{"1"}};
    // Once the mark is removed the first line is empty, yet it still counts as the header. The 1
    // is therefore row 0.
    QTest::newRow("mark on a file without header text") << QByteArray("\xEF\xBB\xBF\r\n1\r\n") << Rows{{"1"}};
    // Empty lines are kept as rows without cells, so a row's index keeps matching its line.
    // Skipping them would shift the rows that follow.
    QTest::newRow("empty line is a row") << QByteArray("h\r\n\r\n1\r\n") << Rows{{}, {"1"}};
    // Three terminators close the header, the row with 1 and one empty row. The end of the data
    // after the last terminator adds no fourth line.
    QTest::newRow("trailing empty line is a row") << QByteArray("h\r\n1\r\n\r\n") << Rows{{"1"}, {}};
    // The cells 3 and 4 are lost although they hold text, since the row ends at the gap after 1.
    QTest::newRow("stop at first empty field") << QByteArray("h\r\n1;;3;4\r\n") << Rows{{"1"}};
    // One row without cells is expected here, which is not the same as the empty list of rows in
    // the first cases.
    QTest::newRow("empty first field") << QByteArray("h\r\n;2;3\r\n") << Rows{{}};
    QTest::newRow("trailing separators") << QByteArray("h\r\n1;2;;;\r\n") << Rows{{"1", "2"}};
    // A space is not an empty cell, so the row goes on to 3 and the space is kept untrimmed.
    QTest::newRow("spaces are text") << QByteArray("h\r\n1; ;3\r\n") << Rows{{"1", " ", "3"}};
    // Eight bytes for four Cyrillic letters: a Latin-1 reading would give eight characters and
    // fail the comparison.
    QTest::newRow("UTF-8 text") << QByteArray("h\r\n\xD0\x98\xD0\xBA\xD1\x80\xD0\xB0;x\r\n")
                                << Rows{{QString::fromUtf8("Икра"), "x"}};
}

void TestCatalogue::rows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QStringList>, expected);
    QCOMPARE(Catalogue::rows(bytes), expected);
}

// A missing file gives an empty list and one debug message from each reader, with no error to the
// caller.
void TestCatalogue::missingFile()
{
    const QString missing = fixture("no-such-table.csv");
    // ignoreMessage takes one message and fails the test if that message does not come, so it is
    // repeated before each read of a missing file.
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QVERIFY(Catalogue::readContacts(missing).isEmpty());
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QVERIFY(Catalogue::readParts(missing).isEmpty());
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QVERIFY(Catalogue::readPops(missing).isEmpty());
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    QVERIFY(Catalogue::readHeaters(missing).isEmpty());
    QTest::ignoreMessage(QtDebugMsg, "File not exists");
    // This path lies in the Qt resources, while the paths before it are files on disk; both kinds
    // of missing table behave alike.
    QVERIFY(Catalogue::readHeatPoints(":/data/no-such-table.csv").isEmpty());
    // A missing table does not stop the next one from being read.
    QCOMPARE(Catalogue::readHeatPoints(fixture("heatpoints.csv")).size(), 3);
}

// The seven fixture rows cover a full row and the ways a row can end early. The expectations show
// both the cells read before a gap and the defaults left after it.
void TestCatalogue::contactRows()
{
    const QList<ContactRow> rows = Catalogue::readContacts(fixture("contacts.csv"));
    QCOMPARE(rows.size(), 7);

    // A full row, Cyrillic hints, byte-order mark before the header.
    const ContactRow &r0 = rows.at(0);
    QCOMPARE(r0.partId, 11);
    QCOMPARE(r0.first, false);
    // The four numbers are compared as one list, which also fixes their order: x and y of the
    // first dot, then of the second.
    QCOMPARE(QList<int>({r0.x1, r0.y1, r0.x2, r0.y2}), QList<int>({570, 330, 555, 410}));
    QCOMPARE(QList<int>({r0.popx1, r0.popy1, r0.popx2, r0.popy2}), QList<int>({641, 124, 540, 450}));
    QCOMPARE(r0.hints1, QStringList({QString::fromUtf8("3a - ладонь"), "3a - palm"}));
    QCOMPARE(r0.hints2, QStringList({QString::fromUtf8("3b - запястье"), "3b - wrist"}));
    QCOMPARE(QList<int>({r0.hintX1, r0.hintY1, r0.hintX2, r0.hintY2}), QList<int>({304, 180, 304, 248}));
    QCOMPARE(r0.name, QStringLiteral("m.palmaris longus"));
    // -1 in sliderX marks a row without a slider position. The default of sliderY is 0, so that
    // field alone does not tell.
    QCOMPARE(r0.sliderX, -1);
    QCOMPARE(r0.sliderY, 0);

    // A slider position.
    QCOMPARE(rows.at(1).name, QStringLiteral("m.sternocleidomastoideus dextra"));
    QCOMPARE(rows.at(1).sliderX, 608);
    QCOMPARE(rows.at(1).sliderY, 257);
    QCOMPARE(rows.at(1).first, true);

    // An empty name cell ends the row: its slider cells are not read.
    QCOMPARE(rows.at(2).partId, 7);
    // hintY2 comes before the name, so its 4 shows that the row was read right up to the gap.
    QCOMPARE(rows.at(2).hintY2, 4);
    QCOMPARE(rows.at(2).name, QString());
    QCOMPARE(rows.at(2).sliderX, -1);
    QCOMPARE(rows.at(2).sliderY, 0);

    // An empty line: a pair of part -1 at the origin with empty texts.
    const ContactRow &r3 = rows.at(3);
    QCOMPARE(r3.partId, -1);
    QCOMPARE(r3.first, false);
    // With round brackets QList<int>(8, 0) is eight zeros; with braces it would be the two numbers
    // 8 and 0.
    QCOMPARE(QList<int>({r3.x1, r3.y1, r3.x2, r3.y2, r3.popx1, r3.popy1, r3.popx2, r3.popy2}),
             QList<int>(8, 0));
    // Two empty strings, not an empty list: index 0 (Russian) and index 1 (English) stay valid
    // even for a row without text.
    QCOMPARE(r3.hints1, QStringList(2));
    QCOMPARE(r3.hints2, QStringList(2));
    QCOMPARE(r3.name, QString());
    QCOMPARE(r3.sliderX, -1);

    // An empty slider x before a number: reading stopped at the empty cell.
    QCOMPARE(rows.at(4).name, QStringLiteral("caput longum"));
    QCOMPARE(rows.at(4).sliderX, -1);
    // The number behind the empty x cell is not picked up, so sliderY keeps its default 0.
    QCOMPARE(rows.at(4).sliderY, 0);

    // A non-numeric part and an empty "first" cell: nothing after it is read.
    const ContactRow &r5 = rows.at(5);
    // Here 0 comes from a cell that is not a number, while the empty line above gave -1 because
    // there was no cell at all.
    QCOMPARE(r5.partId, 0);
    QCOMPARE(r5.first, false);
    QCOMPARE(r5.x1, 0);
    QCOMPARE(r5.name, QString());
    QCOMPARE(r5.sliderX, -1);

    // Out-of-range number, negative coordinate, more fields than read,
    // and no carriage return left in the last cell.
    const ContactRow &r6 = rows.at(6);
    // The out-of-range number becomes 0 through toInt, and the row is read on, as the following
    // fields show.
    QCOMPARE(r6.partId, 0);
    QCOMPARE(r6.x1, -7);
    QCOMPARE(r6.name, QStringLiteral("name6"));
    QCOMPARE(r6.sliderX, -1);
    // Unlike row 4, the y is read although sliderX is -1: here the x cell was filled, so the row
    // did not end there.
    QCOMPARE(r6.sliderY, 5);
}

// The flag is true for a number other than 0. Text such as abc converts to 0 and so counts as
// false, like an empty cell.
void TestCatalogue::contactFirstCells_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("first");
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("abc") << QByteArray("abc") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("2") << QByteArray("2") << true;
    // A negative number is true as well; the test is for not zero, not for above zero.
    QTest::newRow("-1") << QByteArray("-1") << true;
}

void TestCatalogue::contactFirstCells()
{
    QFETCH(QByteArray, cell);
    QFETCH(bool, first);
    // The second cell is the part and the fifth is the flag under test. In the empty case the row
    // ends there, yet it is still returned with part 5.
    const QByteArray table = "header\r\n0;5;RT1;RT2;" + cell + ";1;2;3;4\r\n";
    const QList<ContactRow> rows = Catalogue::parseContacts(table);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).partId, 5);
    QCOMPARE(rows.at(0).first, first);
}

void TestCatalogue::partRows()
{
    const QList<PartRow> rows = Catalogue::readParts(fixture("parts.csv"));
    QCOMPARE(rows.size(), 2);
    const PartRow &r0 = rows.at(0);
    QCOMPARE(r0.images1, QStringList({":/parts/PartsH/Part0H.png", ":/parts/PartsR/Part0R.png",
                                      ":/parts/PartsG/Part0G.png", ":/parts/PartsT/Part0T.png",
                                      ":/parts/PartsY/Part0Y.png"}));
    QCOMPARE(r0.images2, QStringList({":/parts/PartsH/Part1H.png", ":/parts/PartsR/Part1R.png",
                                      ":/parts/PartsG/Part1G.png", ":/parts/PartsT/Part1T.png",
                                      ":/parts/PartsY/Part1Y.png"}));
    QCOMPARE(r0.hints1, QStringList({QString::fromUtf8("Икроножная"), "Calf"}));
    QCOMPARE(r0.hints2, QStringList({QString::fromUtf8("Передняя большеберцовая"), "Shin"}));
    // The coordinates are the last cells of the row, behind the picture paths and hints, so these
    // values show that no earlier cell was skipped.
    QCOMPARE(QList<int>({r0.x1, r0.y1, r0.x2, r0.y2}), QList<int>({330, 270, 580, 270}));

    // Reading stops at the empty y1: the defaults stay, lists keep their length.
    const PartRow &r1 = rows.at(1);
    QCOMPARE(r1.images1, QStringList({"h1", "r1", "g1", "t1", "y1"}));
    QCOMPARE(r1.hints1, QStringList({"ru", "en"}));
    // x1 was read before the gap. The three coordinates after it keep -1, whereas a ContactRow
    // starts its coordinates at 0.
    QCOMPARE(r1.x1, 12);
    QCOMPARE(r1.y1, -1);
    QCOMPARE(r1.hints2, QStringList(2));
    QCOMPARE(r1.x2, -1);
    QCOMPARE(r1.y2, -1);
}

// A row holds five pictures for each of two lists. Both lists have length five from the start, so
// a short row leaves empty strings at their ends.
void TestCatalogue::popRows()
{
    const QList<PopRow> rows = Catalogue::readPops(fixture("pops.csv"));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).images1,
             QStringList({":/pop/PopH/PartPop0H.png", ":/pop/PopR/PartPop0R.png", ":/pop/PopG/PartPop0G.png",
                          ":/pop/PopY/PartPop0Y.png", ":/pop/Pop/PartPop0.jpg"}));
    QCOMPARE(rows.at(0).images2,
             QStringList({":/pop/PopH/PartPop1H.png", ":/pop/PopR/PartPop1R.png", ":/pop/PopG/PartPop1G.png",
                          ":/pop/PopY/PartPop1Y.png", ":/pop/Pop/PartPop1.jpg"}));
    // Unterminated last line with three cells.
    QCOMPARE(rows.at(1).images1, QStringList({"a", "c", "", "", ""}));
    // The cells alternate between the lists: a goes to images1, b to images2 and c to images1
    // again, which leaves images2 with one filled entry.
    QCOMPARE(rows.at(1).images2, QStringList({"b", "", "", "", ""}));
}

// The picture list grows with the cells that are read, up to three, in contrast to the fixed
// lengths in PartRow and PopRow.
void TestCatalogue::heaterRows()
{
    const QList<HeaterRow> rows = Catalogue::readHeaters(fixture("heaters.csv"));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).id, 0);
    QCOMPARE(rows.at(0).images, QStringList({":/heaters/heaters/1a_L.png", ":/heaters/heaters/1b_L.png"}));
    // At most the three picture columns.
    QCOMPARE(rows.at(1).id, 1);
    QCOMPARE(rows.at(1).images, QStringList({"a.png", "b.png", "c.png"}));
    // Empty line: heater -1 without pictures.
    QCOMPARE(rows.at(2).id, -1);
    // No entries at all, rather than empty strings: the size of the list is the number of
    // pictures.
    QVERIFY(rows.at(2).images.isEmpty());
    // Reading stops at the first empty picture cell.
    QCOMPARE(rows.at(3).id, 3);
    QVERIFY(rows.at(3).images.isEmpty());
}

void TestCatalogue::heatPointRows()
{
    const QList<HeatPointsRow> rows = Catalogue::readHeatPoints(fixture("heatpoints.csv"));
    QCOMPARE(rows.size(), 3);

    // The six lists run in parallel. Index 1 of each belongs to the same point: 120, 220, its two
    // hints, then 130 and 230.
    const HeatPointsRow &r0 = rows.at(0);
    QCOMPARE(r0.id, 0);
    QCOMPARE(r0.x, QList<int>({100, 120}));
    QCOMPARE(r0.y, QList<int>({200, 220}));
    QCOMPARE(r0.hintRU, QStringList({"L:Ia - ru", "R:Ia - ru"}));
    QCOMPARE(r0.hintEN, QStringList({"L:Ia - en", "R:Ia - en"}));
    QCOMPARE(r0.hintX, QList<int>({110, 130}));
    QCOMPARE(r0.hintY, QList<int>({210, 230}));
    QCOMPARE(r0.completePoints(), 2);

    // A group without its last cell makes no point.
    QCOMPARE(rows.at(1).id, 1);
    QCOMPARE(rows.at(1).x, QList<int>({300}));
    QCOMPARE(rows.at(1).hintX, QList<int>({310}));
    // The broken group left an entry in x and in hintX but none in hintY, so the lists of one row
    // can differ in length.
    QVERIFY(rows.at(1).hintY.isEmpty());
    // Counting by x.size() would give one point here and read past the end of hintY.
    // completePoints counts the groups that have all their cells.
    QCOMPARE(rows.at(1).completePoints(), 0);

    // Five groups at most.
    QCOMPARE(rows.at(2).x, QList<int>({1, 5, 9, 13, 17}));
    QCOMPARE(rows.at(2).hintEN, QStringList({"b", "d", "f", "h", "j"}));
    // The numbers run on through the groups, four to a group: the first ends with 4 and the fifth
    // with 20.
    QCOMPARE(rows.at(2).hintY, QList<int>({4, 8, 12, 16, 20}));
    QCOMPARE(rows.at(2).completePoints(), 5);
}

// Parts and pop-ups agree at 18 rows, heaters and heat points at 14. A table that gains or loses a
// row has to be changed here too.
void TestCatalogue::deliveredRowCounts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("rows");
    QTest::newRow("parts") << ":/data/parts.csv" << 18;
    QTest::newRow("pops") << ":/data/pops.csv" << 18;
    // Resource paths are case-sensitive, so the capital C belongs to the name.
    QTest::newRow("Contacts") << ":/data/Contacts.csv" << 40;
    QTest::newRow("heaters") << ":/data/heaters.csv" << 14;
    QTest::newRow("heatPoints") << ":/data/heatPoints.csv" << 14;
}

void TestCatalogue::deliveredRowCounts()
{
    QFETCH(QString, path);
    QFETCH(int, rows);
    if (!QFile::exists(path))
        QSKIP("this catalogue table is not delivered yet");
    // Counted on the plain rows, where empty lines count as well: a stray blank line at the end of
    // a table fails this check.
    QCOMPARE(Catalogue::rows(readAll(path)).size(), rows);
}

void TestCatalogue::deliveredHeatPoints()
{
    if (!QFile::exists(":/data/heatPoints.csv"))
        QSKIP("the heat point table is not delivered yet");
    const QList<HeatPointsRow> points = Catalogue::readHeatPoints();
    QCOMPARE(points.size(), 14);
    // One entry per heater, 31 points in all. The last heater uses the full five groups.
    const QList<int> pointCounts = {2, 2, 2, 2, 2, 1, 1, 3, 3, 2, 2, 2, 2, 5};
    for (int i = 0; i < points.size(); ++i) {
        // A row's id has to equal its index, so a reordered table fails even when the point counts
        // still fit.
        QCOMPARE(points.at(i).id, i);
        QCOMPARE(points.at(i).completePoints(), pointCounts.at(i));
    }
}

// Pins down the contact table row by row. The row index is the number of the pair, so the order
// matters as much as the contents.
void TestCatalogue::deliveredContactVocabulary()
{
    if (!QFile::exists(":/data/Contacts.csv"))
        QSKIP("the catalogue tables are not delivered yet");
    struct Vocabulary
    {
        int partId;
        bool first;
        const char *name;
        int sliderX;
        int sliderY;
    };
    // Names are no key: entries 7 and 8 are both m.trapezius dextra and differ by slider, and
    // entries 21 and 22 are alike in all fields.
    static const Vocabulary expected[40] = {
        {11, false, "m.palmaris longus", -1, 0},
        {9, false, "m.biceps brachii dextra", -1, 0},
        {15, false, "anterior part m.deltoideus dextra", -1, 0},
        {13, false, "m.sternocleidomastoideus dextra", 608, 257},
        {7, false, "dextra part m.rectus abdominis", 608, 232},
        {11, true, "m.extensor carpi ulnaris", -1, 0},
        {9, true, "m.triceps brachii dextra", -1, 0},
        {13, true, "m.trapezius dextra", -1, 0},
        {13, true, "m.trapezius dextra", 34, 257},
        {15, true, "m.latissimus dorsi", 79, 79},
        {7, true, "m.erector spine dextra", 34, 102},
        {7, true, "m.erector spine dextra", 34, 282},
        {10, false, "m.palmaris longus", 608, 232},
        {8, false, "m.biceps brachii sinistra", -1, 0},
        {14, false, "anterior part m.deltoideus sinistra", -1, 0},
        {12, false, "m.sternocleidomastoideus sinistra", -1, 0},
        {6, false, "sinistra part m.rectus abdominis", -1, 0},
        {10, true, "m.extensor carpi ulnaris", 34, 226},
        {8, true, "m.triceps brachii sinistra", -1, 0},
        {14, true, "m.latissimus dorsi", 113, 68},
        {12, true, "m.trapezius sinistra", -1, 0},
        {6, true, "m.erector spine sinistra", -1, 0},
        {6, true, "m.erector spine sinistra", -1, 0},
        {12, true, "m.trapezius sinistra", -1, 0},
        {3, false, "m.quadriceps femoris, m.rectus femoris dextra", -1, 0},
        {17, false, "m.vastus lateralis dextra", 608, 339},
        {5, false, "m.adductor longus femorale dextra", 608, 288},
        {1, false, "m.tibialis anterior", -1, 0},
        {17, true, "m.gluteus maximus dextra", -1, 0},
        {5, true, "m.gluteus medius dextra", -1, 0},
        {3, true, "caput longum m.biceps femori", 34, 198},
        {1, true, "m.triceps surae dextra", -1, 0},
        {2, false, "m.quadriceps femoris, m.rectus femoris sinistra", -1, 0},
        {4, false, "m.adductor longus femorale sinistra", -1, 0},
        {16, false, "m.vastus lateralis sinistra", -1, 0},
        {0, false, "m.tibialis anterior", -1, 0},
        {16, true, "m.gluteus maximus sinistra", -1, 0},
        {4, true, "m.gluteus medius sinistra", -1, 0},
        {2, true, "caput longum m.biceps femori", -1, 0},
        {0, true, "m.triceps surae sinistra", -1, 0},
    };
    const QList<ContactRow> rows = Catalogue::readContacts();
    // Checked before the loop, because a failed comparison leaves the function and at(i) needs 40
    // rows.
    QCOMPARE(rows.size(), 40);
    for (int i = 0; i < 40; ++i) {
        const ContactRow &row = rows.at(i);
        // The message is the row number; without it a failure would not show which of the 40 rows
        // is wrong.
        QVERIFY2(row.partId == expected[i].partId, qPrintable(QString::number(i)));
        QVERIFY2(row.first == expected[i].first, qPrintable(QString::number(i)));
        QCOMPARE(row.name, QString::fromUtf8(expected[i].name));
        QVERIFY2(row.sliderX == expected[i].sliderX && row.sliderY == expected[i].sliderY,
                 qPrintable(QString::number(i)));
    }
}

// No window is created here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
