#pragma once

#include <QDialog>

class Body;
class IntervalDotsPair;
class MioSuit;
class QListWidget;
class QListWidgetItem;
class TimeAxis;

namespace Ui {
class IntervalDialog;
}

// The intervals of the current half-hour, one list and one time axis per
// body half ("Up": the upper-body pairs, "Down": the lower-body pairs).
// Row i of a list, bar i of its axis and record i of the matching program
// list always stand for the same interval; edits go straight into the
// program's records.
class IntervalDialog : public QDialog
{
    Q_OBJECT

public:
    enum ActiveMode { UP = 0, DOWN = 1 };
    Q_ENUM(ActiveMode)

    explicit IntervalDialog(QWidget *parent = nullptr);
    ~IntervalDialog() override;

    bool isUpSelected() const;
    void retranslate();
    void showAddedIntervals(int n);
    void reload();

    // The record being edited, null when there is none.
    IntervalDotsPair *currentInterval() const;

    // Builds the form first if it is not yet (the main window's dialog
    // builds it when first shown).
    void setVisible(bool visible) override;

signals:
    void add();
    void partChanged(int);
    // A record's start or end was edited, or a record was deleted.
    void changed();

protected:
    void showEvent(QShowEvent *event) override;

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
    bool upper() const;
    void rebuild(TimeAxis *axis, QListWidget *list, bool upperHalf);
    void takeSelectedBarAsCurrent();
    void showPositions();

    Ui::IntervalDialog *ui;
    ActiveMode mode = UP;
    bool m_formBuilt = false;
    QListWidget *shownList = nullptr;
    TimeAxis *shownAxis = nullptr;
    IntervalDotsPair *currentRecord = nullptr;
    MioSuit *suit;
    Body *body;
};
