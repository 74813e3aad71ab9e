/*
 * Keeps one shared icon per picture path and hands it to the window's widgets. A table ties each
 * tool button to its action and picture, and both the early preparation and the final assignment
 * walk it, so a new tool needs only a new row. Preparing first is optional: an icon that is not in
 * the cache yet is read when it is asked for.
 */
#include "app/icons.h"
#include "ui_mainwindow.h"

#include <QGuiApplication>
#include <QHash>

namespace {
const char kWindowIcon[] = ":/icons/icons/mevolta1.ico";
const int kToolIconSize = 40;
const char kEnglishFlag[] = ":/icons/icons/USA_flag.png";
const char kRussianFlag[] = ":/icons/icons/RU_flag.png";

// Member pointers name the widgets without a window, so prepare() can use the table before any
// Ui::MainWindow exists.
struct ToolIcon
{
    QToolButton *Ui::MainWindow::*button;
    // Null for a tool without an action, such as Heat and Interval; apply() then sets the button
    // alone.
    QAction *Ui::MainWindow::*action;
    const char *path;
};

const ToolIcon kToolIcons[] = {
    {&Ui::MainWindow::toolButtonOpen, &Ui::MainWindow::actionOpen, ":/icons/icons/load1.png"},
    {&Ui::MainWindow::toolButtonSave, &Ui::MainWindow::actionSave, ":/icons/icons/save.png"},
    {&Ui::MainWindow::toolButtonHeat, nullptr, ":/icons/icons/heater2.png"},
    {&Ui::MainWindow::toolButtonInterval, nullptr, ":/icons/icons/interval.png"},
    {&Ui::MainWindow::toolButtonSend, &Ui::MainWindow::actionSend, ":/icons/icons/send.png"},
    {&Ui::MainWindow::toolButtonRecieve, &Ui::MainWindow::actionRecieve, ":/icons/icons/receive.png"},
    {&Ui::MainWindow::toolButtonPrint, &Ui::MainWindow::actionPrint, ":/icons/icons/print1.png"},
    {&Ui::MainWindow::toolButtonExport, &Ui::MainWindow::actionExport, ":/icons/icons/export7.png"},
    {&Ui::MainWindow::toolButtonExit, &Ui::MainWindow::actionExit, ":/icons/icons/exit.png"},
};

QHash<QString, QIcon> &cache()
{
    static QHash<QString, QIcon> icons;
    // A static is initialised once, so the clean-up routine is registered once, on the first use
    // of the cache. The returned value has no meaning of its own.
    static const bool releasedWithApplication = [] {
        // The pixmaps go with the application object, not at static
        // destruction after it.
        qAddPostRoutine([] { cache().clear(); });
        return true;
    }();
    Q_UNUSED(releasedWithApplication);
    return icons;
}
} // namespace

QIcon Icons::icon(const QString &path)
{
    auto &icons = cache();
    auto it = icons.find(path);
    if (it == icons.end()) {
        QIcon read;
        read.addFile(path, QSize(), QIcon::Normal, QIcon::Off);
        // The iterator is taken anew from insert(), since the old one is the end of the hash.
        // Returning the icon by value is cheap, because QIcon shares its data.
        it = icons.insert(path, read);
    }
    return *it;
}

QIcon Icons::englishFlag()
{
    return icon(QString::fromLatin1(kEnglishFlag));
}

QIcon Icons::russianFlag()
{
    return icon(QString::fromLatin1(kRussianFlag));
}

void Icons::prepare()
{
    // The results are dropped here: the calls are made to fill the cache.
    icon(QString::fromLatin1(kWindowIcon));
    englishFlag();
    russianFlag();
    // The tool buttons show theirs at 40 x 40, Send and Recieve disabled at
    // first: the scaled and greyed pixmaps are kept by Qt's pixmap cache.
    const qreal ratio = qApp->devicePixelRatio();
    for (const ToolIcon &tool : kToolIcons) {
        const QIcon shown = icon(QString::fromLatin1(tool.path));
        // Nine tools in two modes make 18 requests. The screen's ratio is part of each: at a ratio
        // of 2, 40 x 40 means up to 80 x 80 pixels.
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            shown.pixmap(QSize(kToolIconSize, kToolIconSize), ratio, mode);
    }
}

void Icons::apply(QMainWindow *window, Ui::MainWindow *ui)
{
    window->setWindowIcon(icon(QString::fromLatin1(kWindowIcon)));
    for (const ToolIcon &tool : kToolIcons) {
        // The same shared icon goes to the button and its action.
        const QIcon shown = icon(QString::fromLatin1(tool.path));
        (ui->*tool.button)->setIcon(shown);
        if (tool.action)
            (ui->*tool.action)->setIcon(shown);
    }
}
