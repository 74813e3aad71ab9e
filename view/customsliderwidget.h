#pragma once

#include <QWidget>

namespace Ui {
class CustomSliderWidget;
}

// The impulse slider of a pop-up electrode pair: 0 or 25..170 us in steps
// of 5, with the chosen width shown above the slider. A press anywhere in
// its box moves the slider to the pressed point. With the keyboard: the
// arrow keys step by 5 us, Page Up and Page Down by 25 us, Home and End go
// to 25 and 170 us, and 0 or Delete turns the pair off.
class CustomSliderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomSliderWidget(QWidget *parent = nullptr);
    ~CustomSliderWidget() override;

    // The form's fixed size, known without building a form.
    static constexpr int FORM_WIDTH = 230;
    static constexpr int FORM_HEIGHT = 80;
    // Slider positions: 0 is off, 1..30 are 25..170 us.
    static constexpr int OffPosition = 0;
    static constexpr int LowestPosition = 1;
    static constexpr int HighestPosition = 30;
    // What the arrow keys and Page Up/Down move, in positions (5 and 25 us).
    static constexpr int KeyStep = 1;
    static constexpr int PageStep = 5;

    // The slider position (0..30) a width moves the slider to.
    static int positionFor(int microseconds);
    // The width a slider position stands for.
    static int microsecondsAt(int position);

    // Puts a new form in a state reached elsewhere: slider position, value
    // and (unless null) label text, without reporting any of it.
    void restoreState(int position, int microseconds, const QString &labelText);

    void setValue(int microseconds);
    int value() const;
    void updateLabel();

    // Slider position (0..30) and label text, for tests and callers that
    // need to look at the form.
    int position() const;
    QString labelText() const;

    // The keyboard goes to the slider.
    void focusSlider();

    // The accessible name and description and the label's unit, in the
    // language installed.
    void retranslate();

signals:
    void impulseClicked(int);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // The slider's keys.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void onSliderChanged(int);
    void retranslateAccessibleTexts();

    Ui::CustomSliderWidget *ui;
    int m_value = 0;
};
