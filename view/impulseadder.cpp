#include "view/impulseadder.h"

#include "model/partstatus.h"
#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/miosuit.h"

#include "view/customsliderwidget.h"
#include "view/dot.h"
#include "view/miosuit.h"
#include "view/popbodypart.h"
#include "view/popdotspair.h"

#include <QCheckBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

ImpulseAdder::ImpulseAdder(Body *body, MioSuit *suit, QGraphicsScene *scene)
    : QObject(nullptr)
    , m_body(body)
    , m_suit(suit)
    , m_scene(scene)
    , m_skip(true) // the click on the body part reaches the body picture next
{}

namespace {
// The check box's place: under the pop-up's cards, at their left edge.
const QPointF SameOnBothSidesAt(PopBodyPart::CARD_MARGIN, PopBodyPart::TOP + 526);
} // namespace

ImpulseAdder::~ImpulseAdder()
{
    setMark(0);
    if (m_sameOnBothSidesProxy) {
        // The proxy deletes the check box with itself.
        m_scene->removeItem(m_sameOnBothSidesProxy);
        delete m_sameOnBothSidesProxy;
    }
    if (m_partId >= 0) {
        m_body->hidePopBodyPart(m_scene, m_partId);
        m_suit->removeActivePairs(m_scene);
    }
}

void ImpulseAdder::start(int partId)
{
    m_body->showPopBodyPart(m_scene, partId, this);
    m_partId = partId;
    m_suit->openPart(partId, m_scene);
    if (m_body->popStatus(partId) == PartStatus::BothDisabled)
        m_suit->clearActivePairs();

    m_sameOnBothSides = new QCheckBox(tr("Same on both sides"));
    m_sameOnBothSides->setObjectName(QStringLiteral("sameOnBothSides"));
    m_sameOnBothSides->setToolTip(tr("The widths go to the same muscle of the other body side as well"));
    // As large as the cards' captions, on a card of its own.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    m_sameOnBothSides->setFont(font);
    m_sameOnBothSides->setStyleSheet(QStringLiteral(
        "QCheckBox { background: rgba(244, 248, 252, 235); border-radius: 6px; padding: 5px 10px; }"));
    m_sameOnBothSides->adjustSize();
    m_sameOnBothSidesProxy = m_scene->addWidget(m_sameOnBothSides);
    m_sameOnBothSidesProxy->setPos(SameOnBothSidesAt);
    m_sameOnBothSidesProxy->setZValue(900);
}

void ImpulseAdder::setSameOnBothSides(bool same)
{
    if (m_sameOnBothSides)
        m_sameOnBothSides->setChecked(same);
}

bool ImpulseAdder::sameOnBothSides() const
{
    return m_sameOnBothSides && m_sameOnBothSides->isChecked();
}

int ImpulseAdder::partId() const
{
    return m_partId;
}

bool ImpulseAdder::skipFlag() const
{
    return m_skip;
}

void ImpulseAdder::onBodyPartClicked(bool isFirstMuscle)
{
    // The same press is about to reach the body picture beneath the pop-up.
    m_skip = true;

    const bool first = isFirstMuscle;
    if (m_body->popStatus(m_partId) == PartStatus::BothEnabled) {
        const bool firstHasValue = m_suit->hasActiveValue(true);
        if (firstHasValue) {
            if (first) {
                m_suit->refreshActivePairs(false);
            } else if (m_suit->hasActiveValue(false)) {
                m_suit->refreshActivePairs(true);
            } else {
                m_body->setPopStatus(m_partId, PartStatus::FirstEnabled);
            }
        } else {
            const bool secondHasValue = m_suit->hasActiveValue(false);
            if (!first && secondHasValue)
                m_suit->refreshActivePairs(true);
            else if (first)
                m_body->setPopStatus(m_partId, PartStatus::SecondEnabled);
            else
                m_body->setPopStatus(m_partId, PartStatus::FirstEnabled);
        }
    }

    if (m_body->popStatus(m_partId) == PartStatus::FirstEnabled) {
        m_suit->refreshActivePairs(true);
        m_suit->clearActivePairs(false);
    }
    if (m_body->popStatus(m_partId) == PartStatus::SecondEnabled) {
        m_suit->refreshActivePairs(false);
        m_suit->clearActivePairs(true);
    }
    if (m_body->popStatus(m_partId) == PartStatus::BothDisabled)
        m_suit->clearActivePairs();
}

