#pragma once

#include <QObject>
#include <QString>

#include <functional>

class ProgramDocument;
class QWidget;
class RecentMenu;

// The file side of the window's program: opening and saving it, the
// "Save changes?" question, and the window title with its unsaved mark.
// The window supplies the file names (its file dialogs) and moves the
// program between the screen and the document.
class DocumentFile : public QObject
{
    Q_OBJECT

public:
    DocumentFile(ProgramDocument *document, QWidget *window, RecentMenu *recent);

    // Where the chosen file names come from, and how the program on screen
    // goes into the document before a save.
    void setSaveFileName(std::function<QString()> saveFileName) { m_saveFileName = std::move(saveFileName); }
    void setStoreProgram(std::function<void()> storeProgram) { m_storeProgram = std::move(storeProgram); }

    // Reads the whole file into the document; a refused or unreadable file
    // is reported and leaves the document as it was.
    bool open(const QString &fileName);
    // Asks for a name and writes the program; true once it is saved.
    bool save();
    // "Save changes?" before an action that replaces or drops the program:
    // true to go on (saved or discarded), false to leave everything as it was.
    bool maybeSave();
    // The program on screen becomes the saved one.
    void markSaved();
    // "name[*] — Mevolta", or "Mevolta" before any file.
    void updateTitle();
    // What went wrong in plain words first, then the exact cause.
    void showUnableToOpen(const QString &plain, const QString &reason);

private:
    ProgramDocument *m_document;
    QWidget *m_window;
    RecentMenu *m_recent;
    std::function<QString()> m_saveFileName;
    std::function<void()> m_storeProgram;
};
