// The printed program sheet: what its rows hold, and the text of the PDF
// the sheet and the main window's command write (tst_cli runs the tool's).

#include "programfixtures.h"
#include "recordsupport.h"
#include "print/programsheet.h"
#include "testablemainwindow.h"

#include "model/catalogue.h"
#include "model/intervaldotspair.h"
#include "model/programdocument.h"
#include "model/programmodel.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"

#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QUndoStack>
#include <QtTest>

namespace {

// Two half-hours: a base width and two records in the first, a base width
// and a record in the second, one heater on.
Program fixture()
{
    Program p;
    p.halfhourMode = true;
    p.impulses[0][1] = 45;                                                           // biceps brachii, right
    p.records[Program::Upper][0].append(TestSupport::catalogueRecord(7, 30, 5, 10)); // trapezius, right
    p.records[Program::Lower][0].append(
        TestSupport::catalogueRecord(27, 60, 0, 4)); // tibialis anterior, right
    p.impulses[1][13] = 50;                          // biceps brachii, left
    p.records[Program::Lower][1].append(
        TestSupport::catalogueRecord(35, 70, 13, 20)); // tibialis anterior, left
    p.heaters[5] = true;                               // left buttock
    p.colourHalfhour(0, Catalogue::contacts());
    p.colourHalfhour(1, Catalogue::contacts());
    return p;
}

// Every pair on in both half-hours, with a record each: more rows than
// one page holds.
Program crowded()
{
    Program p;
    p.halfhourMode = true;
    for (int h = 0; h < 2; ++h) {
        for (int id = 0; id < Program::PairCount; ++id) {
            p.impulses[h][id] = 25 + 5 * (id % 20);
            p.records[id < Program::FirstLowerPair ? Program::Upper : Program::Lower][h].append(
                TestSupport::catalogueRecord(id, 100 + h * 5, id % 10, id % 10 + 6));
        }
    }
    for (int i = 0; i < Program::HeaterCount; ++i)
        p.heaters[i] = true;
    return p;
}

// The text of each page as pdftotext lays it out.
QStringList pdfPages(const QString &fileName)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", fileName, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The heights in points of the words `word` on page `page` (from 1), as
// pdftotext lays them out.
QList<qreal> wordHeights(const QString &fileName, int page, const QString &word)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {"-bbox", "-f", QString::number(page), "-l", QString::number(page), fileName, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    QList<qreal> heights;
    const QRegularExpression box(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">%1<")
                                     .arg(QRegularExpression::escape(word)));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        heights << match.captured(2).toDouble() - match.captured(1).toDouble();
    }
    return heights;
}

// Spaces of the layout collapse to one.
QString simplified(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.simplified();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TestProgramSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rows_data();
    void rows();
    void rowsAreWhatTheUnitRuns_data();
    void rowsAreWhatTheUnitRuns();
    void oneHalfhourOutsideHalfhourMode();
    void musclesAndSidesAgreeWithTheHints();
    void heaterNamesComeFromTheCatalogue();
    void sheetText();
    void longProgramRunsOverPagesWithoutCuts();
    void russianSheet();
    void windowWritesTheSheetAndKeepsTheScreen();

private:
    bool m_pdftotext = false;
    QTemporaryDir m_dir;
};

void TestProgramSheet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
    m_pdftotext = !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
    if (!m_pdftotext)
        qWarning(
            "pdftotext is missing (poppler-utils, scripts/install-deps.sh): the PDF texts are not checked");
}

void TestProgramSheet::rows_data()
{
    using Rows = QList<ProgramSheet::Row>;
    QTest::addColumn<int>("halfhour");
    QTest::addColumn<Rows>("expected");
    QTest::newRow("first: by pair, lists of both body halves")
        << 0 << Rows{{1, 45, 0, 20}, {7, 30, 5, 10}, {27, 60, 0, 4}};
    QTest::newRow("second") << 1 << Rows{{13, 50, 0, 20}, {35, 70, 13, 20}};
    // A base width shows where no record covers its pair: the rows are the
    // stretches the pair runs at one width.
    QTest::newRow("base width around records, in time order")
        << 2 << Rows{{3, 35, 0, 2},   {3, 40, 2, 4},   {3, 35, 4, 12},
                     {3, 80, 12, 14}, {3, 35, 14, 20}, {24, 90, 0, 1}};
}

