#pragma once

#include <QObject>
#include <QString>

#include <functional>

class ProgramModel;
class QWidget;
class RecentMenu;

// The file side of the window's program: New, Open, Save and Save As, the
// "Save changes?" question, and the window title with the program's name
// and its unsaved mark. The window supplies the file names (its file
// dialogs).
class DocumentFile : public QObject
{
    Q_OBJECT

public:
    DocumentFile(ProgramModel *model, QWidget *window, RecentMenu *recent);

    // Where the name for Save As (and a Save without a file) comes from.
    void setSaveFileName(std::function<QString()> saveFileName) { m_saveFileName = std::move(saveFileName); }

    // Reads the whole file into the model; a refused or unreadable file is
    // reported and leaves the program as it was. What an opened file held
    // that is read differently is said once in the status bar.
    bool open(const QString &fileName);
    // Writes the program to its file, or asks for a name when it has none;
    // true once it is saved.
    bool save();
    // Asks for a name and writes the program there.
    bool saveAs();
    // "Save changes?" before an action that replaces or drops the program:
    // true to go on (saved or discarded), false to leave everything as it was.
    bool maybeSave();
    // "name[*] — Mevolta", "Program from unit S/N n[*] — Mevolta", or
    // "Mevolta" for a new program.
    void updateTitle();
    // The program's name as the title and the caption on the picture give
    // it: its file's, "Program from unit S/N n", or empty for a new program.
    QString programName() const;
    // What went wrong in plain words first, then the file and the exact
    // cause.
    void showProblem(const QString &title, const QString &plain, const QString &fileName,
                     const QString &reason);

private:
    bool saveTo(const QString &fileName);

    ProgramModel *m_model;
    QWidget *m_window;
    RecentMenu *m_recent;
    std::function<QString()> m_saveFileName;
};
