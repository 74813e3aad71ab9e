#include "app/parteditor.h"

#include "intervals/intervaldialog.h"
#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/impulseadder.h"
#include "view/miosuit.h"

PartEditor::PartEditor(Body *body, MioSuit *suit, IntervalDialog *intervalDialog, QGraphicsScene *scene,
                       QObject *parent)
    : QObject(parent)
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
    impulseAdder = new ImpulseAdder(m_scene);
    impulseAdder->start(partId);
    connect(impulseAdder, &ImpulseAdder::done, this, &PartEditor::finish);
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
    if (result == 1) {
        if (addingIntervals) {
            if (m_body->popStatus(part) != AbstractBodyPart::BothDisabled) {
                m_body->setPartStatus(part, AbstractBodyPart::Intervals);
                const int added = m_suit->addIntervals(m_intervalDialog->isUpSelected());
                m_intervalDialog->showAddedIntervals(added);
            }
            m_suit->clearPart(part);
        } else {
            m_body->applyPopStatus(part);
            m_suit->commitActivePairs();
        }
    }
    m_finishedAdder = impulseAdder;
    impulseAdder->deleteLater();
    impulseAdder = nullptr;
    intervalAddMode = false;
    if (addingIntervals)
        m_body->setActiveBodyPart(m_intervalDialog->isUpSelected() ? Body::UP_BODY : Body::DOWN_BODY);
    else
        m_body->setActiveBodyPart(Body::WHOLE_BODY);
    if (result == 1)
        emit edited(addingIntervals ? tr("Add intervals") : tr("Change widths"));
}