void TestProgramSheet::rows()
{
    QFETCH(int, halfhour);
    QFETCH(QList<ProgramSheet::Row>, expected);
    Program program = fixture();
    if (halfhour == 2) {
        // Records of one pair out of order, in the lower list before the
        // upper one's, beside a base width.
        program = Program();
        program.impulses[0][3] = 35;
        program.records[Program::Lower][0].append(TestSupport::catalogueRecord(24, 90, 0, 1));
        program.records[Program::Upper][0].append(TestSupport::catalogueRecord(3, 80, 12, 14));
        program.records[Program::Upper][0].append(TestSupport::catalogueRecord(3, 40, 2, 4));
        halfhour = 0;
    }
    const ProgramSheet sheet(program, QStringLiteral("x"), true);
    const QList<ProgramSheet::Row> rows = sheet.rows(halfhour);
    QCOMPARE(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).pair, expected.at(i).pair);
        QCOMPARE(rows.at(i).width, expected.at(i).width);
        QCOMPARE(rows.at(i).from, expected.at(i).from);
        QCOMPARE(rows.at(i).to, expected.at(i).to);
    }
    QCOMPARE(sheet.halfhourCount(), program.halfhourMode ? 2 : 1);
    QCOMPARE(sheet.heatersOn(), program.heaters.at(5) ? QList<int>{5} : QList<int>{});
    QCOMPARE(sheet.minutes(0), QStringLiteral("0"));
    QCOMPARE(sheet.minutes(5), QStringLiteral("7.5"));
    QCOMPARE(sheet.minutes(20), QStringLiteral("30"));
}

using Rows = QList<ProgramSheet::Row>;

// Cases where the records as stored and what the unit runs differ: the
// sheet must show the latter, exactly as the upload leaves it in the unit.
void TestProgramSheet::rowsAreWhatTheUnitRuns_data()
{
    QTest::addColumn<QList<int>>("base"); // pair, width, ...
    QTest::addColumn<QList<IntervalDotsPair>>("upper");
    QTest::addColumn<QList<IntervalDotsPair>>("lower");
    QTest::addColumn<Rows>("expected");
    using Records = QList<IntervalDotsPair>;
    const auto r = TestSupport::catalogueRecord;

    // The unit holds 40 us for 0-15 min, then 90 us until 22.5 min.
    QTest::newRow("overlap, later record first in time")
        << QList<int>{} << Records{r(4, 90, 5, 15), r(4, 40, 0, 10)} << Records{}
        << Rows{{4, 40, 0, 10}, {4, 90, 10, 15}};
    QTest::newRow("overlap, later record later in time")
        << QList<int>{} << Records{r(4, 40, 0, 10), r(4, 90, 5, 15)} << Records{}
        << Rows{{4, 40, 0, 5}, {4, 90, 5, 15}};
    QTest::newRow("0 us record over a base width")
        << QList<int>{30, 55} << Records{} << Records{r(30, 0, 6, 9)}
        << Rows{{30, 55, 0, 6}, {30, 55, 9, 20}};
    QTest::newRow("0 us record over the whole half-hour")
        << QList<int>{2, 70} << Records{r(2, 0, 0, 20)} << Records{} << Rows{};
    QTest::newRow("record inside another")
        << QList<int>{} << Records{r(8, 50, 2, 18), r(8, 120, 7, 9)} << Records{}
        << Rows{{8, 50, 2, 7}, {8, 120, 7, 9}, {8, 50, 9, 18}};
    QTest::newRow("record inside another, earlier in the list")
        << QList<int>{} << Records{r(8, 120, 7, 9), r(8, 50, 2, 18)} << Records{} << Rows{{8, 50, 2, 18}};
    QTest::newRow("crossed record covers nothing")
        << QList<int>{11, 35} << Records{r(11, 90, 12, 5)} << Records{} << Rows{{11, 35, 0, 20}};
    QTest::newRow("record beyond the axis runs to its end")
        << QList<int>{} << Records{} << Records{r(26, 60, 15, 21), r(27, 65, -3, 2)}
        << Rows{{26, 60, 15, 20}, {27, 65, 0, 2}};
    QTest::newRow("equal widths next to each other make one row")
        << QList<int>{5, 45} << Records{r(5, 45, 3, 8)} << Records{} << Rows{{5, 45, 0, 20}};
}

