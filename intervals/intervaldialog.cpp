#include "intervals/intervaldialog.h"
#include "ui_intervaldialog.h"

#include "intervals/intervalaxis.h"
#include "intervals/intervalsimulation.h"
#include "model/catalogue.h"
#include "model/intervaldraft.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/popbodypart.h"

#include <QDebug>
#include <QIcon>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// The muscles' names as their hints open, [part][muscle][language]
// (0 Russian, 1 English; muscle 0 is the first).
const QString &muscleName(int part, bool first, bool english)
{
    static const QList<QStringList> names = [] {
        QList<QStringList> all;
        for (const PartRow &row : Catalogue::readParts()) {
            QStringList part;
            for (const QStringList &hints : {row.hints1, row.hints2})
                for (int language = 0; language < 2; ++language)
                    part << PopBodyPart::muscleName(hints.value(language));
            all << part;
        }
        return all;
    }();
    static const QString none;
    if (part < 0 || part >= names.size())
        return none;
    return names.at(part).at((first ? 0 : 2) + (english ? 1 : 0));
}

} // namespace

IntervalDialog::IntervalDialog(ProgramModel *model, Body *body, MioSuit *suit, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::IntervalDialog)
    , m_model(model)
    , m_draft(new IntervalDraft(model, this))
    , m_body(body)
    , m_suit(suit)
{
    setObjectName(QStringLiteral("IntervalDialog"));
    // Inside the main window the dialog shows the window's icon; decoding
    // the icon file again would cost a noticeable part of the start-up.
    if (!parent || parent->windowIcon().isNull())
        setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
    connect(m_draft, &IntervalDraft::recordsChanged, this,
            [this](int half) { rebuild(half == Program::Upper ? Program::Upper : Program::Lower); });
    connect(m_draft, &IntervalDraft::chosenChanged, this,
            [this](int half) { showChosen(half == Program::Upper ? Program::Upper : Program::Lower); });
    connect(m_draft, &IntervalDraft::spanChanged, this, [this](int half) {
        if (half == shownHalf())
            showPositions();
    });
    if (parent) {
        // The main window's dialog builds its form when it is first shown:
        // the first frame of the program does not show it.
        setWindowTitle(tr("Interval"));
    } else {
        buildForm();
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

    ui->timeAxisUp->setDraft(m_draft, Program::Upper);
    ui->timeAxisDown->setDraft(m_draft, Program::Lower);
    for (IntervalAxis *axis : {ui->timeAxisUp, ui->timeAxisDown})
        axis->setEnglish(m_english);
    // Every row has the same height: the list then lays out 800 rows
    // without measuring each.
    for (QListWidget *list : {ui->listWidgetUp, ui->listWidgetDown})
        list->setUniformItemSizes(true);

    connect(ui->pushButtonAdd, &QPushButton::clicked, this, &IntervalDialog::onAddClicked);
    connect(ui->pushButtonDelete, &QPushButton::clicked, this, &IntervalDialog::onDeleteClicked);
    connect(ui->pushButtonSave, &QPushButton::clicked, this, &IntervalDialog::onSaveClicked);
    connect(ui->pushButtonShow, &QPushButton::clicked, this, &IntervalDialog::onShowClicked);
    // A row made current, with a click or the keys, is the record chosen.
    for (Program::BodyHalf half : {Program::Upper, Program::Lower}) {
        connect(list(half), &QListWidget::currentRowChanged, this, [this, half](int row) {
            if (!m_rebuilding)
                m_draft->choose(half, row);
        });
    }
    connect(ui->spinBoxStart, &QSpinBox::valueChanged, this, &IntervalDialog::onSpinBoxStartChanged);
    connect(ui->spinBoxEnd, &QSpinBox::valueChanged, this, &IntervalDialog::onSpinBoxEndChanged);
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &IntervalDialog::onComboBoxIndexChanged);

    rebuild(Program::Upper);
    rebuild(Program::Lower);
}

