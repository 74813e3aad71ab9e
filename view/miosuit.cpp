/*
 * Draws the program on the body picture, as widths on electrode pairs and heaters switched on or
 * off. The constructor builds the items from three tables; a row's position in the contacts table
 * is the pair's id, here and towards the model. Signals of the ProgramModel lead to drawPair(),
 * drawHeater() or drawAll(), which read the model afresh, and a heater click only changes the
 * model. showPair() starts a preview that shows other values in place of the model's until
 * endPreview().
 */
#include "view/miosuit.h"

#include "model/catalogue.h"
#include "model/programmodel.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "view/heater.h"
#include "view/labelplacement.h"
#include "view/popdotspair.h"

namespace {
constexpr int BodyRadius = 5;
constexpr int PopRadius = 15;
constexpr int HeatPointRadius = 11;
} // namespace

MioSuit::MioSuit(ProgramModel *model, QObject *parent)
    : MioSuit(model, QStringLiteral(":/data/Contacts.csv"), QStringLiteral(":/data/heaters.csv"),
              QStringLiteral(":/data/heatPoints.csv"), parent)
{}

MioSuit::MioSuit(ProgramModel *model, const QString &contactsPath, const QString &heatersPath,
                 const QString &heatPointsPath, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
    // The lists are filled before any signal can ask for drawing; the closing drawAll() shows what
    // the model holds already.
    readCatalogues(contactsPath, heatersPath, heatPointsPath);
    connect(m_model, &ProgramModel::pairChanged, this, &MioSuit::drawPair);
    connect(m_model, &ProgramModel::heaterChanged, this, &MioSuit::drawHeater);
    connect(m_model, &ProgramModel::shownHalfhourChanged, this, &MioSuit::drawAll);
    connect(m_model, &ProgramModel::programReset, this, &MioSuit::drawAll);
    drawAll();
}

MioSuit::~MioSuit()
{
    qDeleteAll(m_dotsPairs);
    qDeleteAll(m_popDotsPairs);
    qDeleteAll(m_heaters);
}

void MioSuit::readCatalogues(const QString &contactsPath, const QString &heatersPath,
                             const QString &heatPointsPath)
{
    // The program's own table is read once for the suit and the model.
    const QList<ContactRow> contacts = contactsPath == QLatin1String(":/data/Contacts.csv")
                                           ? Catalogue::contacts()
                                           : Catalogue::readContacts(contactsPath);
    // No row is skipped, so id is at once the row, the place in m_dotsPairs and the place in
    // m_popDotsPairs.
    for (int id = 0; id < contacts.size(); ++id) {
        const ContactRow &row = contacts.at(id);
        m_pairNames.append(row.name);

        auto *pair = new DotsPair(row.x1, row.y1, row.x2, row.y2, BodyRadius, row.partId, id, row.first);
        pair->hide();
        pair->letMouseThrough();
        m_dotsPairs.append(pair);

        const QList<int> hintX{row.hintX1, row.hintX2};
        const QList<int> hintY{row.hintY1, row.hintY2};
        // A sliderX of -1 marks a row without a slider place of its own; the pair is then built by
        // the shorter constructor.
        PopDotsPair *popPair =
            row.sliderX != -1
                ? new PopDotsPair(row.popx1, row.popy1, row.popx2, row.popy2, PopRadius, row.partId, id,
                                  row.first, row.hints1, row.hints2, hintX, hintY, row.sliderX, row.sliderY)
                : new PopDotsPair(row.popx1, row.popy1, row.popx2, row.popy2, PopRadius, row.partId, id,
                                  row.first, row.hints1, row.hints2, hintX, hintY);
        m_popDotsPairs.append(popPair);
    }
    placeLabels();

    for (const HeaterRow &row : Catalogue::readHeaters(heatersPath)) {
        auto *heater = new Heater(row.id, row.images);
        // Taken before the append, so it is this heater's place in the list; the lambda keeps it
        // by value.
        const int index = int(m_heaters.size());
        connect(heater, &Heater::clicked, this, [this, index] { onHeaterClicked(index); });
        m_heaters.append(heater);
    }

    for (const HeatPointsRow &row : Catalogue::readHeatPoints(heatPointsPath)) {
        // Row ids are used as places in m_heaters, so the heaters have to be read first; a row
        // that fits no heater is skipped.
        if (row.id < 0 || row.id >= m_heaters.size())
            continue;
        Heater *heater = m_heaters.at(row.id);
        for (int j = 0; j < row.completePoints(); ++j) {
            heater->addHeatPoint(row.x.at(j), row.y.at(j), HeatPointRadius);
            heater->addHint(row.hintX.at(j), row.hintY.at(j), row.hintRU.at(j), row.hintEN.at(j));
        }
    }
}

