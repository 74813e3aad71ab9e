#pragma once

#include "model/program.h"

#include <QDialog>

class Body;
class IntervalAxis;
class IntervalDraft;
class MioSuit;
class ProgramModel;
class QListWidget;
class QListWidgetItem;

namespace Ui {
class IntervalDialog;
}

// The intervals of the half-hour on screen, one list and one time axis per
// body half ("Up": the upper-body pairs, "Down": the lower-body pairs).
// Row i of a list and bar i of its axis stand for record i of the model's
// list. What is chosen and dragged is the draft's (IntervalDraft): choosing
// a record, with the mouse or the keys, changes nothing; an edit goes to
// the model as one step when it is finished (a marker let go, a number
// confirmed in a spin box, Delete), and a record always keeps its start
// before its end. A row names the pair's number, its muscle in the
// language of the interface, and its width.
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
    // The muscles and minutes in English, or in Russian (the default).
    void setEnglish(bool english);
    // n records were added to the shown half's list from the body picture:
    // the last one is selected and the dialog shown again.
    void showAddedIntervals(int n);

    // Index of the record being edited in the shown half's list, -1 when
    // there is none.
    int currentIndex() const;
    const IntervalDraft *draft() const { return m_draft; }

    // The text of a record's row: pair number, muscle and width.
    QString rowText(const IntervalDotsPair &record) const;

    // Builds the form first if it is not yet (the main window's dialog
    // builds it when first shown).
    void setVisible(bool visible) override;

signals:
    // Add was clicked: the body picture takes the records of the body half
    // the dialog shows (isUpSelected) while the dialog is hidden.
    void add();

private slots:
    void onAddClicked();
    void onDeleteClicked();
    void onSaveClicked();
    void onShowClicked();
    void onSpinBoxStartChanged(int seconds);
    void onSpinBoxEndChanged(int seconds);
    void onComboBoxIndexChanged(int index);

private:
    void buildForm();
    Program::BodyHalf shownHalf() const;
    IntervalAxis *axis(Program::BodyHalf half) const;
    QListWidget *list(Program::BodyHalf half) const;
    // The rows of one half's list from the model, with the draft's record
    // current.
    void rebuild(Program::BodyHalf half);
    void showChosen(Program::BodyHalf half);
    // The spin boxes show the chosen record's span and allow only spans
    // with the start before the end.
    void showPositions();

    Ui::IntervalDialog *ui;
    ActiveMode mode = UP;
    bool m_formBuilt = false;
    bool m_english = false;
    QListWidget *shownList = nullptr;
    IntervalAxis *shownAxis = nullptr;
    ProgramModel *m_model;
    IntervalDraft *m_draft;
    Body *m_body;
    MioSuit *m_suit;
    bool m_rebuilding = false;
};
