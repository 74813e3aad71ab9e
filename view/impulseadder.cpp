/*
 * Runs the editing pop-up of one body part between the scene and a PartSession. start() puts the
 * pop-up, the pairs and the check boxes on the scene and wires them up: gestures go into the
 * session, and its change signals lead back to drawPair() and drawChoice(), so the session holds
 * the state and the items only show it. Keys work through a single mark, m_mark, which handleKey()
 * moves. The editing ends in finish() or finishWith(), which emit done(); the destructor clears
 * the scene.
 */
#include "view/impulseadder.h"

#include "view/body.h"
#include "view/customsliderwidget.h"
#include "view/dot.h"
#include "view/miosuit.h"
#include "view/popbodypart.h"
#include "view/popdotspair.h"

#include <QCheckBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

ImpulseAdder::ImpulseAdder(Body *body, MioSuit *suit, QGraphicsScene *scene, PartSession *session)
    : QObject(nullptr)
    , m_body(body)
    , m_suit(suit)
    , m_scene(scene)
    , m_session(session)
    , m_skip(true) // the click on the body part reaches the body picture next
{}

namespace {
// The check box's place: under the pop-up's cards, at their left edge.
const QPointF SameOnBothSidesAt(PopBodyPart::CARD_MARGIN, PopBodyPart::TOP + 526);
} // namespace

ImpulseAdder::~ImpulseAdder()
{
    // Comes first, while the pop-up, the pairs and the proxies it unmarks still exist.
    setMark(0);
    for (QGraphicsProxyWidget *proxy : {m_sameOnBothSidesProxy, m_allPairsProxy}) {
        if (!proxy)
            continue;
        // The proxy deletes the check box with itself.
        m_scene->removeItem(proxy);
        delete proxy;
    }
    if (m_pop) {
        disconnect(m_pop, nullptr, this, nullptr);
        m_body->hidePopBodyPart(m_scene, m_pop->id());
    }
    for (PopDotsPair *pair : std::as_const(m_pairs)) {
        disconnect(pair, nullptr, this, nullptr);
        // The pairs come from the suit, which deletes them itself, so they are only taken off the
        // scene.
        pair->removeFromScene(m_scene);
    }
}

void ImpulseAdder::start()
{
    const int part = m_session->part();
    m_pop = m_body->showPopBodyPart(m_scene, part);
    if (m_pop) {
        connect(m_pop, &PopBodyPart::clicked, this, &ImpulseAdder::onMuscleClicked);
        connect(m_pop, &PopBodyPart::backgroundClicked, this, &ImpulseAdder::onBackgroundClicked);
    }
    for (PopDotsPair *pair : m_suit->popPairs()) {
        if (pair->partId() != part)
            continue;
        m_pairs.append(pair);
        pair->addToScene(m_scene);
        connect(pair, &PopDotsPair::widthChosen, m_session, &PartSession::setWidth);
    }
    connect(m_session, &PartSession::pairChanged, this, &ImpulseAdder::drawPair);
    connect(m_session, &PartSession::choiceChanged, this, &ImpulseAdder::drawChoice);
    // The signals connected above cover what changes from now on; the state the session already
    // has is drawn once here.
    for (PopDotsPair *pair : std::as_const(m_pairs))
        drawPair(pair->id());
    drawChoice();

    m_sameOnBothSides = new QCheckBox;
    m_sameOnBothSides->setObjectName(QStringLiteral("sameOnBothSides"));
    if (m_session->hasMuscleOfSeveralPairs()) {
        m_allPairs = new QCheckBox;
        m_allPairs->setObjectName(QStringLiteral("allPairsOfMuscle"));
    }
    retranslate();
    // Set before toggled is connected, so the starting state is not sent to the session as if the
    // user had ticked the box.
    m_sameOnBothSides->setChecked(m_session->sameOnBothSides());
    connect(m_sameOnBothSides, &QCheckBox::toggled, m_session, &PartSession::setSameOnBothSides);
    // The two connections do not chase each other: setChecked() emits toggled only when the state
    // really changes.
    connect(m_session, &PartSession::sameOnBothSidesChanged, m_sameOnBothSides, &QCheckBox::setChecked);
    // The first box goes in first, because addCheckBox() gives it the final font and size from
    // which the second box's place is worked out.
    m_sameOnBothSidesProxy = addCheckBox(m_sameOnBothSides, SameOnBothSidesAt);
    if (m_allPairs) {
        m_allPairs->setChecked(m_session->allPairsOfMuscle());
        connect(m_allPairs, &QCheckBox::toggled, m_session, &PartSession::setAllPairsOfMuscle);
        connect(m_session, &PartSession::allPairsOfMuscleChanged, m_allPairs, &QCheckBox::setChecked);
        // Beside the first box, on the same line.
        m_allPairsProxy = addCheckBox(
            m_allPairs,
            SameOnBothSidesAt + QPointF(m_sameOnBothSides->width() + 2 * PopBodyPart::CARD_MARGIN, 0));
    }
}