void MioSuit::placeLabels()
{
    // Pairs of neighbouring muscles lie close together (the front of the
    // thigh): their labels keep clear of each other at every width.
    QList<QPoint> middles;
    for (const DotsPair *pair : std::as_const(m_dotsPairs))
        middles.append(pair->lineMiddle());
    // A label gives way only to those of pairs earlier in the table, by the cheapest free move: 3
    // pixels up cost 9, 2 sideways 16. The centres come back in the order of the middles, so index
    // i fits both lists.
    const QList<QPoint> centres = LabelPlacement::place(middles, DotsPair::widestLabelSize());
    for (int i = 0; i < m_dotsPairs.size(); ++i)
        m_dotsPairs.at(i)->setLabelCentre(centres.at(i));
}

// ---- drawing the model

void MioSuit::drawPair(int id)
{
    DotsPair *pair = m_dotsPairs.value(id, nullptr);
    if (!pair)
        return;
    const int width = m_model->width(id);
    // During a preview the model's changes are not drawn; endPreview() catches up on them.
    if (!m_preview) {
        // A pair that already shows the width is left alone: laying out a
        // label is the cost of drawing a pair.
        const bool shown = width != 0 && !m_heatView;
        // Both are compared, since switching the heat view changes what is shown while the width
        // stays the same.
        if (pair->value() != width || pair->dot1()->isVisible() != shown) {
            pair->setValue(width);
            if (shown)
                pair->redraw();
            else
                pair->hide();
        }
    }
}

void MioSuit::drawHeater(int heater)
{
    if (Heater *h = m_heaters.value(heater, nullptr))
        h->setOn(m_model->isHeaterOn(heater));
}

void MioSuit::drawAll()
{
    for (int id = 0; id < m_dotsPairs.size(); ++id)
        drawPair(id);
    for (int heater = 0; heater < m_heaters.size(); ++heater)
        drawHeater(heater);
}

void MioSuit::onHeaterClicked(int heater)
{
    m_model->switchHeater(heater, !m_model->isHeaterOn(heater));
}

// ---- body-picture pairs and heaters

void MioSuit::addToScene(QGraphicsScene *scene)
{
    for (DotsPair *pair : std::as_const(m_dotsPairs))
        pair->addToScene(scene);
    for (Heater *heater : std::as_const(m_heaters))
        heater->addToScene(scene);
}

void MioSuit::prepareShapes()
{
    for (DotsPair *pair : std::as_const(m_dotsPairs)) {
        // The rectangles are not used; the calls are made for the work boundingRect() does in the
        // dots.
        pair->dot1()->boundingRect();
        pair->dot2()->boundingRect();
    }
    for (Heater *heater : std::as_const(m_heaters)) {
        for (Dot *point : heater->points())
            point->boundingRect();
    }
}

void MioSuit::setHeatView(bool heat)
{
    // Set before the loop, because drawPair() reads it to decide whether a pair shows.
    m_heatView = heat;
    for (int id = 0; id < m_dotsPairs.size(); ++id)
        drawPair(id);
    for (Heater *heater : std::as_const(m_heaters))
        heat ? heater->show() : heater->hide();
}

void MioSuit::showPair(int id, int value)
{
    DotsPair *pair = m_dotsPairs.value(id, nullptr);
    if (!pair)
        return;
    // Set even when the pair turns out to need no redraw, so that model changes cannot overwrite
    // the previewed values.
    m_preview = true;
    // A pair that already shows the value is left alone: the simulation
    // sets every pair at every step, and most keep theirs.
    const bool shown = value != 0 && !m_heatView;
    if (pair->value() == value && pair->dot1()->isVisible() == shown)
        return;
    pair->setValue(value);
    if (shown)
        pair->redraw();
    else
        pair->hide();
}

void MioSuit::endPreview()
{
    if (!m_preview)
        return;
    // Cleared before the loop, or drawPair() would still hold back and the previewed values would
    // stay.
    m_preview = false;
    for (int id = 0; id < m_dotsPairs.size(); ++id)
        drawPair(id);
}

bool MioSuit::isFirstMuscle(int id) const
{
    // An id out of range gives false, the same answer as a pair of the second muscle.
    const DotsPair *pair = m_dotsPairs.value(id, nullptr);
    return pair && pair->isFirst();
}

void MioSuit::setHintLanguage(bool english)
{
    for (PopDotsPair *pair : std::as_const(m_popDotsPairs))
        pair->setHintLanguage(english);
    for (Heater *heater : std::as_const(m_heaters))
        heater->setHintLanguage(english);
}
