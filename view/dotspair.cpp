/*
 * Draws an electrode pair from five separate graphics items: two dots, a line, a label frame and
 * the label's text. The items have no common parent, so each operation goes through them one by
 * one. setValue() stores a width and prepares the label, while redraw() and addToScene() turn the
 * stored width into colours and visibility. Each label placement goes through layOutLabel(), which
 * adds the pair's offset and the label's own shift to the middle of the line.
 */
#include "view/dotspair.h"

#include "model/simpledotspair.h"

#include "view/dot.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPen>
#include <QTextDocument>

namespace {
const QColor kDotIdle(200, 200, 200);
const QColor kDotValue(250, 13, 74);
const QColor kOutline(70, 108, 128);

QFont labelFont()
{
    return QFont(QStringLiteral("Arial"), 10, 500);
}

QPen pen(const QColor &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}
} // namespace

DotsPair::DotsPair(int x1, int y1, int x2, int y2, int radius, int partId, int id, bool first)
    : QObject(nullptr)
    , m_x1(x1)
    , m_x2(x2)
    , m_y1(y1)
    , m_y2(y2)
    , m_radius(radius)
    , m_offset(0, 0)
    , m_first(first)
    , m_partId(partId)
    , m_id(id)
{
    m_dot1 = new Dot(x1, y1, radius);
    m_dot2 = new Dot(x2, y2, radius);
    // A first frame around the middle of the line, replaced at the first layout. With radius 10
    // and dots at (0, 0) and (100, 0) it is 40 by 20 at (30, -10).
    m_labelFrame =
        new QGraphicsRectItem((x1 + x2) / 2 - 2 * radius, (y1 + y2) / 2 - radius, 4 * radius, 2 * radius);
    m_line = new QGraphicsLineItem(x1, y1, x2, y2);
    m_labelText = new QGraphicsTextItem;

    m_dot1->setBrush(QBrush(kDotIdle, Qt::SolidPattern));
    m_dot1->setPen(pen(kOutline, 2.0));
    m_dot2->setBrush(m_dot1->brush());
    m_dot2->setPen(m_dot1->pen());

    m_line->setPen(pen(QColor(108, 121, 128, 200), 2.0));
    m_labelFrame->setBrush(QBrush(QColor(217, 242, 255), Qt::SolidPattern));
    m_labelFrame->setPen(pen(kOutline, 1.0));
    m_labelFrame->hide();
}

void DotsPair::letMouseThrough()
{
    for (QGraphicsItem *item :
         {static_cast<QGraphicsItem *>(m_dot1), static_cast<QGraphicsItem *>(m_dot2),
          static_cast<QGraphicsItem *>(m_line), static_cast<QGraphicsItem *>(m_labelFrame),
          static_cast<QGraphicsItem *>(m_labelText)}) {
        item->setAcceptHoverEvents(false);
        // Turning hover off is not enough: a Dot keeps the presses it receives, so the muscle
        // below would get none. A later setDotsHoverable(true) brings back the dots' hover but not
        // their clicks.
        item->setAcceptedMouseButtons(Qt::NoButton);
    }
}

DotsPair::~DotsPair()
{
    // The pair owns its items, and deleting an item also takes it out of its scene. A scene
    // deletes the items it still holds, so the pair must be destroyed, or taken off with
    // removeFromScene(), before the scene goes.
    delete m_labelText;
    delete m_line;
    delete m_dot2;
    delete m_dot1;
    delete m_labelFrame;
}

void DotsPair::ensureLabelFont()
{
    if (m_labelFontSet)
        return;
    m_labelFontSet = true;
    m_labelText->setFont(labelFont());
}

void DotsPair::addToScene(QGraphicsScene *scene)
{
    if (m_labelText->isVisible())
        ensureLabelFont();
    // Items of equal z value stack in the order they are added: the dots cover the ends of the
    // line, the frame covers its middle, and the text lies on the frame.
    scene->addItem(m_line);
    scene->addItem(m_dot1);
    scene->addItem(m_dot2);
    scene->addItem(m_labelFrame);
    scene->addItem(m_labelText);
    if (value() != 0) {
        m_dot1->setBrush(QBrush(kDotValue, Qt::SolidPattern));
        m_dot2->setBrush(QBrush(kDotValue, Qt::SolidPattern));
        setLabelText(QString::number(value()));
        layOutLabel(false);
        m_labelText->show();
        m_labelFrame->show();
    }
}

void DotsPair::removeFromScene(QGraphicsScene *scene)
{
    // Each item is checked, because removeItem() complains about an item that is not in that
    // scene. This also makes a second call harmless.
    if (m_line->scene() == scene)
        scene->removeItem(m_line);
    if (m_dot1->scene() == scene)
        scene->removeItem(m_dot1);
    if (m_dot2->scene() == scene)
        scene->removeItem(m_dot2);
    if (m_labelFrame->scene() == scene)
        scene->removeItem(m_labelFrame);
    if (m_labelText->scene() == scene)
        scene->removeItem(m_labelText);
}

