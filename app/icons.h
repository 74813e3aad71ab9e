#pragma once

#include <QIcon>
#include <QString>

namespace Ui {
class MainWindow;
}
class QMainWindow;

// The main window's icons (its own, the tool buttons', the actions' and the
// language flags),
// each read once and then shared. The splash reads them while it waits, so
// that the window's construction finds them read instead of decoding ten
// picture files.
class Icons
{
public:
    // The icon of the picture file at path, read on the first call.
    static QIcon icon(const QString &path);
    // The flags of the Language menu.
    static QIcon englishFlag();
    static QIcon russianFlag();
    // Reads every icon the main window shows.
    static void prepare();
    // Gives the window, its tool buttons and their actions their icons.
    static void apply(QMainWindow *window, Ui::MainWindow *ui);
};
