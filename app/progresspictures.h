#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>

class QLabel;
class QProgressBar;

// Pictures of a progress bar at chosen values, each drawn ahead of time over
// what the bar lies on, so that the repaint that follows a change to such a
// value copies a picture instead of drawing the bar anew. A picture is used
// only while the window is in the state it was drawn in (active or not, the
// same size and pixel ratio); otherwise the bar paints itself as usual.
class ProgressPictures : public QObject
{
    Q_OBJECT
public:
    // The bar lies on the label's pixmap, which shows through it.
    ProgressPictures(QProgressBar *bar, QLabel *under);

    void prepare(int value);
    bool has(int value) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Picture
    {
        QPixmap pixmap;
        bool active = false;
    };

    QProgressBar *m_bar;
    QLabel *m_under;
    // A hidden bar like the shown one, drawn at each value in its place.
    QProgressBar *m_twin;
    QHash<int, Picture> m_pictures;
};
