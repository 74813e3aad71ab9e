#pragma once

#include "model/program.h"

#include <QCoreApplication>
#include <QString>

class ProgramModel;
class ProgramScene;
class QPainter;
class QGraphicsTextItem;
class QPrinter;
class QRectF;

// Draws a program value on a scene of its own: the body picture with the
// parts' colours, the pairs with their widths (or, in the heat view, the
// heaters) and the two captions. Print, the PDF export, the program sheet
// and the command-line tool all draw through it; what the main window
// shows is never touched.
class ProgramPrinter
{
    Q_DECLARE_TR_FUNCTIONS(ProgramPrinter)

public:
    explicit ProgramPrinter(const Program &program);
    ~ProgramPrinter();
    ProgramPrinter(const ProgramPrinter &) = delete;
    ProgramPrinter &operator=(const ProgramPrinter &) = delete;

    // The half-hour drawn (in halfhour mode, named at the top right but in
    // the heat view), the heat view and the two captions; by default the first half-hour, the
    // pairs, no captions.
    void setHalfhour(int halfhour);
    void setHeat(bool heat);
    void setCaption(const QString &programName);
    void setSerialNumber(const QString &text);

    // The whole scene with its captions on one page, scaled to the
    // printable area with its proportions kept; false when no painter could
    // start on the printer (for a PDF printer: the file could not be
    // written).
    bool print(QPrinter *printer);
    // The same as a one-page PDF file at the printer's default page size, in
    // high resolution.
    bool exportPdf(const QString &fileName);
    // The photograph's area of one half-hour, with its part colours and the
    // pairs' widths but without the captions, into target (proportions kept).
    void renderHalfhour(int halfhour, QPainter *painter, const QRectF &target);

private:
    void nameHalfhour();

    ProgramModel *m_model;
    ProgramScene *m_scene;
    // "First half-hour" or "Second half-hour", in halfhour mode only.
    QGraphicsTextItem *m_halfhourItem;
};
