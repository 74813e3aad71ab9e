#include "intervals/intervaldialog.h"
#include "ui_intervaldialog.h"

#include "view/abstractbodypart.h"
#include "view/body.h"
#include "model/intervaldotspair.h"
#include "intervals/intervalsimulation.h"
#include "view/miosuit.h"
#include "intervals/timeaxis.h"

#include <QDebug>
#include <QIcon>
#include <QSignalBlocker>

IntervalDialog::IntervalDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::IntervalDialog)
    , suit(MioSuit::instance())
    , body(Body::instance())
{
    setObjectName(QStringLiteral("IntervalDialog"));
    // Inside the main window the dialog shows the window's icon; decoding
    // the icon file again would cost a noticeable part of the start-up.
    if (!parent || parent->windowIcon().isNull())
        setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
    if (parent) {
        // The main window's dialog builds its form when it is first shown:
        // the first frame of the program does not show it.
        setWindowTitle(tr("Interval"));
    } else {
        buildForm();
        showPositions();
    }
}

void IntervalDialog::buildForm()
{
    if (m_formBuilt)
        return;
    m_formBuilt = true;
    ui->setupUi(this);
    shownList = ui->listWidgetUp;
    shownAxis = ui->timeAxisUp;

    connect(ui->timeAxisUp, SIGNAL(startChanged(int)), this, SLOT(onStartChanged(int)));
    connect(ui->timeAxisUp, SIGNAL(endChanged(int)), this, SLOT(onEndChanged(int)));
    connect(ui->timeAxisDown, SIGNAL(startChanged(int)), this, SLOT(onStartChanged(int)));
    connect(ui->timeAxisDown, SIGNAL(endChanged(int)), this, SLOT(onEndChanged(int)));
    connect(ui->pushButtonAdd, SIGNAL(clicked()), this, SLOT(onAddClicked()));
    connect(ui->pushButtonDelete, SIGNAL(clicked()), this, SLOT(onDeleteClicked()));
    connect(ui->pushButtonSave, SIGNAL(clicked()), this, SLOT(onSaveClicked()));
    connect(ui->pushButtonShow, SIGNAL(clicked()), this, SLOT(onShowClicked()));
    connect(ui->listWidgetUp, SIGNAL(itemClicked(QListWidgetItem *)), this,
            SLOT(onListItemClicked(QListWidgetItem *)));
    connect(ui->listWidgetDown, SIGNAL(itemClicked(QListWidgetItem *)), this,
            SLOT(onListItemClicked(QListWidgetItem *)));
    connect(ui->spinBoxStart, SIGNAL(valueChanged(int)), this, SLOT(onSpinBoxStartChanged(int)));
    connect(ui->spinBoxEnd, SIGNAL(valueChanged(int)), this, SLOT(onSpinBoxEndChanged(int)));
    connect(ui->comboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(onComboBoxIndexChanged(int)));
}

void IntervalDialog::setVisible(bool visible)
{
    if (visible && !m_formBuilt) {
        // Built late: the lists and axes take the records as they are now,
        // as the last reload would have left them.
        buildForm();
        reload();
    }
    QDialog::setVisible(visible);
}

IntervalDialog::~IntervalDialog()
{
    delete ui;
}

bool IntervalDialog::isUpSelected() const
{
    return mode == UP;
}

bool IntervalDialog::upper() const
{
    return mode == UP;
}

IntervalDotsPair *IntervalDialog::currentInterval() const
{
    return currentRecord;
}

void IntervalDialog::retranslate()
{
    if (m_formBuilt)
        ui->retranslateUi(this);
    else
        setWindowTitle(tr("Interval"));
}

void IntervalDialog::showEvent(QShowEvent *event)
{
    // Whatever happened while the dialog was hidden (an Add that ended
    // without new records, for one), the markers on show belong to the
    // record being edited.
    if (!currentRecord)
        takeSelectedBarAsCurrent();
    QDialog::showEvent(event);
}

void IntervalDialog::takeSelectedBarAsCurrent()
{
    const int index = shownAxis->selectedBarIndex();
    currentRecord = index >= 0 ? suit->interval(index, upper()) : nullptr;
    showPositions();
}

void IntervalDialog::showPositions()
{
    // Without a record the spin boxes have nothing to show or edit: they
    // stay empty instead of keeping the numbers of the other half's record.
    const bool hasRecord = shownAxis->selectedBarIndex() >= 0;
    ui->spinBoxStart->setEnabled(hasRecord);
    ui->spinBoxEnd->setEnabled(hasRecord);
    const QSignalBlocker startBlocker(ui->spinBoxStart);
    const QSignalBlocker endBlocker(ui->spinBoxEnd);
    if (!hasRecord) {
        ui->spinBoxStart->clear();
        ui->spinBoxEnd->clear();
        return;
    }
    ui->spinBoxStart->setValue(shownAxis->startPosition());
    ui->spinBoxEnd->setValue(shownAxis->endPosition());
}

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
    takeSelectedBarAsCurrent();
}

