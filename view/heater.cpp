/*
 * Shows a heater as clickable points while it is off and as full pictures while it is on. A click
 * changes nothing here: it only emits clicked(), and the picture follows when the owner calls
 * setOn(). m_on holds the state and m_shown whether the view wants the heater visible; showState()
 * applies the state once both are known. Hovering a point while the heater is off previews the
 * pads at half opacity, together with the point's hint.
 */
#include "view/heater.h"

#include "view/dot.h"
#include "view/hoverpixmapitem.h"
#include "view/textrect.h"

#include <QBrush>
#include <QFont>
#include <QGraphicsScene>
#include <QPen>

Heater::Heater(int id, const QStringList &images, QObject *parent)
    : QObject(parent)
    , m_id(id)
{
    for (const QString &path : images) {
        // The pads start hidden and are decoded when first shown.
        auto *picture = new HoverPixmapItem(path);
        picture->setOpacity(0.5);
        picture->setAcceptHoverEvents(true);
        picture->hide();
        connect(picture, &HoverPixmapItem::mouseClicked, this, &Heater::onHeaterClick);
        m_pictures.append(picture);
    }
}

Heater::~Heater()
{
    // The heater owns these objects even after addToScene(). A scene deletes the items it still
    // holds, so the heater must be destroyed before the scene.
    qDeleteAll(m_hints);
    qDeleteAll(m_points);
    qDeleteAll(m_pictures);
}

void Heater::addHeatPoint(int x, int y, int radius)
{
    auto *point = new Dot(x, y, radius);
    point->hide();
    point->setAcceptHoverEvents(true);
    // The point's hint is the one added with the same index.
    const int index = int(m_points.size());
    connect(point, &Dot::clicked, this, &Heater::onHeaterClick);
    // The index is captured by value, so hints may be added after their points; onDotEntered()
    // looks the hint up only when the pointer arrives.
    connect(point, &Dot::hoverEntered, this, [this, index] { onDotEntered(index); });
    connect(point, &Dot::hoverLeft, this, [this, index] { onDotLeft(index); });
    point->setBrush(QBrush(QColor(200, 200, 200), Qt::SolidPattern));
    point->setPen(QPen(QBrush(QColor(70, 108, 128)), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    point->setOpacity(0.8);
    m_points.append(point);
}

void Heater::addHint(int x, int y, const QString &russian, const QString &english)
{
    // Both lists grow together with m_hints, so one index finds a hint and its two texts. A new
    // hint starts in Russian until setHintLanguage() is called.
    m_hintsRussian.append(russian);
    m_hintsEnglish.append(english);
    auto *hint = new TextRect(russian, x, y, TextRect::Center);
    hint->setFont(QFont(QStringLiteral("Arial Rounded MT Bold"), 11, 500));
    hint->hide();
    hint->setTextWidth(600);
    m_hints.append(hint);
}

void Heater::addToScene(QGraphicsScene *scene)
{
    // Pads go in before points, so with equal z values a previewed pad lies beneath the point
    // under the pointer and does not take the hover from it.
    for (HoverPixmapItem *picture : std::as_const(m_pictures))
        scene->addItem(picture);
    for (Dot *point : std::as_const(m_points))
        scene->addItem(point);
    for (TextRect *hint : std::as_const(m_hints))
        hint->addToScene(scene);
}

void Heater::show()
{
    m_shown = true;
    showState();
}

void Heater::hide()
{
    m_shown = false;
    for (HoverPixmapItem *picture : std::as_const(m_pictures))
        picture->hide();
    for (Dot *point : std::as_const(m_points))
        point->hide();
    for (TextRect *hint : std::as_const(m_hints))
        hint->hide();
}

void Heater::setOn(bool on)
{
    // Repeating the present state must not reach showState(): with the heater off, that would hide
    // pads a hovered point is previewing.
    if (on == m_on)
        return;
    m_on = on;
    // While the heater is hidden only the state is kept; show() applies it later.
    if (m_shown)
        showState();
}

void Heater::showState()
{
    for (HoverPixmapItem *picture : std::as_const(m_pictures)) {
        // The opacity is set each time because a hover preview may have left the pads at 0.5.
        picture->setOpacity(m_on ? 1.0 : 0.5);
        picture->setVisible(m_on);
    }
    for (Dot *point : std::as_const(m_points))
        point->setVisible(!m_on);
    // A heater switched on covers its points, and with them their hints.
    if (m_on) {
        for (TextRect *hint : std::as_const(m_hints))
            hint->hide();
    }
}

bool Heater::isOn() const
{
    return m_on;
}

void Heater::setHintLanguage(bool english)
{
    for (int i = 0; i < m_hints.size(); ++i)
        m_hints[i]->setText(english ? m_hintsEnglish.value(i) : m_hintsRussian.value(i));
}

int Heater::id() const
{
    return m_id;
}

const QList<HoverPixmapItem *> &Heater::pictures() const
{
    return m_pictures;
}

const QList<Dot *> &Heater::points() const
{
    return m_points;
}

const QList<TextRect *> &Heater::hints() const
{
    return m_hints;
}

void Heater::onHeaterClick()
{
    // The owner switches the heater in the program, which then shows it.
    emit clicked(m_id);
}

void Heater::onDotEntered(int index)
{
    // A point may have no hint: with three points and two hints, index 2 shows only the pads.
    if (index < m_hints.size())
        m_hints[index]->show();
    if (!m_on) {
        for (HoverPixmapItem *picture : std::as_const(m_pictures)) {
            picture->setOpacity(0.5);
            picture->show();
        }
    }
}

void Heater::onDotLeft(int index)
{
    if (index < m_hints.size())
        m_hints[index]->hide();
    // If the heater was switched on while the pointer was on the point, the pads now show its
    // state and must stay.
    if (!m_on) {
        for (HoverPixmapItem *picture : std::as_const(m_pictures))
            picture->hide();
    }
}
