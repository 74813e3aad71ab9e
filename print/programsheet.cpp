/*
 * Builds the program sheet as a list of blocks, each a height and a closure that paints it at a
 * given y, and sets them on A4 pages. The constructor gathers the heater texts, layout() collects
 * the blocks in reading order, and print() first assigns every block a page and a y, then runs the
 * closures page by page. Coordinates are points with x = 0 at the left margin; print() scales them
 * to the device. The closures use the sheet itself and m_pictures, which is set only while print()
 * paints, and the footer needs m_pages, so the pages are counted before painting starts.
 */
#include "print/programsheet.h"

#include "model/catalogue.h"
#include "model/intervaldotspair.h"
#include "print/programprinter.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <functional>

namespace {

// The page in points: A4 with its margins, and the footer line.
constexpr qreal PageWidth = 595.0;
constexpr qreal PageHeight = 842.0;
constexpr qreal Margin = 40.0;
// 595 - 2 * 40 = 515, which is also the sum of the five ColumnWidths: change one of them and the
// pair table no longer ends at the right margin.
constexpr qreal ContentWidth = PageWidth - 2 * Margin;
// 842 - 40 - 18 = 784, the lowest y a block may reach; the footer's rule follows 10 pt below, at
// 794.
constexpr qreal ContentBottom = PageHeight - Margin - 18.0;
constexpr qreal FooterTop = PageHeight - Margin - 8.0;

// The photograph (904 x 919 scene pixels) and the part of it the bodies
// fill, which the sheet shows: one half-hour across the page's width, so
// that the pairs' width labels print at about 9 pt.
constexpr qreal PictureWidth = 904.0;
constexpr qreal PictureHeight = 919.0;
// Left, top, width and height in scene pixels. The right edge (848) and the bottom (898) stay
// inside the photograph.
const QRectF BodiesArea(56, 21, 792, 877);

// Pair table columns: number, muscle, side, width, from-to.
constexpr qreal ColumnWidths[] = {32, 215, 70, 100, 98};
constexpr qreal RowHeight = 14.0;

// The left edge of a pair table column.
qreal columnX(int column)
{
    // Adds up the widths to the left of the column: column 2 starts at 32 + 215 = 247.
    qreal x = 0;
    for (int c = 0; c < column; ++c)
        x += ColumnWidths[c];
    return x;
}

// Step chart: the label column and 20 step columns.
constexpr qreal ChartLabelWidth = 205.0;
constexpr qreal ChartRowHeight = 13.0;

const QColor Ink(0x20, 0x20, 0x20);
const QColor Rule(0xb0, 0xb0, 0xb0);
const QColor Shade(0xee, 0xf2, 0xf5);
const QColor Bar(0x1f, 0x6f, 0x8b);

// The size is in pixels because one painter unit is one point once print() has set its scale, so
// 10 prints as 10 pt at every resolution. A point size would be converted with the device's
// resolution and then scaled a second time. Fractions are rounded to whole units.
QFont sheetFont(qreal size, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(qRound(size));
    font.setBold(bold);
    return font;
}

// The muscles of the 18 parts: parts 2k and 2k + 1 are the left and the
// right of one pair of muscles, each part a first and a second muscle.
const char *const MuscleNames[9][2] = {
    {QT_TRANSLATE_NOOP("ProgramSheet", "Triceps surae (calf)"),
     QT_TRANSLATE_NOOP("ProgramSheet", "Tibialis anterior")},
    {QT_TRANSLATE_NOOP("ProgramSheet", "Biceps femoris, long head"),
     QT_TRANSLATE_NOOP("ProgramSheet", "Rectus femoris")},
    {QT_TRANSLATE_NOOP("ProgramSheet", "Gluteus medius"),
     QT_TRANSLATE_NOOP("ProgramSheet", "Adductor longus")},
    {QT_TRANSLATE_NOOP("ProgramSheet", "Erector spinae"),
     QT_TRANSLATE_NOOP("ProgramSheet", "Rectus abdominis")},
    {QT_TRANSLATE_NOOP("ProgramSheet", "Triceps brachii"),
     QT_TRANSLATE_NOOP("ProgramSheet", "Biceps brachii")},
    {QT_TRANSLATE_NOOP("ProgramSheet", "Extensor carpi ulnaris"),
     QT_TRANSLATE_NOOP("ProgramSheet", "Palmaris longus")},
    {QT_TRANSLATE_NOOP("ProgramSheet", "Trapezius"),
     QT_TRANSLATE_NOOP("ProgramSheet", "Sternocleidomastoid")},
    {QT_TRANSLATE_NOOP("ProgramSheet", "Latissimus dorsi"),
     QT_TRANSLATE_NOOP("ProgramSheet", "Deltoid, anterior part")},
    {QT_TRANSLATE_NOOP("ProgramSheet", "Gluteus maximus"),
     QT_TRANSLATE_NOOP("ProgramSheet", "Vastus lateralis")},
};

// A pair's id is its position in the catalogue's contact list. An id outside the list gives null,
// which muscleName() and sideName() turn into an empty text.
const ContactRow *contact(int pair)
{
    const QList<ContactRow> &contacts = Catalogue::contacts();
    return pair >= 0 && pair < contacts.size() ? &contacts.at(pair) : nullptr;
}

// A heater's hint names its area in the first sentence.
QString area(const QString &hint)
{
    QString text = hint.trimmed();
    // The dot must be followed by a space, so one inside a number such as 1.5 does not end the
    // sentence. "Left calf. Both sides." gives "Left calf"; a hint of one sentence is not cut here
    // and only loses its final dot below.
    const int stop = text.indexOf(QLatin1String(". "));
    if (stop >= 0)
        text.truncate(stop);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

// One piece of the sheet that is never cut at a page border.
struct ProgramSheet::Block
{
    // How far print() moves down after the block. Nothing clips the painting to it, so paint has
    // to stay within this height.
    qreal height = 0;
    // Gets the painter and the block's top on the page. It runs after layout() has returned, so it
    // has to hold copies of the locals it uses.
    std::function<void(QPainter *, qreal)> paint;
    bool newPage = false;      // starts a new page
    bool keepWithNext = false; // on the same page as the block after it
    // Painted above the block when it has to start a new page (the column
    // heads of a table that goes on).
    qreal headerHeight = 0;
    // Left empty by blocks that need no heads; print() tests for that. headerHeight must match
    // what this paints, or the row below it overlaps.
    std::function<void(QPainter *, qreal)> header;
};

// Copies the program, so later changes to the caller's do not reach the sheet, and fills
// m_heaterAreas for both languages, indexed by heater.
ProgramSheet::ProgramSheet(const Program &program, const QString &name, bool english)
    : m_program(program)
    , m_name(name)
    , m_english(english)
{
    for (const HeatPointsRow &row : Catalogue::readHeatPoints()) {
        // The id becomes a list index below, so a row outside the heater range is left out.
        if (row.id < 0 || row.id >= Program::HeaterCount)
            continue;
        for (QList<QStringList> &areas : m_heaterAreas) {
            // Rows may come in any order and skip ids: the lists grow up to this id with empty
            // entries. If the first row has id 3, entries 0 to 3 are made and 0 to 2 stay empty
            // until their own rows come.
            while (areas.size() <= row.id)
                areas.append(QStringList());
        }
        // Both hint lists are read with at(), which must not go past the end, so the count has to
        // hold for the Russian and the English list alike.
        for (int j = 0; j < row.completePoints(); ++j) {
            m_heaterAreas[0][row.id].append(area(row.hintRU.at(j)));
            m_heaterAreas[1][row.id].append(area(row.hintEN.at(j)));
        }
    }
}

QList<ProgramSheet::Row> ProgramSheet::rows(int h) const
{
    QList<Row> out;
    // Only half-hours 0 and 1 exist; another index gives an empty list and never reaches steps().
    if (h < 0 || h > 1)
        return out;
    // What the unit runs, step by step: overlapping records, records of
    // 0 us and widths no pair holds are settled there, not here.
    for (const StepTable::Run &run : m_program.steps(h).runs())
        out.append(Row{run.pair, run.width, run.start, run.end});
    return out;
}

QList<int> ProgramSheet::heatersOn() const
{
    QList<int> out;
    for (int i = 0; i < m_program.heaters.size(); ++i) {
        if (m_program.heaters.at(i))
            out.append(i);
    }
    return out;
}

QString ProgramSheet::muscleName(int pair)
{
    const ContactRow *row = contact(pair);
    if (!row || row->partId < 0 || row->partId >= Program::PartCount)
        return QString();
    // Parts 2k and 2k + 1 share a line of the table: part 5 with a second muscle gives
    // MuscleNames[2][1], "Adductor longus". The table only marks its texts for translation; tr()
    // looks them up here, at each call, in the language installed then.
    return tr(MuscleNames[row->partId / 2][row->first ? 0 : 1]);
}

QString ProgramSheet::sideName(int pair)
{
    const ContactRow *row = contact(pair);
    if (!row || row->partId < 0)
        return QString();
    // Even parts are on the left and odd ones on the right, the same numbering that lets
    // muscleName() halve the part id.
    return row->partId % 2 ? tr("right") : tr("left");
}

QString ProgramSheet::heaterName(int heater) const
{
    const QList<QStringList> &areas = m_heaterAreas[m_english ? 1 : 0];
    const QString text =
        heater >= 0 && heater < areas.size() ? areas.at(heater).join(QLatin1String("; ")) : QString();
    // A heater the catalogue has no area for still gets a line: index 2 becomes "Heater 3",
    // counted from 1 as in the number column of the sheet.
    return text.isEmpty() ? tr("Heater %1").arg(heater + 1) : text;
}

QString ProgramSheet::minutes(int step) const
{
    const QLocale locale(m_english ? QLocale::English : QLocale::Russian);
    // Four significant digits hold every value up to 30 min exactly, and 'g' drops trailing zeros:
    // step 7 gives 10.5 (10,5 in Russian) and step 20 gives 30.
    return locale.toString(step * 1.5, 'g', 4);
}

QString ProgramSheet::dateText() const
{
    const QLocale locale(m_english ? QLocale::English : QLocale::Russian);
    return locale.toString(m_date, QStringLiteral("d MMMM yyyy"));
}

QString ProgramSheet::halfhourTitle(int h) const
{
    // Outside halfhour mode one half-hour stands for both, so h does not matter here.
    if (!m_program.halfhourMode)
        return tr("Both half-hours (the same program)");
    return h == 0 ? tr("First half-hour") : tr("Second half-hour");
}

QString ProgramSheet::shownName() const
{
    return m_name.isEmpty() ? tr("Unnamed program") : m_name;
}

QList<ProgramSheet::Block> ProgramSheet::layout(qreal width) const
{
    // Page 1 on: name, date, the pictures and the heaters.
    QList<Block> blocks = titleBlocks(width);
    if (m_withPictures)
        blocks += pictureBlocks(width);
    blocks += heaterBlocks(width);

    // Page 2 on: per half-hour, the pair table and the step chart.
    for (int h = 0; h < halfhourCount(); ++h) {
        // Worked out once and handed to both the table and the chart, so the two show the same
        // runs. Without runs the chart is left out and the table's block says that no pair is on.
        const QList<Row> rows = this->rows(h);
        blocks += pairTableBlocks(h, rows, width);
        if (!rows.isEmpty())
            blocks += stepChartBlocks(h, rows, width);
    }
    return blocks;
}

QList<ProgramSheet::Block> ProgramSheet::titleBlocks(qreal width) const
{
    Block b;
    b.height = 62;
    // The closure keeps a pointer to this sheet and copies of the name and width, so the blocks
    // must not outlive the sheet.
    b.paint = [this, name = shownName(), width](QPainter *p, qreal y) {
        p->setPen(Ink);
        p->setFont(sheetFont(20, true));
        p->drawText(QRectF(0, y, width, 26), Qt::AlignLeft | Qt::AlignVCenter, name);
        p->setFont(sheetFont(11));
        p->drawText(QRectF(0, y + 28, width, 16), Qt::AlignLeft | Qt::AlignVCenter,
                    tr("Program sheet, %1").arg(dateText()));
        const QString mode = m_program.halfhourMode ? tr("Two half-hours, 60 min")
                                                    : tr("One half-hour for both half-hours, 60 min");
        // Same line as the date, aligned to the other edge.
        p->drawText(QRectF(0, y + 28, width, 16), Qt::AlignRight | Qt::AlignVCenter, mode);
        p->setPen(QPen(Ink, 1.0));
        p->drawLine(QPointF(0, y + 50), QPointF(width, y + 50));
    };
    return {b};
}

QList<ProgramSheet::Block> ProgramSheet::pictureBlocks(qreal width) const
{
    // One picture a half-hour, each across the page's width (a
    // two-half-hour sheet shows the second on page 2).
    QList<Block> blocks;
    const qreal pictureWidth = width;
    // With a width of 515 this is 515 / 792, about 0.65, which makes the picture about 570 pt high
    // and its block about 602. The first fits under the title (40 + 62 + 602 = 704, above 784); a
    // second one does not and goes to the next page.
    const qreal scale = pictureWidth / BodiesArea.width();
    const qreal pictureHeight = BodiesArea.height() * scale;
    for (int h = 0; h < halfhourCount(); ++h) {
        Block b;
        b.height = 20 + pictureHeight + 12;
        b.paint = [this, h, scale, pictureWidth, pictureHeight](QPainter *p, qreal y) {
            p->setPen(Ink);
            p->setFont(sheetFont(12, true));
            p->drawText(QRectF(0, y, pictureWidth, 18), Qt::AlignLeft | Qt::AlignVCenter, halfhourTitle(h));
            const QRectF shown(0, y + 20, pictureWidth, pictureHeight);
            // The whole photograph, placed so that the bodies fill `shown`.
            const QRectF whole(shown.left() - BodiesArea.left() * scale,
                               shown.top() - BodiesArea.top() * scale, PictureWidth * scale,
                               PictureHeight * scale);
            // The whole photograph is larger than the frame, about 588 pt wide against 515, so the
            // clip cuts off what lies around the bodies. restore() lifts the clip again before the
            // frame is drawn, or half of the frame's line would be cut away.
            p->save();
            p->setClipRect(shown);
            // m_pictures is null except while print() paints, so this closure may run only from
            // there.
            m_pictures->renderHalfhour(h, p, whole);
            p->restore();
            p->setPen(QPen(Rule, 0.5));
            p->setBrush(Qt::NoBrush);
            p->drawRect(shown);
        };
        blocks.append(b);
    }
    return blocks;
}

QList<ProgramSheet::Block> ProgramSheet::heaterBlocks(qreal width) const
{
    QList<Block> blocks;
    Block heading;
    heading.height = 22;
    // A block always follows: the first heater's, or the line saying that none is on.
    heading.keepWithNext = true;
    heading.paint = [width](QPainter *p, qreal y) {
        p->setPen(Ink);
        p->setFont(sheetFont(13, true));
        p->drawText(QRectF(0, y, width, 20), Qt::AlignLeft | Qt::AlignVCenter, tr("Heaters on"));
    };
    blocks.append(heading);
    const QList<int> on = heatersOn();
    if (on.isEmpty()) {
        Block none;
        none.height = RowHeight;
        none.paint = [width](QPainter *p, qreal y) {
            p->setPen(Ink);
            p->setFont(sheetFont(10));
            p->drawText(QRectF(0, y, width, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                        tr("No heater is on."));
        };
        blocks.append(none);
    }
    // Has to be the font the closure below paints with: the height is measured here and the text
    // is wrapped again there.
    const QFontMetricsF metrics(sheetFont(10));
    for (const int heater : on) {
        const QString text = heaterName(heater);
        // 18 pt on the left are kept for the heater's number. The height of 1000 is only room for
        // the text to wrap in; the block takes the measured height.
        const QRectF box(18, 0, width - 18, 1000);
        // The text is painted 1 pt below the block's top, which leaves 3 of the 4 extra points as
        // a gap to the next heater.
        const qreal height = metrics.boundingRect(box, Qt::TextWordWrap, text).height() + 4;
        Block b;
        b.height = height;
        b.paint = [text, box, heater](QPainter *p, qreal y) {
            p->setPen(Ink);
            p->setFont(sheetFont(10));
            p->drawText(QRectF(0, y + 1, 18, RowHeight), Qt::AlignLeft | Qt::AlignTop,
                        QString::number(heater + 1));
            p->drawText(box.translated(0, y + 1), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
        };
        blocks.append(b);
    }
    return blocks;
}

QList<ProgramSheet::Block> ProgramSheet::pairTableBlocks(int h, const QList<Row> &rows, qreal width) const
{
    QList<Block> blocks;
    Block heading;
    heading.height = 28;
    // Heading, column heads and first row form a chain, so the heading moves on unless 28 + 16 +
    // 14 = 58 pt are free and never stands alone at the foot of a page.
    heading.keepWithNext = true;
    // Only the first half-hour forces a page; the second follows the first one's chart if there is
    // room.
    heading.newPage = h == 0;
    heading.paint = [this, h, width](QPainter *p, qreal y) {
        p->setPen(Ink);
        p->setFont(sheetFont(14, true));
        p->drawText(QRectF(0, y + 4, width, 20), Qt::AlignLeft | Qt::AlignVCenter,
                    tr("%1: pairs that are on").arg(halfhourTitle(h)));
    };
    blocks.append(heading);
    if (rows.isEmpty()) {
        Block none;
        // The 10 extra points set off what comes next, as no chart with its closing space follows
        // an empty table.
        none.height = RowHeight + 10;
        none.paint = [width](QPainter *p, qreal y) {
            p->setPen(Ink);
            p->setFont(sheetFont(10));
            p->drawText(QRectF(0, y, width, RowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                        tr("No pair is on."));
        };
        blocks.append(none);
        return blocks;
    }

    // The column heads, above the first row and again atop every page the
    // table goes on to.
    const QStringList heads = {tr("No."), tr("Muscle"), tr("Side"), tr("Width, µs"), tr("From–to, min")};
    // One closure serves the head block and the header of every row, so a continued table looks
    // the same. It captures copies because it runs after this method has returned.
    const auto paintTableHead = [heads, width](QPainter *p, qreal y) {
        p->setPen(Qt::NoPen);
        p->setBrush(Shade);
        p->drawRect(QRectF(0, y, width, RowHeight + 2));
        p->setPen(Ink);
        p->setFont(sheetFont(10, true));
        for (int c = 0; c < heads.size(); ++c) {
            // Width and from-to, columns 3 and 4, are right-aligned, so their figures line up; the
            // texts before them are left-aligned.
            const Qt::Alignment align = c >= 3 ? Qt::AlignRight : Qt::AlignLeft;
            const QFontMetricsF metrics(p->font());
            p->drawText(QRectF(columnX(c) + 3, y, ColumnWidths[c] - 6, RowHeight + 2),
                        align | Qt::AlignVCenter,
                        metrics.elidedText(heads.at(c), Qt::ElideRight, ColumnWidths[c] - 6));
        }
    };
    Block head;
    head.height = RowHeight + 2;
    head.keepWithNext = true;
    head.paint = paintTableHead;
    blocks.append(head);
    for (int i = 0; i < rows.size(); ++i) {
        const Row row = rows.at(i);
        // Pair ids count from 0 and are printed from 1. The step range is printed in minutes: from
        // 4 to 10 reads 6–15.
        const QStringList cells = {QString::number(row.pair + 1), muscleName(row.pair), sideName(row.pair),
                                   QString::number(row.width),
                                   QStringLiteral("%1\u2013%2").arg(minutes(row.from), minutes(row.to))};
        Block b;
        b.height = RowHeight;
        // The same height as the head block above, since the same closure paints it.
        b.headerHeight = RowHeight + 2;
        b.header = paintTableHead;
        b.paint = [cells, width, i](QPainter *p, qreal y) {
            // Shades every other row by its place in the table, not on the page, so the pattern
            // runs on across a page break.
            if (i % 2) {
                p->setPen(Qt::NoPen);
                p->setBrush(QColor(0xf7, 0xf7, 0xf7));
                p->drawRect(QRectF(0, y, width, RowHeight));
            }
            p->setPen(Ink);
            const QFont font = sheetFont(10);
            p->setFont(font);
            const QFontMetricsF metrics(font);
            for (int c = 0; c < cells.size(); ++c) {
                const Qt::Alignment align = c >= 3 ? Qt::AlignRight : Qt::AlignLeft;
                const QString text = metrics.elidedText(cells.at(c), Qt::ElideRight, ColumnWidths[c] - 6);
                p->drawText(QRectF(columnX(c) + 3, y, ColumnWidths[c] - 6, RowHeight),
                            align | Qt::AlignVCenter, text);
            }
        };
        blocks.append(b);
    }
    return blocks;
}

QList<ProgramSheet::Block> ProgramSheet::stepChartBlocks(int h, const QList<Row> &rows, qreal width) const
{
    // One row a pair, a bar for every step it is on.
    QList<Block> blocks;
    // A pair whose width changes has several runs in rows; it is listed here once and gets a
    // single chart row.
    QList<int> pairs;
    for (const Row &row : rows) {
        if (!pairs.contains(row.pair))
            pairs.append(row.pair);
    }
    std::sort(pairs.begin(), pairs.end());
    Block chartTitle;
    chartTitle.height = 32;
    // Title, axis and first chart row stay together: 32 + 18 + 13 = 63 pt.
    chartTitle.keepWithNext = true;
    chartTitle.paint = [this, h, width](QPainter *p, qreal y) {
        p->setPen(Ink);
        p->setFont(sheetFont(12, true));
        p->drawText(QRectF(0, y + 10, width, 18), Qt::AlignLeft | Qt::AlignVCenter,
                    tr("%1: steps of 1.5 min").arg(halfhourTitle(h)));
    };
    blocks.append(chartTitle);

    // The minutes of the axis, above the first row and again atop every
    // page the chart goes on to.
    const qreal stepWidth = (width - ChartLabelWidth) / Program::Steps;
    const auto paintChartHead = [this, width, stepWidth](QPainter *p, qreal y) {
        p->setPen(Ink);
        p->setFont(sheetFont(8));
        p->drawText(QRectF(0, y, ChartLabelWidth - 4, 14), Qt::AlignLeft | Qt::AlignVCenter,
                    tr("Pair / min"));
        // Only every second step is labelled: the labels are then 31 pt apart, just enough for
        // their 30 pt boxes. The loop includes Steps itself, which labels the chart's right edge.
        for (int step = 0; step <= Program::Steps; step += 2) {
            const qreal x = ChartLabelWidth + step * stepWidth;
            p->drawText(QRectF(x - 15, y, 30, 14), Qt::AlignCenter, minutes(step));
        }
        p->setPen(QPen(Ink, 0.8));
        p->drawLine(QPointF(0, y + 15), QPointF(width, y + 15));
    };
    Block chartHead;
    chartHead.height = 18;
    chartHead.keepWithNext = true;
    chartHead.paint = paintChartHead;
    blocks.append(chartHead);
    for (int i = 0; i < pairs.size(); ++i) {
        const int pair = pairs.at(i);
        // The pair's runs are copied into the closure, as rows belongs to the caller and may be
        // gone when the row is painted.
        QList<Row> bars;
        for (const Row &row : rows) {
            if (row.pair == pair)
                bars.append(row);
        }
        const QString label =
            QStringLiteral("%1 %2 (%3)").arg(pair + 1).arg(muscleName(pair), sideName(pair));
        Block b;
        b.height = ChartRowHeight;
        b.headerHeight = 18;
        b.header = paintChartHead;
        b.paint = [label, bars, width, stepWidth, i](QPainter *p, qreal y) {
            if (i % 2) {
                p->setPen(Qt::NoPen);
                p->setBrush(QColor(0xf7, 0xf7, 0xf7));
                p->drawRect(QRectF(0, y, width, ChartRowHeight));
            }
            p->setPen(QPen(Rule, 0.3));
            // One line more than there are steps, to close the last column. They are drawn first
            // so that the bars cover them.
            for (int step = 0; step <= Program::Steps; ++step) {
                const qreal x = ChartLabelWidth + step * stepWidth;
                p->drawLine(QPointF(x, y), QPointF(x, y + ChartRowHeight));
            }
            const QFont font = sheetFont(8);
            const QFontMetricsF metrics(font);
            p->setFont(font);
            p->setPen(Ink);
            p->drawText(QRectF(0, y, ChartLabelWidth - 4, ChartRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                        metrics.elidedText(label, Qt::ElideRight, ChartLabelWidth - 6));
            for (const Row &bar : bars) {
                // Both ends are kept on the chart, and the end never falls before the start.
                const int from = qBound(0, bar.from, int(Program::Steps));
                const int to = qBound(from, bar.to, int(Program::Steps));
                // Half a point is left free at either end, so runs that touch show as two bars.
                // From 4 to 10 the bar starts at 205 + 62 + 0.5 = 267.5 and is 93 - 1 = 92 pt
                // wide.
                const QRectF rect(ChartLabelWidth + from * stepWidth + 0.5, y + 2,
                                  (to - from) * stepWidth - 1, ChartRowHeight - 4);
                p->setPen(Qt::NoPen);
                p->setBrush(Bar);
                p->drawRect(rect);
                // This is the run's width in µs as text and hides the row width captured above. It
                // is left out when the bar is too short for it; the pair table still lists the
                // value.
                const QString width = QString::number(bar.width);
                if (metrics.horizontalAdvance(width) + 2 <= rect.width()) {
                    p->setPen(Qt::white);
                    p->drawText(rect, Qt::AlignCenter, width);
                }
            }
        };
        blocks.append(b);
    }

    // Space before the next half-hour's table.
    Block space;
    space.height = 14;
    // Paints nothing but must be set: print() calls paint on every placed block, and calling an
    // empty std::function throws.
    space.paint = [](QPainter *, qreal) {};
    blocks.append(space);
    return blocks;
}

// Called once a page, after its blocks, under the same transform, so x = 0 is the left margin here
// too. Pages count from 0 and are printed from 1, and m_pages must already hold the final count.
void ProgramSheet::paintFooter(QPainter *painter, int page) const
{
    painter->setPen(QPen(Rule, 0.5));
    painter->drawLine(QPointF(0, FooterTop), QPointF(ContentWidth, FooterTop));
    painter->setPen(Ink);
    painter->setFont(sheetFont(8));
    const QRectF footer(0, FooterTop + 2, ContentWidth, 12);
    painter->drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                      QStringLiteral("%1 \u2013 %2").arg(shownName(), dateText()));
    painter->drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                      tr("Page %1 of %2").arg(page + 1).arg(m_pages));
}

bool ProgramSheet::write(const QString &fileName)
{
    QPdfWriter writer(fileName);
    // Sets the dots per inch from which print() derives its scale; the layout in points does not
    // depend on it.
    writer.setResolution(300);
    writer.setTitle(m_name);
    writer.setCreator(QStringLiteral("Mevolta"));
    // The writer opens its file when the painter begins on it, so a path that cannot be written
    // shows up as print() returning false.
    return print(&writer);
}

// Works in two passes: the first only adds up heights and notes where each block goes, the second
// paints. "Page n of m" on the first page needs the total, which is why painting cannot start
// earlier.
bool ProgramSheet::print(QPagedPaintDevice *device)
{
    const QList<Block> blocks = layout(ContentWidth);

    // Pages: a block that does not fit below the last one (together with
    // the blocks kept with it) starts a new page.
    struct Placed
    {
        int page;
        qreal y;
        int block;
        bool header;
    };
    QList<Placed> placed;
    int page = 0;
    qreal y = Margin;
    for (int i = 0; i < blocks.size(); ++i) {
        const Block &b = blocks.at(i);
        qreal need = b.height;
        // Adds the blocks chained to this one, up to and including the first that does not ask to
        // be kept with its next.
        for (int j = i; j + 1 < blocks.size() && blocks.at(j).keepWithNext; ++j)
            need += blocks.at(j + 1).height;
        // At the top of a page no break is made, even for newPage or a block taller than the page;
        // without this test an empty page would come first.
        const bool atTop = y <= Margin;
        if (!atTop && (b.newPage || y + need > ContentBottom)) {
            ++page;
            y = Margin;
            // The repeated heads are an entry of their own with the same block index, placed
            // before the row they belong to.
            if (b.header) {
                placed.append(Placed{page, y, i, true});
                y += b.headerHeight;
            }
        }
        placed.append(Placed{page, y, i, false});
        y += b.height;
    }
    m_pages = page + 1;

    // Size and margins have to be set before begin(), which opens the first page. The device's
    // margins are 0 because the layout brings its own.
    device->setPageSize(QPageSize(QPageSize::A4));
    device->setPageMargins(QMarginsF(0, 0, 0, 0));
    ProgramPrinter pictures(m_program);
    QPainter painter;
    // Returns before m_pictures is set, so a failed start leaves no pointer to the local printer
    // behind.
    if (!painter.begin(device))
        return false;
    m_pictures = &pictures;
    // Device dots per point: at 300 dpi 300 / 72, about 4.17.
    const qreal scale = device->logicalDpiX() / 72.0;
    for (int p = 0; p < m_pages; ++p) {
        // begin() has already opened the first page.
        if (p > 0)
            device->newPage();
        // Replaces the last page's transform, so the shift by Margin does not add up from page to
        // page. The shift comes after the scale and so counts in points; only x needs it, as
        // item.y already starts at Margin.
        painter.setWorldTransform(QTransform::fromScale(scale, scale));
        painter.translate(Margin, 0);
        for (const Placed &item : std::as_const(placed)) {
            if (item.page != p)
                continue;
            // Pen, brush, font and clip set by one block do not carry over to the next or to the
            // footer.
            painter.save();
            const Block &b = blocks.at(item.block);
            (item.header ? b.header : b.paint)(&painter, item.y);
            painter.restore();
        }
        paintFooter(&painter, p);
    }
    // The printer it points to ends with this call, so the pointer must not stay.
    m_pictures = nullptr;
    return painter.end();
}
