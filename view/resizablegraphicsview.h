#pragma once

#include <QGraphicsView>

#include <functional>

// The view of the main scene: keeps the scene fitted to the window, reports
// presses in the margin around the picture, and lets its owner take the
// keys (Tab included) before the scene and the focus chain do.
class ResizableGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    explicit ResizableGraphicsView(QWidget *parent = nullptr);
    explicit ResizableGraphicsView(QGraphicsScene *scene, QWidget *parent = nullptr);

    // Sees every key pressed while the view has the focus; a key it takes
    // (returns true for) goes no further.
    using KeyHandler = std::function<bool(QKeyEvent *)>;
    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }

signals:
    void clicked();
    // The context menu was asked for: with the right button at
    // `scenePoint`, to open at `screenPoint`, or with the keyboard's menu
    // key (`byKeys`), for whatever the keys have marked.
    void contextMenuRequested(const QPointF &scenePoint, const QPoint &screenPoint, bool byKeys);

protected:
    bool event(QEvent *event) override;
    // Tab into the view is the key handler's Tab: the mark lands on the
    // first part (Shift+Tab: the last) at once, with no empty stop first.
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    KeyHandler m_keyHandler;
};
