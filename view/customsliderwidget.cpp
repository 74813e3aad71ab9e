/*
 * Sets an impulse width in microseconds by mouse, keys or a typed number. User input ends in a new
 * slider position; its valueChanged signal runs onSliderChanged(), which works out the width,
 * writes the label and emits impulseClicked(). restoreState() goes round this path and emits
 * nothing. Position 0 means off, and positions 1 to 30 stand for 25 to 170 us in steps of 5. While
 * a number is typed, a value box covers the label, and leaving or hiding it drops the text.
 */
#include "view/customsliderwidget.h"
#include "ui_customsliderwidget.h"

#include <QFont>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

namespace {
// The value box lies over the rounded field of the label above the track,
// the unit inside it on the right.
const QRect ValueBoxAt(79, 10, 82, 26);
constexpr int UnitWidth = 34;
// QRect::right() is the last column inside, 160 here, so the unit starts at 160 + 1 - 34 = 127.
// Its width of 30 leaves 4 pixels to the box's right edge.
const QRect UnitAt(ValueBoxAt.right() + 1 - UnitWidth, 15, UnitWidth - 4, 16);
} // namespace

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
    // The filter sees the slider's keys before QSlider does and can replace its own key steps.
    ui->horizontalSlider->installEventFilter(this);
    m_value = 0;

    m_valueBox = new QLineEdit(this);
    m_valueBox->setObjectName(QStringLiteral("valueBox"));
    m_valueBox->setGeometry(ValueBoxAt);
    m_valueBox->setFont(labelFont);
    m_valueBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Keeps the typed digits clear of the unit, which lies over the right end of the box.
    m_valueBox->setTextMargins(0, 0, UnitWidth + 2, 0);
    m_valueBox->setLayoutDirection(Qt::LeftToRight);
    m_valueBox->setMaxLength(3);
    // Numbers above the highest width can be typed; typedWidth() brings them into range.
    m_valueBox->setValidator(new QIntValidator(0, 999, m_valueBox));
    m_valueBox->setStyleSheet(QStringLiteral(
        "QLineEdit { background: white; border: 1px solid rgb(70, 130, 200); border-radius: 6px; }"));
    m_valueBox->installEventFilter(this);
    m_valueBox->hide();
    // Made after the value box, so it is stacked above it.
    m_unit = new QLabel(this);
    m_unit->setObjectName(QStringLiteral("unitLabel"));
    m_unit->setGeometry(UnitAt);
    m_unit->setFont(labelFont);
    m_unit->setLayoutDirection(Qt::LeftToRight);
    m_unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_unit->hide();
    // Needs both the value box and the unit label, so it comes after they are made.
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
    setToolTip(tr("Click or drag to set the width, or type it and press Enter"));
    m_valueBox->setAccessibleName(tr("Impulse width typed"));
    // Uses the same translated text as the label, without the space that parts it from the number
    // there.
    m_unit->setText(tr(" us").trimmed());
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

// The division drops the remainder: 47 gives 27 / 5 = 5, the position of 45 us. 0 gives -4 and is
// raised to 0, and 300 gives 56 and is lowered to 30.
int CustomSliderWidget::positionFor(int microseconds)
{
    // What QSlider::setValue makes of it in the range 0..30.
    return qBound(0, (microseconds - 20) / 5, 30);
}

int CustomSliderWidget::microsecondsAt(int position)
{
    // Position 0 is off rather than 20 us, so the smallest width above zero is 25.
    return position == 0 ? 0 : 20 + 5 * position;
}

int CustomSliderWidget::typedWidth(int number)
{
    if (number <= 0)
        return 0;
    const int lowest = microsecondsAt(LowestPosition);
    const int highest = microsecondsAt(HighestPosition);
    // Rounds to the nearest 5: 47 becomes 45 and 48 becomes 50. Any number above zero stays on, so
    // 3 rounds to 5 and is raised to 25, while 999 ends at 170.
    return qBound(lowest, (number + 2) / 5 * 5, highest);
}

void CustomSliderWidget::restoreState(int position, int microseconds, const QString &labelText)
{
    // With the slider's signals blocked, onSliderChanged() does not run, so the width and label
    // are set by hand and nobody is told of a change. A null text keeps the label.
    const QSignalBlocker blocker(ui->horizontalSlider);
    ui->horizontalSlider->setValue(position);
    m_value = microseconds;
    if (!labelText.isNull())
        ui->label->setText(labelText);
}

