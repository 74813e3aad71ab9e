#pragma once

#include "app/recentfiles.h"

#include <QObject>
#include <QString>

class QMenu;
class QWidget;

// File ▸ Recent: the files of RecentFiles as numbered entries. A chosen
// file that no longer exists leaves the list with a message.
class RecentMenu : public QObject
{
    Q_OBJECT

public:
    RecentMenu(QMenu *menu, QWidget *window);

    // The file goes to the front of the list.
    void add(const QString &fileName);
    // Fills the menu anew (also for a new language).
    void fill();

signals:
    // An existing file was chosen.
    void fileChosen(const QString &fileName);

private:
    void choose(const QString &fileName);

    QMenu *m_menu;
    QWidget *m_window;
    RecentFiles m_files;
};
