/*
 * Drives a real main window through its menu actions, buttons and keys, and checks the result in
 * three places: the model, the picture and the bytes on disk. Each test sets the name that the
 * next file dialog is to return, queues the answers for the message boxes, and then triggers the
 * command. Expected files are built byte by byte with the small helpers below, so the tests also
 * pin down the binary layout. The tests share one temporary folder, which initTestCase makes the
 * current directory, and two of them share the list of collected debug lines.
 */
#include "programfixtures.h"
#include "testsupport.h"
#include "model/partstatus.h"
#include "view/abstractbodypart.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/dot.h"
#include "view/dotspair.h"
#include "model/filenames.h"
#include "view/heater.h"
#include "model/intervaldotspair.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "model/catalogue.h"
#include "model/programmodel.h"
#include "modalanswerer.h"
#include "testablemainwindow.h"

#include <QDir>
#include <QPushButton>
#include <QStatusBar>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

// The main window's commands on files: open and save with their naming
// rules and failure boxes.
namespace {
// The caption has no name to search for, so it is found by its kind and its place in the scene,
// (0, 890). If the caption is moved there, this position has to move with it. Callers use the
// result without a null check.
QGraphicsTextItem *programNameItem(MainWindow *window)
{
    QGraphicsScene *scene = window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"))->scene();
    for (QGraphicsItem *item : scene->items()) {
        // The type is compared first, as it is what makes the static_cast valid.
        if (item->type() == QGraphicsTextItem::Type && item->pos() == QPointF(0, 890))
            return static_cast<QGraphicsTextItem *>(item);
    }
    return nullptr;
}

// QVERIFY and QCOMPARE return from the function they stand in, so a failure here marks the test as
// failed but the calling test runs on. The file is closed when `file` goes out of scope, so the
// bytes are on disk before the window opens it.
void writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives the same empty array as an empty file. Comparisons with
// non-empty bytes therefore fail for a save that wrote nothing.
QByteArray readFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Filled by collectDebug and kept between tests, so a test that looks for a line clears the list
// first.
QStringList debugLines;
// What qInstallMessageHandler returned, kept both to pass messages on and to put the handler back
// afterwards.
QtMessageHandler previousHandler = nullptr;

// Keeps a copy of the debug messages and hands messages of all types on, so warnings and test
// output still appear while this handler is installed.
void collectDebug(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg)
        debugLines << message;
    if (previousHandler)
        previousHandler(type, context, message);
}

// A binary program without records or values: 510 zero bytes.
QByteArray emptyProgram()
{
    // The layout the tests rely on: statuses of 4 bytes per part from 0 and, for the second
    // half-hour, from 72; widths of 4 bytes per pair from 144 and from 304; four 8-byte record
    // counts from 478. With no records the file ends there: 478 + 4 * 8 = 510.
    return QByteArray(510, '\0');
}

