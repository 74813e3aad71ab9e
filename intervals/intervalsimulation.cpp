#include "intervals/intervalsimulation.h"
#include "ui_intervalsimulation.h"

#include "intervals/timeaxis.h"

#include "device/steptable.h"
#include "model/partstatus.h"
#include "model/programmodel.h"
#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/miosuit.h"

#include "view/hoverpixmapitem.h"

#include <QBoxLayout>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QIcon>
#include <QItemSelection>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

IntervalSimulation::IntervalSimulation(ProgramModel *model, Body *body, MioSuit *suit, bool upperHalf,
                                       QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::IntervalSimulation)
    , upperHalf(upperHalf)
    , simulationTimer(nullptr)
    , model(model)
    , body(body)
    , suit(suit)
{
    ui->setupUi(this);
    move(100, 100);
    setFixedSize(578, 250);
    placeBesideThePicture();

    const RecordList &records = model->records(upperHalf ? Program::Upper : Program::Lower);
    for (const IntervalDotsPair *record : records.items()) {
        ui->timeAxis->addBar();
        // Times beyond the axis (a file may hold them) are used held to it.
        ui->timeAxis->setStart(StepTable::onAxis(record->start()));
        ui->timeAxis->setEnd(StepTable::onAxis(record->end()));
        ui->listWidget->addItem(record->name());
    }

    steadyClock.start();
    clock = [this] { return steadyClock.elapsed(); };
    simulationTimer = new QTimer(this);
    simulationTimer->setObjectName(QStringLiteral("simulationTimer"));
    simulationTimer->setTimerType(Qt::PreciseTimer);
    connect(simulationTimer, &QTimer::timeout, this, &IntervalSimulation::onTimerTimeout);

    ui->timeAxis->startSimulation();

    // Only the simulation highlights rows.
    ui->listWidget->setSelectionMode(QAbstractItemView::MultiSelection);
    ui->listWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->listWidget->setFocusPolicy(Qt::NoFocus);

    showPlayState();
    connect(ui->pushButton, &QPushButton::clicked, this, &IntervalSimulation::onOKClicked);
    connect(ui->toolButton, &QToolButton::clicked, this, &IntervalSimulation::onPlayClicked);
    connect(ui->timeAxis, &TimeAxis::simulationEnded, this, &IntervalSimulation::onSimulationEnd);
    connect(ui->timeAxis, &TimeAxis::simulationTimeChanged, this,
            &IntervalSimulation::onSimulationTimeChanged);
}

QPoint IntervalSimulation::placement(const QRect &picture, const QRect &window, const QSize &outer,
                                     const QRect &available, bool upperHalf)
{
    QPoint at;
    if (besideArea(picture, outer, available, &at))
        return at;
    // No room beside the picture: over the half not played, at the edge of
    // the window (or of the screen, where the window reaches beyond it).
    const auto clampX = [&](int x) {
        return qBound(available.left(), x, qMax(available.left(), available.right() + 1 - outer.width()));
    };
    const auto clampY = [&](int y) {
        return qBound(available.top(), y, qMax(available.top(), available.bottom() + 1 - outer.height()));
    };
    const int centreX = picture.center().x() - outer.width() / 2;
    const int y = upperHalf ? qMin(window.bottom(), available.bottom()) + 1 - outer.height()
                            : qMax(window.top(), available.top());
    return QPoint(clampX(centreX), clampY(y));
}

bool IntervalSimulation::besideArea(const QRect &area, const QSize &outer, const QRect &available, QPoint *at)
{
    const int gap = 8;
    const auto clampX = [&](int x) {
        return qBound(available.left(), x, qMax(available.left(), available.right() + 1 - outer.width()));
    };
    const auto clampY = [&](int y) {
        return qBound(available.top(), y, qMax(available.top(), available.bottom() + 1 - outer.height()));
    };
    const int centreX = area.center().x() - outer.width() / 2;
    const QRect beside[] = {
        QRect(QPoint(area.right() + 1 + gap, clampY(area.top())), outer),
        QRect(QPoint(area.left() - gap - outer.width(), clampY(area.top())), outer),
        QRect(QPoint(clampX(centreX), area.bottom() + 1 + gap), outer),
        QRect(QPoint(clampX(centreX), area.top() - gap - outer.height()), outer),
    };
    for (const QRect &r : beside) {
        if (available.contains(r)) {
            *at = r.topLeft();
            return true;
        }
    }
    return false;
}

