#include "view/popbodypart.h"

#include "view/hoverpixmapitem.h"

#include <QGraphicsScene>

namespace {
const qreal kDetectorOpacity = 0.001;
} // namespace

PopBodyPart::PopBodyPart(int id, const QStringList &images1, const QStringList &images2)
    : AbstractBodyPart(id, nullptr)
{
    m_skip = false;

    // Pictures are decoded (and scaled) the first time the view is opened.
    m_photo1 = new HoverPixmapItem(images1.value(Background), SCALED_WIDTH);
    m_photo2 = new HoverPixmapItem(images2.value(Background), SCALED_WIDTH);
    m_photo1->setOpacity(0.9);
    m_photo2->setOpacity(0.9);
    connect(m_photo1, SIGNAL(mouseClicked()), this, SLOT(onBackgroundClicked()));
    connect(m_photo2, SIGNAL(mouseClicked()), this, SLOT(onBackgroundClicked()));

    // Every picture of the view is SCALED_WIDTH wide, so the second muscle
    // starts where the first one ends.
    const int w = SCALED_WIDTH;
    m_photo1->setOrigin(QPointF(0, TOP));
    m_photo2->setOrigin(QPointF(w, TOP));

    for (int k = Highlight; k <= Yellow; ++k) {
        auto *first = new HoverPixmapItem(images1.value(k), SCALED_WIDTH);
        first->setOrigin(QPointF(0, TOP));
        m_images1.append(first);
        auto *second = new HoverPixmapItem(images2.value(k), SCALED_WIDTH);
        second->setOrigin(QPointF(w, TOP));
        m_images2.append(second);
        first->hide();
        second->hide();
    }

    for (HoverPixmapItem *detector : {m_images1[Highlight], m_images2[Highlight]}) {
        detector->setAcceptHoverEvents(true);
        detector->setOpacity(kDetectorOpacity);
        detector->show();
        connect(detector, SIGNAL(mouseClicked()), this, SLOT(onMuscleClicked()));
        connect(detector, SIGNAL(hoverEntered()), this, SLOT(onHoverEntered()));
        connect(detector, SIGNAL(hoverLeft()), this, SLOT(onHoverLeft()));
    }

    m_status = BothDisabled;
}

PopBodyPart::~PopBodyPart()
{
    delete m_photo1;
    delete m_photo2;
}

void PopBodyPart::setStatus(int status)
{
    m_status = status;
    bool g1, g2, r1, r2, y1, y2;
    switch (status) {
    case BothDisabled:
        g1 = g2 = r1 = r2 = y1 = y2 = false;
        break;
    case FirstEnabled:
        g1 = true;
        g2 = false;
        r1 = false;
        r2 = true;
        y1 = y2 = false;
        break;
    case SecondEnabled:
        g1 = false;
        g2 = true;
        r1 = true;
        r2 = false;
        y1 = y2 = false;
        break;
    case BothEnabled:
        g1 = g2 = r1 = r2 = false;
        y1 = y2 = true;
        break;
    default:
        return;
    }
    m_images1[Green]->setVisible(g1);
    m_images2[Green]->setVisible(g2);
    m_images1[Red]->setVisible(r1);
    m_images2[Red]->setVisible(r2);
    m_images1[Yellow]->setVisible(y1);
    m_images2[Yellow]->setVisible(y2);
}

void PopBodyPart::addToScene(QGraphicsScene *scene)
{
    scene->addItem(m_photo1);
    scene->addItem(m_photo2);
    for (int k = Highlight; k <= Yellow; ++k) {
        scene->addItem(m_images1[k]);
        scene->addItem(m_images2[k]);
    }
}

void PopBodyPart::removeFromScene(QGraphicsScene *scene)
{
    auto remove = [scene](HoverPixmapItem *item) {
        if (item->scene() == scene)
            scene->removeItem(item);
    };
    remove(m_photo1);
    remove(m_photo2);
    for (int k = Highlight; k <= Yellow; ++k) {
        remove(m_images1[k]);
        remove(m_images2[k]);
    }
}

HoverPixmapItem *PopBodyPart::photo1() const
{
    return m_photo1;
}

HoverPixmapItem *PopBodyPart::photo2() const
{
    return m_photo2;
}

bool PopBodyPart::skipFlag() const
{
    return m_skip;
}

void PopBodyPart::onMuscleClicked()
{
    m_skip = true;
    const bool first = sender() == m_images1[Highlight];
    const QList<HoverPixmapItem *> &images = first ? m_images1 : m_images2;

    // The picture of the clicked muscle that is shown tells its state; the
    // click flips the use of the other muscle.
    int next;
    if (images[Green]->isVisible())
        next = BothEnabled;
    else if (images[Red]->isVisible())
        next = BothDisabled;
    else if (images[Yellow]->isVisible())
        next = first ? FirstEnabled : SecondEnabled;
    else
        next = first ? SecondEnabled : FirstEnabled;
    setStatus(next);

    emit clicked(first);
}

void PopBodyPart::onHoverEntered()
{
    m_images1[Highlight]->setOpacity(1.0);
    m_images2[Highlight]->setOpacity(1.0);
}

void PopBodyPart::onHoverLeft()
{
    m_images1[Highlight]->setOpacity(kDetectorOpacity);
    m_images2[Highlight]->setOpacity(kDetectorOpacity);
}

void PopBodyPart::onBackgroundClicked()
{
    if (m_skip) {
        m_skip = false;
        return;
    }
    emit backgroundClicked();
}
