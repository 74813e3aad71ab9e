#pragma once

#include <QPrintPreviewDialog>

class ProgramPrinter;
class ProgramSheet;
class QComboBox;
class QPrinter;

// File ▸ Print preview: the program as Print prints it (the picture of the
// body) or its program sheet, chosen in the dialog's tool bar; the dialog's
// Print button prints what it shows.
class ProgramPreview : public QPrintPreviewDialog
{
    Q_OBJECT

public:
    enum Shown { Picture = 0, Sheet = 1 };

    ProgramPreview(ProgramPrinter *picture, ProgramSheet *sheet, QWidget *parent = nullptr);

    Shown shown() const { return m_shown; }
    void setShown(Shown shown);

private:
    void paint(QPrinter *printer);

    ProgramPrinter *m_picture;
    ProgramSheet *m_sheet;
    QComboBox *m_choice;
    Shown m_shown = Picture;
};
