#pragma once

#include <QObject>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStatusBar;
class QWidget;

// The "First Halfhour" and "Second Halfhour" buttons in a column of their
// own beside the body view, shown while the program has two half-hours, and
// the status bar's note of which half-hour is on screen.
class HalfhourButtons : public QObject
{
    Q_OBJECT

public:
    HalfhourButtons(QWidget *window, QStatusBar *statusBar);

    // Puts the buttons, one under the other at the top, into `row` at
    // `index`: the row makes room for them while they are shown, so they
    // never lie over another widget, whatever the length of their texts.
    void placeIn(QBoxLayout *row, int index);

    void retranslate();
    // Shows the buttons and the note for two half-hours, `halfhour` on
    // screen; with `halfhourMode` false hides them and checks the first.
    void show(bool halfhourMode, int halfhour);
    // Checks the button of `halfhour` without reporting a toggle.
    void check(int halfhour);

    QPushButton *firstHalfhourButton;
    QPushButton *secondHalfhourButton;
    QButtonGroup *halfhourGroup;

private:
    QLabel *m_status;
    bool m_halfhourMode = false;
    int m_halfhour = 0;
};
