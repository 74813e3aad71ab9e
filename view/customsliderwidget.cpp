#include "view/customsliderwidget.h"
#include "ui_customsliderwidget.h"

#include <QFont>
#include <QKeyEvent>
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
    ui->horizontalSlider->setMaximum(HighestPosition);
    connect(ui->horizontalSlider, &QSlider::valueChanged, this, &CustomSliderWidget::onSliderChanged);
    ui->horizontalSlider->installEventFilter(this);
    m_value = 0;
    retranslateAccessibleTexts();
}

void CustomSliderWidget::retranslate()
{
    retranslateAccessibleTexts();
    // The label is the form's "0 us" or a width with its unit.
    updateLabel();
}

void CustomSliderWidget::retranslateAccessibleTexts()
{
    setAccessibleName(tr("Impulse width"));
    ui->horizontalSlider->setAccessibleName(tr("Impulse width"));
    ui->horizontalSlider->setAccessibleDescription(
        tr("Arrow keys: 5 us; Page Up, Page Down: 25 us; Home: 25 us; End: 170 us; 0 or Delete: off"));
}

void CustomSliderWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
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

void CustomSliderWidget::focusSlider()
{
    ui->horizontalSlider->setFocus(Qt::OtherFocusReason);
}

void CustomSliderWidget::mousePressEvent(QMouseEvent *event)
{
    emit clicked();
    // A press in the box beside the track counts as a press on the track
    // at the same point along it.
    if (event->button() == Qt::LeftButton) {
        CustomSlider *slider = ui->horizontalSlider;
        slider->setValue(slider->valueAt(slider->mapFrom(this, event->position())));
        focusSlider();
    }
    event->accept();
}

bool CustomSliderWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->horizontalSlider || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Commands with Ctrl or Alt (Undo, the menus) pass by.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int now = ui->horizontalSlider->value();
    int to;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        to = now + KeyStep;
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        to = now - KeyStep;
        break;
    case Qt::Key_PageUp:
        to = now + PageStep;
        break;
    case Qt::Key_PageDown:
        to = now - PageStep;
        break;
    case Qt::Key_Home:
        to = LowestPosition;
        break;
    case Qt::Key_End:
        to = HighestPosition;
        break;
    case Qt::Key_0:
    case Qt::Key_Delete:
        to = OffPosition;
        break;
    default:
        return false;
    }
    ui->horizontalSlider->setValue(qBound(int(OffPosition), to, int(HighestPosition)));
    return true;
}

void CustomSliderWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QWidget::paintEvent(event);
}
