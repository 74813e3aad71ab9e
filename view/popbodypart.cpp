#include "view/popbodypart.h"

#include "view/memoryrelease.h"

#include "view/hoverpixmapitem.h"
#include "view/statuscolours.h"

#include <QFont>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPainterPath>
#include <QPen>

namespace {
const qreal kDetectorOpacity = 0.001;

// The card of a picture SCALED_WIDTH wide and height high at x0.
QRectF cardRect(qreal x0, qreal height)
{
    const int m = PopBodyPart::CARD_MARGIN;
    return QRectF(x0 + m, PopBodyPart::TOP + m, PopBodyPart::SCALED_WIDTH - 2 * m, height - 2 * m);
}
} // namespace

QColor PopBodyPart::cardColour()
{
    return QColor(244, 248, 252);
}

QString PopBodyPart::muscleName(const QString &hint)
{
    // The hints open with the muscle and its side ("Right trapezius: the
    // broad flat muscle ...", "Правая трапециевидная мышца — широкая ...").
    int end = int(hint.size());
    for (const char *mark : {":", " (", " \u2014 ", " - ", " on ", " \u043d\u0430 ", ". "}) {
        const int at = int(hint.indexOf(QString::fromUtf8(mark)));
        if (at > 0)
            end = qMin(end, at);
    }
    QString name = hint.left(end).trimmed();
    while (name.endsWith(QLatin1Char(',')) || name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

PopBodyPart::PopBodyPart(int id, const QStringList &images1, const QStringList &images2)
    : AbstractBodyPart(id, nullptr)
{
    m_skip = false;

    // Pictures are decoded (and scaled) the first time the view is opened.
    m_photo1 = new HoverPixmapItem(images1.value(Background), SCALED_WIDTH);
    m_photo2 = new HoverPixmapItem(images2.value(Background), SCALED_WIDTH);
    m_photo1->setOpacity(0.9);
    m_photo2->setOpacity(0.9);
    connect(m_photo1, &HoverPixmapItem::mouseClicked, this, &PopBodyPart::onBackgroundClicked);
    connect(m_photo2, &HoverPixmapItem::mouseClicked, this, &PopBodyPart::onBackgroundClicked);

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
        const bool first = detector == m_images1[Highlight];
        connect(detector, &HoverPixmapItem::mouseClicked, this, [this, first] { onMuscleClicked(first); });
        connect(detector, &HoverPixmapItem::hoverEntered, this, &PopBodyPart::onHoverEntered);
        connect(detector, &HoverPixmapItem::hoverLeft, this, &PopBodyPart::onHoverLeft);
    }

    // Cards: the backing under each photograph, the caption on top. The
    // pictures are 565 x 653 (a few 565 x 652), so the view is 520 high.
    const qreal height = SCALED_WIDTH * 653.0 / 565.0;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    font.setBold(true);
    for (int k = 0; k < 2; ++k) {
        QPainterPath path;
        path.addRoundedRect(cardRect(k * w, height), CARD_RADIUS, CARD_RADIUS);
        m_backing[k] = new QGraphicsPathItem(path);
        m_backing[k]->setPen(Qt::NoPen);
        m_backing[k]->setBrush(cardColour());
        m_backing[k]->setAcceptedMouseButtons(Qt::NoButton);
        m_caption[k] = new QGraphicsSimpleTextItem;
        m_caption[k]->setFont(font);
        m_caption[k]->setBrush(QColor(34, 52, 80));
        m_caption[k]->setAcceptedMouseButtons(Qt::NoButton);
    }
    setHintLanguage(false);

    m_status = PartStatus::BothDisabled;
}

PopBodyPart::~PopBodyPart()
{
    delete m_photo1;
    delete m_photo2;
    for (int k = 0; k < 2; ++k) {
        delete m_backing[k];
        delete m_caption[k];
    }
}

void PopBodyPart::setMuscleNames(const QStringList &hints1, const QStringList &hints2)
{
    for (int language = 0; language < 2; ++language) {
        m_names[0][language] = muscleName(hints1.value(language));
        m_names[1][language] = muscleName(hints2.value(language));
    }
    setHintLanguage(m_english);
}

void PopBodyPart::setHintLanguage(bool english)
{
    m_english = english;
    const qreal height = SCALED_WIDTH * 653.0 / 565.0;
    for (int k = 0; k < 2; ++k) {
        QGraphicsSimpleTextItem *caption = m_caption[k];
        caption->setText(m_names[k][english ? 1 : 0]);
        // In the strip at the top of the card, shrunk where a long name
        // would run over the card's edge.
        const QRectF card = cardRect(k * SCALED_WIDTH, height);
        const qreal room = card.width() - 24;
        const qreal width = caption->boundingRect().width();
        caption->setScale(width > room ? room / width : 1.0);
        caption->setPos(card.left() + 12, card.top() + 8);
    }
}

QGraphicsPathItem *PopBodyPart::cardBacking(int muscle) const
{
    return muscle == 1 || muscle == 2 ? m_backing[muscle - 1] : nullptr;
}

QGraphicsSimpleTextItem *PopBodyPart::caption(int muscle) const
{
    return muscle == 1 || muscle == 2 ? m_caption[muscle - 1] : nullptr;
}

void PopBodyPart::setStatus(int status)
{
    m_status = status;
    StatusColours::Muscles colours;
    // Intervals are never drawn here: an interval part opens as unused.
    if (!StatusColours::of(status, &colours) || colours.first == StatusColours::Blue)
        return;
    for (const auto &[images, colour] :
         {std::pair(&m_images1, colours.first), std::pair(&m_images2, colours.second)}) {
        (*images)[Green]->setVisible(colour == StatusColours::Green);
        (*images)[Red]->setVisible(colour == StatusColours::Red);
        (*images)[Yellow]->setVisible(colour == StatusColours::Yellow);
    }
}

void PopBodyPart::addToScene(QGraphicsScene *scene)
{
    // The backings lie under the photographs, the captions above the
    // overlays (and below the electrode pairs, which come later).
    scene->addItem(m_backing[0]);
    scene->addItem(m_backing[1]);
    scene->addItem(m_photo1);
    scene->addItem(m_photo2);
    for (int k = Highlight; k <= Yellow; ++k) {
        scene->addItem(m_images1[k]);
        scene->addItem(m_images2[k]);
    }
    scene->addItem(m_caption[0]);
    scene->addItem(m_caption[1]);
}

void PopBodyPart::removeFromScene(QGraphicsScene *scene)
{
    auto remove = [scene](QGraphicsItem *item) {
        if (item->scene() == scene)
            scene->removeItem(item);
    };
    remove(m_photo1);
    remove(m_photo2);
    for (int k = Highlight; k <= Yellow; ++k) {
        remove(m_images1[k]);
        remove(m_images2[k]);
    }
    for (int k = 0; k < 2; ++k) {
        remove(m_backing[k]);
        remove(m_caption[k]);
    }
    // Closed, the view lets go of its pictures; the picture cache keeps
    // the most recent within its budget.
    m_photo1->unload();
    m_photo2->unload();
    for (int k = Highlight; k <= Yellow; ++k) {
        m_images1[k]->unload();
        m_images2[k]->unload();
    }
    // What its pictures took goes back to the system, not only to the
    // heap, where it would stay fragmented among smaller blocks.
    MemoryRelease::giveBack();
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

void PopBodyPart::onMuscleClicked(bool first)
{
    m_skip = true;
    chooseMuscle(first);
}

void PopBodyPart::setMarked(int muscle)
{
    m_marked = muscle == 1 || muscle == 2 ? muscle : 0;
    m_images1[Highlight]->setOpacity(m_marked == 1 ? 1.0 : kDetectorOpacity);
    m_images2[Highlight]->setOpacity(m_marked == 2 ? 1.0 : kDetectorOpacity);
}

void PopBodyPart::chooseMuscle(bool first)
{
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
