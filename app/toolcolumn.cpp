#include "app/toolcolumn.h"
#include "ui_mainwindow.h"

#include <QSpacerItem>

namespace {

QList<QToolButton *> toolButtons(Ui::MainWindow *ui)
{
    return {ui->toolButtonOpen,     ui->toolButtonSave,   ui->toolButtonHeat,
            ui->toolButtonInterval, ui->toolButtonSend,   ui->toolButtonRecieve,
            ui->toolButtonPrint,    ui->toolButtonExport, ui->toolButtonExit};
}

} // namespace

void ToolColumn::setUp(Ui::MainWindow *ui)
{
    const QList<QPair<QToolButton *, QAction *>> commands = {
        {ui->toolButtonOpen, ui->actionOpen},   {ui->toolButtonSave, ui->actionSave},
        {ui->toolButtonSend, ui->actionSend},   {ui->toolButtonRecieve, ui->actionRecieve},
        {ui->toolButtonPrint, ui->actionPrint}, {ui->toolButtonExit, ui->actionExit},
    };
    for (const auto &[button, action] : commands)
        button->setDefaultAction(action);
    const QList<QToolButton *> buttons = toolButtons(ui);
    for (QToolButton *button : buttons)
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ui->actionOpen->setShortcut(QKeySequence::Open);
    ui->actionSave->setShortcut(QKeySequence::Save);
    ui->actionSaveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // Ctrl+N is Clear's, so New takes it with Shift; Print and Exit take
    // their usual keys, written out since Windows gives Quit none.
    ui->actionNew->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    ui->actionPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ui->actionExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Clear and copying a half-hour keep the platform's New and Copy keys.
    ui->actionClear->setShortcut(QKeySequence::New);
    ui->actionCopyHalfhour->setShortcut(QKeySequence::Copy);
}

void ToolColumn::fit(Ui::MainWindow *ui)
{
    int width = 0;
    const QList<QToolButton *> buttons = toolButtons(ui);
    for (QToolButton *button : buttons) {
        // The buttons stretch to the column's width instead of each keeping
        // the width of its own caption.
        QSizePolicy policy = button->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
        button->setSizePolicy(policy);
        width = qMax(width, button->sizeHint().width());
    }
    // The stretch between the commands and the note holds the column at
    // that width; the hidden note keeps its room so that the column does
    // not narrow when a unit answers.
    for (int i = 0; i < ui->verticalLayout->count(); ++i) {
        if (QSpacerItem *spacer = ui->verticalLayout->itemAt(i)->spacerItem()) {
            spacer->changeSize(width, spacer->sizeHint().height(), QSizePolicy::Minimum,
                               QSizePolicy::Expanding);
            break;
        }
    }
    QSizePolicy labelPolicy = ui->labelDeviceStatus->sizePolicy();
    labelPolicy.setRetainSizeWhenHidden(true);
    ui->labelDeviceStatus->setSizePolicy(labelPolicy);
    ui->verticalLayout->invalidate();
}
