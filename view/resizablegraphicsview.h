#pragma once

#include <QGraphicsView>

// The view of the main scene: keeps the scene fitted to the window and
// reports presses in the margin around the picture.
class ResizableGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit ResizableGraphicsView(QWidget *parent = nullptr);
    explicit ResizableGraphicsView(QGraphicsScene *scene, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
