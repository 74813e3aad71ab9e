/*
 * Turns a part's status, the pointer and the keyboard's mark into which of its overlay pictures
 * are visible. The Yellow pictures double as hover detectors: they stay on the scene almost
 * transparent and become opaque when the status calls for yellow. Hovering over one shows the
 * Highlight pictures, whose clicks go out as clicked(). The status is stored even while the part
 * is hidden, so that show() can draw it.
 */
#include "view/bodypart.h"

#include "view/statuscolours.h"

#include "view/hoverpixmapitem.h"
#include "view/textrect.h"

#include <QFont>
#include <QGraphicsScene>

namespace {
// Practically invisible, yet still hit by hover and presses (Qt leaves
// items below 0.001 out of event delivery).
const qreal kDetectorOpacity = 0.001;
} // namespace

BodyPart::BodyPart(int id, const QStringList &images1, const QStringList &images2)
    : AbstractBodyPart(id, nullptr)
{
    // Pictures are appended in the order of Image, so its values serve as indexes into both lists.
    // value() gives an empty name when a list is too short, so both lists always get all Images
    // entries.
    for (int k = 0; k < Images; ++k) {
        // Every overlay is decoded only when it is first shown on the scene.
        auto *first = new HoverPixmapItem(images1.value(k));
        m_images1.append(first);
        first->hide();
        auto *second = new HoverPixmapItem(images2.value(k));
        m_images2.append(second);
        second->hide();
    }

    for (HoverPixmapItem *detector : {m_images1[Yellow], m_images2[Yellow]}) {
        // Only the detectors report hover; they are shown again after the loop above hid every
        // picture.
        detector->setAcceptHoverEvents(true);
        detector->setOpacity(kDetectorOpacity);
        detector->show();
    }

    connect(m_images1[Highlight], &HoverPixmapItem::mouseClicked, this, &BodyPart::onMuscleClick);
    connect(m_images1[Yellow], &HoverPixmapItem::hoverEntered, this, [this] { onHoverEntered(true); });
    connect(m_images1[Yellow], &HoverPixmapItem::hoverLeft, this, &BodyPart::onHoverLeft);
    connect(m_images2[Highlight], &HoverPixmapItem::mouseClicked, this, &BodyPart::onMuscleClick);
    connect(m_images2[Yellow], &HoverPixmapItem::hoverEntered, this, [this] { onHoverEntered(false); });
    connect(m_images2[Yellow], &HoverPixmapItem::hoverLeft, this, &BodyPart::onHoverLeft);

    m_status = PartStatus::BothDisabled;
}

BodyPart::~BodyPart()
{
    // The hints belong to this class; the pictures are deleted by the base class.
    delete m_hint1;
    delete m_hint2;
}

void BodyPart::setHints(const QStringList &hints1, const QStringList &hints2, int x1, int y1, int x2, int y2)
{
    // Index 0 is the text shown at first, index 1 the English one that setHintLanguage() picks.
    m_hints1[0] = hints1.value(0);
    m_hints1[1] = hints1.value(1);
    m_hints2[0] = hints2.value(0);
    m_hints2[1] = hints2.value(1);

    // A second call replaces the boxes. New ones are on no scene until addToScene() runs, so the
    // hints are to be set before it.
    delete m_hint1;
    delete m_hint2;
    m_hint1 = new TextRect(m_hints1[0], x1, y1, TextRect::Center);
    m_hint2 = new TextRect(m_hints2[0], x2, y2, TextRect::Center);
    for (TextRect *hint : {m_hint1, m_hint2}) {
        hint->setFont(QFont(QStringLiteral("Arial Rounded MT Bold"), 12, 500));
        hint->hide();
    }
}

void BodyPart::setHintLanguage(bool english)
{
    const int i = english ? 1 : 0;
    if (m_hint1)
        m_hint1->setText(m_hints1[i]);
    if (m_hint2)
        m_hint2->setText(m_hints2[i]);
}

void BodyPart::setDetectorMap(const std::shared_ptr<const DetectorMap> &map, int muscle)
{
    m_images1[Yellow]->setDetectorMap(map, muscle + 1);
    m_images2[Yellow]->setDetectorMap(map, muscle + 2);
}