void IntervalDialog::setVisible(bool visible)
{
    if (visible && !m_formBuilt)
        buildForm();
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

IntervalAxis *IntervalDialog::axis(Program::BodyHalf half) const
{
    return half == Program::Upper ? ui->timeAxisUp : ui->timeAxisDown;
}

QListWidget *IntervalDialog::list(Program::BodyHalf half) const
{
    return half == Program::Upper ? ui->listWidgetUp : ui->listWidgetDown;
}

int IntervalDialog::currentIndex() const
{
    const int index = m_draft->chosen(shownHalf());
    return m_model->record(shownHalf(), index) ? index : -1;
}

void IntervalDialog::retranslate()
{
    if (!m_formBuilt) {
        setWindowTitle(tr("Interval"));
        return;
    }
    ui->retranslateUi(this);
    rebuild(Program::Upper);
    rebuild(Program::Lower);
}

void IntervalDialog::setEnglish(bool english)
{
    if (m_english == english)
        return;
    m_english = english;
    if (!m_formBuilt)
        return;
    for (IntervalAxis *axis : {ui->timeAxisUp, ui->timeAxisDown})
        axis->setEnglish(english);
    rebuild(Program::Upper);
    rebuild(Program::Lower);
}

QString IntervalDialog::rowText(const IntervalDotsPair &record) const
{
    const QList<ContactRow> &pairs = m_model->pairs();
    const int pair = record.id();
    QString name;
    if (pair >= 0 && pair < pairs.size())
        name = muscleName(pairs.at(pair).partId, pairs.at(pair).first, m_english);
    // A pair the catalogue does not name keeps the name it was stored with.
    if (name.isEmpty())
        name = record.name();
    return tr("Pair %1: %2, %3 us").arg(pair + 1).arg(name).arg(record.value());
}

// ---- the lists from the model

void IntervalDialog::rebuild(Program::BodyHalf half)
{
    if (!m_formBuilt)
        return; // the form reads the records when it is built
    QListWidget *l = list(half);
    const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
    const QList<IntervalDotsPair *> &records = m_model->records(half).items();
    // A row keeps its item where it can: an edit changes one record, and
    // the list then neither loses its scroll position nor lays out anew.
    while (l->count() > records.size())
        delete l->takeItem(l->count() - 1);
    for (int i = 0; i < records.size(); ++i) {
        const QString text = rowText(*records.at(i));
        if (i < l->count()) {
            if (l->item(i)->text() != text)
                l->item(i)->setText(text);
        } else {
            l->addItem(text);
        }
    }
    showChosen(half);
}

void IntervalDialog::showChosen(Program::BodyHalf half)
{
    if (!m_formBuilt)
        return;
    {
        const QScopedValueRollback<bool> rebuilding(m_rebuilding, true);
        const int row = m_draft->chosen(half);
        if (list(half)->currentRow() != row)
            list(half)->setCurrentRow(row);
    }
    if (half == shownHalf())
        showPositions();
}

void IntervalDialog::showPositions()
{
    // Setting a range or a value here shows the record; it is no edit, so
    // neither spin box reports it (a minimum that clamps the other's value
    // included).
    const QSignalBlocker startBlocker(ui->spinBoxStart);
    const QSignalBlocker endBlocker(ui->spinBoxEnd);
    // Without a record the spin boxes have nothing to show or edit: they
    // stay empty instead of keeping the numbers of the other half's record.
    const bool hasRecord = currentIndex() >= 0;
    ui->spinBoxStart->setEnabled(hasRecord);
    ui->spinBoxEnd->setEnabled(hasRecord);
    if (!hasRecord) {
        ui->spinBoxStart->setRange(0, Program::Steps);
        ui->spinBoxEnd->setRange(0, Program::Steps);
        ui->spinBoxStart->clear();
        ui->spinBoxEnd->clear();
        return;
    }
    const int start = m_draft->start(shownHalf());
    const int end = m_draft->end(shownHalf());
    ui->spinBoxStart->setRange(0, Program::Steps);
    ui->spinBoxEnd->setRange(0, Program::Steps);
    ui->spinBoxStart->setValue(start);
    ui->spinBoxEnd->setValue(end);
    ui->spinBoxStart->setRange(0, qMax(0, end - 1));
    ui->spinBoxEnd->setRange(qMin(Program::Steps, start + 1), Program::Steps);
}

// ---- user actions

void IntervalDialog::onComboBoxIndexChanged(int index)
{
    const bool up = index == 0;
    m_draft->cancel();
    mode = up ? UP : DOWN;
    ui->listWidgetUp->setVisible(up);
    ui->timeAxisUp->setVisible(up);
    ui->listWidgetDown->setVisible(!up);
    ui->timeAxisDown->setVisible(!up);
    shownList = up ? ui->listWidgetUp : ui->listWidgetDown;
    shownAxis = up ? ui->timeAxisUp : ui->timeAxisDown;
    showPositions();
}

void IntervalDialog::onSpinBoxStartChanged(int seconds)
{
    // A confirmed number is one edit; one the record cannot have leaves it
    // as it was, and the spin boxes show it so again.
    if (currentIndex() >= 0 && !m_draft->setStart(shownHalf(), seconds))
        showPositions();
}

void IntervalDialog::onSpinBoxEndChanged(int seconds)
{
    if (currentIndex() >= 0 && !m_draft->setEnd(shownHalf(), seconds))
        showPositions();
}

void IntervalDialog::onDeleteClicked()
{
    m_draft->deleteChosen(shownHalf());
}

void IntervalDialog::onAddClicked()
{
    emit add();
    hide();
    setModal(false);
}

void IntervalDialog::showAddedIntervals(int n)
{
    // An Add that ended without new records leaves the dialog hidden.
    if (n <= 0)
        return;
    m_draft->choose(shownHalf(), int(m_model->records(shownHalf()).size()) - 1);
    setModal(true);
    show();
}

void IntervalDialog::onSaveClicked()
{
    hide();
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
