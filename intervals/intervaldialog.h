#pragma once

#include "model/program.h"

#include <QDialog>

class Body;
class MioSuit;
class ProgramModel;
class QListWidget;
class QListWidgetItem;
class TimeAxis;

namespace Ui {
class IntervalDialog;
}

// The intervals of the half-hour on screen, one list and one time axis per
// body half ("Up": the upper-body pairs, "Down": the lower-body pairs).
// Row i of a list and bar i of its axis stand for record i of the model's
// list; both are rebuilt from the model whenever its records change. The
// selected record is edited with the markers or the spin boxes; an edit
// goes to the model as one step when it is finished (a marker let go, a
// spin box left or confirmed), never one per keystroke, and a record always
// keeps its start before its end.
class IntervalDialog : public QDialog
{
    Q_OBJECT

public:
    enum ActiveMode { UP = 0, DOWN = 1 };
    Q_ENUM(ActiveMode)

    // The body and the suit show the simulation.
    IntervalDialog(ProgramModel *model, Body *body, MioSuit *suit, QWidget *parent = nullptr);
    ~IntervalDialog() override;

    bool isUpSelected() const;
    void retranslate();
    // n records were added to the shown half's list from the body picture:
    // the last one is selected and the dialog shown again.
    void showAddedIntervals(int n);

    // Index of the record being edited in the shown half's list, -1 when
    // there is none.
    int currentIndex() const;

    // Builds the form first if it is not yet (the main window's dialog
    // builds it when first shown).
    void setVisible(bool visible) override;

signals:
    void add();
    void partChanged(int);

private slots:
    void onAddClicked();
    void onDeleteClicked();
    void onSaveClicked();
    void onShowClicked();
    void onStartChanged(int seconds);
    void onEndChanged(int seconds);
    void onSpinBoxStartChanged(int seconds);
    void onSpinBoxEndChanged(int seconds);
    void onComboBoxIndexChanged(int index);
    void onListItemClicked(QListWidgetItem *item);

private:
    void buildForm();
    Program::BodyHalf shownHalf() const;
    TimeAxis *axis(Program::BodyHalf half) const;
    QListWidget *list(Program::BodyHalf half) const;
    // The list and axis of one half (or both) from the model, keeping the
    // selected row where it can.
    void rebuild(Program::BodyHalf half);
    void rebuildAll();
    void onRecordsChanged(int half, int halfhour);
    void select(Program::BodyHalf half, int row);
    // The spin boxes show the selected bar's span and allow only spans
    // with the start before the end.
    void showPositions();
    // The span the shown axis's markers stand for goes to the model.
    void commitSpan();

    Ui::IntervalDialog *ui;
    ActiveMode mode = UP;
    bool m_formBuilt = false;
    QListWidget *shownList = nullptr;
    TimeAxis *shownAxis = nullptr;
    ProgramModel *m_model;
    Body *m_body;
    MioSuit *m_suit;
    int m_selected[2] = {-1, -1};
    bool m_rebuilding = false;
};
