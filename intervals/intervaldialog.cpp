#include "intervals/intervaldialog.h"
#include "ui_intervaldialog.h"

#include "intervals/intervalsimulation.h"
#include "intervals/timeaxis.h"
#include "device/steptable.h"
#include "model/programmodel.h"
#include "view/body.h"

#include <QDebug>
#include <QIcon>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

IntervalDialog::IntervalDialog(ProgramModel *model, Body *body, MioSuit *suit, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::IntervalDialog)
    , m_model(model)
    , m_body(body)
    , m_suit(suit)
{
    setObjectName(QStringLiteral("IntervalDialog"));
    // Inside the main window the dialog shows the window's icon; decoding
    // the icon file again would cost a noticeable part of the start-up.
    if (!parent || parent->windowIcon().isNull())
        setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
    connect(m_model, &ProgramModel::recordsChanged, this, &IntervalDialog::onRecordsChanged);
    // Other lists are shown: a selected row stood for a record of the lists
    // before, so each list starts with its last row.
    const auto showOtherLists = [this] {
        m_selected[0] = m_selected[1] = -1;
        rebuildAll();
    };
    connect(m_model, &ProgramModel::shownHalfhourChanged, this, showOtherLists);
    connect(m_model, &ProgramModel::programReset, this, showOtherLists);
    if (parent) {
        // The main window's dialog builds its form when it is first shown:
        // the first frame of the program does not show it.
        setWindowTitle(tr("Interval"));
    } else {
        buildForm();
        rebuildAll();
    }
}

IntervalDialog::~IntervalDialog()
{
    delete ui;
}

void IntervalDialog::buildForm()
{
    if (m_formBuilt)
        return;
    m_formBuilt = true;
    ui->setupUi(this);
    shownList = ui->listWidgetUp;
    shownAxis = ui->timeAxisUp;
    // Enter in a spin box confirms the number typed there; it presses no
    // button of the dialog.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // A number typed into a spin box counts once it is confirmed (Enter, or
    // the focus leaves), not with every keystroke.
    ui->spinBoxStart->setKeyboardTracking(false);
    ui->spinBoxEnd->setKeyboardTracking(false);

    for (TimeAxis *axis : {ui->timeAxisUp, ui->timeAxisDown}) {
        connect(axis, &TimeAxis::startChanged, this, &IntervalDialog::onStartChanged);
        connect(axis, &TimeAxis::endChanged, this, &IntervalDialog::onEndChanged);
        connect(axis, &TimeAxis::markerReleased, this, [this, axis] {
            if (axis == shownAxis)
                commitSpan();
        });
    }
    connect(ui->pushButtonAdd, &QPushButton::clicked, this, &IntervalDialog::onAddClicked);
    connect(ui->pushButtonDelete, &QPushButton::clicked, this, &IntervalDialog::onDeleteClicked);
    connect(ui->pushButtonSave, &QPushButton::clicked, this, &IntervalDialog::onSaveClicked);
    connect(ui->pushButtonShow, &QPushButton::clicked, this, &IntervalDialog::onShowClicked);
    connect(ui->listWidgetUp, &QListWidget::itemClicked, this, &IntervalDialog::onListItemClicked);
    connect(ui->listWidgetDown, &QListWidget::itemClicked, this, &IntervalDialog::onListItemClicked);
    // A row made current with the keys is the record edited, as a clicked
    // one is.
    for (QListWidget *list : {ui->listWidgetUp, ui->listWidgetDown}) {
        connect(list, &QListWidget::currentRowChanged, this, [this, list](int row) {
            if (!m_rebuilding && list == shownList && row >= 0 && row != m_selected[shownHalf()])
                select(shownHalf(), row);
        });
    }
    connect(ui->spinBoxStart, &QSpinBox::valueChanged, this, &IntervalDialog::onSpinBoxStartChanged);
    connect(ui->spinBoxEnd, &QSpinBox::valueChanged, this, &IntervalDialog::onSpinBoxEndChanged);
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &IntervalDialog::onComboBoxIndexChanged);
}

void IntervalDialog::setVisible(bool visible)
{
    if (visible && !m_formBuilt) {
        buildForm();
        rebuildAll();
    }
    QDialog::setVisible(visible);
}

bool IntervalDialog::isUpSelected() const
{
    return mode == UP;
}

Program::BodyHalf IntervalDialog::shownHalf() const
{
    return mode == UP ? Program::Upper : Program::Lower;
}

TimeAxis *IntervalDialog::axis(Program::BodyHalf half) const
{
    return half == Program::Upper ? ui->timeAxisUp : ui->timeAxisDown;
}

QListWidget *IntervalDialog::list(Program::BodyHalf half) const
{
    return half == Program::Upper ? ui->listWidgetUp : ui->listWidgetDown;
}

int IntervalDialog::currentIndex() const
{
    if (!m_formBuilt)
        return -1;
    const int index = shownAxis->selectedBarIndex();
    return m_model->record(shownHalf(), index) ? index : -1;
}

void IntervalDialog::retranslate()
{
    if (m_formBuilt)
        ui->retranslateUi(this);
    else
        setWindowTitle(tr("Interval"));
}

// ---- the lists and axes from the model

void IntervalDialog::onRecordsChanged(int half, int halfhour)
{
    if (halfhour == m_model->shownHalfhour())
        rebuild(half == Program::Upper ? Program::Upper : Program::Lower);
}

void IntervalDialog::rebuildAll()
{
    rebuild(Program::Upper);
    rebuild(Program::Lower);
}

