#include "textrect.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPen>

TextRect::TextRect(const QString &text, int x, int y, TextRect::Alignment alignment)
    : QObject(nullptr)
    , m_text(new QGraphicsTextItem)
    , m_frame(new QGraphicsRectItem)
    , m_alignment(alignment)
    , m_x(x)
    , m_y(y)
{
    m_text->setFont(QFont(QStringLiteral("Segoe UI Bold"), 13));
    m_text->setPlainText(text);
    m_text->setTextWidth(m_textWidth);

    m_text->setZValue(1000);
    m_frame->setZValue(1000);

    layOut();

    m_frame->setBrush(QBrush(QColor(255, 255, 255, 200), Qt::SolidPattern));
    m_frame->setPen(QPen(QBrush(QColor(0, 0, 0, 200)), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

TextRect::~TextRect()
{
    delete m_frame;
    delete m_text;
}

void TextRect::addToScene(QGraphicsScene *scene)
{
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
    m_text->setPlainText(text);
    m_text->setTextWidth(m_textWidth);
    layOut();
}

void TextRect::setTextWidth(int width)
{
    m_textWidth = width;
    m_text->setTextWidth(m_textWidth);
    layOut();
}

void TextRect::setFont(const QFont &font)
{
    m_text->setFont(font);
    setTextWidth(m_textWidth);
}

QString TextRect::text() const
{
    return m_text->toPlainText();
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
    return m_text;
}

QGraphicsRectItem *TextRect::frameItem() const
{
    return m_frame;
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