void TestProgramSheet::rowsAreWhatTheUnitRuns()
{
    QFETCH(QList<int>, base);
    QFETCH(QList<IntervalDotsPair>, upper);
    QFETCH(QList<IntervalDotsPair>, lower);
    QFETCH(Rows, expected);
    ProgramDocument document;
    Program &program = document.program();
    for (int i = 0; i + 1 < base.size(); i += 2)
        program.impulses[0][base.at(i)] = program.impulses[1][base.at(i)] = base.at(i + 1);
    for (int h = 0; h < 2; ++h) {
        for (const IntervalDotsPair &record : upper)
            program.records[Program::Upper][h].append(record);
        for (const IntervalDotsPair &record : lower)
            program.records[Program::Lower][h].append(record);
    }
    const ProgramSheet sheet(program, QStringLiteral("x"), true);
    const Rows rows = sheet.rows(0);

    // The runs of the table the upload leaves in the unit, first half-hour.
    const QList<int> unit = document.unitContents(false);
    Rows runs;
    for (int pair = 0; pair < Program::PairCount; ++pair) {
        int from = 0;
        for (int step = 1; step <= Program::Steps; ++step) {
            const int width = unit.at(40 * pair + from);
            if (step < Program::Steps && unit.at(40 * pair + step) == width)
                continue;
            if (width != 0)
                runs.append({pair, width, from, step});
            from = step;
        }
    }
    const auto text = [](const Rows &list) {
        QStringList lines;
        for (const ProgramSheet::Row &row : list)
            lines << QStringLiteral("%1: %2 us %3-%4").arg(row.pair).arg(row.width).arg(row.from).arg(row.to);
        return lines.join(QStringLiteral(", "));
    };
    QCOMPARE(text(rows), text(runs));
    QCOMPARE(text(rows), text(expected));
}

void TestProgramSheet::oneHalfhourOutsideHalfhourMode()
{
    // A record of width 0 or with no span is no line of the table.
    Program p;
    p.impulses[0][3] = 25;
    p.impulses[1][3] = 25;
    p.records[Program::Upper][0].append(TestSupport::catalogueRecord(4, 0, 0, 5));
    p.records[Program::Upper][0].append(TestSupport::catalogueRecord(5, 40, 6, 6));
    const ProgramSheet sheet(p, QString(), true);
    QCOMPARE(sheet.halfhourCount(), 1);
    QCOMPARE(sheet.rows(0).size(), 1);
    QCOMPARE(sheet.rows(0).first().pair, 3);
}

