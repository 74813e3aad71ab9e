#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class Dot;
class HoverPixmapItem;
class QGraphicsScene;
class TextRect;

// One heating element of the suit, shown in the heat view: grey heat points
// while off, its pads in full while on. A click on a point or a pad asks for
// the heater to be switched (clicked); setOn shows the state it then has.
class Heater : public QObject
{
    Q_OBJECT
public:
    Heater(int id, const QStringList &images, QObject *parent = nullptr);
    ~Heater() override;

    void addHeatPoint(int x, int y, int radius);
    void addHint(int x, int y, const QString &russian, const QString &english);
    void addToScene(QGraphicsScene *scene);
    void show();
    void hide();
    void setOn(bool on);
    bool isOn() const;
    void setHintLanguage(bool english);

    int id() const;
    const QList<HoverPixmapItem *> &pictures() const;
    const QList<Dot *> &points() const;
    const QList<TextRect *> &hints() const;

signals:
    // A click on a point or a pad: the user wants the heater switched.
    void clicked(int id);

private:
    void onHeaterClick();
    // The pointer came onto or left heat point `index`.
    void onDotEntered(int index);
    void onDotLeft(int index);

    QList<HoverPixmapItem *> m_pictures;
    QList<Dot *> m_points;
    QList<TextRect *> m_hints;
    QStringList m_hintsRussian;
    QStringList m_hintsEnglish;
    // Pads or points as the state says, while the heat view shows the heater.
    void showState();

    int m_id;
    bool m_on = false;
    bool m_shown = false;
};