void BodyPart::setInteractive(bool interactive)
{
    // Changes no picture by itself; the hover and click handlers read the flag when an event
    // arrives.
    m_interactive = interactive;
}

bool BodyPart::isInteractive() const
{
    return m_interactive;
}

void BodyPart::setMarked(bool marked)
{
    // Does not ask m_interactive: Body clears the mark just after switching a part off, and the
    // light must still go out then.
    m_images1[Highlight]->setVisible(marked);
    m_images2[Highlight]->setVisible(marked);
    if (m_hint1)
        marked ? m_hint1->show() : m_hint1->hide();
    // The mark shows only the first hint, but the pointer may have brought up the second, so
    // unmarking hides both.
    if (!marked && m_hint2)
        m_hint2->hide();
}

void BodyPart::setStatus(int status)
{
    // Stored before any early return, so status() and show() have the latest number even when
    // nothing is drawn. A number without colours leaves the earlier pictures in place.
    m_status = status;
    // Hidden (the heat view), the part shows its status when shown again.
    if (m_hidden)
        return;

    StatusColours::Muscles colours;
    if (!StatusColours::of(status, &colours))
        return; // stored, but nothing to show for it
    const StatusColours::Colour c1 = colours.first;
    const StatusColours::Colour c2 = colours.second;
    // Yellow is the hover detectors themselves made opaque.
    const qreal yellowOpacity = c1 == StatusColours::Yellow ? 1.0 : kDetectorOpacity;

    // Every picture is set on or off, so nothing of the earlier status remains. Red for the first
    // muscle and green for the second show one Red and one Green picture, with the detectors at
    // 0.001.
    m_images1[Green]->setVisible(c1 == StatusColours::Green);
    m_images2[Green]->setVisible(c2 == StatusColours::Green);
    m_images1[Red]->setVisible(c1 == StatusColours::Red);
    m_images2[Red]->setVisible(c2 == StatusColours::Red);
    m_images1[Interval]->setVisible(c1 == StatusColours::Blue);
    m_images2[Interval]->setVisible(c2 == StatusColours::Blue);
    // One opacity serves both muscles, decided by the first muscle's colour.
    m_images1[Yellow]->setOpacity(yellowOpacity);
    m_images2[Yellow]->setOpacity(yellowOpacity);
}

void BodyPart::addToScene(QGraphicsScene *scene)
{
    // At equal z values later items lie on top, so the order of Image is also the stacking order,
    // with Yellow uppermost.
    for (int k = 0; k < Images; ++k) {
        scene->addItem(m_images1[k]);
        scene->addItem(m_images2[k]);
    }
    if (m_hint1)
        m_hint1->addToScene(scene);
    if (m_hint2)
        m_hint2->addToScene(scene);
}

void BodyPart::hide()
{
    // Makes setStatus() only store what arrives meanwhile. The detectors are hidden too, so no
    // hover reaches the part.
    m_hidden = true;
    for (int k = 0; k < Images; ++k) {
        m_images1[k]->hide();
        m_images2[k]->hide();
    }
    if (m_hint1)
        m_hint1->hide();
    if (m_hint2)
        m_hint2->hide();
}

void BodyPart::show()
{
    // Has to be cleared before setStatus(), which would otherwise return without drawing. Light
    // and hints stay off until the next hover or mark.
    m_hidden = false;
    m_images1[Yellow]->show();
    m_images2[Yellow]->show();
    setStatus(m_status);
}

TextRect *BodyPart::hint1() const
{
    return m_hint1;
}

TextRect *BodyPart::hint2() const
{
    return m_hint2;
}

void BodyPart::onHoverLeft()
{
    if (!m_interactive)
        return;
    m_images1[Highlight]->hide();
    m_images2[Highlight]->hide();
    if (m_hint1)
        m_hint1->hide();
    if (m_hint2)
        m_hint2->hide();
}

void BodyPart::onMuscleClick()
{
    if (m_interactive)
        emit clicked(m_id);
}

void BodyPart::onHoverEntered(bool first)
{
    if (!m_interactive)
        return;
    m_images1[Highlight]->show();
    m_images2[Highlight]->show();
    // Both muscles light up, but only the one under the pointer shows its hint.
    TextRect *hint = first ? m_hint1 : m_hint2;
    if (hint)
        hint->show();
}