void IntervalDialog::onListItemClicked(QListWidgetItem *item)
{
    Q_UNUSED(item);
    const int row = shownList->currentRow();
    if (row < 0)
        return;
    currentRecord = suit->interval(row, upper());
    shownAxis->selectBar(row);
}

void IntervalDialog::onStartChanged(int seconds)
{
    // The hidden half's axis is only ever rebuilt, never edited.
    if (sender() && sender() != shownAxis)
        return;
    {
        const QSignalBlocker blocker(ui->spinBoxStart);
        ui->spinBoxStart->setValue(seconds);
    }
    if (currentRecord && currentRecord->start() != seconds) {
        currentRecord->setStart(seconds);
        emit changed();
    }
}

void IntervalDialog::onEndChanged(int seconds)
{
    if (sender() && sender() != shownAxis)
        return;
    {
        const QSignalBlocker blocker(ui->spinBoxEnd);
        ui->spinBoxEnd->setValue(seconds);
    }
    if (currentRecord && currentRecord->end() != seconds) {
        currentRecord->setEnd(seconds);
        emit changed();
    }
}

void IntervalDialog::onSpinBoxStartChanged(int seconds)
{
    shownAxis->setStart(seconds);
    if (currentRecord && currentRecord->start() != seconds) {
        currentRecord->setStart(seconds);
        emit changed();
    }
}

void IntervalDialog::onSpinBoxEndChanged(int seconds)
{
    shownAxis->setEnd(seconds);
    if (currentRecord && currentRecord->end() != seconds) {
        currentRecord->setEnd(seconds);
        emit changed();
    }
}

void IntervalDialog::onDeleteClicked()
{
    const int row = shownList->currentRow();
    if (row < 0 || !currentRecord)
        return;
    // The row the user sees as current is the one that goes, together with
    // the record it stands for.
    IntervalDotsPair *record = suit->interval(row, upper());
    if (!record)
        return;
    const int partId = record->partId();

    shownAxis->removeBar(row);
    delete shownList->takeItem(row);
    suit->removeInterval(row, upper());
    delete record;
    currentRecord = nullptr;

    if (!suit->hasPartInterval(partId, upper()))
        body->setPartStatus(partId, AbstractBodyPart::BothDisabled);

    if (shownList->count() > 0) {
        const int last = shownList->count() - 1;
        shownList->setCurrentRow(last);
        currentRecord = suit->interval(last, upper());
        shownAxis->selectBar(last);
    }
    showPositions();
    emit changed();
}

void IntervalDialog::onAddClicked()
{
    currentRecord = nullptr;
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
    if (!m_formBuilt) {
        // The new records are among those the form takes when built.
        setModal(true);
        show();
        return;
    }
    const QList<IntervalDotsPair *> &records = suit->intervals(upper());
    currentRecord = records.isEmpty() ? nullptr : records.last();
    for (int i = qMax(0, int(records.size()) - n); i < records.size(); ++i) {
        shownList->addItem(records.at(i)->name());
        shownAxis->addBar();
    }
    shownList->setCurrentRow(shownList->count() - 1);
    showPositions();
    setModal(true);
    show();
}

void IntervalDialog::rebuild(TimeAxis *axis, QListWidget *list, bool upperHalf)
{
    while (axis->barCount() > 0)
        axis->removeBar(axis->barCount() - 1);
    list->clear();
    const QList<IntervalDotsPair *> &records = suit->intervals(upperHalf);
    for (const IntervalDotsPair *record : records) {
        axis->addBar();
        axis->setStart(record->start());
        axis->setEnd(record->end());
        list->addItem(record->name());
    }
    // Each axis ends with its last bar selected; its list follows suit.
    list->setCurrentRow(list->count() - 1);
}

void IntervalDialog::reload()
{
    currentRecord = nullptr;
    if (!m_formBuilt)
        return; // the form reads the records when it is built
    rebuild(ui->timeAxisUp, ui->listWidgetUp, true);
    rebuild(ui->timeAxisDown, ui->listWidgetDown, false);
    takeSelectedBarAsCurrent();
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
        IntervalSimulation simulation(upper());
        simulation.exec();
    }
    suit->applyImpulses();
    body->restoreStatuses();
    show();
}
