#pragma once

#include <QLabel>
#include <QPoint>

class QMouseEvent;

// One of the two draggable markers of a TimeAxis. It only reports presses
// (with the press position in its own coordinates) and releases; mouse moves
// are left to the parent axis, which receives them in its own coordinates
// while the marker is held.
class Pointer : public QLabel
{
    Q_OBJECT

public:
    explicit Pointer(QWidget *parent = nullptr);

signals:
    void pressed(QPoint offset);
    void released();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
