/*
 * Keeps one program in two objects, the body picture and the suit model, and moves it between
 * files, JSON, unit data and PDF. Both objects have a half-hour on show and values kept per
 * half-hour. The store calls put what is shown into the kept values, and the apply and restore
 * calls bring kept values back on show. Most methods are therefore a fixed order of switching,
 * applying and storing, and body and suit must be on the same half-hour when colours are derived
 * or stored.
 */
#include "programdocument.h"

#include "view/body.h"
#include "view/dotspair.h"
#include "device/framecodec.h"
#include "device/framereader.h"
#include "view/heater.h"
#include "model/intervaldotspair.h"
#include "view/miosuit.h"
#include "model/programfile.h"
#include "print/sceneprinter.h"
#include "device/uploadbuilder.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QJsonArray>

namespace {

// The values are copied into JSON, so the result does not depend on the records afterwards. An
// empty list gives an empty array, not a missing one.
QJsonArray recordsJson(const QList<IntervalDotsPair *> &records)
{
    QJsonArray list;
    for (const IntervalDotsPair *record : records) {
        list.append(QJsonObject{{"pair", record->id()},
                                {"name", record->name()},
                                {"start", record->start()},
                                {"end", record->end()},
                                {"us", record->value()}});
    }
    return list;
}

} // namespace

// The body first, then the model, as the main window builds them.
ProgramDocument::ProgramDocument()
    : m_body(Body::instance())
    , m_suit(MioSuit::instance())
{
}

ProgramDocument::~ProgramDocument()
{
    // The body and the pairs take their items off the scene before it goes.
    delete m_body;
    delete m_suit;
    // The scene is null unless exportPdf() has run, and deleting a null pointer does nothing.
    delete m_scene;
}

// Every test that can refuse the file comes before the first call that changes the suit or the
// body, so on false the program held before is still there.
bool ProgramDocument::open(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own and may just return fewer bytes, so the file's
    // error state has to be asked afterwards.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot read %1: %2").arg(fileName, file.errorString());
        return false;
    }
    file.close();
    QString reason;
    if (!ProgramFile::check(bytes, &reason)) {
        *error = QStringLiteral("%1 is not a valid program: %2").arg(fileName, reason);
        return false;
    }
    // Nothing is loaded into the body on the old-layout path. The part statuses are cleared
    // instead and then worked out from the pairs, which is why the impulses are applied before
    // markActivePairs().
    if (ProgramFile::isOldLayout(bytes)) {
        m_suit->readOldFile(bytes);
        m_suit->applyImpulses();
        m_body->disableHalfhourMode();
        m_body->resetStatuses();
        m_body->restoreStatuses();
        m_body->markActivePairs(m_suit->pairs());
    } else {
        QDataStream stream(bytes);
        ProgramFile::prepare(stream);
        // Body and suit share one stream with no seeking between them. The body is read first
        // because saveBytes() writes it first; changing the order in one place only would make new
        // files unreadable.
        m_body->load(stream);
        m_body->restoreStatuses();
        m_suit->read(stream);
        m_suit->applyImpulses();
    }
    m_body->setActiveBodyPart(Body::WHOLE_BODY);
    // The mode is asked of the suit only now, because it comes from the data just read.
    if (m_suit->isHalfhourMode())
        enterLoadedHalfhourMode();
    else
        disableHalfhourMode();
    return true;
}

QByteArray ProgramDocument::saveBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    ProgramFile::prepare(stream);
    // What is on show goes into the kept values before anything is written, so that the stream
    // carries the current state and not the one stored last.
    m_suit->storeImpulses();
    m_body->storeStatuses();
    m_body->save(stream);
    m_suit->write(stream);
    buffer.close();
    return bytes;
}