void ImpulseAdder::onBackgroundClicked()
{
    if (m_skip) {
        m_skip = false;
        return;
    }
    m_skip = true;
    finish();
}

void ImpulseAdder::finish()
{
    if (!m_suit->activePairsChanged()) {
        emit done(2);
        return;
    }

    QMessageBox box;
    box.setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));
    box.setText(tr("Save changes?"));
    box.setIcon(QMessageBox::Question);
    QPushButton *yes = box.addButton(tr("Yes"), QMessageBox::ActionRole);
    QPushButton *no = box.addButton(tr("No"), QMessageBox::ActionRole);
    QPushButton *keepEditing = box.addButton(tr("Continue"), QMessageBox::ActionRole);
    box.setDefaultButton(keepEditing);
    box.exec();

    if (box.clickedButton() == yes) {
        commitPopStatus();
        emit done(1);
        return;
    }
    if (box.clickedButton() == no) {
        emit done(0);
        return;
    }
    // "Continue" or the box closed otherwise: go on editing.
}

void ImpulseAdder::commitPopStatus()
{
    const bool first = m_suit->hasActiveValue(true);
    const bool second = m_suit->hasActiveValue(false);
    int status = PartStatus::BothDisabled;
    if (first && second)
        status = PartStatus::BothEnabled;
    else if (first)
        status = PartStatus::FirstEnabled;
    else if (second)
        status = PartStatus::SecondEnabled;
    m_body->setPopStatus(m_partId, status);
}

QList<int> ImpulseAdder::markOrder() const
{
    QList<int> order;
    for (const bool first : {true, false}) {
        order << (first ? -1 : -2);
        for (const PopDotsPair *pair : m_suit->activePairs()) {
            if (pair->isFirst() == first && pair->dot1()->isVisible())
                order << pair->id();
        }
    }
    if (m_sameOnBothSides)
        order << -3;
    return order;
}

void ImpulseAdder::setMark(int mark)
{
    PopBodyPart *pop = m_body->pop(m_partId);
    for (PopDotsPair *pair : m_suit->activePairs()) {
        if (m_mark == pair->id() + 1)
            pair->setMarked(false);
    }
    if (pop)
        pop->setMarked(0);
    if (m_sameOnBothSidesProxy && m_mark == -3)
        m_sameOnBothSidesProxy->clearFocus();
    m_mark = mark;
    if ((mark == -1 || mark == -2) && pop)
        pop->setMarked(-mark);
    if (mark == -3 && m_sameOnBothSidesProxy) {
        // The check box shows the focus itself.
        m_sameOnBothSidesProxy->setFocus(Qt::TabFocusReason);
        m_sameOnBothSides->setFocus(Qt::TabFocusReason);
    }
    for (PopDotsPair *pair : m_suit->activePairs()) {
        if (mark == pair->id() + 1)
            pair->setMarked(true);
    }
}

PopDotsPair *ImpulseAdder::openSlider() const
{
    QGraphicsItem *focus = m_scene->focusItem();
    if (!focus)
        return nullptr;
    for (PopDotsPair *pair : m_suit->activePairs()) {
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
        if (sliding) {
            sliding->slider()->hide();
            m_scene->setFocusItem(nullptr);
            return true;
        }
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
        if (m_mark == -3) {
            m_sameOnBothSides->toggle();
            return true;
        }
        if (m_mark < 0) {
            if (PopBodyPart *pop = m_body->pop(m_partId))
                pop->chooseMuscle(m_mark == -1);
            // No press comes after a key that the body picture reports.
            m_skip = false;
            setMark(m_mark); // the muscle's pairs may have changed
            return true;
        }
        for (PopDotsPair *pair : m_suit->activePairs()) {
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
        sliding->slider()->hide();
        m_scene->setFocusItem(nullptr);
    }
    QList<int> order;
    for (int mark : markOrder())
        order << key(mark);
    const int at = order.indexOf(m_mark);
    const int next =
        at < 0 ? (step > 0 ? 0 : int(order.size()) - 1) : (at + step + int(order.size())) % int(order.size());
    setMark(order.value(next));
    return true;
}