QGraphicsProxyWidget *ImpulseAdder::addCheckBox(QCheckBox *box, const QPointF &at)
{
    // As large as the cards' captions, on a card of its own.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    box->setFont(font);
    box->setStyleSheet(QStringLiteral(
        "QCheckBox { background: rgba(244, 248, 252, 235); border-radius: 6px; padding: 5px 10px; }"));
    // Done after the font and the style sheet, since both change the size the text needs.
    box->adjustSize();
    QGraphicsProxyWidget *proxy = m_scene->addWidget(box);
    proxy->setPos(at);
    proxy->setZValue(900);
    return proxy;
}

void ImpulseAdder::retranslate()
{
    if (!m_sameOnBothSides)
        return;
    m_sameOnBothSides->setText(tr("Same on both sides"));
    m_sameOnBothSides->setToolTip(tr("The widths go to the same muscle of the other body side as well"));
    m_sameOnBothSides->adjustSize();
    if (m_allPairs) {
        m_allPairs->setText(tr("All pairs of the muscle"));
        m_allPairs->setToolTip(tr("A width set on one pair goes to every pair of the same muscle"));
        m_allPairs->adjustSize();
        // The first box may have grown or shrunk with its new text, so the second is moved to keep
        // the same gap. On the call from start() there is no proxy yet.
        if (m_allPairsProxy)
            m_allPairsProxy->setPos(SameOnBothSidesAt
                                    + QPointF(m_sameOnBothSides->width() + 2 * PopBodyPart::CARD_MARGIN, 0));
    }
}

void ImpulseAdder::drawPair(int id)
{
    for (PopDotsPair *pair : std::as_const(m_pairs)) {
        if (pair->id() != id)
            continue;
        pair->setValue(m_session->width(id));
        if (m_session->isShown(id))
            pair->redraw();
        else
            pair->hide();
    }
}

void ImpulseAdder::drawChoice()
{
    if (m_pop)
        m_pop->setStatus(m_session->choice());
}

int ImpulseAdder::partId() const
{
    return m_session->part();
}

bool ImpulseAdder::skipFlag() const
{
    return m_skip;
}

void ImpulseAdder::onMuscleClicked(bool isFirstMuscle)
{
    // The same press is about to reach the body picture beneath the pop-up.
    m_skip = true;
    m_session->chooseMuscle(isFirstMuscle);
}

void ImpulseAdder::onBackgroundClicked()
{
    // After a muscle click or an opening by mouse, a report of that same press is still to come;
    // it is used up here and ends nothing.
    if (m_skip) {
        m_skip = false;
        return;
    }
    // Set before finish(), whose done() may get this object deleted.
    m_skip = true;
    finish();
}

void ImpulseAdder::finish()
{
    if (!m_session->isChanged()) {
        emit done(PartSession::Unchanged);
        return;
    }

    // Over the window of the pop-up, which has the keys again once it closes.
    const QList<QGraphicsView *> views = m_scene->views();
    QMessageBox box(views.isEmpty() ? nullptr : views.first()->window());
    box.setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
    box.setText(tr("Save changes?"));
    box.setIcon(QMessageBox::Question);
    QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::ActionRole);
    QPushButton *no = box.addButton(tr("No"), QMessageBox::ActionRole);
    QPushButton *keepEditing = box.addButton(tr("Continue"), QMessageBox::ActionRole);
    // Enter goes on editing: nothing is kept or dropped by a stray key.
    box.setDefaultButton(keepEditing);
    box.exec();

    if (box.clickedButton() == yes) {
        emit done(PartSession::Kept);
        return;
    }
    if (box.clickedButton() == no) {
        emit done(PartSession::Dropped);
        return;
    }
    // "Continue" or the box closed otherwise: go on editing.
}

void ImpulseAdder::finishWith(bool keep)
{
    if (!m_session->isChanged()) {
        emit done(PartSession::Unchanged);
        return;
    }
    emit done(keep ? PartSession::Kept : PartSession::Dropped);
}

// Built anew for each move, as the pairs shown can change. With pairs 4 and 6 of the first muscle
// and 5 of the second shown, and both boxes there, the order is -1, 4, 6, -2, 5, -3, -4.
QList<int> ImpulseAdder::markOrder() const
{
    QList<int> order;
    for (const bool first : {true, false}) {
        order << (first ? -1 : -2);
        for (const PopDotsPair *pair : m_pairs) {
            if (pair->isFirst() == first && pair->dot1()->isVisible())
                order << pair->id();
        }
    }
    if (m_sameOnBothSides)
        order << -3;
    if (m_allPairs)
        order << -4;
    return order;
}