void CustomSliderWidget::setValue(int microseconds)
{
    // If the position changes, onSliderChanged() replaces this with the width of the step, 45 for
    // 47. If it stays the same, no signal comes, the given number is kept and the label is not
    // rewritten.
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
    // valueChanged comes only when the position really changes, so setting the same one again
    // emits nothing.
    m_value = microsecondsAt(position);
    ui->label->setText(QString::number(m_value) + tr(" us"));
    emit impulseClicked(m_value);
}

void CustomSliderWidget::focusSlider()
{
    ui->horizontalSlider->setFocus(Qt::OtherFocusReason);
}

bool CustomSliderWidget::isTyping() const
{
    // isHidden() tells whether the box itself was hidden. isVisible() would also be false when
    // only a parent is hidden, and hideEvent() could then miss unfinished typing.
    return !m_valueBox->isHidden();
}

void CustomSliderWidget::hideEvent(QHideEvent *event)
{
    cancelTyping();
    QWidget::hideEvent(event);
}

QString CustomSliderWidget::typedText() const
{
    return m_valueBox->text();
}

void CustomSliderWidget::startTyping(const QString &text)
{
    // Puts the cursor after the first digit, so the following keys continue the number.
    m_valueBox->setText(text);
    ui->label->hide();
    m_valueBox->show();
    m_unit->show();
    m_valueBox->setFocus(Qt::OtherFocusReason);
}

void CustomSliderWidget::confirmTyping()
{
    if (!isTyping())
        return;
    bool number = false;
    // Read before closeValueBox(), which clears the text. An empty box gives no number and leaves
    // the slider alone.
    const int typed = m_valueBox->text().toInt(&number);
    closeValueBox();
    if (number)
        ui->horizontalSlider->setValue(positionFor(typedWidth(typed)));
}

void CustomSliderWidget::cancelTyping()
{
    if (isTyping())
        closeValueBox();
}

void CustomSliderWidget::closeValueBox()
{
    // Asked before hiding, since a hidden widget loses the focus. When the box closes because the
    // user went elsewhere, this is false and the focus stays where it went.
    const bool hadFocus = m_valueBox->hasFocus();
    m_valueBox->hide();
    m_unit->hide();
    m_valueBox->clear();
    ui->label->show();
    if (hadFocus)
        focusSlider();
}

bool CustomSliderWidget::valueBoxKey(QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Returning true ends the key here, so neither the line edit nor a parent acts on it as
        // well.
        confirmTyping();
        return true;
    case Qt::Key_Escape:
        cancelTyping();
        return true;
    default:
        return false;
    }
}

void CustomSliderWidget::mousePressEvent(QMouseEvent *event)
{
    // Goes out before the slider moves, so receivers hear of the press before any impulseClicked()
    // it causes.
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
    if (watched == m_valueBox) {
        // Leaving the box drops what was typed.
        if (event->type() == QEvent::FocusOut && isTyping())
            closeValueBox();
        else if (event->type() == QEvent::KeyPress)
            return valueBoxKey(static_cast<QKeyEvent *>(event));
        return QWidget::eventFilter(watched, event);
    }
    if (watched != ui->horizontalSlider || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Commands with Ctrl or Alt (Undo, the menus) pass by.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // A digit other than 0 (which turns the pair off) starts a typed width.
    if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9) {
        // The digit keys have consecutive codes, so Key_7 - Key_0 is 7 and gives the character 7.
        startTyping(QString(QChar(u'0' + (key->key() - Qt::Key_0))));
        return true;
    }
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
        // Home stops at the lowest width that is on; switching off takes 0, Delete or a step down
        // past it.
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
    // Steps may overshoot: Page Down, 25 us or 5 positions, at 35 us asks for 3 - 5 = -2 and ends
    // at 0, off.
    ui->horizontalSlider->setValue(qBound(int(OffPosition), to, int(HighestPosition)));
    // Keeps QSlider from adding its own step for the same key.
    return true;
}

void CustomSliderWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QWidget::paintEvent(event);
}