void TestProgramSheet::musclesAndSidesAgreeWithTheHints()
{
    // The English hint of a pair's muscle names the muscle and its side.
    const QList<PartRow> parts = Catalogue::readParts();
    const QList<ContactRow> &pairs = Catalogue::contacts();
    QCOMPARE(pairs.size(), Program::PairCount);
    for (int id = 0; id < pairs.size(); ++id) {
        const ContactRow &pair = pairs.at(id);
        const QString hint =
            (pair.first ? parts.at(pair.partId).hints1 : parts.at(pair.partId).hints2).at(1).toLower();
        const QString muscle = ProgramSheet::muscleName(id).section(QLatin1String(" ("), 0, 0).toLower();
        QVERIFY2(!muscle.isEmpty() && hint.contains(muscle),
                 qPrintable(QStringLiteral("pair %1: %2").arg(id).arg(muscle)));
        const QString side = ProgramSheet::sideName(id);
        QVERIFY2(hint.contains(side), qPrintable(QStringLiteral("pair %1: %2").arg(id).arg(side)));
        QVERIFY(
            !hint.contains(side == QLatin1String("left") ? QLatin1String("right") : QLatin1String("left")));
    }
}

void TestProgramSheet::heaterNamesComeFromTheCatalogue()
{
    const ProgramSheet english(Program(), QString(), true);
    QCOMPARE(english.heaterName(5), QStringLiteral("L:IV - Left buttock"));
    QCOMPARE(english.heaterName(0), QStringLiteral("L:Ia - Left thigh, front; L:Ib - Left thigh, back"));
    const ProgramSheet russian(Program(), QString(), false);
    QVERIFY(russian.heaterName(5).startsWith(QStringLiteral("L:IV - ")));
    QVERIFY(russian.heaterName(5) != english.heaterName(5));
}

void TestProgramSheet::sheetText()
{
    if (!m_pdftotext)
        QSKIP("pdftotext is missing (poppler-utils, scripts/install-deps.sh)");
    {
        // The sheet draws the pictures of its program itself.
        ProgramSheet sheet(fixture(), QStringLiteral("Sprint block"), true);
        sheet.setDate(QDate(2026, 3, 4));
        const QString file = m_dir.filePath(QStringLiteral("sheet.pdf"));
        QVERIFY(sheet.write(file));
        QCOMPARE(sheet.pageCount(), 3);

        // A half-hour's picture across each of the first two pages, the
        // heaters after the second; the tables from page 3 on.
        const QStringList pages = pdfPages(file);
        QCOMPARE(pages.size(), 3);
        const QString first = simplified(pages.at(0));
        const QString pictures = simplified(pages.at(1));
        const QString second = simplified(pages.at(2));
        QVERIFY(first.contains(QStringLiteral("Sprint block")));
        QVERIFY(first.contains(QStringLiteral("4 March 2026")));
        QVERIFY(first.contains(QStringLiteral("First half-hour")));
        QVERIFY(!first.contains(QStringLiteral("Second half-hour")));
        QVERIFY(first.contains(QStringLiteral("Page 1 of 3")));
        QVERIFY(pictures.contains(QStringLiteral("Second half-hour")));
        QVERIFY(pictures.contains(QStringLiteral("Heaters on")));
        QVERIFY(pictures.contains(QStringLiteral("6 L:IV - Left buttock")));
        QVERIFY(pictures.contains(QStringLiteral("Page 2 of 3")));
        // The pictures carry the pairs' widths, large enough to read at
        // 100 % (at least 8 pt; they were 4 pt with two pictures a row).
        QCOMPARE(wordHeights(file, 1, QStringLiteral("45")).size(), 1);
        QCOMPARE(wordHeights(file, 2, QStringLiteral("50")).size(), 1);
        for (const auto &[page, width] :
             {qMakePair(1, QStringLiteral("45")), qMakePair(2, QStringLiteral("50"))}) {
            for (const qreal height : wordHeights(file, page, width))
                QVERIFY2(height >= 8.0, qPrintable(QStringLiteral("%1: %2 pt").arg(width).arg(height)));
        }

        // One line a pair: number, muscle, side, width, from-to.
        for (const char *line :
             {"2 Biceps brachii right 45 0\u201330", "8 Trapezius right 30 7.5\u201315",
              "28 Tibialis anterior right 60 0\u20136", "14 Biceps brachii left 50 0\u201330",
              "36 Tibialis anterior left 70 19.5\u201330"}) {
            QVERIFY2(second.contains(QString::fromUtf8(line)), line);
        }
        QVERIFY(second.indexOf(QStringLiteral("2 Biceps brachii right 45"))
                < second.indexOf(QStringLiteral("14 Biceps brachii left 50")));
        // The step chart: a row a pair, the minutes of the axis.
        QVERIFY(second.contains(QStringLiteral("First half-hour: steps of 1.5 min")));
        QVERIFY(second.contains(QStringLiteral("8 Trapezius (right)")));
        QVERIFY(second.contains(QStringLiteral("36 Tibialis anterior (left)")));
        QVERIFY(second.contains(QStringLiteral("0 3 6 9 12 15 18 21 24 27 30")));
        QVERIFY(second.contains(QStringLiteral("Page 3 of 3")));
        QVERIFY(!second.contains(QStringLiteral("Heaters on")));
    }
}

