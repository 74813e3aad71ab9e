#pragma once

#include <QList>
#include <QRect>
#include <QStringList>

#include "view/dotspair.h"

class CustomSliderWidget;
class QGraphicsProxyWidget;
class TextRect;

// An electrode pair in the enlarged pop-up view of its part: large dots with
// hints, and a slider that sets the pair's impulse width.
class PopDotsPair : public DotsPair
{
    Q_OBJECT
public:
    PopDotsPair(int x1, int y1, int x2, int y2, int radius, int partId, int id, bool first,
                const QStringList &hints1, const QStringList &hints2, const QList<int> &hintX,
                const QList<int> &hintY);
    PopDotsPair(int x1, int y1, int x2, int y2, int radius, int partId, int id, bool first,
                const QStringList &hints1, const QStringList &hints2, const QList<int> &hintX,
                const QList<int> &hintY, int sliderX, int sliderY);
    ~PopDotsPair() override;

    void setHintLanguage(bool english);

    // The body picture's pixels, which the scene shows: a slider's box stays
    // inside, so that the scene does not grow and the picture keeps its size.
    static constexpr QRect PictureRect = QRect(0, 0, 904, 919);
    // Where a slider's box of size `box` goes beside a pair that occupies
    // `pair`, inside `bounds` and clear of the pair: at `fixed` when that is
    // given, else to its right, left, below or above, the first of them that
    // is also clear of the boxes in `taken` (or, when none is, the first
    // clear of the pair).
    static QRect placeSlider(const QRect &pair, const QSize &box, const QRect &bounds,
                             const QRect &fixed = QRect(), const QList<QRect> &taken = {});
    // The pair's dots, as large as hovering makes them, and its value label,
    // in scene coordinates: its slider's box leaves them uncovered.
    QRect clearArea() const;

    // The keyboard's mark: the dots grow and the first hint shows, as under
    // the pointer.
    void setMarked(bool marked);
    // The pair's slider opens with the keys on it, as on a click on a dot.
    void openSlider() { onDotClicked(); }

    void addToScene(QGraphicsScene *scene) override;
    void removeFromScene(QGraphicsScene *scene) override;
    void hide() override;
    void setValue(int value) override;

    // The slider form is built when the pair first goes on a scene (or is
    // asked for here); until then the pair keeps the slider's state itself.
    CustomSliderWidget *slider() const;
    QGraphicsProxyWidget *sliderProxy() const;
    TextRect *hint1() const;
    TextRect *hint2() const;

signals:
    // The user moved the pair's slider to `width`.
    void widthChosen(int pair, int width);

private:
    void onImpulseClicked(int);
    // The pointer came onto the first dot (first) or the second.
    void onDotHoverEntered(bool first);
    void onDotHoverLeft();
    void onDotClicked();

    CustomSliderWidget *ensureSlider();
    // Shows a hint of the pair unless it would cover the pair's open slider.
    void showHint(TextRect *hint);
    bool hintCoversSlider(const TextRect *hint) const;
    // CustomSliderWidget::setValue and what its slider reports back, for a
    // slider whose form is not built yet.
    void setUnbuiltSliderValue(int v);

    TextRect *m_hint1 = nullptr;
    TextRect *m_hint2 = nullptr;
    QString m_hints1[2];
    QString m_hints2[2];
    CustomSliderWidget *m_slider = nullptr;
    QGraphicsProxyWidget *m_proxy = nullptr;
    // The slider while its form is not built: geometry, position, value and
    // label text (null: the form's own).
    QRect m_sliderGeometry;
    QRect m_clearArea;
    // The catalogue's place for the box, null when it gives none.
    QRect m_fixedSlider;
    int m_sliderPosition = 0;
    int m_sliderValue = 0;
    QString m_sliderLabel;
};