void IntervalDialog::rebuild(Program::BodyHalf half)
{
    if (!m_formBuilt)
        return; // the form reads the records when it is built
    TimeAxis *a = axis(half);
    QListWidget *l = list(half);
    const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    while (a->barCount() > 0)
        a->removeBar(a->barCount() - 1);
    l->clear();
    const RecordList &records = m_model->records(half);
    for (const IntervalDotsPair *record : records.items()) {
        a->addBar();
        // Times beyond the axis (a file may hold them) are shown held to it.
        a->setStart(StepTable::onAxis(record->start()));
        a->setEnd(StepTable::onAxis(record->end()));
        l->addItem(record->name());
    }
    // The row being edited stays selected; without one, the last.
    const int count = int(records.size());
    const int row = m_selected[half] >= 0 && m_selected[half] < count ? m_selected[half] : count - 1;
    select(half, row);
}

void IntervalDialog::select(Program::BodyHalf half, int row)
{
    m_selected[half] = row;
    if (!m_formBuilt)
        return;
    list(half)->setCurrentRow(row);
    if (row >= 0)
        axis(half)->selectBar(row);
    if (half == shownHalf())
        showPositions();
}

void IntervalDialog::showPositions()
{
    // Without a record the spin boxes have nothing to show or edit: they
    // stay empty instead of keeping the numbers of the other half's record.
    const bool hasRecord = currentIndex() >= 0;
    ui->spinBoxStart->setEnabled(hasRecord);
    ui->spinBoxEnd->setEnabled(hasRecord);
    const QSignalBlocker startBlocker(ui->spinBoxStart);
    const QSignalBlocker endBlocker(ui->spinBoxEnd);
    if (!hasRecord) {
        ui->spinBoxStart->setRange(0, Program::Steps);
        ui->spinBoxEnd->setRange(0, Program::Steps);
        ui->spinBoxStart->clear();
        ui->spinBoxEnd->clear();
        return;
    }
    const int start = shownAxis->startPosition();
    const int end = shownAxis->endPosition();
    ui->spinBoxStart->setRange(0, qMax(0, end - 1));
    ui->spinBoxEnd->setRange(qMin(Program::Steps, start + 1), Program::Steps);
    ui->spinBoxStart->setValue(start);
    ui->spinBoxEnd->setValue(end);
}

void IntervalDialog::commitSpan()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    const IntervalDotsPair *record = m_model->record(shownHalf(), index);
    const int start = shownAxis->startPosition();
    const int end = shownAxis->endPosition();
    if (record->start() == start && record->end() == end)
        return;
    // A span the model refuses leaves the record as it was, and the axis
    // shows it so again.
    if (!m_model->changeRecord(shownHalf(), index, start, end))
        rebuild(shownHalf());
}

// ---- user actions

void IntervalDialog::onComboBoxIndexChanged(int index)
{
    const bool up = index == 0;
    mode = up ? UP : DOWN;
    ui->listWidgetUp->setVisible(up);
    ui->timeAxisUp->setVisible(up);
    ui->listWidgetDown->setVisible(!up);
    ui->timeAxisDown->setVisible(!up);
    shownList = up ? ui->listWidgetUp : ui->listWidgetDown;
    shownAxis = up ? ui->timeAxisUp : ui->timeAxisDown;
    showPositions();
}

void IntervalDialog::onListItemClicked(QListWidgetItem *item)
{
    Q_UNUSED(item);
    const int row = shownList->currentRow();
    if (row >= 0)
        select(shownHalf(), row);
}

void IntervalDialog::onStartChanged(int seconds)
{
    // The hidden half's axis is only ever rebuilt, never edited; and a
    // marker being dragged shows its position, which goes to the model when
    // it is let go.
    if (sender() != shownAxis)
        return;
    const QSignalBlocker blocker(ui->spinBoxStart);
    ui->spinBoxStart->setValue(seconds);
    ui->spinBoxEnd->setMinimum(qMin(Program::Steps, seconds + 1));
}

void IntervalDialog::onEndChanged(int seconds)
{
    if (sender() != shownAxis)
        return;
    const QSignalBlocker blocker(ui->spinBoxEnd);
    ui->spinBoxEnd->setValue(seconds);
    ui->spinBoxStart->setMaximum(qMax(0, seconds - 1));
}

void IntervalDialog::onSpinBoxStartChanged(int seconds)
{
    if (currentIndex() < 0)
        return;
    shownAxis->setStart(seconds);
    commitSpan();
}

void IntervalDialog::onSpinBoxEndChanged(int seconds)
{
    if (currentIndex() < 0)
        return;
    shownAxis->setEnd(seconds);
    commitSpan();
}

void IntervalDialog::onDeleteClicked()
{
    // The row the user sees as current goes, also when the keyboard moved
    // it away from the bar the markers are on.
    const int index = shownList->currentRow();
    if (currentIndex() < 0 || !m_model->record(shownHalf(), index))
        return;
    // The last remaining row is selected afterwards.
    m_selected[shownHalf()] = -1;
    m_model->deleteRecord(shownHalf(), index);
}

void IntervalDialog::onAddClicked()
{
    emit add();
    emit partChanged(ui->comboBox->currentIndex());
    hide();
    setModal(false);
}

void IntervalDialog::showAddedIntervals(int n)
{
    // An Add that ended without new records leaves the dialog hidden.
    if (n <= 0)
        return;
    m_selected[shownHalf()] = -1;
    if (m_formBuilt)
        select(shownHalf(), int(m_model->records(shownHalf()).size()) - 1);
    setModal(true);
    show();
}

void IntervalDialog::onSaveClicked()
{
    hide();
    emit partChanged(Body::WHOLE_BODY);
    setModal(false);
}

void IntervalDialog::onShowClicked()
{
    qDebug("Show");
    hide();
    {
        IntervalSimulation simulation(m_model, m_body, m_suit, isUpSelected());
        simulation.exec();
    }
    show();
}
