#pragma once

#include <QSlider>

// A slider whose handle jumps to the point pressed with the left button.
class CustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit CustomSlider(QWidget *parent = nullptr);
    explicit CustomSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

    // The value whose handle is centred on `point` (in the slider's own
    // coordinates; a point beside the groove counts by its position along
    // it), within the slider's range.
    int valueAt(const QPointF &point) const;
    // Where the handle is drawn now.
    QRect handleRect() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
