#pragma once

#include "model/program.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class ProgramPrinter;
class QPagedPaintDevice;
class QPainter;

// The printed program sheet a trainer hands out: an A4 PDF with the
// program's name and date, the body picture of each half-hour with its
// widths, a table of every pair that is on, a step chart of the half-hour
// and the heaters that are on. The main window and the command-line tool
// write it the same way. Texts are in the language installed for tr();
// the catalogue's own texts (heater areas) follow `english`.
class ProgramSheet
{
    Q_DECLARE_TR_FUNCTIONS(ProgramSheet)

public:
    // One line of the pair table: a pair on with one width for the steps
    // from <= t < to of one half-hour.
    struct Row
    {
        int pair = -1;
        int width = 0;
        int from = 0;
        int to = Program::Steps;
    };

    ProgramSheet(const Program &program, const QString &name, bool english);

    // The date printed on the sheet; today unless set.
    void setDate(const QDate &date) { m_date = date; }
    QDate date() const { return m_date; }
    // Whether the sheet shows the body picture of each half-hour (it does
    // unless told otherwise).
    void setPictures(bool pictures) { m_withPictures = pictures; }

    // The half-hours the sheet shows: both in halfhour mode, else one that
    // stands for both.
    int halfhourCount() const { return m_program.halfhourMode ? 2 : 1; }
    // The pairs on in half-hour h: the runs of what each pair gives step by
    // step, as the unit runs it (Program::steps), by pair id and then in
    // time order. The records themselves are not listed: where two overlap
    // the sheet shows the one the unit runs.
    QList<Row> rows(int h) const;
    // The heaters that are on (indexes).
    QList<int> heatersOn() const;

    // The muscle a pair lies on and its side, in the installed language.
    static QString muscleName(int pair);
    static QString sideName(int pair);
    // The areas a heater warms, from the catalogue's hint texts.
    QString heaterName(int heater) const;
    // Minutes from the start of the half-hour at step t (1.5 min a step).
    QString minutes(int step) const;
    QString dateText() const;

    // Writes the sheet; false when the file could not be written.
    bool write(const QString &fileName);
    // Paints the sheet on A4 pages of a printer or PDF writer (a printer
    // prints it on the full page); false when no painter could start on it.
    bool print(QPagedPaintDevice *device);
    // The number of pages of the last sheet written.
    int pageCount() const { return m_pages; }

private:
    struct Block;
    // The blocks of the sheet's pages in their order: the title, the
    // pictures, the heaters, then per half-hour the pair table and the step
    // chart.
    QList<Block> layout(qreal width) const;
    // The name, the date and the mode, over a rule.
    QList<Block> titleBlocks(qreal width) const;
    // The body picture of each half-hour with its title.
    QList<Block> pictureBlocks(qreal width) const;
    // "Heaters on" and a line a heater that is on (or that none is).
    QList<Block> heaterBlocks(qreal width) const;
    // Half-hour h's heading and its pair table: the column heads and a line
    // a row (or that no pair is on); the heads repeat on a page it goes on to.
    QList<Block> pairTableBlocks(int h, const QList<Row> &rows, qreal width) const;
    // Half-hour h's step chart: its title, the minutes of the axis and a
    // row a pair, with the space after it.
    QList<Block> stepChartBlocks(int h, const QList<Row> &rows, qreal width) const;
    // The rule, the name and date, and "Page n of m" at the foot of `page`.
    void paintFooter(QPainter *painter, int page) const;
    // The name the sheet prints.
    QString shownName() const;
    QString halfhourTitle(int h) const;

    Program m_program;
    QString m_name;
    bool m_english;
    QDate m_date = QDate::currentDate();
    bool m_withPictures = true;
    // Draws the pictures while the sheet is written.
    ProgramPrinter *m_pictures = nullptr;
    QList<QStringList> m_heaterAreas[2]; // [Russian/English][heater]: one text a point
    int m_pages = 0;
};
