#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

class DotsPair;
class Heater;
class PopDotsPair;
class ProgramModel;
class QGraphicsScene;

// The suit drawn on the body picture: its 40 electrode pairs (on the body
// and in the pop-up view of their part) and its 14 heaters, made from the
// catalogue tables. The body pairs and the heaters show the program model's
// half-hour on screen and follow every change of it; a click on a heater
// switches it in the model. The pop-up pairs draw the editing session of
// the part being edited (ImpulseAdder), not the model.
class MioSuit : public QObject
{
    Q_OBJECT
public:
    explicit MioSuit(ProgramModel *model, QObject *parent = nullptr);
    // The same from other catalogue tables.
    MioSuit(ProgramModel *model, const QString &contactsPath, const QString &heatersPath,
            const QString &heatPointsPath, QObject *parent = nullptr);
    ~MioSuit() override;

    // ---- The body pairs and the heaters.

    void addToScene(QGraphicsScene *scene);
    // Works out the outlines of the dots ahead of their first showing: a
    // dot's bounding rectangle is computed from its stroked outline once,
    // when first asked for, which a scene does for every item.
    void prepareShapes();
    // The heat view: the heaters instead of the pairs, or back.
    void setHeatView(bool heat);
    bool isHeatView() const { return m_heatView; }
    // For a preview of what is not in the model (the interval simulation):
    // pair id shows `value` until endPreview() shows the model again.
    void showPair(int id, int value);
    void endPreview();
    bool isFirstMuscle(int id) const;
    void setHintLanguage(bool english);

    const QList<DotsPair *> &pairs() const { return m_dotsPairs; }
    const QList<PopDotsPair *> &popPairs() const { return m_popDotsPairs; }
    const QList<Heater *> &heaterList() const { return m_heaters; }
    QStringList pairNames() const { return m_pairNames; }

private:
    void readCatalogues(const QString &contactsPath, const QString &heatersPath,
                        const QString &heatPointsPath);
    // Moves the body pairs' labels clear of each other.
    void placeLabels();
    // The body pair takes the model's width.
    void drawPair(int id);
    void drawHeater(int heater);
    void drawAll();
    void onHeaterClicked(int heater);

    ProgramModel *m_model;
    QList<DotsPair *> m_dotsPairs;
    QList<PopDotsPair *> m_popDotsPairs;
    QStringList m_pairNames;
    QList<Heater *> m_heaters;
    bool m_heatView = false;
    bool m_preview = false;
};
