#include "app/parteditor.h"

#include "intervals/intervaldialog.h"
#include "model/partstatus.h"
#include "model/programmodel.h"
#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/impulseadder.h"
#include "view/miosuit.h"

#include <QKeyEvent>

PartEditor::PartEditor(ProgramModel *model, Body *body, MioSuit *suit, IntervalDialog *intervalDialog,
                       QGraphicsScene *scene, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_body(body)
    , m_suit(suit)
    , m_intervalDialog(intervalDialog)
    , m_scene(scene)
{}

PartEditor::~PartEditor()
{
    delete impulseAdder;
    delete m_finishedAdder;
}

void PartEditor::open(int partId)
{
    if (impulseAdder)
        return;
    m_body->setActiveBodyPart(Body::NONE);
    impulseAdder = new ImpulseAdder(m_body, m_suit, m_scene);
    impulseAdder->start(partId);
    impulseAdder->setSameOnBothSides(m_bothSides);
    connect(impulseAdder, &ImpulseAdder::done, this, &PartEditor::finish);
}

bool PartEditor::handleKey(QKeyEvent *event)
{
    if (impulseAdder)
        return impulseAdder->handleKey(event);
    const bool backwards = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Past the last part the focus moves on to the window's next control.
        return m_body->moveMark(event->key() == Qt::Key_Backtab || backwards ? -1 : 1);
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!m_body->moveMark(1))
            m_body->moveMark(1); // round to the first again
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (!m_body->moveMark(-1))
            m_body->moveMark(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        const int part = m_body->markedPart();
        if (part < 0)
            return false;
        m_body->clearMark();
        open(part);
        if (impulseAdder)
            impulseAdder->openedByKeyboard();
        return true;
    }
    default:
        return false;
    }
}

void PartEditor::backgroundClicked()
{
    if (impulseAdder)
        impulseAdder->onBackgroundClicked();
}

bool PartEditor::end()
{
    if (impulseAdder)
        impulseAdder->finish();
    return !impulseAdder;
}

void PartEditor::finish(int result)
{
    if (!impulseAdder)
        return;
    const int part = impulseAdder->partId();
    const bool addingIntervals = intervalAddMode;
    const int status = m_body->popStatus(part);
    const QMap<int, int> widths = m_suit->activeWidths();
    m_bothSides = impulseAdder->sameOnBothSides();
    // The pop-up leaves the scene before the model changes what the body
    // shows.
    m_finishedAdder = impulseAdder;
    impulseAdder->deleteLater();
    impulseAdder = nullptr;
    intervalAddMode = false;
    if (addingIntervals)
        m_body->setActiveBodyPart(m_intervalDialog->isUpSelected() ? Body::UP_BODY : Body::DOWN_BODY);
    else
        m_body->setActiveBodyPart(Body::WHOLE_BODY);

    if (result != 1)
        return;
    if (addingIntervals) {
        // Unused muscles bring no records; the part's widths go either way.
        const Program::BodyHalf half = m_intervalDialog->isUpSelected() ? Program::Upper : Program::Lower;
        const int added =
            m_model->addRecords(part, half, status != PartStatus::BothDisabled ? widths : QMap<int, int>());
        m_intervalDialog->showAddedIntervals(added);
    } else {
        m_model->applyPart(part, widths, status, m_bothSides);
    }
}
