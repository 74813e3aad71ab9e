#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class Body;
class MioSuit;
class QGraphicsScene;
class QGraphicsTextItem;
struct ReceivedFrame;

// The program as the main window holds it, without the window: the body
// picture and the program model, driven through the same sequences of calls
// as the window's open, save, export, send and receive commands.
class ProgramDocument
{
public:
    ProgramDocument();
    ~ProgramDocument();
    ProgramDocument(const ProgramDocument &) = delete;
    ProgramDocument &operator=(const ProgramDocument &) = delete;

    // Opens a program file as the Open command does, after the same whole-file
    // check; false with the reason when the file cannot be read or is refused.
    bool open(const QString &fileName, QString *error);

    // The bytes the Save command would write for the program now held.
    QByteArray saveBytes();

    // The program as the editor shows it after opening: halfhour mode, per
    // half-hour the base impulses, interval records and part statuses, and
    // the heaters that are on.
    QJsonObject describe() const;

    // The bytes of the Send command for a unit of the given kind.
    QByteArray uploadBytes(bool singleState, char startLetter);

    // Receiving: a complete 40 x 40 table of a full-program unit, or the pair
    // frames of a single-state unit (the one with closesSet ends the set).
    void applyReceivedTable(const int *table);
    void applySingleStateCodes(const ReceivedFrame &frame);

    // The body view as the program's scene shows it with this program in its
    // first half-hour (the heat view when heat is set), exported as one PDF
    // page; false when the PDF could not be written.
    bool exportPdf(const QString &fileName, const QString &caption, bool heat);

private:
    void disableHalfhourMode();
    void enterLoadedHalfhourMode();
    void colourHalfhourFromPairs();

    Body *m_body;
    MioSuit *m_suit;
    QGraphicsScene *m_scene = nullptr;
};