// Gives one half-hour entry outside halfhour mode and two in it. The kept values are not refreshed
// here, since the method is const; the half-hour on show is read directly instead.
QJsonObject ProgramDocument::describe() const
{
    const bool halfhourMode = m_suit->isHalfhourMode();
    const QStringList names = m_suit->pairNames();
    // The half-hour on screen is read from the pairs and parts as shown;
    // the other one from what the model and the body keep for it.
    const int shown = m_suit->currentHalfhour();
    QJsonArray halfhours;
    for (int h = 0; h < (halfhourMode ? 2 : 1); ++h) {
        QList<int> widths = m_suit->baseImpulses(h);
        // For the shown half-hour the kept widths are thrown away and replaced by the pairs' own
        // values. The position in the list then serves as the pair id, so this relies on pairs()
        // being in id order.
        if (h == shown) {
            widths.clear();
            for (const DotsPair *pair : std::as_const(m_suit->pairs()))
                widths.append(pair->value());
        }
        QJsonArray pairs;
        // A name list shorter than the widths gives an empty name, as value() allows an index past
        // the end; at() does not, but the loop keeps within widths.
        for (int id = 0; id < widths.size(); ++id)
            pairs.append(QJsonObject{{"id", id}, {"name", names.value(id)}, {"us", widths.at(id)}});
        QJsonArray statuses;
        for (int part = 0; part < Body::PARTS; ++part)
            statuses.append(h == shown ? m_body->partStatus(part) : m_body->storedStatus(h, part));
        halfhours.append(QJsonObject{
            {"halfhour", h},
            {"pairs", pairs},
            {"intervals", QJsonObject{{"upper", recordsJson(m_suit->intervals(true, h))},
                                      {"lower", recordsJson(m_suit->intervals(false, h))}}},
            {"partStatuses", statuses}});
    }
    QJsonArray heaters;
    for (const Heater *heater : m_suit->heaterList()) {
        if (heater->isOn())
            heaters.append(heater->id());
    }
    return QJsonObject{{"halfhourMode", halfhourMode}, {"halfhours", halfhours}, {"heatersOn", heaters}};
}

// A single-state unit gets just the widths now shown. A full-program unit gets base widths and
// interval spans for both half-hours, collected by putting each half-hour on show in turn.
QByteArray ProgramDocument::uploadBytes(bool singleState, char startLetter)
{
    QList<DotsPair *> &pairs = m_suit->pairs();
    auto shownWidths = [&pairs] {
        QList<int> widths;
        widths.reserve(pairs.size());
        for (const DotsPair *pair : std::as_const(pairs))
            widths.append(pair->value());
        return widths;
    };
    // This returns before any storing or switching, so the single-state way leaves the model as it
    // is.
    if (singleState)
        return UploadBuilder::singleState(startLetter, shownWidths());

    // The loop below puts other values on show through applyImpulses(), so edits to the current
    // half-hour must be stored first or they would be overwritten.
    m_suit->storeImpulses();
    QList<int> base[2];
    QList<IntervalSpan> spans[2];
    for (int h = 0; h < 2; ++h) {
        // Outside halfhour mode nothing is switched and the loop simply reads the same half-hour
        // twice, so base[0] equals base[1] and both span lists are alike.
        if (m_suit->isHalfhourMode()) {
            m_suit->setCurrentHalfhour(h);
            m_suit->applyImpulses();
        }
        for (bool upper : {true, false}) {
            for (const IntervalDotsPair *record : std::as_const(m_suit->intervals(upper)))
                spans[h].append({record->id(), record->value(), record->start(), record->end()});
        }
        base[h] = shownWidths();
    }
    if (m_suit->isHalfhourMode()) {
        // The editor is back on the first half-hour, as after opening.
        m_suit->setCurrentHalfhour(0);
        m_suit->applyImpulses();
    }
    return UploadBuilder::fullProgram(startLetter, base, spans);
}

