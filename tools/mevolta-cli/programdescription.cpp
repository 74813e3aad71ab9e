/*
 * Builds a JSON object from a program: an entry for each half hour in use, then the heaters that
 * are on. Each entry sets the stored widths and interval records beside the runs worked out from
 * the step table, so a reader can compare what was entered with the result.
 */
#include "programdescription.h"

#include "model/catalogue.h"
#include "model/program.h"

#include <QJsonArray>

namespace {

// Keeps the order of the list; an empty list gives an empty array.
QJsonArray recordsJson(const RecordList &records)
{
    QJsonArray list;
    for (const IntervalDotsPair *record : records.items()) {
        list.append(QJsonObject{{"pair", record->id()},
                                {"name", record->name()},
                                {"start", record->start()},
                                {"end", record->end()},
                                {"us", record->value()}});
    }
    return list;
}

} // namespace

QJsonObject ProgramDescription::describe(const Program &program)
{
    const QList<ContactRow> &contacts = Catalogue::contacts();
    QJsonArray halfhours;
    // Without halfhourMode only index 0 is described, and whatever index 1 holds is left out.
    for (int h = 0; h < (program.halfhourMode ? 2 : 1); ++h) {
        QJsonArray pairs;
        // The id is the position in the impulses list. One beyond the end of the catalogue is
        // still listed, with an empty name.
        for (int id = 0; id < program.impulses[h].size(); ++id) {
            pairs.append(QJsonObject{{"id", id},
                                     {"name", id < contacts.size() ? contacts.at(id).name : QString()},
                                     {"us", program.impulses[h].at(id)}});
        }
        QJsonArray statuses;
        for (const int status : program.statuses[h])
            statuses.append(status);
        // What the unit runs: the same table the upload and the sheet use.
        QJsonArray runs;
        for (const StepTable::Run &run : program.steps(h).runs()) {
            runs.append(
                QJsonObject{{"pair", run.pair}, {"us", run.width}, {"start", run.start}, {"end", run.end}});
        }
        halfhours.append(QJsonObject{
            {"halfhour", h},
            {"pairs", pairs},
            {"runs", runs},
            {"intervals", QJsonObject{{"upper", recordsJson(program.records[Program::Upper][h])},
                                      {"lower", recordsJson(program.records[Program::Lower][h])}}},
            {"partStatuses", statuses}});
    }
    QJsonArray heaters;
    // Lists positions, not flags: off, on, on gives [1, 2].
    for (int id = 0; id < program.heaters.size(); ++id) {
        if (program.heaters.at(id))
            heaters.append(id);
    }
    return QJsonObject{
        {"halfhourMode", program.halfhourMode}, {"halfhours", halfhours}, {"heatersOn", heaters}};
}