void IntervalSimulation::placeBesideThePicture()
{
    const HoverPixmapItem *background = body->background();
    QGraphicsScene *scene = background ? background->scene() : nullptr;
    if (!scene)
        return;
    for (QGraphicsView *view : scene->views()) {
        if (!view->isVisible() || !view->window()->screen())
            continue;
        QWidget *viewport = view->viewport();
        const QRect shown =
            view->mapFromScene(background->sceneBoundingRect()).boundingRect() & viewport->rect();
        const QRect picture(viewport->mapToGlobal(shown.topLeft()), shown.size());
        const QRect figuresShown = view->mapFromScene(body->figureArea()).boundingRect() & viewport->rect();
        const QRect figures(viewport->mapToGlobal(figuresShown.topLeft()), figuresShown.size());
        // The simulation gets the frame the main window has.
        const QWidget *window = view->window();
        const QRect inner = window->geometry();
        const QRect outerWindow = window->frameGeometry();
        const QMargins frame(inner.left() - outerWindow.left(), inner.top() - outerWindow.top(),
                             outerWindow.right() - inner.right(), outerWindow.bottom() - inner.bottom());
        const QRect available = window->screen()->availableGeometry();
        const QSize outer = size().grownBy(frame);
        QPoint at;
        if (besideArea(picture, outer, available, &at) || besideArea(figures, outer, available, &at)) {
            move(at);
        } else if (besideArea(figures, StripSize.grownBy(frame), available, &at)) {
            lieAsAStrip();
            move(at);
        } else {
            move(placement(picture, outerWindow, outer, available, upperHalf));
        }
        return;
    }
}

void IntervalSimulation::lieAsAStrip()
{
    // The axis as wide as in the usual form, the buttons one above the
    // other beside it, then the list; as high as the axis.
    const int margin = 6;
    const int buttons = 84;
    const int axisWidth = 2 * TimeAxis::TrackX + TimeAxis::TrackWidth;
    const int axisHeight = StripSize.height() - 2 * margin;
    delete layout(); // the widgets stay, the form's layouts and spacers go
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(margin, margin, margin, margin);
    row->setSpacing(margin);
    ui->timeAxis->setFixedSize(axisWidth, axisHeight);
    row->addWidget(ui->timeAxis);
    auto *column = new QVBoxLayout;
    column->setSpacing(margin);
    for (QWidget *button : {static_cast<QWidget *>(ui->toolButton), static_cast<QWidget *>(ui->pushButton)}) {
        button->setFixedWidth(buttons);
        column->addWidget(button);
    }
    column->addStretch();
    row->addLayout(column);
    ui->listWidget->setFixedHeight(axisHeight);
    row->addWidget(ui->listWidget, 1);
    setFixedSize(StripSize);
    m_strip = true;
}

IntervalSimulation::~IntervalSimulation()
{
    // The picture shows the program again.
    suit->endPreview();
    body->endPreview();
    delete ui;
}

bool IntervalSimulation::isPlaying() const
{
    return playing;
}

void IntervalSimulation::setClock(const Clock &clock)
{
    const qint64 played = playedMs();
    this->clock = clock;
    playedBefore = played;
    playStartedAt = this->clock();
}

qint64 IntervalSimulation::playedMs() const
{
    return playing ? playedBefore + clock() - playStartedAt : playedBefore;
}

