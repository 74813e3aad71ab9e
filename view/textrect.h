/*
 * Declares a hint that puts off its costly layout: setters store a value and mark the layout
 * pending, and it runs at once only for a visible hint on a scene, otherwise when needed.
 */
#pragma once

#include <QFont>
#include <QObject>
#include <QString>

class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsTextItem;

// A hint: text on a translucent framed box, anchored at a scene point.
class TextRect : public QObject
{
    Q_OBJECT
public:
    // Says what the anchor is, the box's middle or its top left corner: a 100 by 20 box at (300,
    // 200) starts at (250, 190) with Center.
    enum Alignment { Center = 0, Corner = 1 };
    Q_ENUM(Alignment)

    TextRect(const QString &text, int x, int y, TextRect::Alignment alignment);
    ~TextRect() override;

    void addToScene(QGraphicsScene *scene);
    void removeFromScene(QGraphicsScene *scene);
    void show();
    void hide();

    void setText(const QString &text);
    void setTextWidth(int width);
    void setFont(const QFont &font);

    QString text() const;
    int textWidth() const;
    Alignment alignment() const;
    bool isVisible() const;
    QGraphicsTextItem *textItem() const;
    QGraphicsRectItem *frameItem() const;

private:
    void changed();
    void ensureLaidOut();
    void layOut();

    QGraphicsTextItem *m_text = nullptr;
    QGraphicsRectItem *m_frame = nullptr;
    QString m_string;
    QFont m_font;
    bool m_pending = true;
    Alignment m_alignment;
    int m_x;
    int m_y;
    int m_textWidth = 600;
};
