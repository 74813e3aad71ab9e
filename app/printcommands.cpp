/*
 * Prints, previews and exports the program through short-lived objects built anew from the model
 * for each command. setUp() gives a picture the state on screen before it is used. Printing and
 * both exports ask the window's dialog first, and a cancelled or unset dialog ends the command
 * before anything is drawn.
 */
#include "app/printcommands.h"

#include "model/filenames.h"
#include "model/programmodel.h"
#include "print/programpreview.h"
#include "print/programprinter.h"
#include "print/programsheet.h"
#include "view/memoryrelease.h"
#include "view/programscene.h"

#include <QGraphicsTextItem>
#include <QPrinter>
#include <QTimer>

PrintCommands::PrintCommands(ProgramModel *model, ProgramScene *scene, QWidget *window)
    : QObject(window)
    , m_model(model)
    , m_scene(scene)
    , m_window(window)
{}

void PrintCommands::setUp(ProgramPrinter *printer) const
{
    printer->setHalfhour(m_model->shownHalfhour());
    printer->setHeat(m_scene->isHeatShown());
    // The captions are read from the scene's text items, so the output repeats the text on screen.
    printer->setCaption(m_scene->programNameItem()->toPlainText());
    printer->setSerialNumber(m_scene->serialNumberItem()->toPlainText());
}

QString PrintCommands::programName() const
{
    // The name the caption on the picture gives the program (a received
    // program is named by its unit).
    return m_scene->programNameItem()->toPlainText();
}

void PrintCommands::print()
{
    QPrinter printer(QPrinter::ScreenResolution);
    // The dialog gets the printer itself, so it can put the user's settings into the object that
    // is printed to.
    if (!m_dialogs.acceptPrint || !m_dialogs.acceptPrint(&printer))
        return;
    ProgramPrinter picture(m_model->program());
    setUp(&picture);
    picture.print(&printer);
}

void PrintCommands::preview()
{
    {
        // The preview is declared last and so destroyed first, before the picture and the sheet it
        // points to. The inner block ends all three before the release is scheduled.
        ProgramPrinter picture(m_model->program());
        setUp(&picture);
        ProgramSheet sheet(m_model->program(), programName(), m_dialogs.english && m_dialogs.english());
        ProgramPreview preview(&picture, &sheet, m_window);
        preview.exec();
    }
    // The preview's pages and scenes are gone (some of its objects once the
    // event loop has deleted them): what they took goes back.
    QTimer::singleShot(0, this, &MemoryRelease::giveBack);
}

void PrintCommands::exportPdf()
{
    // An unset dialog gives an empty name and so counts as cancelled.
    const QString fileName = m_dialogs.exportName ? m_dialogs.exportName() : QString();
    if (fileName.isEmpty())
        return;
    ProgramPrinter picture(m_model->program());
    setUp(&picture);
    picture.exportPdf(FileNames::withSuffix(fileName, QStringLiteral(".pdf")));
}

void PrintCommands::exportSheet()
{
    const QString fileName = m_dialogs.sheetName ? m_dialogs.sheetName() : QString();
    if (fileName.isEmpty())
        return;
    // The sheet does not go through setUp(): it gets the program, its name and the language, and
    // without a language callback it is not in English.
    ProgramSheet sheet(m_model->program(), programName(), m_dialogs.english && m_dialogs.english());
    sheet.write(FileNames::withSuffix(fileName, QStringLiteral(".pdf")));
}
