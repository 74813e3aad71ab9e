/*
 * Runs the editing of one body part at a time, from the click or key that opens it to the commit
 * or discard that ends it. open() pairs a part session, which can be kept or dropped, with a
 * pop-up on the scene, and the pop-up's done signal leads to finish(). While intervals are being
 * added, the add supplies the session instead of the editor, and onAddingEnded() closes that mode.
 * A set m_adder means a pop-up is open, a set m_adding that an add is running.
 */
#include "app/parteditor.h"

#include "intervals/intervaldialog.h"
#include "model/intervaladdsession.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/bodypart.h"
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
    delete m_adder;
    delete m_finishedAdder;
}

void PartEditor::open(int partId)
{
    if (m_adder)
        return;
    PartSession *session = nullptr;
    if (m_adding) {
        // The add owns its part's session.
        session = m_adding->openPart(partId);
        if (!session)
            return;
    } else {
        session = new PartSession(m_model, partId, this);
    }
    // The two options carry over from the previous pop-up; finish() reads them back from its
    // session.
    session->setSameOnBothSides(m_bothSides);
    session->setAllPairsOfMuscle(m_allPairs);
    m_session = session;
    m_lastPart = partId;
    m_openedByKeys = false;
    m_body->setActiveBodyPart(Body::NONE);
    m_adder = new ImpulseAdder(m_body, m_suit, m_scene, session);
    m_adder->start();
    connect(m_adder, &ImpulseAdder::done, this, &PartEditor::finish);
}

bool PartEditor::handleKey(QKeyEvent *event)
{
    if (m_adder)
        return m_adder->handleKey(event);
    const bool backwards = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!m_adding)
            return false;
        stopAddingIntervals();
        return true;
    case Qt::Key_Tab:
    // Going backwards may arrive as Backtab or as Tab with Shift, and either gives -1.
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
        // open() may have refused the part, as when a running add gives no session for it; the key
        // still counts as handled.
        if (m_adder) {
            m_adder->openedByKeyboard();
            m_openedByKeys = true;
        }
        return true;
    }
    default:
        return false;
    }
}

void PartEditor::backgroundClicked()
{
    if (m_adder)
        m_adder->onBackgroundClicked();
    else
        stopAddingIntervals(); // a click beside the parts of the add
}

bool PartEditor::end()
{
    if (m_adder)
        m_adder->finish();
    // A pop-up that has closed reset m_adder through the finish() slot. If it is still set,
    // editing goes on, and false tells the caller not to proceed.
    if (m_adder)
        return false;
    stopAddingIntervals();
    return true;
}

bool PartEditor::hasChanges() const
{
    return m_adder && m_session && m_session->isChanged();
}

// Prefers the part being edited, then the marked part, then the last one opened if it still
// reacts, and gives -1 when none fits.
int PartEditor::currentPart() const
{
    if (m_session)
        return m_session->part();
    if (m_body->markedPart() >= 0)
        return m_body->markedPart();
    const BodyPart *last = m_body->part(m_lastPart);
    return last && last->isInteractive() ? m_lastPart : -1;
}

void PartEditor::endWith(bool keep)
{
    if (m_adder)
        m_adder->finishWith(keep);
}

void PartEditor::retranslate()
{
    if (m_adder)
        m_adder->retranslate();
}

void PartEditor::startAddingIntervals()
{
    if (m_adder)
        return;
    stopAddingIntervals();
    const Program::BodyHalf half = m_intervalDialog->isUpSelected() ? Program::Upper : Program::Lower;
    m_adding = new IntervalAddSession(m_model, half, this);
    connect(m_adding, &IntervalAddSession::ended, this, &PartEditor::onAddingEnded);
    m_body->setActiveBodyPart(half == Program::Upper ? Body::UP_BODY : Body::DOWN_BODY);
}

void PartEditor::stopAddingIntervals()
{
    // While a pop-up is open the add is left running, because it owns the session the pop-up works
    // on.
    if (m_adding && !m_adder)
        m_adding->cancel();
}

void PartEditor::finish(PartSession::Result result)
{
    if (!m_adder)
        return;
    PartSession *session = m_session;
    m_bothSides = session->sameOnBothSides();
    m_allPairs = session->allPairsOfMuscle();
    // The pop-up leaves the scene before the model changes what the body
    // shows.
    m_finishedAdder = m_adder;
    // Deletion is deferred because this slot is called by a signal of the pop-up itself. Both
    // pointers are cleared before the commit, so code that reacts to the model's change finds no
    // pop-up open.
    m_adder->deleteLater();
    m_adder = nullptr;
    m_session = nullptr;
    if (!m_adding) {
        // An add's part session goes with the add.
        session->deleteLater();
        m_body->setActiveBodyPart(Body::WHOLE_BODY);
    }
    // An add's session ends the add with it (onAddingEnded).
    if (result == PartSession::Kept)
        session->commit();
    else
        session->discard();
    // The keys go on from the part just edited, where it still reacts.
    if (m_openedByKeys)
        m_body->markPart(session->part());
}

void PartEditor::onAddingEnded(int added)
{
    IntervalAddSession *adding = m_adding;
    m_adding = nullptr;
    // Deletion is deferred because finish() may still be running: after the commit or discard that
    // ended the add, it can read the part number from the session the add owns.
    adding->deleteLater();
    m_body->setActiveBodyPart(Body::WHOLE_BODY);
    m_intervalDialog->showAddedIntervals(added);
}
