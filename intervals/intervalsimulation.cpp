#include "intervals/intervalsimulation.h"
#include "ui_intervalsimulation.h"

#include "view/body.h"
#include "model/intervaldotspair.h"
#include "view/miosuit.h"

#include "app/windowsize.h"
#include "view/hoverpixmapitem.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QIcon>
#include <QItemSelection>
#include <QScreen>
#include <QTimer>

IntervalSimulation::IntervalSimulation(bool upperHalf, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::IntervalSimulation)
    , upperHalf(upperHalf)
    , simulationTimer(nullptr)
    , body(Body::instance())
    , suit(MioSuit::instance())
{
    ui->setupUi(this);
    move(100, 100);
    setFixedSize(578, 250);
    placeBesideThePicture();

    // What is shown now is the base every step returns to.
    body->storeStatuses();
    suit->storeImpulses();

    const QList<IntervalDotsPair *> &records = suit->intervals(upperHalf);
    for (const IntervalDotsPair *record : records) {
        ui->timeAxis->addBar();
        ui->timeAxis->setStart(record->start());
        ui->timeAxis->setEnd(record->end());
        ui->listWidget->addItem(record->name());
    }

    simulationTimer = new QTimer;
    simulationTimer->setTimerType(Qt::PreciseTimer);
    connect(simulationTimer, SIGNAL(timeout()), this, SLOT(onTimerTimeout()));

    ui->timeAxis->startSimulation();

    // Only the simulation highlights rows.
    ui->listWidget->setSelectionMode(QAbstractItemView::MultiSelection);
    ui->listWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->listWidget->setFocusPolicy(Qt::NoFocus);

    showPlayState();
    connect(ui->pushButton, SIGNAL(clicked()), this, SLOT(onOKClicked()));
    connect(ui->toolButton, SIGNAL(clicked()), this, SLOT(onPlayClicked()));
    connect(ui->timeAxis, SIGNAL(simulationEnded()), this, SLOT(onSimulationEnd()));
    connect(ui->timeAxis, SIGNAL(simulationTimeChanged(int)), this, SLOT(onSimulationTimeChanged(int)));
}

QPoint IntervalSimulation::placement(const QRect &picture, const QRect &window, const QSize &outer,
                                     const QRect &available, bool upperHalf)
{
    const int gap = 8;
    const auto clampX = [&](int x) {
        return qBound(available.left(), x, qMax(available.left(), available.right() + 1 - outer.width()));
    };
    const auto clampY = [&](int y) {
        return qBound(available.top(), y, qMax(available.top(), available.bottom() + 1 - outer.height()));
    };
    const int centreX = picture.center().x() - outer.width() / 2;
    const QRect beside[] = {
        QRect(QPoint(picture.right() + 1 + gap, clampY(picture.top())), outer),
        QRect(QPoint(picture.left() - gap - outer.width(), clampY(picture.top())), outer),
        QRect(QPoint(clampX(centreX), picture.bottom() + 1 + gap), outer),
        QRect(QPoint(clampX(centreX), picture.top() - gap - outer.height()), outer),
    };
    for (const QRect &r : beside) {
        if (available.contains(r))
            return r.topLeft();
    }
    // No room beside the picture: over the half not played, at the edge of
    // the window (or of the screen, where the window reaches beyond it).
    const int y = upperHalf ? qMin(window.bottom(), available.bottom()) + 1 - outer.height()
                            : qMax(window.top(), available.top());
    return QPoint(clampX(centreX), clampY(y));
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
        const QSize outer = size().grownBy(WindowSize::AssumedFrame);
        move(placement(picture, view->window()->frameGeometry(), outer,
                       view->window()->screen()->availableGeometry(), upperHalf));
        return;
    }
}

IntervalSimulation::~IntervalSimulation()
{
    delete simulationTimer;
    delete ui;
}

bool IntervalSimulation::isPlaying() const
{
    return playing;
}

void IntervalSimulation::onPlayClicked()
{
    if (!playing) {
        playing = true;
        ui->toolButton->setIcon(QIcon(QStringLiteral(":/icons/icons/pause.png")));
        simulationTimer->start(TickInterval);
        showPlayState();
    } else {
        playing = false;
        ui->toolButton->setIcon(QIcon(QStringLiteral(":/icons/icons/play.png")));
        simulationTimer->stop();
        showPlayState();
    }
}

void IntervalSimulation::onTimerTimeout()
{
    ui->timeAxis->simulationStep();
}

void IntervalSimulation::onSimulationEnd()
{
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
    body->restoreStatusesWithoutIntervals();

    // Every pair shows its base impulse unless records cover this step; then
    // it shows the value of the last such record (a later record of the same
    // pair wins). Each pair is set once, to what it ends up showing, so a pair
    // that keeps a record's value from one step to the next is not first put
    // back to its base impulse and laid out twice.
    QItemSelection rows;
    const int pairCount = int(suit->pairs().size());
    QList<int> pairValues(pairCount, 0);
    QList<bool> pairCovered(pairCount, false);
    const QList<IntervalDotsPair *> &records = suit->intervals(upperHalf);
    QAbstractItemModel *model = ui->listWidget->model();
    for (int i = 0; i < records.size(); ++i) {
        const IntervalDotsPair *record = records.at(i);
        if (record->start() > seconds || seconds >= record->end())
            continue;
        if (i < ui->listWidget->count()) {
            const QModelIndex row = model->index(i, 0);
            rows.select(row, row);
        }
        const int id = record->id();
        if (id >= 0 && id < pairCount) {
            pairCovered[id] = true;
            pairValues[id] = record->value();
        }
        body->addActiveMuscle(record->partId(), suit->isFirstMuscle(id));
    }
    ui->listWidget->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    for (int id = 0; id < pairCount; ++id) {
        if (pairCovered.at(id))
            suit->showPair(id, pairValues.at(id));
        else
            suit->applyImpulse(id);
    }
}

void IntervalSimulation::onOKClicked()
{
    accept();
}