void TestProgramSheet::longProgramRunsOverPagesWithoutCuts()
{
    if (!m_pdftotext)
        QSKIP("pdftotext is missing (poppler-utils, scripts/install-deps.sh)");
    // Without the pictures the tables start on the first page.
    ProgramSheet sheet(crowded(), QStringLiteral("Crowded"), true);
    sheet.setPictures(false);
    const QString file = m_dir.filePath(QStringLiteral("crowded.pdf"));
    QVERIFY(sheet.write(file));
    const QStringList pages = pdfPages(file);
    QVERIFY(pages.size() >= 4);
    QCOMPARE(pages.size(), sheet.pageCount());
    QVERIFY(pages.last().contains(QStringLiteral("Page %1 of %1").arg(pages.size())));
    // Every line of both tables is whole on one page, and a page that goes
    // on with a table starts with its column heads.
    int lines = 0;
    for (int h = 0; h < 2; ++h) {
        for (const ProgramSheet::Row &row : sheet.rows(h)) {
            const QString line =
                QStringLiteral("%1 %2 %3 %4 %5\u2013%6")
                    .arg(row.pair + 1)
                    .arg(ProgramSheet::muscleName(row.pair), ProgramSheet::sideName(row.pair))
                    .arg(row.width)
                    .arg(sheet.minutes(row.from), sheet.minutes(row.to));
            int found = 0;
            for (const QString &page : pages)
                found += simplified(page).split(QLatin1Char('\n')).contains(line) ? 1 : 0;
            QVERIFY2(found >= 1, qPrintable(line));
            ++lines;
        }
    }
    // Per pair and half-hour a record in the midst of the base width makes
    // three rows; one from step 0 two (pairs 0, 10, 20 and 30); one as
    // wide as the base width a single one (pairs 15 and 35 in the first
    // half-hour at 100 us, 16 and 36 in the second at 105 us).
    QCOMPARE(lines, 2 * (4 * 2 + 2 * 1 + 34 * 3));
    for (int p = 2; p < pages.size(); ++p) {
        const QString text = simplified(pages.at(p)).trimmed();
        QVERIFY2(text.startsWith(QStringLiteral("No. Muscle Side Width"))
                     || text.startsWith(QStringLiteral("Pair / min"))
                     || text.contains(QStringLiteral(": pairs that are on"))
                     || text.contains(QStringLiteral(": steps of")),
                 qPrintable(text.left(80)));
    }
    // All fourteen heaters are listed.
    const QString first = simplified(pages.at(0));
    QVERIFY(first.contains(QStringLiteral("14 X - Abdomen")));
}