void DotsPair::hide()
{
    m_labelFrame->hide();
    m_line->hide();
    m_dot1->hide();
    m_dot2->hide();
    m_labelText->hide();
}

void DotsPair::setLabelText(const QString &text)
{
    ensureLabelFont();
    // Setting the same text again would only re-lay out the label's document,
    // which is most of the cost of showing a program's values.
    if (m_labelString != text) {
        m_labelString = text;
        // Straight into the document: the item's own setPlainText would also
        // reset its (never shown) text cursor and scroll to it.
        m_labelText->document()->setPlainText(text);
    }
}

void DotsPair::setValue(int v)
{
    if (!SimpleDotsPair::isHoldable(v))
        return;
    // Only the number and the label's layout change here. The colour of the dots and the label's
    // visibility follow at the next redraw() or addToScene().
    m_value = v;
    setLabelText(QString::number(v));
    layOutLabel(true);
}

void DotsPair::redraw()
{
    if (value() != 0) {
        m_dot1->setBrush(QBrush(kDotValue, Qt::SolidPattern));
        m_dot2->setBrush(QBrush(kDotValue, Qt::SolidPattern));
        setLabelText(QString::number(value()));
        layOutLabel(false);
        m_labelText->show();
        m_labelFrame->show();
    } else {
        m_dot1->setBrush(QBrush(kDotIdle, Qt::SolidPattern));
        m_dot2->setBrush(QBrush(kDotIdle, Qt::SolidPattern));
        // The text keeps its last string while hidden; a later width replaces it through
        // setLabelText().
        m_labelText->hide();
        m_labelFrame->hide();
    }
    m_line->show();
    m_dot1->show();
    m_dot2->show();
}

void DotsPair::moveBy(QPoint d)
{
    m_dot1->moveBy(d);
    m_dot2->moveBy(d);
    // The dots shift their rectangles but the line shifts its position. The label is not moved
    // here: layOutLabel() adds m_offset when it next runs.
    m_line->setPos(m_line->pos() + d);
    m_offset = d;
}

void DotsPair::setDotsHoverable(bool hoverable)
{
    m_dot1->setAcceptHoverEvents(hoverable);
    m_dot2->setAcceptHoverEvents(hoverable);
}

Dot *DotsPair::dot1() const
{
    return m_dot1;
}

Dot *DotsPair::dot2() const
{
    return m_dot2;
}

bool DotsPair::isFirst() const
{
    return m_first;
}

int DotsPair::radius() const
{
    return m_radius;
}

QPoint DotsPair::offset() const
{
    return m_offset;
}

QGraphicsLineItem *DotsPair::lineItem() const
{
    return m_line;
}

QGraphicsRectItem *DotsPair::labelFrame() const
{
    return m_labelFrame;
}

QGraphicsTextItem *DotsPair::labelText() const
{
    // A caller may measure the item, so it must have its real font by now, even if no text was
    // ever set.
    const_cast<DotsPair *>(this)->ensureLabelFont();
    return m_labelText;
}

QPoint DotsPair::lineMiddle() const
{
    return QPoint((m_x1 + m_x2) / 2, (m_y1 + m_y2) / 2);
}

void DotsPair::setLabelCentre(const QPoint &centre)
{
    // Measured from the unmoved middle of the line, without m_offset, which layOutLabel() adds
    // itself. A hidden label takes up the shift when it is next laid out.
    m_labelShift = centre - lineMiddle();
    if (m_labelText->isVisible())
        layOutLabel(false);
}

QSize DotsPair::widestLabelSize()
{
    // Measured once, at the first call, and kept. It builds a text item, so the application object
    // must exist by then.
    static const QSize size = [] {
        QGraphicsTextItem text;
        text.setFont(labelFont());
        text.document()->setPlainText(QStringLiteral("170"));
        const QRectF bounds = text.boundingRect();
        // The frame of a label whose width has just changed is one pixel
        // larger on every side.
        return QSize(int(bounds.width()) + 2, int(bounds.height()) + 2);
    }();
    return size;
}

void DotsPair::layOutLabel(bool grow)
{
    ensureLabelFont();
    const QRectF bounds = m_labelText->boundingRect();
    const int w = int(bounds.width());
    const int h = int(bounds.height());
    const int cx = (m_x1 + m_x2) / 2 + m_offset.x() + m_labelShift.x();
    const int cy = (m_y1 + m_y2) / 2 + m_offset.y() + m_labelShift.y();
    // For a text of 30 by 22 centred on (100, 50), the text goes to (85, 39). The plain frame has
    // the same corner and size; the grown one starts at (84, 38) and is 32 by 24.
    m_labelText->setPos(cx - w / 2, cy - h / 2);
    if (grow)
        m_labelFrame->setRect(cx - (w + 2) / 2, cy - (h + 2) / 2, w + 2, h + 2);
    else
        m_labelFrame->setRect(cx - w / 2, cy - h / 2, w, h);
}
