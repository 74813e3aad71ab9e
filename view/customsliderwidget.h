#pragma once

#include <QWidget>

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace Ui {
class CustomSliderWidget;
}

// The impulse slider of a pop-up electrode pair: 0 or 25..170 us in steps
// of 5, with the chosen width shown above the slider. A press anywhere in
// its box moves the slider to the pressed point. With the keyboard: the
// arrow keys step by 5 us, Page Up and Page Down by 25 us, Home and End go
// to 25 and 170 us, and 0 or Delete turns the pair off. A width can be
// typed as well: a digit from 1 to 9 opens the value box with it, Enter
// takes the number (as typedWidth() makes it a width) and Escape drops it.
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
    // The width a typed number gives: 0 is off, a number from 1 to 25 the
    // narrowest width, one above 170 the widest, and any other the nearest
    // multiple of 5 (half-way numbers upwards).
    static int typedWidth(int number);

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

    // A width is being typed in the value box.
    bool isTyping() const;
    QString typedText() const;
    // Opens the value box with `text`, the keys going to it.
    void startTyping(const QString &text);
    // The typed number becomes the width (nothing typed: nothing changes),
    // and the box closes; the keys go back to the slider.
    void confirmTyping();
    // Closes the value box without a change.
    void cancelTyping();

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
    // A slider closed with the value box open drops what was typed.
    void hideEvent(QHideEvent *event) override;

private:
    void onSliderChanged(int);
    void retranslateAccessibleTexts();
    // The keys of the value box: Enter takes the number, Escape drops it.
    bool valueBoxKey(QKeyEvent *key);
    void closeValueBox();

    Ui::CustomSliderWidget *ui;
    int m_value = 0;
    // The value box over the label, and the unit beside it while it is open.
    QLineEdit *m_valueBox = nullptr;
    QLabel *m_unit = nullptr;
};