void IntervalSimulation::onPlayClicked()
{
    if (!playing) {
        playStartedAt = clock();
        playing = true;
        ui->toolButton->setIcon(QIcon(QStringLiteral(":/icons/icons/pause.png")));
        simulationTimer->start(TickInterval);
        showPlayState();
    } else {
        playedBefore = playedMs();
        playing = false;
        ui->toolButton->setIcon(QIcon(QStringLiteral(":/icons/icons/play.png")));
        simulationTimer->stop();
        showPlayState();
    }
}

void IntervalSimulation::onTimerTimeout()
{
    // The cursor grows a pixel a tick, so its width is the ticks made; the
    // tick after the last pixel ends the run. As many ticks as the time
    // played calls for are made now.
    const TimeAxis *axis = ui->timeAxis;
    const QProgressBar *cursor = axis->barAt(axis->barCount() - 1);
    const qint64 due = playedMs() / TickInterval;
    catchingUp = true;
    stepPassed = -1;
    // A run that ends stops the play, and its cursor goes back to 0.
    for (qint64 made = cursor->width(); made < due && playing; ++made)
        ui->timeAxis->simulationStep();
    catchingUp = false;
    if (stepPassed >= 0)
        onSimulationTimeChanged(stepPassed);
}

void IntervalSimulation::onSimulationEnd()
{
    playedBefore = 0;
    playing = false;
    ui->toolButton->setIcon(QIcon(QStringLiteral(":/icons/icons/play.png")));
    simulationTimer->stop();
    showPlayState();
}

void IntervalSimulation::showPlayState()
{
    // The button shows a picture alone; its name says what it does.
    const QString name = playing ? tr("Pause") : tr("Play");
    ui->toolButton->setAccessibleName(name);
    ui->toolButton->setToolTip(name);
}

void IntervalSimulation::onSimulationTimeChanged(int seconds)
{
    if (catchingUp) {
        stepPassed = seconds;
        return;
    }
    // The parts show their statuses, those driven by intervals as unused.
    // The pairs of this half's records show what they give at this step as
    // the unit runs it (a later record of the same pair wins, a record of
    // 0 us switches it off), every other pair its base width; a pair that a
    // record switches on lights the muscle it lies on.
    const int partCount = Program::PartCount;
    QList<int> statuses(partCount, 0);
    for (int part = 0; part < partCount; ++part) {
        const int status = model->partStatus(part);
        statuses[part] = status == PartStatus::Intervals ? int(PartStatus::BothDisabled) : status;
    }
    const int pairCount = int(suit->pairs().size());
    QList<int> widths(pairCount, 0);
    for (int id = 0; id < pairCount; ++id)
        widths[id] = model->width(id);

    const StepTable steps = model->program().steps(model->shownHalfhour());
    QItemSelection rows;
    const RecordList &records = model->records(upperHalf ? Program::Upper : Program::Lower);
    QAbstractItemModel *listModel = ui->listWidget->model();
    for (int i = 0; i < records.size(); ++i) {
        const IntervalDotsPair &record = records.at(i);
        const int id = record.id();
        if (id >= 0 && id < pairCount)
            widths[id] = steps.width(id, seconds);
        if (StepTable::onAxis(record.start()) > seconds || seconds >= StepTable::onAxis(record.end()))
            continue;
        if (i < ui->listWidget->count()) {
            const QModelIndex row = listModel->index(i, 0);
            rows.select(row, row);
        }
        const int part = record.partId();
        if (steps.fromRecord(id, seconds) && steps.width(id, seconds) != 0 && part >= 0 && part < partCount
            && statuses.at(part) != PartStatus::Intervals)
            statuses[part] |= suit->isFirstMuscle(id) ? PartStatus::FirstEnabled : PartStatus::SecondEnabled;
    }
    ui->listWidget->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    body->showStatuses(statuses);
    for (int id = 0; id < pairCount; ++id)
        suit->showPair(id, widths.at(id));
}

void IntervalSimulation::onOKClicked()
{
    accept();
}