QCheckBox *ImpulseAdder::checkBoxOf(int mark) const
{
    return mark == -3 ? m_sameOnBothSides : mark == -4 ? m_allPairs : nullptr;
}

QGraphicsProxyWidget *ImpulseAdder::proxyOf(int mark) const
{
    return mark == -3 ? m_sameOnBothSidesProxy : mark == -4 ? m_allPairsProxy : nullptr;
}

// Takes the stored form of a mark, which for a pair is its id + 1. The old mark is cleared before
// the new one is set, so a call with the current mark draws it afresh, and 0 just clears.
void ImpulseAdder::setMark(int mark)
{
    PopBodyPart *pop = m_pop;
    for (PopDotsPair *pair : m_pairs) {
        if (m_mark == pair->id() + 1)
            pair->setMarked(false);
    }
    if (pop)
        pop->setMarked(0);
    if (QGraphicsProxyWidget *proxy = proxyOf(m_mark))
        proxy->clearFocus();
    m_mark = mark;
    // The pop-up is given the muscles as 1 and 2, so -1 becomes 1 and -2 becomes 2.
    if ((mark == -1 || mark == -2) && pop)
        pop->setMarked(-mark);
    if (QGraphicsProxyWidget *proxy = proxyOf(mark)) {
        // The check box shows the focus itself.
        proxy->setFocus(Qt::TabFocusReason);
        checkBoxOf(mark)->setFocus(Qt::TabFocusReason);
    }
    for (PopDotsPair *pair : m_pairs) {
        if (mark == pair->id() + 1)
            pair->setMarked(true);
    }
}

PopDotsPair *ImpulseAdder::openSlider() const
{
    // A slider counts as open only while it has the scene's focus; one still visible after the
    // focus moved on is not found, and the keys then work on the marks.
    QGraphicsItem *focus = m_scene->focusItem();
    if (!focus)
        return nullptr;
    for (PopDotsPair *pair : m_pairs) {
        if (focus && pair->sliderProxy() == focus && pair->slider()->isVisible())
            return pair;
    }
    return nullptr;
}

bool ImpulseAdder::handleKey(QKeyEvent *event)
{
    // The marks are stored as -1, -2 (muscles) and pair id + 1.
    const auto key = [](int order) { return order < 0 ? order : order + 1; };
    PopDotsPair *sliding = openSlider();
    const bool back = event->modifiers() & Qt::ShiftModifier;
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape undoes one layer at a time: the typed width, then the slider, then the whole
        // editing.
        if (sliding && sliding->slider()->isTyping()) {
            sliding->slider()->cancelTyping();
            return true;
        }
        if (sliding) {
            sliding->slider()->hide();
            m_scene->setFocusItem(nullptr);
            return true;
        }
        // This object may be gone by the time finish() returns, so nothing after it touches a
        // member.
        finish();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        step = event->key() == Qt::Key_Backtab || back ? -1 : 1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (sliding)
            return false; // the slider's own keys
        step = event->key() == Qt::Key_Right || event->key() == Qt::Key_Down ? 1 : -1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
        if (sliding)
            return false;
        if (QCheckBox *box = checkBoxOf(m_mark)) {
            box->toggle();
            return true;
        }
        // Only -1 and -2 get this far, as the marks of the boxes were handled above.
        if (m_mark < 0) {
            if (PopBodyPart *pop = m_pop)
                pop->chooseMuscle(m_mark == -1);
            // No press comes after a key that the body picture reports.
            m_skip = false;
            setMark(m_mark); // the muscle's pairs may have changed
            return true;
        }
        // With no mark set, m_mark is 0 and no pair matches, because ids start at 0 and are stored
        // from 1; the key is then reported as not taken.
        for (PopDotsPair *pair : m_pairs) {
            if (m_mark == pair->id() + 1) {
                pair->openSlider();
                return true;
            }
        }
        return false;
    }
    default:
        return false;
    }

    if (sliding) {
        // A width typed goes in as the slider closes.
        sliding->slider()->confirmTyping();
        sliding->slider()->hide();
        m_scene->setFocusItem(nullptr);
    }
    QList<int> order;
    for (int mark : markOrder())
        order << key(mark);
    // Not found when no mark is set or when the marked pair has been hidden since.
    const int at = order.indexOf(m_mark);
    // Without a place to go on from, a step forwards starts at the first entry and a step
    // backwards at the last. Otherwise it wraps round: with 6 entries, 5 + 1 + 6 gives 12 % 6 = 0,
    // and 0 - 1 + 6 gives 5. Adding the size keeps the left side from going negative, and the
    // order is never empty, as both muscles are always in it.
    const int next =
        at < 0 ? (step > 0 ? 0 : int(order.size()) - 1) : (at + step + int(order.size())) % int(order.size());
    setMark(order.value(next));
    return true;
}
