#include "app/documentfile.h"

#include "app/filenames.h"
#include "app/prompts.h"
#include "app/recentmenu.h"
#include "model/programdocument.h"

#include <QDebug>
#include <QMessageBox>
#include <QWidget>

DocumentFile::DocumentFile(ProgramDocument *document, QWidget *window, RecentMenu *recent)
    : QObject(window)
    , m_document(document)
    , m_window(window)
    , m_recent(recent)
{}

bool DocumentFile::open(const QString &fileName)
{
    // The whole file is checked before anything is loaded, so a broken file
    // leaves the program, the picture and the caption as they were.
    QString reason;
    ProgramDocument::OpenFailure failure = ProgramDocument::NoFailure;
    if (m_document->open(fileName, &reason, &failure))
        return true;
    showUnableToOpen(failure == ProgramDocument::Refused
                         ? tr("This file is not a Mevolta program, or it is damaged.")
                         : tr("The file could not be read."),
                     reason);
    return false;
}

bool DocumentFile::save()
{
    qDebug("Save");
    const QString fileName = m_saveFileName ? m_saveFileName() : QString();
    if (fileName.isEmpty())
        return false;
    if (m_storeProgram)
        m_storeProgram();
    QString reason;
    const QString target = FileNames::withSuffix(fileName, QStringLiteral(".mio"));
    if (!m_document->save(target, &reason)) {
        QMessageBox::information(m_window, tr("Unable to save file"),
                                 tr("The program was not saved.") + QStringLiteral("\n\n") + reason,
                                 QMessageBox::Ok);
        return false;
    }
    updateTitle();
    m_recent->add(target);
    return true;
}

bool DocumentFile::maybeSave()
{
    // The question comes exactly when the title shows the mark, which every
    // edit brings up to date.
    if (!m_window->isWindowModified())
        return true;
    switch (Prompts::askSaveChanges(m_window)) {
    case Prompts::Save:
        return save();
    case Prompts::Discard:
        return true;
    default:
        return false;
    }
}

void DocumentFile::markSaved()
{
    // What the screen shows is what a save would write.
    if (m_storeProgram)
        m_storeProgram();
    m_document->markSaved();
    updateTitle();
}

void DocumentFile::updateTitle()
{
    const bool modified = m_document->isModified();
    const QString fileName = m_document->fileName();
    const QString application = QStringLiteral("Mevolta");
    if (!fileName.isEmpty()) {
        m_window->setWindowTitle(
            QStringLiteral("%1[*] \u2014 %2").arg(FileNames::caption(fileName), application));
    } else {
        // Before any file the title is the application's name alone; the
        // placeholder is there only while it has something to show.
        m_window->setWindowTitle(modified ? application + QStringLiteral("[*]") : application);
    }
    m_window->setWindowModified(modified);
}

void DocumentFile::showUnableToOpen(const QString &plain, const QString &reason)
{
    QMessageBox::information(m_window, tr("Unable to open file"), plain + QStringLiteral("\n\n") + reason,
                             QMessageBox::Ok);
}
