#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

class Dot;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsTextItem;

// An electrode pair drawn as two dots joined by a line, with the impulse
// width it shows in a small label at the middle of the line. The width is
// the model's; the pair only draws it.
class DotsPair : public QObject
{
    Q_OBJECT
public:
    DotsPair(int x1, int y1, int x2, int y2, int radius, int partId, int id, bool first);
    ~DotsPair() override;

    int id() const { return m_id; }
    int partId() const { return m_partId; }
    // The width shown: 0 (off) or 25 and more; other values are ignored.
    int value() const { return m_value; }
    virtual void setValue(int value);

    virtual void addToScene(QGraphicsScene *scene);
    virtual void removeFromScene(QGraphicsScene *scene);
    virtual void hide();

    void redraw();
    void moveBy(QPoint d);
    void setDotsHoverable(bool hoverable);

    Dot *dot1() const;
    Dot *dot2() const;
    bool isFirst() const;
    int radius() const;
    QPoint offset() const;

    QGraphicsLineItem *lineItem() const;
    QGraphicsRectItem *labelFrame() const;
    // The dots, the line and the width label take neither hover nor clicks:
    // on the body picture they sit on the muscle they stimulate, and
    // pointing at them points at the muscle below.
    void letMouseThrough();
    QGraphicsTextItem *labelText() const;

    // Where the label's centre goes when nothing moves it: the middle of
    // the line.
    QPoint lineMiddle() const;
    // The label's centre, moved from the middle of the line so that it
    // keeps clear of the labels of other pairs.
    void setLabelCentre(const QPoint &centre);
    // The size of the frame of a label of three digits, the widest a pair
    // shows (the digits are of one width).
    static QSize widestLabelSize();

protected:
    // Places the label at the middle of the line; grow makes the frame one
    // pixel larger than the text on every side.
    void layOutLabel(bool grow);
    void setLabelText(const QString &text);

private:
    // The label's font reaches its text item when the label is first given
    // a text, put on a scene visible, or looked at: most labels of a new
    // suit stay empty and hidden for a long time.
    void ensureLabelFont();

    QGraphicsRectItem *m_labelFrame = nullptr;
    Dot *m_dot1 = nullptr;
    Dot *m_dot2 = nullptr;
    QGraphicsLineItem *m_line = nullptr;
    QGraphicsTextItem *m_labelText = nullptr;
    QString m_labelString; // what m_labelText shows
    bool m_labelFontSet = false;
    int m_partId;
    int m_id;
    int m_value = 0;
    int m_x1, m_x2, m_y1, m_y2;
    int m_radius;
    QPoint m_offset;
    QPoint m_labelShift; // from the middle of the line
    bool m_first;
};
