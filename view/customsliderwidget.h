#pragma once

#include <QWidget>

namespace Ui {
class CustomSliderWidget;
}

// The impulse slider of a pop-up electrode pair: 0 or 25..170 us in steps
// of 5, with the chosen width shown above the slider.
class CustomSliderWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CustomSliderWidget(QWidget *parent = nullptr);
    ~CustomSliderWidget() override;

    // The form's fixed size, known without building a form.
    static constexpr int FORM_WIDTH = 230;
    static constexpr int FORM_HEIGHT = 80;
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

signals:
    void impulseClicked(int);
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onSliderChanged(int);

private:
    Ui::CustomSliderWidget *ui;
    int m_value = 0;
};
