/*
 * Shows the stored list of recent files in a menu, rebuilt from the settings just before it opens
 * and after each change made here. A picked entry goes through choose(), which either announces
 * the file or drops it from the list and says so.
 */
#include "app/recentmenu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

RecentMenu::RecentMenu(QMenu *menu, QWidget *window)
    : QObject(window)
    , m_menu(menu)
    , m_window(window)
{
    connect(m_menu, &QMenu::aboutToShow, this, &RecentMenu::fill);
}

void RecentMenu::add(const QString &fileName)
{
    m_files.add(fileName);
    fill();
}

void RecentMenu::fill()
{
    // The menu is refilled from the slot of one of its own entries, so the
    // old entries go once that has returned.
    const QList<QAction *> old = m_menu->actions();
    for (QAction *action : old) {
        m_menu->removeAction(action);
        action->deleteLater();
    }
    const QStringList files = m_files.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString fileName = files.at(i);
        QString shown = QDir::toNativeSeparators(fileName);
        // A single & would mark a shortcut letter and vanish; "R&D.mio" has to become "R&&D.mio"
        // to show as written.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The name goes in last, so a "%1" within it is not taken for a placeholder.
        QAction *action = m_menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setData(fileName);
        connect(action, &QAction::triggered, this, [this, fileName] { choose(fileName); });
    }
    if (files.isEmpty())
        m_menu->addAction(tr("No recent files"))->setEnabled(false);
}

void RecentMenu::choose(const QString &fileName)
{
    if (QFileInfo::exists(fileName)) {
        emit fileChosen(fileName);
        return;
    }
    m_files.remove(fileName);
    // Refilled before the message, so the menu is already right while the box waits.
    fill();
    QMessageBox::information(m_window, tr("Unable to open file"),
                             tr("The file %1 no longer exists. It was removed from the recent files.")
                                 .arg(QDir::toNativeSeparators(fileName)),
                             QMessageBox::Ok);
}
