#include "view/textrect.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPen>

TextRect::TextRect(const QString &text, int x, int y, TextRect::Alignment alignment)
    : QObject(nullptr)
    , m_text(new QGraphicsTextItem)
    , m_frame(new QGraphicsRectItem)
    , m_string(text)
    , m_font(QStringLiteral("Segoe UI Bold"), 13)
    , m_alignment(alignment)
    , m_x(x)
    , m_y(y)
{
    m_text->setZValue(1000);
    m_frame->setZValue(1000);

    m_frame->setBrush(QBrush(QColor(255, 255, 255, 200), Qt::SolidPattern));
    m_frame->setPen(QPen(QBrush(QColor(0, 0, 0, 200)), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    // Text, font and width reach the text item, and the box is laid out,
    // when the hint is first needed: hints start hidden, and laying out
    // hundreds of long hints nobody has looked at yet costs a noticeable
    // part of the start-up. Until then the text waits at the anchor.
    m_text->setPos(x, y);
    m_pending = true;
}

TextRect::~TextRect()
{
    delete m_frame;
    delete m_text;
}

void TextRect::addToScene(QGraphicsScene *scene)
{
    if (m_text->isVisible())
        ensureLaidOut();
    scene->addItem(m_frame);
    scene->addItem(m_text);
}

void TextRect::removeFromScene(QGraphicsScene *scene)
{
    if (m_frame->scene() == scene)
        scene->removeItem(m_frame);
    if (m_text->scene() == scene)
        scene->removeItem(m_text);
}

void TextRect::show()
{
    ensureLaidOut();
    m_frame->show();
    m_text->show();
}

void TextRect::hide()
{
    m_frame->hide();
    m_text->hide();
}

void TextRect::setText(const QString &text)
{
    m_string = text;
    changed();
}

void TextRect::setTextWidth(int width)
{
    m_textWidth = width;
    changed();
}

void TextRect::setFont(const QFont &font)
{
    m_font = font;
    changed();
}

QString TextRect::text() const
{
    return m_string;
}

int TextRect::textWidth() const
{
    return m_textWidth;
}

TextRect::Alignment TextRect::alignment() const
{
    return m_alignment;
}

bool TextRect::isVisible() const
{
    return m_text->isVisible();
}

QGraphicsTextItem *TextRect::textItem() const
{
    const_cast<TextRect *>(this)->ensureLaidOut();
    return m_text;
}

QGraphicsRectItem *TextRect::frameItem() const
{
    const_cast<TextRect *>(this)->ensureLaidOut();
    return m_frame;
}

void TextRect::changed()
{
    m_pending = true;
    // Only a box that can be seen is laid out at once. A new item counts as
    // visible until it is hidden, so a hint set up before it is hidden and
    // put on a scene waits, like a hidden one, until it is shown, put on a
    // scene visible, or looked at through textItem() or frameItem().
    if (m_text->isVisible() && m_text->scene())
        ensureLaidOut();
}

void TextRect::ensureLaidOut()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_text->setFont(m_font);
    m_text->setPlainText(m_string);
    m_text->setTextWidth(m_textWidth);
    layOut();
}

void TextRect::layOut()
{
    const QRectF bounds = m_text->boundingRect();
    const int w = int(bounds.width());
    const int h = int(bounds.height());
    if (m_alignment == Corner) {
        m_frame->setRect(m_x, m_y, w, h);
        m_text->setPos(m_x + 2, m_y);
    } else {
        m_frame->setRect(m_x - w / 2, m_y - h / 2, w, h);
        m_text->setPos(m_x - w / 2, m_y - h / 2);
    }
}