// Takes in a whole table, then visits both half-hours to work out and store the part colours, and
// ends with the first half-hour on show.
void ProgramDocument::applyReceivedTable(const int *table)
{
    m_body->resetStatuses();
    m_suit->importTable(table);
    // Each half-hour's colours go to its own row of the status table.
    m_body->enableHalfhourMode();
    for (int h = 0; h < 2; ++h) {
        m_suit->setCurrentHalfhour(h);
        m_body->setHalfhour(h);
        m_suit->applyImpulses();
        colourHalfhourFromPairs();
        m_body->storeStatuses();
    }
    // The body was put into halfhour mode for the loop whatever the program is. Here it either
    // stays so or is switched back, to agree with the suit.
    if (m_suit->isHalfhourMode()) {
        // After the loop pairs and parts still show the second half-hour and both objects still
        // point to it. The storing inside this call must happen now; after the switch to 0 it
        // would put the second half-hour's values into the first.
        enterLoadedHalfhourMode();
        m_suit->setCurrentHalfhour(0);
        m_body->setHalfhour(0);
    } else {
        m_body->disableHalfhourMode();
        disableHalfhourMode();
    }
    // Switching the index alone did not change what is shown, so the first half-hour's widths and
    // statuses are brought back here.
    m_suit->applyImpulses();
    m_body->restoreStatuses();
}

void ProgramDocument::applySingleStateCodes(const ReceivedFrame &frame)
{
    QList<int> widths;
    // Plain char may be signed, in which case a code such as 0x90 would arrive as a negative
    // number. The cast keeps it in 0 to 255.
    for (const char code : frame.codes)
        widths << FrameCodec::singleStateWidth(quint8(code));
    m_suit->showReceivedWidths(frame.firstPair, widths);
    // Widths show up frame by frame, but colours, mode and kept values wait for the frame that
    // closes the set, when every pair has its new width.
    if (!frame.closesSet)
        return;
    disableHalfhourMode();
    m_body->setHalfhour(0);
    colourHalfhourFromPairs();
    m_body->disableHalfhourMode();
    m_suit->disableHalfhourMode();
    // Storing comes last, once the first half-hour is selected and coloured and the mode is off,
    // so the kept values match the finished picture.
    m_body->storeStatuses();
    m_suit->storeImpulses();
}

bool ProgramDocument::exportPdf(const QString &fileName, const QString &caption, bool heat)
{
    // The scene is built on the first export and kept in m_scene, because the body and suit items
    // must not be added a second time.
    if (!m_scene) {
        m_scene = new QGraphicsScene;
        m_body->addToScene(m_scene);
        m_suit->addToScene(m_scene);
        auto *serialNumberItem = new QGraphicsTextItem;
        auto *programNameItem = new QGraphicsTextItem;
        m_scene->addItem(serialNumberItem);
        m_scene->addItem(programNameItem);
        const QFont captionFont(QStringLiteral("Arial"), 14, QFont::Medium);
        for (QGraphicsTextItem *item : {serialNumberItem, programNameItem}) {
            // The high Z value stacks the texts above items with a lower one.
            item->setZValue(1000);
            item->setFont(captionFont);
        }
        programNameItem->setPos(0, 890);
        programNameItem->setPlainText(caption);
    }
    if (heat) {
        m_suit->hidePairs();
        m_body->hideParts();
        m_suit->showHeaters();
    }
    return ScenePrinter::exportPdf(m_scene, fileName);
}

// What the main window does when a program that is not in halfhour mode
// arrives: the first half-hour is shown.
void ProgramDocument::disableHalfhourMode()
{
    m_body->setHalfhour(0);
    m_suit->setCurrentHalfhour(0);
}

// A program that arrives in halfhour mode keeps both its half-hours and the
// second half-hour's own interval records.
void ProgramDocument::enterLoadedHalfhourMode()
{
    m_suit->storeImpulses();
    m_body->storeStatuses();
    m_body->enableHalfhourMode();
}

// Works on what is current, so the caller must have selected the half-hour and applied its
// impulses beforehand.
void ProgramDocument::colourHalfhourFromPairs()
{
    // Clearing every part first keeps colours of the previously shown half-hour from surviving
    // where the new one has no active pair or record.
    for (int part = 0; part < Body::PARTS; ++part)
        m_body->setPartStatus(part, 0);
    m_body->markActivePairs(m_suit->pairs());
    m_body->markIntervalParts(m_suit->intervals(true) + m_suit->intervals(false));
}
