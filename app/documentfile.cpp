/*
 * Connects the model's file operations with the window: a name comes in, the model reads or
 * writes, and the result is a recent-menu entry or a message box. Save falls through to Save As
 * when the program has no file name, and both end in the same writing step. The caption is rebuilt
 * whenever the model reports a document change, so no method here sets it after loading or saving.
 */
#include "app/documentfile.h"

#include "app/prompts.h"
#include "app/recentmenu.h"
#include "model/filenames.h"
#include "model/programmodel.h"

#include <QDebug>
#include <QDir>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QWidget>

DocumentFile::DocumentFile(ProgramModel *model, QWidget *window, RecentMenu *recent)
    : QObject(window)
    , m_model(model)
    , m_window(window)
    , m_recent(recent)
{
    connect(m_model, &ProgramModel::documentChanged, this, &DocumentFile::updateTitle);
}

bool DocumentFile::open(const QString &fileName)
{
    // The whole file is checked before anything is loaded, so a broken file
    // leaves the program, the picture and the caption as they were.
    QString reason;
    ProgramDocument::OpenFailure failure = ProgramDocument::NoFailure;
    OddValues odd;
    // The model fills in the reason, the kind of failure and the oddities; only an opened file
    // enters the recent menu, and the kind picks the plain sentence shown below.
    if (m_model->open(fileName, &reason, &failure, &odd)) {
        m_recent->add(fileName);
        auto *window = qobject_cast<QMainWindow *>(m_window);
        if (window && !odd.isEmpty())
            window->statusBar()->showMessage(tr("Read differently: %1.").arg(odd.text()));
        return true;
    }
    showProblem(tr("Unable to open file"),
                failure == ProgramDocument::Refused
                    ? tr("This file is not a Mevolta program, or it is damaged.")
                    : tr("The file could not be read."),
                fileName, reason);
    return false;
}

bool DocumentFile::save()
{
    qDebug("Save");
    const QString fileName = m_model->document().fileName();
    return fileName.isEmpty() ? saveAs() : saveTo(fileName);
}

bool DocumentFile::saveAs()
{
    // Without a supplied name source the name is empty, which is treated like a cancelled dialog:
    // nothing is written and the result is false, so maybeSave() also stops the action that asked.
    const QString fileName = m_saveFileName ? m_saveFileName() : QString();
    if (fileName.isEmpty())
        return false;
    return saveTo(FileNames::withSuffix(fileName, QStringLiteral(".mio")));
}

bool DocumentFile::saveTo(const QString &fileName)
{
    QString reason;
    if (!m_model->save(fileName, &reason)) {
        showProblem(tr("Unable to save file"), tr("The program was not saved."), fileName, reason);
        return false;
    }
    m_recent->add(fileName);
    return true;
}

bool DocumentFile::maybeSave()
{
    if (!m_model->isModified())
        return true;
    // Saving counts as going on only if it succeeds: a cancelled file name or a failed write
    // returns false, so unsaved work is not dropped. An answer other than Save or Discard also
    // stops.
    switch (Prompts::askSaveChanges(m_window)) {
    case Prompts::Save:
        return save();
    case Prompts::Discard:
        return true;
    default:
        return false;
    }
}

QString DocumentFile::programName() const
{
    const ProgramDocument &document = m_model->document();
    // The file name wins over the serial number, and 0 stands for no unit.
    if (!document.fileName().isEmpty())
        return FileNames::caption(document.fileName());
    if (document.unitSerialNumber() != 0)
        return tr("Program from unit S/N %1").arg(document.unitSerialNumber());
    return QString();
}

void DocumentFile::updateTitle()
{
    const QString application = QStringLiteral("Mevolta");
    const QString name = programName();
    if (!name.isEmpty()) {
        // Both values go into one arg() call, so a "%2" inside a file name is not taken for the
        // application's place. Qt shows [*] as the unsaved mark only while the window is flagged
        // as modified.
        m_window->setWindowTitle(QStringLiteral("%1[*] \u2014 %2").arg(name, application));
    } else {
        // A new program's title is the application's name alone; the
        // placeholder is there only while it has something to show.
        m_window->setWindowTitle(m_model->isModified() ? application + QStringLiteral("[*]") : application);
    }
    m_window->setWindowModified(m_model->isModified());
}

void DocumentFile::showProblem(const QString &title, const QString &plain, const QString &fileName,
                               const QString &reason)
{
    QMessageBox::information(m_window, title,
                             plain + QStringLiteral("\n\n") + QDir::toNativeSeparators(fileName)
                                 + QLatin1Char('\n') + reason,
                             QMessageBox::Ok);
}