void TestProgramSheet::russianSheet()
{
    if (!m_pdftotext)
        QSKIP("pdftotext is missing (poppler-utils, scripts/install-deps.sh)");
    QTranslator russian;
    QVERIFY(russian.load(QStringLiteral(":/i18n/Mevolta_ru_RU")));
    QCoreApplication::installTranslator(&russian);
    ProgramSheet sheet(fixture(), QStringLiteral("Спринт"), false);
    sheet.setDate(QDate(2026, 3, 4));
    const QString file = m_dir.filePath(QStringLiteral("russian.pdf"));
    const bool written = sheet.write(file);
    QCoreApplication::removeTranslator(&russian);
    QVERIFY(written);
    const QString text = simplified(pdfPages(file).join(QLatin1Char('\n')));
    QVERIFY(text.contains(QStringLiteral("Спринт")));
    QVERIFY(text.contains(QStringLiteral("4 марта 2026")));
    QVERIFY(text.contains(QStringLiteral("Двуглавая мышца плеча справа 45 0\u201330")));
    QVERIFY(text.contains(QStringLiteral("Трапециевидная мышца справа 30 7,5\u201315")));
    QVERIFY(text.contains(QStringLiteral("L:IV - Левая ягодица")));
    QVERIFY(!text.contains(QStringLiteral("Biceps")));
    QVERIFY(!text.contains(QStringLiteral("Page ")));
}

void TestProgramSheet::windowWritesTheSheetAndKeepsTheScreen()
{
    const QString program = m_dir.filePath(QStringLiteral("Leg day.mio"));
    QVERIFY(TestSupport::writeProgramFile(program, fixture()));
    TestableMainWindow window;
    window.nextOpen = program;
    window.trigger("actionOpen");
    ProgramModel *model = window.model();
    MioSuit *suit = window.programScene()->suit();
    // The second half-hour is on screen; the sheet shows both.
    model->showHalfhour(1);
    const Program before = model->program();
    QList<int> shown;
    QList<bool> visible;
    for (DotsPair *pair : suit->pairs()) {
        shown.append(pair->value());
        visible.append(pair->dot1()->isVisible() && pair->labelText()->isVisible());
    }
    QVERIFY(visible.contains(true));

    window.nextSheet = QString();
    window.trigger("actionExportSheet");
    QCOMPARE(window.dialogsShown, 2);

    window.nextSheet = m_dir.filePath(QStringLiteral("from-window"));
    window.trigger("actionExportSheet");
    const QString sheet = window.nextSheet + QStringLiteral(".pdf");
    QVERIFY(QFile::exists(sheet));
    QVERIFY(model->program() == before);
    QCOMPARE(model->shownHalfhour(), 1);
    QCOMPARE(model->undoStack()->count(), 0);
    for (int id = 0; id < shown.size(); ++id) {
        DotsPair *pair = suit->pairs().at(id);
        QCOMPARE(pair->value(), shown.at(id));
        QCOMPARE(pair->dot1()->isVisible() && pair->labelText()->isVisible(), visible.at(id));
    }

    // The heat view stays as it was, although the pictures show the pairs.
    window.findChild<QToolButton *>("toolButtonHeat")->click();
    window.nextSheet = m_dir.filePath(QStringLiteral("heat.pdf"));
    window.trigger("actionExportSheet");
    QVERIFY(QFile::exists(window.nextSheet));
    QVERIFY(window.programScene()->isHeatShown());
    for (DotsPair *pair : suit->pairs())
        QVERIFY(!pair->dot1()->isVisible() && !pair->labelText()->isVisible());

    if (!m_pdftotext)
        QSKIP("pdftotext is missing (poppler-utils, scripts/install-deps.sh)");
    QCOMPARE(pdfPages(window.nextSheet).size(), 3);
    QVERIFY(pdfPages(window.nextSheet).first().contains(QStringLiteral("45")));
    const QStringList pages = pdfPages(sheet);
    QCOMPARE(pages.size(), 3);
    // The window starts in Russian.
    const QString text = simplified(pages.join(QLatin1Char('\n')));
    QVERIFY(text.contains(QStringLiteral("Leg day")));
    QVERIFY(text.contains(QStringLiteral("Передняя большеберцовая мышца справа 60 0\u20136")));
}

QTEST_MAIN(TestProgramSheet)
#include "tst_programsheet.moc"
