/*
 * Draws a progress bar into pixmaps ahead of time and copies them in when the bar is to be
 * painted. prepare() renders a hidden twin over the label's picture and stores the result under
 * the value; eventFilter() looks it up by the bar's current value. The twin takes over the bar's
 * size, range and format in the constructor only, so these must be settled before.
 */
#include "app/progresspictures.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>

ProgressPictures::ProgressPictures(QProgressBar *bar, QLabel *under)
    : QObject(bar)
    , m_bar(bar)
    , m_under(under)
    , m_twin(new QProgressBar(bar->parentWidget()))
{
    // Same parent, so the same style, palette and font as the shown bar.
    m_twin->hide();
    m_twin->setAttribute(Qt::WA_DontShowOnScreen);
    m_twin->setGeometry(bar->geometry());
    m_twin->setRange(bar->minimum(), bar->maximum());
    m_twin->setTextVisible(bar->isTextVisible());
    m_twin->setFormat(bar->format());
    m_twin->setAlignment(bar->alignment());
    m_twin->setOrientation(bar->orientation());
    m_twin->setInvertedAppearance(bar->invertedAppearance());
    m_twin->setTextDirection(bar->textDirection());
    bar->installEventFilter(this);
}

void ProgressPictures::prepare(int value)
{
    const qreal ratio = m_bar->devicePixelRatioF();
    Picture picture;
    // At a pixel ratio of 2, a bar of 200 by 20 gets 400 by 40 pixels, which the painter still
    // measures as 200 by 20.
    picture.pixmap = QPixmap(m_bar->size() * ratio);
    picture.pixmap.setDevicePixelRatio(ratio);
    picture.active = m_bar->isActiveWindow();
    QPainter painter(&picture.pixmap);
    const QPoint at = m_under->mapFromGlobal(m_bar->mapToGlobal(QPoint(0, 0)));
    painter.drawPixmap(QPoint(0, 0), m_under->pixmap(), QRect(at, m_bar->size()));
    m_twin->setValue(value);
    // DrawChildren without the window background flag keeps the twin from filling over the label's
    // piece just drawn.
    m_twin->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    // The painter has to let go of the pixmap before the hash takes its copy.
    painter.end();
    m_pictures.insert(value, picture);
}

bool ProgressPictures::has(int value) const
{
    return m_pictures.contains(value);
}

bool ProgressPictures::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_bar || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    const auto it = m_pictures.constFind(m_bar->value());
    // Returning false lets the bar paint itself, also for a value without a picture; true further
    // down keeps the event from it.
    if (it == m_pictures.constEnd() || it->active != m_bar->isActiveWindow()
        || it->pixmap.deviceIndependentSize() != QSizeF(m_bar->size())
        || it->pixmap.devicePixelRatio() != m_bar->devicePixelRatioF())
        return false;
    QPainter(m_bar).drawPixmap(0, 0, it->pixmap);
    return true;
}