// QDataStream writes the high byte first unless told otherwise, so int32(30) gives 00 00 00 1E
// whatever the machine's own byte order.
QByteArray int32(qint32 value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// The record counts are 8 bytes wide, and the type of the argument selects the width written.
// int64(-1) gives eight FF bytes, which serves as a negative count.
QByteArray int64(qint64 value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// A program whose first record list holds one record with the given fields.
QByteArray programWithRecord(int id, int value, int partId)
{
    // The four zero counts are cut off and written anew, because the record has to stand directly
    // behind its own count. With an empty name the record takes 24 bytes, so the whole file has
    // 478 + 8 + 24 + 24 = 534.
    QByteArray bytes = emptyProgram().left(478);
    bytes += int64(1);
    // In order: pair, first step, last step, width and part. The steps 0 to 20 are the full range.
    bytes += int32(id) + int32(0) + int32(20) + int32(value) + int32(partId);
    bytes += int32(0); // empty name
    bytes += int64(0) + int64(0) + int64(0);
    return bytes;
}

// Index 0 is the first half-hour, and another index gives the second. The tests use 0 and 1, as
// shownHalfhour() does.
QPushButton *halfhourButton(MainWindow *window, int index)
{
    return window->findChild<QPushButton *>(index == 0 ? QStringLiteral("firstHalfhourButton")
                                                       : QStringLiteral("secondHalfhourButton"));
}

// A pair's width set as a part's pop-up does it.
void setWidth(MainWindow *window, int pair, int width, int status)
{
    // The part is looked up from the pair, so the width and the status reach the model as one
    // edit. The edit goes to the half-hour being shown and leaves the program with unsaved
    // changes, which is why a later open asks first.
    window->model()->applyPart(Catalogue::contacts().at(pair).partId, {{pair, width}}, status);
}

// What the picture shows of a pair and a part.
int shownWidth(MainWindow *window, int pair)
{
    // Read from the item in the scene and not from the model, so a check fails when the picture
    // does not follow the model. The two may differ on purpose: a stored 20 is shown as 0.
    return window->programScene()->suit()->pairs().at(pair)->value();
}

int shownStatus(MainWindow *window, int part)
{
    return window->programScene()->body()->part(part)->status();
}
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once per row. Each test
// builds its own window, so no program is carried from one test or row to the next.
class TestCommands : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, and if a check in it fails, Qt Test runs none of them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Relative file names now lead into the temporary folder, so what the windows read or
        // write by such a name stays out of the folder the tests were started from.
        QDir::setCurrent(m_dir.path());
        // English texts, so the boxes compare with the source texts.
        QVERIFY(TestSupport::writeLanguageFile(m_dir.filePath(QStringLiteral("trInfo.save"))));
    }

    // The caption is the part behind the last slash or backslash, without its last point and what
    // follows. For "C:\a/b\c.d.mio" that leaves "c.d.mio" and then "c.d". Both separators count on
    // every platform, and a point in a folder's name is not touched. A name that starts with its
    // only point gives an empty caption.
    void caption_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("caption");
        QTest::newRow("two points") << "/home/user/program.final.mio"
                                    << "program.final";
        QTest::newRow("no point") << "/home/user/program"
                                  << "program";
        QTest::newRow("backslash") << "C:\\Programs\\legs.mio"
                                   << "legs";
        QTest::newRow("mixed") << "C:\\a/b\\c.d.mio"
                               << "c.d";
        QTest::newRow("point in folder") << "/home/u.v/program"
                                         << "program";
        QTest::newRow("bare name") << "arms.mio"
                                   << "arms";
        QTest::newRow("leading point") << "/x/.mio"
                                       << "";
    }

    void caption()
    {
        QFETCH(QString, path);
        QFETCH(QString, caption);
        QCOMPARE(FileNames::caption(path), caption);
    }

    // The suffix is added unless the name already ends in exactly that text, point and letter case
    // included. So "x.MIO" becomes "x.MIO.mio", and "xmio", which lacks the point, becomes
    // "xmio.mio".
    void suffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("result");
        QTest::newRow("mio kept") << "x.mio"
                                  << ".mio"
                                  << "x.mio";
        QTest::newRow("MIO extended") << "x.MIO"
                                      << ".mio"
                                      << "x.MIO.mio";
        QTest::newRow("none") << "x"
                              << ".mio"
                              << "x.mio";
        QTest::newRow("pdf kept") << "report.pdf"
                                  << ".pdf"
                                  << "report.pdf";
        QTest::newRow("PDF extended") << "report.PDF"
                                      << ".pdf"
                                      << "report.PDF.pdf";
        QTest::newRow("near miss") << "xmio"
                                   << ".mio"
                                   << "xmio.mio";
    }

    void suffix()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        QFETCH(QString, result);
        QCOMPARE(FileNames::withSuffix(name, suffix), result);
    }

    // nextOpen is left unset, which stands for a cancelled dialog. The caption is set by hand as a
    // marker, since an open that went ahead would replace it. The count of dialogs shows that the
    // command did run.
    void cancelledOpenChangesNothing()
    {
        TestableMainWindow window;
        programNameItem(&window)->setPlainText(QStringLiteral("before"));
        ModalAnswerer answerer;
        window.trigger("actionOpen");
        QCOMPARE(window.dialogsShown, 1);
        QCOMPARE(programNameItem(&window)->toPlainText(), QStringLiteral("before"));
        QVERIFY(answerer.seen.isEmpty());
    }

    void missingFileShowsBox()
    {
        TestableMainWindow window;
        window.nextOpen = m_dir.filePath(QStringLiteral("absent.program.mio"));
        // The answers are queued before the action is triggered, because a modal box holds the
        // action up until someone answers it.
        ModalAnswerer answerer({QStringLiteral("OK")});
        window.findChild<QAction *>(QStringLiteral("actionOpen"))->trigger();
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).title, QStringLiteral("Unable to open file"));
        QVERIFY(!answerer.seen.at(0).text.isEmpty());
        QVERIFY(answerer.seen.at(0).hasParent);
        QCOMPARE(answerer.seen.at(0).icon, QMessageBox::Information);
        // A file that could not be opened names nothing on the picture.
        QVERIFY(programNameItem(&window)->toPlainText().isEmpty());
    }

    // The folders in the path do not exist, so the file cannot be created. The name has no suffix,
    // and the box names the file with ".mio" added, which shows that the suffix is put on before
    // the write is tried.
    void saveUnderUnwritableName()
    {
        TestableMainWindow window;
        window.nextSave = m_dir.filePath(QStringLiteral("no/such/folder/x"));
        programNameItem(&window)->setPlainText(QStringLiteral("kept"));
        ModalAnswerer answerer({QStringLiteral("OK")});
        window.findChild<QToolButton *>(QStringLiteral("toolButtonSave"))->click();
        QCOMPARE(answerer.seen.size(), 1);
        // Titled as a save, the plain words first, then the cause.
        QCOMPARE(answerer.seen.at(0).title, QStringLiteral("Unable to save file"));
        QVERIFY(answerer.seen.at(0).text.startsWith(QStringLiteral("The program was not saved.\n\n")
                                                    + QDir::toNativeSeparators(window.nextSave)
                                                    + QStringLiteral(".mio\n")));
        QVERIFY(answerer.seen.at(0).text.size() > 30);
        QVERIFY(answerer.seen.at(0).hasParent);
        QVERIFY(!QFile::exists(window.nextSave + QStringLiteral(".mio")));
        // A save that works captions the picture with the file's name, so the marker text must
        // survive one that fails.
        QCOMPARE(programNameItem(&window)->toPlainText(), QStringLiteral("kept"));
    }

    void cancelledSaveWritesNothing()
    {
        // A folder of its own, so that the listing below can hold nothing but what this save
        // wrote. It is declared before the window and is therefore removed after the window is
        // gone.
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());
        TestableMainWindow window;
        window.trigger("actionSave");
        QCOMPARE(window.dialogsShown, 1);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
        // The later tests expect the shared folder as the current one, and `folder` deletes its
        // directory at the end of this test.
        QDir::setCurrent(m_dir.path());
    }

    void emptyProgramIs510Bytes()
    {
        TestableMainWindow window;
        window.nextSave = m_dir.filePath(QStringLiteral("empty"));
        window.trigger("actionSave");
        QCOMPARE(readFile(m_dir.filePath(QStringLiteral("empty.mio"))), emptyProgram());
    }

    // Compares a saved record with bytes put together by hand, so a change in the order or the
    // width of a field shows up here even if reading and writing still agree with each other.
    void recordBytes()
    {
        TestableMainWindow window;
        QCOMPARE(window.model()->addRecords(1, Program::Lower, {{27, 30}}), 1);
        window.nextSave = m_dir.filePath(QStringLiteral("record.mio"));
        window.trigger("actionSave");

        // Pair 27, steps 0 to 20, width 30, part 1, and then the length of the name in bytes, not
        // letters: 19 letters of two bytes each make 38.
        QByteArray recordBytes = int32(27) + int32(0) + int32(20) + int32(30) + int32(1) + int32(38);
        // QDataStream writes a QString as UTF-16 with the high byte first. The high byte is 0 for
        // these Latin letters, so each letter is a zero byte and its code.
        for (const QChar c : QStringLiteral("m.tibialis anterior"))
            recordBytes += char(0) + QByteArray(1, char(c.unicode()));
        // Six fields of 4 bytes, then the name.
        QCOMPARE(recordBytes.size(), 24 + 38);
        // Outside halfhour mode the first half-hour's lists are written twice;
        // the part shows intervals.
        const QByteArray lists = int64(0) + int64(1) + recordBytes;
        QByteArray statuses = emptyProgram().left(478);
        // Part 1 is the second entry of 4 bytes, so its status is at 4 for the first half-hour and
        // at 72 + 4 = 76 for the second. Both are 4, as outside halfhour mode the halves are the
        // same.
        statuses.replace(4, 4, int32(4));
        statuses.replace(72 + 4, 4, int32(4));
        QCOMPARE(readFile(window.nextSave), statuses + lists + lists);
    }

    // Takes a program through save, clear and open, and then through two more saves. It has
    // widths, a status, a heater and a record with a Cyrillic name, so a loss in one of these
    // parts is seen.
    void savedProgramReopens()
    {
        TestableMainWindow window;
        ProgramModel *model = window.model();
        Program program;
        // Just the first half-hour is filled. Outside halfhour mode the save writes it for both,
        // so the file comes back with equal halves and the mode stays off.
        program.impulses[0][27] = 30;
        program.impulses[0][3] = 170;
        program.statuses[0][1] = PartStatus::FirstEnabled;
        program.heaters[4] = true;
        IntervalDotsPair record(1, 27, QStringLiteral("передняя большеберцовая"));
        record.setStart(2);
        record.setEnd(9);
        record.setValue(45);
        program.records[Program::Lower][0].append(record);
        model->newProgram(program);

        // The upper-case ending does not count as the suffix, so the file becomes "legs.MIO.mio".
        // The caption then drops the last ending and reads "legs.MIO".
        window.nextSave = m_dir.filePath(QStringLiteral("legs.MIO"));
        window.trigger("actionSave");
        const QString written = m_dir.filePath(QStringLiteral("legs.MIO.mio"));
        QVERIFY(QFile::exists(written));
        QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("legs.MIO"))));
        // The picture is captioned with the file it was saved to.
        QCOMPARE(programNameItem(&window)->toPlainText(), QStringLiteral("legs.MIO"));

        // Empties the model, the picture and the caption, so that what the checks find after the
        // open can have come from the file alone.
        model->newProgram();
        QCOMPARE(shownWidth(&window, 27), 0);
        QVERIFY(programNameItem(&window)->toPlainText().isEmpty());

        window.nextOpen = written;
        window.trigger("actionOpen");
        QCOMPARE(programNameItem(&window)->toPlainText(), QStringLiteral("legs.MIO"));
        QCOMPARE(shownWidth(&window, 27), 30);
        QCOMPARE(shownWidth(&window, 3), 170);
        QCOMPARE(shownStatus(&window, 1), int(PartStatus::FirstEnabled));
        QVERIFY(window.programScene()->suit()->heaterList().at(4)->isOn());
        const RecordList &records = model->records(Program::Lower);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.at(0).name(), QStringLiteral("передняя большеберцовая"));
        QCOMPARE(records.at(0).value(), 45);
        QVERIFY(!model->isHalfhourMode());
        QVERIFY(halfhourButton(&window, 0)->isHidden());

        // Saved again to its own file, and under another name, the bytes
        // are the same.
        const int dialogs = window.dialogsShown;
        // The opened program knows its file, so Save writes there without a dialog and the count
        // must not change.
        window.trigger("actionSave");
        QCOMPARE(window.dialogsShown, dialogs);
        const QByteArray again = readFile(written);
        window.nextSave = m_dir.filePath(QStringLiteral("legs2.mio"));
        // Save As shows the dialog even though the program has a file, and so takes the name from
        // nextSave.
        window.trigger("actionSaveAs");
        QCOMPARE(readFile(m_dir.filePath(QStringLiteral("legs2.mio"))), again);
    }

    // Edits the second half-hour alone, so the halves differ. The file must keep them apart, and
    // opening it must bring halfhour mode back.
    void halfhourProgramReopens()
    {
        TestableMainWindow window;
        ProgramModel *model = window.model();
        window.findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        QVERIFY(model->isHalfhourMode());
        QVERIFY(!halfhourButton(&window, 0)->isHidden());
        QVERIFY(!halfhourButton(&window, 1)->isHidden());
        halfhourButton(&window, 1)->click();
        QCOMPARE(model->shownHalfhour(), 1);
        setWidth(&window, 10, 60, PartStatus::SecondEnabled);

        // Saved while the second half-hour is current.
        window.nextSave = m_dir.filePath(QStringLiteral("halves.mio"));
        window.trigger("actionSave");
        const QByteArray bytes = readFile(m_dir.filePath(QStringLiteral("halves.mio")));
        // Widths take 4 bytes each, so pair 10 is at 144 + 40 = 184 for the first half-hour and at
        // 304 + 40 = 344 for the second.
        QCOMPARE(bytes.mid(144 + 10 * 4, 4), int32(0));  // first half-hour
        QCOMPARE(bytes.mid(304 + 10 * 4, 4), int32(60)); // second half-hour

        // Pair 10 is off in the first half-hour. Going back to it before the open means that the
        // 60 seen later comes from the opened file and the click on the second button.
        halfhourButton(&window, 0)->click();
        QCOMPARE(shownWidth(&window, 10), 0);
        window.nextOpen = m_dir.filePath(QStringLiteral("halves.mio"));
        window.trigger("actionOpen");
        QVERIFY(model->isHalfhourMode());
        QVERIFY(!halfhourButton(&window, 0)->isHidden());
        halfhourButton(&window, 1)->click();
        QCOMPARE(shownWidth(&window, 10), 60);

        // A program with equal halves leaves halfhour mode.
        window.nextOpen = m_dir.filePath(QStringLiteral("plain.mio"));
        QVERIFY(TestSupport::writeProgramFile(window.nextOpen));
        window.trigger("actionOpen");
        QVERIFY(!model->isHalfhourMode());
        QVERIFY(halfhourButton(&window, 0)->isHidden());
        // The open has to return to the first half-hour, as the hidden buttons give the user no
        // way to leave the second.
        QVERIFY(halfhourButton(&window, 0)->isChecked());
        QCOMPARE(model->shownHalfhour(), 0);
    }

    void oldLayoutOpens()
    {
        // The list may still hold lines from another test, and an old "OldFile" would let the
        // check below pass.
        debugLines.clear();
        previousHandler = qInstallMessageHandler(collectDebug);
        TestableMainWindow window;
        // Named like a binary program: the first byte decides.
        window.nextOpen = m_dir.filePath(QStringLiteral("old.mio"));
        // A code is two upper-case hex digits, where 80 is 20 µs and each step adds 5. So 81 is
        // 25, 86 is 20 + 6 * 5 = 50, and 9E is 20 + 30 * 5 = 170. The stretch between 86 and 9E
        // takes up no pair: the three codes go to pairs 0, 1 and 2.
        writeFile(window.nextOpen, QByteArray("<00"
                                              "8186"
                                              "/....."
                                              "9E"
                                              "/....."
                                              "/....."
                                              "/"));
        ModalAnswerer answerer;
        window.trigger("actionOpen");
        // Put back before the checks, because a failing check returns from the test at once and
        // would leave the collector installed.
        qInstallMessageHandler(previousHandler);
        QVERIFY(answerer.seen.isEmpty());
        QVERIFY(debugLines.contains(QStringLiteral("OldFile")));
        QCOMPARE(shownWidth(&window, 0), 25);
        QCOMPARE(shownWidth(&window, 1), 50);
        QCOMPARE(shownWidth(&window, 2), 170);
        // The old layout gives one set of widths, which is read into both half-hours. That is why
        // halfhour mode stays off.
        QCOMPARE(window.model()->program().impulses[1].at(1), 50);
        QVERIFY(!window.model()->isHalfhourMode());
        QCOMPARE(programNameItem(&window)->toPlainText(), QStringLiteral("old"));
    }

    // Each row breaks one rule of the binary or the old layout; the rest of its bytes are well
    // formed, so the refusal can be put down to that rule.
    void brokenFileLeavesProgram_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray badStatus = emptyProgram();
        // The status of part 0. The value 4, for a part that shows intervals, is still a status,
        // and 5 is not.
        badStatus.replace(0, 4, int32(5));
        QByteArray negativeCount = emptyProgram();
        negativeCount.replace(478, 8, int64(-1));
        QByteArray longCount = emptyProgram();
        // Behind this count just 510 - 486 = 24 bytes are left, which is room for one record with
        // an empty name but not for three.
        longCount.replace(478, 8, int64(3));
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("one byte short") << emptyProgram().left(509);
        QTest::newRow("status 5") << badStatus;
        QTest::newRow("negative count") << negativeCount;
        QTest::newRow("count past the end") << longCount;
        // Both numbers are one past the end: the widths of a half-hour have room for (304 - 144) /
        // 4 = 40 pairs, 0 to 39, and the statuses for 72 / 4 = 18 parts, 0 to 17.
        QTest::newRow("pair 40") << programWithRecord(40, 30, 1);
        QTest::newRow("part 18") << programWithRecord(27, 30, 18);
        QTest::newRow("old lower-case code") << QByteArray("<00"
                                                           "8a"
                                                           "/.....");
        QTest::newRow("old bad digit") << QByteArray("<00"
                                                     "8G"
                                                     "/.....");
    }

    void brokenFileLeavesProgram()
    {
        QFETCH(QByteArray, bytes);
        TestableMainWindow window;
        // Gives the program an unsaved change and a value to compare after the refusal.
        setWidth(&window, 5, 50, PartStatus::SecondEnabled);
        programNameItem(&window)->setPlainText(QStringLiteral("before"));
        const Program before = window.model()->program();

        window.nextOpen = m_dir.filePath(QStringLiteral("broken.v2.mio"));
        writeFile(window.nextOpen, bytes);
        // Two boxes come in turn: the question about the unsaved change, then the failure. Even
        // after "Discard" the old program has to stay, because the file is refused before it
        // replaces anything.
        ModalAnswerer answerer({QStringLiteral("Discard"), QStringLiteral("OK")});
        window.trigger("actionOpen");
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen.at(1).title, QStringLiteral("Unable to open file"));
        QVERIFY(!answerer.seen.at(1).text.isEmpty());
        QCOMPARE(window.model()->program(), before);
        QCOMPARE(shownWidth(&window, 5), 50);
        QCOMPARE(shownStatus(&window, Catalogue::contacts().at(5).partId), int(PartStatus::SecondEnabled));
        // The refused file leaves the caption as it was.
        QCOMPARE(programNameItem(&window)->toPlainText(), QStringLiteral("before"));
    }

    // Files of earlier versions with values no pair or axis takes open; the
    // status bar says once what was read differently, the picture shows the
    // program as the unit would run it, and Save writes back what is kept.
    void oddFileOpensWithANote_data()
    {
        // `pair` and `shown` give the width expected on the picture, and `saved` the bytes
        // expected from Save As. Qt Test reads the plain literals as UTF-8, which the µ in the
        // notes needs.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("pair");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QByteArray>("saved");
        // A record with a width that cannot be given is read as off and is saved as 0, unlike a
        // pair's own width further down, which is kept. The record is in the first half-hour's
        // list alone, so the halves differ and the save writes them as they are. The picture shows
        // pair 27's own width, 0.
        QTest::newRow("record value 20") << programWithRecord(27, 20, 1) << "1 record of 20 µs read as off"
                                         << 27 << 0 << programWithRecord(27, 0, 1);
        QTest::newRow("record value 7") << programWithRecord(27, 7, 1) << "1 record of 7 µs read as off" << 27
                                        << 0 << programWithRecord(27, 0, 1);
        QTest::newRow("record value -5") << programWithRecord(27, -5, 1) << "1 record of -5 µs read as off"
                                         << 27 << 0 << programWithRecord(27, 0, 1);
        QByteArray toStep21 = programWithRecord(27, 30, 1);
        // Behind the count (8 bytes), the pair and the first step (4 bytes each) comes the last
        // step, at 478 + 16 = 494. The 21 is kept in the file and limited only in use.
        toStep21.replace(478 + 8 + 8, 4, int32(21));
        QTest::newRow("record to step 21")
            << toStep21 << "1 record reaching beyond steps 0 to 20 used within them" << 27 << 0 << toStep21;
        QByteArray wide = emptyProgram();
        // Pair 3 is at 144 + 12 = 156 and 304 + 12 = 316. Both halves get the same width, so the
        // file opens outside halfhour mode.
        wide.replace(144 + 3 * 4, 4, int32(180));
        wide.replace(304 + 3 * 4, 4, int32(180));
        QTest::newRow("base width 180")
            << wide << "1 width above 175 µs kept; the unit takes at most 175 µs" << 3 << 180 << wide;
        QByteArray twenty = emptyProgram();
        twenty.replace(144 + 3 * 4, 4, int32(20));
        twenty.replace(304 + 3 * 4, 4, int32(20));
        QTest::newRow("base width 20")
            << twenty << "1 pair set to 20 µs, which no pair gives, shown and sent as off" << 3 << 0
            << twenty;
    }

    void oddFileOpensWithANote()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, note);
        QFETCH(int, pair);
        QFETCH(int, shown);
        QFETCH(QByteArray, saved);
        TestableMainWindow window;
        window.nextOpen = m_dir.filePath(QStringLiteral("odd.mio"));
        writeFile(window.nextOpen, bytes);
        ModalAnswerer answerer;
        window.trigger("actionOpen");
        // A note is no failure, so no box may appear, and the answerer has no answer ready for
        // one.
        QVERIFY(answerer.seen.isEmpty());
        QCOMPARE(window.model()->document().fileName(), window.nextOpen);
        QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Read differently: %1.").arg(note));
        QCOMPARE(shownWidth(&window, pair), shown);
        // Reading a value differently does not count as an edit, so closing the window or opening
        // another file would not ask to save.
        QVERIFY(!window.isWindowModified());
        window.nextSave = m_dir.filePath(QStringLiteral("odd-saved.mio"));
        window.trigger("actionSaveAs");
        QCOMPARE(readFile(window.nextSave), saved);
    }

    // An old-layout code "80" is 20 us, which no pair gives: the pair is
    // off on the picture, and a save keeps the 20 us.
    void oldCode80Opens()
    {
        TestableMainWindow window;
        window.nextOpen = m_dir.filePath(QStringLiteral("old80.mio"));
        // The codes 81, 80 and 81 go to pairs 0, 1 and 2 as 25, 20 and 25 µs.
        writeFile(window.nextOpen, QByteArray("<0:818081/"));
        ModalAnswerer answerer;
        window.trigger("actionOpen");
        QVERIFY(answerer.seen.isEmpty());
        QCOMPARE(
            window.statusBar()->currentMessage(),
            QStringLiteral("Read differently: 1 pair set to 20 µs, which no pair gives, shown and sent as "
                           "off."));
        QCOMPARE(shownWidth(&window, 0), 25);
        QCOMPARE(shownWidth(&window, 1), 0);
        QVERIFY(!window.programScene()->suit()->pairs().at(1)->dot1()->isVisible());
        QCOMPARE(shownWidth(&window, 2), 25);
        // The model keeps the 20 while the picture shows 0, and it is the model that is saved.
        QCOMPARE(window.model()->program().impulses[0].at(1), 20);
        window.nextSave = m_dir.filePath(QStringLiteral("old80-saved.mio"));
        window.trigger("actionSaveAs");
        const QByteArray saved = readFile(window.nextSave);
        // Pair 1 is the second entry of each list of widths, at 148 and 308.
        QCOMPARE(saved.mid(144 + 4, 4), int32(20));
        QCOMPARE(saved.mid(304 + 4, 4), int32(20));
    }

    // The window refuses what the file check refuses, with the plain
    // sentence first and the reason after it, and leaves the program.
    void refusalSaysWhy_data()
    {
        // Each row is refused for a different kind of damage or, in the first two, for one and
        // many extra bytes. The texts are compared whole, so rewording a reason means changing it
        // here as well.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a program and a byte more")
            << programWithRecord(27, 30, 1) + QByteArray(1, '\0')
            << QStringLiteral("The file holds unexpected data after the end of the program.");
        QTest::newRow("a program and text")
            << programWithRecord(27, 30, 1) + QByteArray("tail")
            << QStringLiteral("The file holds unexpected data after the end of the program.");
        // The first 510 of these bytes are a valid empty program, so the reason has to name the
        // zeros and not the data behind the end.
        QTest::newRow("2 MiB of zero bytes")
            << QByteArray(2 * 1024 * 1024, '\0')
            << QStringLiteral("The file holds only zero bytes: it is damaged.");
        QTest::newRow("0 bytes") << QByteArray() << QStringLiteral("The file is empty.");
        // 28 letters repeated 30 times make 840 bytes, more than the 510 of the smallest program,
        // so the file is not refused for being short.
        QTest::newRow("a text file") << QByteArray("Hello, this is a text file.\n").repeated(30)
                                     << QStringLiteral("It does not begin as a program file does.");
    }

    void refusalSaysWhy()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TestableMainWindow window;
        setWidth(&window, 5, 50, PartStatus::FirstEnabled);
        const Program before = window.model()->program();
        window.nextOpen = m_dir.filePath(QStringLiteral("refused.mio"));
        writeFile(window.nextOpen, bytes);
        // The width set above is unsaved, so the first box asks about it and the second one holds
        // the refusal.
        ModalAnswerer answerer({QStringLiteral("Discard"), QStringLiteral("OK")});
        window.trigger("actionOpen");
        QCOMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen.at(1).title, QStringLiteral("Unable to open file"));
        QCOMPARE(answerer.seen.at(1).text,
                 QStringLiteral("This file is not a Mevolta program, or it is damaged.\n\n")
                     + QDir::toNativeSeparators(window.nextOpen) + QLatin1Char('\n') + reason);
        QCOMPARE(window.model()->program(), before);
        QCOMPARE(shownWidth(&window, 5), 50);
    }

    // The heat button toggles the view, and the interval button is out of use for as long as the
    // heat view is on.
    void heatView()
    {
        TestableMainWindow window;
        QToolButton *heat = window.findChild<QToolButton *>(QStringLiteral("toolButtonHeat"));
        QToolButton *interval = window.findChild<QToolButton *>(QStringLiteral("toolButtonInterval"));
        heat->click();
        QVERIFY(heat->isChecked());
        QVERIFY(!interval->isEnabled());
        // Switching half-hours keeps the heat view.
        window.findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        halfhourButton(&window, 1)->click();
        QVERIFY(!interval->isEnabled());
        heat->click();
        QVERIFY(interval->isEnabled());
    }

    // The empty answer stands for Escape, which has to count as No.
    void clearAsks_data()
    {
        QTest::addColumn<bool>("halfhour");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("yes") << false << "Yes" << true;
        QTest::newRow("no") << false << "No" << false;
        QTest::newRow("escape") << false << "" << false;
        QTest::newRow("halfhour yes") << true << "Yes" << true;
        QTest::newRow("halfhour no") << true << "No" << false;
    }

    void clearAsks()
    {
        QFETCH(bool, halfhour);
        QFETCH(QString, answer);
        QFETCH(bool, cleared);
        TestableMainWindow window;
        // The mode is switched before the width is set, so the width belongs to the half-hour that
        // Clear then asks about.
        if (halfhour)
            window.findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        setWidth(&window, 12, 80, PartStatus::BothEnabled);
        const int part = Catalogue::contacts().at(12).partId;
        // Clear asks its own question only, unsaved changes or not: it is an
        // edit, which Undo takes back.
        ModalAnswerer answerer({answer});
        window.trigger("actionClear");
        QCOMPARE(answerer.seen.size(), 1);
        const SeenBox box = answerer.seen.last();
        QCOMPARE(box.text, halfhour ? QStringLiteral("Do you want to clear current halfhour data?")
                                    : QStringLiteral("Do you want to clear data?"));
        QCOMPARE(box.buttons, QStringList({"Yes", "No"}));
        QCOMPARE(box.icon, QMessageBox::Question);
        QVERIFY(!box.hasParent);
        QVERIFY(box.title.isEmpty() || box.title == QCoreApplication::applicationName());
        QCOMPARE(shownWidth(&window, 12), cleared ? 0 : 80);
        QCOMPARE(shownStatus(&window, part), cleared ? 0 : int(PartStatus::BothEnabled));
        // Without a clear, the width set above must still count as unsaved. After a clear, either
        // state is accepted.
        QVERIFY(window.isWindowModified() || cleared);
    }

    void copyOnlyInHalfhourMode()
    {
        TestableMainWindow window;
        QAction *copy = window.findChild<QAction *>(QStringLiteral("actionCopyHalfhour"));
        QVERIFY(!copy->isEnabled());
        debugLines.clear();
        previousHandler = qInstallMessageHandler(collectDebug);
        ModalAnswerer answerer({QStringLiteral("Yes")});
        // A disabled QAction ignores trigger(), so neither the box nor the debug line may appear.
        // The queued "Yes" stays unused and serves the second trigger.
        copy->trigger();
        // Runs the event loop for a moment, so that a box opened with a delay would be seen too.
        QTest::qWait(50);
        QVERIFY(answerer.seen.isEmpty());
        QVERIFY(!debugLines.contains(QStringLiteral("Copy shortcut")));

        window.findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        QVERIFY(copy->isEnabled());
        setWidth(&window, 20, 95, PartStatus::SecondEnabled);
        copy->trigger();
        qInstallMessageHandler(previousHandler);
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Do you want to copy current halfhour to other?"));
        QVERIFY(debugLines.contains(QStringLiteral("Copy shortcut")));
        // The width was set in the first half-hour, so finding 95 in the second proves the copy.
        halfhourButton(&window, 1)->click();
        QCOMPARE(shownWidth(&window, 20), 95);
    }

    // Sends real key presses, so the shortcuts themselves are tested and not just the actions
    // behind them. Shortcuts reach a window that is shown and active, hence the waits.
    void shortcutKeys()
    {
        TestableMainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Used in this order: No to clearing, Cancel to the new program, Cancel to the exit. The
        // number of boxes seen after each step tells which key caused which box.
        ModalAnswerer answerer({QStringLiteral("No"), QStringLiteral("Cancel"), QStringLiteral("Cancel")});
        // The window takes the keys again once a box is answered.
        const auto press = [&window](const QKeySequence &key) {
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::keySequence(&window, key);
        };
        press(QKeySequence(QKeySequence::New));
        QTRY_COMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).text, QStringLiteral("Do you want to clear data?"));

        // New, with Shift, first asks about the unsaved changes.
        window.model()->switchHeater(2, true);
        press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        QTRY_COMPARE(answerer.seen.size(), 2);
        QCOMPARE(answerer.seen.at(1).text, QStringLiteral("Save changes?"));
        // Cancel drops the command, so the unsaved heater is still on.
        QVERIFY(window.model()->isHeaterOn(2));

        // This key leads to a dialog that the window counts itself, not to a message box, so
        // `dialogsShown` is compared and `answerer.seen` stays as it is.
        const int dialogs = window.dialogsShown;
        press(QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(window.dialogsShown, dialogs + 1);

        // Exit asks too; Cancel keeps the window.
        press(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QTRY_COMPARE(answerer.seen.size(), 3);
        QCOMPARE(answerer.seen.at(2).text, QStringLiteral("Save changes?"));
        QVERIFY(window.isVisible());
        // Undoing the heater switch leaves nothing unsaved. The next exit therefore closes the
        // window without a question, and the count of boxes stays at 3.
        window.model()->undoStack()->undo();
        press(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QTRY_VERIFY(!window.isVisible());
        QCOMPARE(answerer.seen.size(), 3);
    }

private:
    // Removed with its files when the test object is destroyed. Each test uses file names of its
    // own, and the rows of one test write over the same file, so no test depends on what another
    // one left.
    QTemporaryDir m_dir;
};

// Supplies main() with the application object that the windows need. The .moc file is included
// below because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
