#pragma once

namespace Ui {
class MainWindow;
}

// The column of tool buttons beside the body view.
class ToolColumn
{
public:
    // The tool buttons become the menu commands' buttons: they take the
    // command's text, icon, tooltip and enabled state from its action, and
    // show their caption under the icon. The commands get their shortcuts.
    static void setUp(Ui::MainWindow *ui);
    // One width for all buttons, wide enough for the longest caption of the
    // language shown, whether or not the red "not connected" note is
    // showing; the body view beside the column never moves.
    static void fit(Ui::MainWindow *ui);
};
