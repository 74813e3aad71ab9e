#pragma once

#include <QObject>
#include <QString>

#include <functional>

class ProgramModel;
class ProgramPrinter;
class ProgramScene;
class QPrinter;
class QWidget;

// File ▸ Print, Print preview, Export PDF and Export program sheet: each
// draws the program on a scene of its own, as the window shows it (the
// half-hour on screen, the heat view, the captions), never the window's.
// The window supplies its dialogs and its language.
class PrintCommands : public QObject
{
    Q_OBJECT

public:
    PrintCommands(ProgramModel *model, ProgramScene *scene, QWidget *window);

    struct Dialogs
    {
        std::function<bool(QPrinter *)> acceptPrint; // true when the user accepts
        std::function<QString()> exportName;         // empty when cancelled
        std::function<QString()> sheetName;
        std::function<bool()> english; // the sheet's language
    };
    void setDialogs(const Dialogs &dialogs) { m_dialogs = dialogs; }

    void print();
    void preview();
    void exportPdf();
    void exportSheet();

private:
    // The half-hour on screen, the heat view and the captions.
    void setUp(ProgramPrinter *printer) const;
    QString programName() const;

    ProgramModel *m_model;
    ProgramScene *m_scene;
    QWidget *m_window;
    Dialogs m_dialogs;
};
