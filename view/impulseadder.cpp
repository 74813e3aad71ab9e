#include "view/impulseadder.h"

#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/miosuit.h"

#include <QIcon>
#include <QMessageBox>
#include <QPushButton>

ImpulseAdder::ImpulseAdder(Body *body, MioSuit *suit, QGraphicsScene *scene)
    : QObject(nullptr)
    , m_body(body)
    , m_suit(suit)
    , m_scene(scene)
    , m_skip(true) // the click on the body part reaches the body picture next
{}

ImpulseAdder::~ImpulseAdder()
{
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
    if (m_body->popStatus(partId) == AbstractBodyPart::BothDisabled)
        m_suit->clearActivePairs();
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
    if (m_body->popStatus(m_partId) == AbstractBodyPart::BothEnabled) {
        const bool firstHasValue = m_suit->hasActiveValue(true);
        if (firstHasValue) {
            if (first) {
                m_suit->refreshActivePairs(false);
            } else if (m_suit->hasActiveValue(false)) {
                m_suit->refreshActivePairs(true);
            } else {
                m_body->setPopStatus(m_partId, AbstractBodyPart::FirstEnabled);
            }
        } else {
            const bool secondHasValue = m_suit->hasActiveValue(false);
            if (!first && secondHasValue)
                m_suit->refreshActivePairs(true);
            else if (first)
                m_body->setPopStatus(m_partId, AbstractBodyPart::SecondEnabled);
            else
                m_body->setPopStatus(m_partId, AbstractBodyPart::FirstEnabled);
        }
    }

    if (m_body->popStatus(m_partId) == AbstractBodyPart::FirstEnabled) {
        m_suit->refreshActivePairs(true);
        m_suit->clearActivePairs(false);
    }
    if (m_body->popStatus(m_partId) == AbstractBodyPart::SecondEnabled) {
        m_suit->refreshActivePairs(false);
        m_suit->clearActivePairs(true);
    }
    if (m_body->popStatus(m_partId) == AbstractBodyPart::BothDisabled)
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
    int status = AbstractBodyPart::BothDisabled;
    if (first && second)
        status = AbstractBodyPart::BothEnabled;
    else if (first)
        status = AbstractBodyPart::FirstEnabled;
    else if (second)
        status = AbstractBodyPart::SecondEnabled;
    m_body->setPopStatus(m_partId, status);
}
