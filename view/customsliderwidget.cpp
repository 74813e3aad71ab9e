#include "view/customsliderwidget.h"
#include "ui_customsliderwidget.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

CustomSliderWidget::CustomSliderWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CustomSliderWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    QFont labelFont = ui->label->font();
    labelFont.setPointSize(11);
    ui->label->setFont(labelFont);
    ui->horizontalSlider->setMaximum(30);
    connect(ui->horizontalSlider, SIGNAL(valueChanged(int)), this, SLOT(onSliderChanged(int)));
    m_value = 0;
}

CustomSliderWidget::~CustomSliderWidget()
{
    delete ui;
}

int CustomSliderWidget::positionFor(int microseconds)
{
    // What QSlider::setValue makes of it in the range 0..30.
    return qBound(0, (microseconds - 20) / 5, 30);
}

int CustomSliderWidget::microsecondsAt(int position)
{
    return position == 0 ? 0 : 20 + 5 * position;
}

void CustomSliderWidget::restoreState(int position, int microseconds, const QString &labelText)
{
    const QSignalBlocker blocker(ui->horizontalSlider);
    ui->horizontalSlider->setValue(position);
    m_value = microseconds;
    if (!labelText.isNull())
        ui->label->setText(labelText);
}

void CustomSliderWidget::setValue(int microseconds)
{
    m_value = microseconds;
    // QSlider clamps the position to its range 0..30.
    ui->horizontalSlider->setValue((microseconds - 20) / 5);
}

int CustomSliderWidget::value() const
{
    return m_value;
}

void CustomSliderWidget::updateLabel()
{
    ui->label->setText(QString::number(m_value) + tr(" us"));
}

int CustomSliderWidget::position() const
{
    return ui->horizontalSlider->value();
}

QString CustomSliderWidget::labelText() const
{
    return ui->label->text();
}

void CustomSliderWidget::onSliderChanged(int position)
{
    m_value = microsecondsAt(position);
    ui->label->setText(QString::number(m_value) + tr(" us"));
    emit impulseClicked(m_value);
}

void CustomSliderWidget::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    event->accept();
}

void CustomSliderWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QWidget::paintEvent(event);
}
