// The command-line tool run as a separate process: its command line and exit
// codes, files in both layouts, agreement with the main window, and
// transfers to and from the control-unit emulator over a pseudo-terminal.

#include "programfixtures.h"
#include "recordsupport.h"
#include "testsupport.h"
#include "emulatordriver.h"
#include "testablemainwindow.h"

#include "app/portsmenu.h"
#include "model/catalogue.h"
#include "model/intervaldotspair.h"
#include "model/programdocument.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/dotspair.h"
#include "view/heater.h"
#include "view/miosuit.h"
#include "view/programscene.h"

#include <QtTest>

#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#endif

using namespace TestSupport;

namespace {

#ifdef Q_OS_WIN
const QString Tool = QStringLiteral(MEVOLTA_BINARY_DIR "/tools/mevolta-cli/mevolta-cli.exe");
#else
// The tool is run from the build folder, so it has to be built before the tests; initTestCase
// checks that it is there.
const QString Tool = QStringLiteral(MEVOLTA_BINARY_DIR "/tools/mevolta-cli/mevolta-cli");
#endif
// Initialised before main, and so before the application object exists.
const QString EmulatorProgram = EmulatorDriver::program();

// The link of the tool and of the windows here runs faster than the
// program's 1 s tick, 2 s disconnect and 3 s receive silence (tst_e2e keeps
// those); the tool takes it from MEVOLTA_LINK_TIMING.
constexpr int TickMs = 50;
// Twenty ticks of 50 ms.
constexpr int DisconnectMs = 1000;
// Five ticks. The data of receiveFaults is built round this number: its pauses of 400 ms and
// delays of 500 ms have to stay longer than it.
constexpr int ReceiveSilenceMs = 250;

// The tool's fixtures have a folder of their own; infoAgreesWithTheProgram and others use m_demo,
// which is made at run time.
QString fixture(const QString &name)
{
    return QStringLiteral(MEVOLTA_TEST_DATA "/cli/") + name;
}

struct Run
{
    // -1 stands for a run without a normal exit, after a crash or a timeout, so it cannot be
    // mistaken for one of the tool's own codes.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the tool to its end and collects both output channels. The call blocks without running this
// process's event loop, so a window open in the test gets no events meanwhile.
Run runTool(const QStringList &arguments, int timeoutMs = 30000)
{
    QProcess process;
    process.start(Tool, arguments);
    Run run;
    // This is also false when the tool could not be started, so "timed out" may mean a missing or
    // unusable program.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed process to be gone before the QProcess is destroyed, which would
        // otherwise happen with the process still running.
        process.waitForFinished();
        run.err = "timed out";
        return run;
    }
    // exitCode() has a meaning only after a normal exit, so a crash is turned into -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Waiting for the end also collected the output in memory, so a tool that writes a lot does
    // not stall on a full pipe.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
#ifdef Q_OS_WIN
    // A Windows console program ends its lines with CR LF.
    run.out.replace("\r\n", "\n");
    run.err.replace("\r\n", "\n");
#endif
    return run;
}

// Gets the tool's own description of a file, which the tests then compare with the window or with
// another file. If the run fails, its error text goes to the test log and the object is empty.
QJsonObject infoJson(const QString &file)
{
    const Run run = runTool({"info", file, "--json"});
    if (run.exitCode != 0)
        qWarning() << "info failed:" << run.err;
    return QJsonDocument::fromJson(run.out).object();
}

// A missing file reads as an empty array, so an expected size such as 510 also shows that the file
// was written.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True needs the full length to be written. The file closes on return, which puts the bytes on
// disk before the tool or the emulator reads them.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The control unit: the emulator on its pseudo-terminal.
using Emulator = EmulatorDriver;

// A 40 x 40 table [pair][step] for the emulator's load command.
using Table = QList<QList<int>>;

// Writes the table pair by pair: the 40 steps of pair 0 come first, then those of pair 1, which
// makes 1600 numbers for a full table.
QByteArray tableText(const Table &table)
{
    QStringList words;
    for (const QList<int> &row : table)
        for (int width : row)
            words << QString::number(width);
    return words.join(' ').toUtf8();
}

// A full program with base impulses, intervals in both body halves and two
// half-hours that differ.
Table fullProgramTable()
{
    // The 40 steps are two half-hours of 20, so step 20 opens the second half-hour and a step
    // lasts 1.5 minutes.
    Table table(40, QList<int>(40, 0));
    // Pairs 0, 13 and 39 are on at the same width throughout, which makes them base impulses
    // rather than intervals.
    for (int step = 0; step < 40; ++step) {
        table[0][step] = 25;
        table[13][step] = 60;
        table[39][step] = 170;
    }
    // Steps 3 to 7: the end is excluded, so the interval covers five steps.
    for (int step = 3; step < 8; ++step)
        table[5][step] = 90;
    // This pair runs in the first half-hour only, and pairs 35 and 30 below in the second only.
    // That difference is what makes the received program a halfhour program.
    for (int step = 0; step < 10; ++step)
        table[27][step] = 35;
    for (int step = 30; step < 40; ++step)
        table[35][step] = 35;
    // On for the whole second half-hour and off in the first.
    for (int step = 20; step < 40; ++step)
        table[30][step] = 100;
    return table;
}

// Which of the halfhour buttons is which, by their text.
QPushButton *halfhourButton(QWidget *window, int h)
{
    // The comparison is with the complete label, line break included, so a reworded label leads to
    // the nullptr below.
    const QString text = h == 0 ? QStringLiteral("First\nHalfhour") : QStringLiteral("Second\nHalfhour");
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Builds the array that info --json prints for the intervals. The order of the records counts in
// the comparison, the order of the keys within a record does not.
QJsonArray recordsOf(const RecordList &records)
{
    QJsonArray list;
    // "pair" is the index counted from 0, as in the JSON; the readable text of info adds 1.
    for (const IntervalDotsPair *r : records.items()) {
        list.append(QJsonObject{{"pair", r->id()},
                                {"name", r->name()},
                                {"start", r->start()},
                                {"end", r->end()},
                                {"us", r->value()}});
    }
    return list;
}

// A pair's width in the half-hour on screen, set as the pop-up editing of
// its part sets it: the part keeps its muscle choice, with the pair's muscle
// on when the width is.
void setWidth(ProgramModel *model, int pair, int width)
{
    // A pair's number is its row in the contact table, which gives the part it belongs to and the
    // muscle it drives there.
    const ContactRow &row = Catalogue::contacts().at(pair);
    int status = model->partStatus(row.partId);
    // Bit 1 stands for the muscle marked first and bit 2 for the other. Pair 3 has first false, so
    // a width of 150 turns on bit 2 and leaves bit 1 as it was.
    if (width != 0)
        status |= row.first ? 1 : 2;
    // The list names one pair, and the status is passed along with it so that a choice made
    // earlier for the part's other muscle survives.
    model->applyPart(row.partId, {{pair, width}}, status);
}

// Points the window's Ports menu at the unit, chooses it and waits until the
// unit has answered.
bool connectWindow(MainWindow *window, const QString &path)
{
    // The path is captured by value because the provider outlives this call. It is shared by the
    // whole process, which is why the callers set it back to nullptr when they are done.
    PortsMenu::setPortListProvider([path] { return QList<PortDescription>{{QStringLiteral("unit"), path}}; });
    DeviceLink::Timing timing;
    timing.tickMs = TickMs;
    timing.disconnectMs = DisconnectMs;
    timing.receiveSilenceMs = ReceiveSilenceMs;
    // Set before the port is chosen, so the connection runs on the short times from its first
    // tick.
    window->deviceLink()->setTiming(timing);
    // The menu is filled when it is about to open. Sending the signal by hand creates the port
    // entry without showing a menu.
    emit window->findChild<QMenu *>("menuDevice")->aboutToShow();
    QAction *portAction = nullptr;
    for (QAction *action : window->findChildren<QAction *>()) {
        if (action->text() == QLatin1String("unit"))
            portAction = action;
    }
    if (!portAction)
        return false;
    // Choosing the entry opens the port. Until the unit answers, the send button stays disabled,
    // which is what the wait below relies on.
    portAction->trigger();
    QToolButton *send = window->findChild<QToolButton *>("toolButtonSend");
    // qWaitFor runs the event loop, which the link needs to send and receive. The result is false
    // after 8 s without an answer.
    return QTest::qWaitFor([send] { return send->isEnabled(); }, 8000);
}

// A dump that is missing or half written parses to an empty object. Its counters then read as 0,
// so a test that polls simply tries again.
QJsonObject readDump(const QString &path)
{
    return QJsonDocument::fromJson(readAll(path)).object();
}

} // namespace

// Qt Test calls the slots in the order they are declared, with initTestCase ahead of the rest, so
// the tests can count on m_demo and the link timing.
class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void helpAndVersion();
    void usageErrors_data();
    void usageErrors();
    void invalidInput_data();
    void invalidInput();
    void convertOldLayout();
    void convertKeepsTheProgram();
    void outputNotWritable_data();
    void outputNotWritable();
    void failedConvertLeavesExistingOutput();
    void infoAgreesWithTheProgram();
    void exportPdf();
    void exportPdfIsHandedOver();
    void exportPdfMatchesTheProgram_data();
    void exportPdfMatchesTheProgram();
    void exportSheet_data();
    void exportSheet();
    void infoAndSheetNumberAlike();
    void oddFilesOpen_data();
    void oddFilesOpen();
    void infoSaysWhatTheUnitRuns();
    void sendAsksForClampFirst();
    void portsListsWithoutError();

    void roundTrip_data();
    void roundTrip();
    void sentFileArrivesInTheUnit();
    void receiveWritesWhatTheProgramSaves_data();
    void receiveWritesWhatTheProgramSaves();
    void sendChecksWhatTheUnitHolds_data();
    void sendChecksWhatTheUnitHolds();
    void sendStoresWhatTheProgramSends_data();
    void sendStoresWhatTheProgramSends();
    void unitThatNeverAnswers_data();
    void unitThatNeverAnswers();
    void portThatCannotBeOpened();
    void receiveCutShort_data();
    void receiveCutShort();
    void progressBarOnATerminal();
    void receiveFaults_data();
    void receiveFaults();

private:
    // Shared by the tests and deleted with this object. Rows of one data-driven test write the
    // same file names again, so a test that lists a folder makes its own.
    QTemporaryDir m_dir;
    // demoProgram() in a file of the writer's.
    QString m_demo;
};

// If a check here fails, Qt Test skips the remaining tests, so a missing program is reported once
// instead of in each of them.
void TestCli::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QFile::exists(Tool), qPrintable(Tool));
    QVERIFY2(QFile::exists(EmulatorProgram), qPrintable(EmulatorProgram));
    // The tool runs inherit the environment.
    qputenv("MEVOLTA_LINK_TIMING",
            QStringLiteral("%1,%2,%3").arg(TickMs).arg(DisconnectMs).arg(ReceiveSilenceMs).toUtf8());
    // The main window reads its language from the working folder.
    QVERIFY(QDir::setCurrent(m_dir.path()));
    // Written before the first window is created, in the folder that has just been made the
    // working folder.
    QVERIFY(writeLanguageFile(m_dir.filePath("trInfo.save")));
    // The program with records, heaters and parts in use that several
    // commands read.
    m_demo = m_dir.filePath("demo.mio");
    // No unit and no window takes part in making this file, so the file commands can be tested
    // with it alone.
    QVERIFY(writeProgramFile(m_demo, demoProgram()));
}

void TestCli::helpAndVersion()
{
    const Run help = runTool({"--help"});
    QCOMPARE(help.exitCode, 0);
    // Looks for the command names and the heading of the exit codes, and leaves the wording of the
    // help free to change.
    for (const char *word : {"info", "convert", "ports", "send", "receive", "export-pdf", "Exit codes"})
        QVERIFY2(help.out.contains(word), word);
    const Run version = runTool({"--version"});
    QCOMPARE(version.exitCode, 0);
    // The whole output is compared. The plain line end works on Windows too, since runTool has
    // already replaced CR LF.
    QCOMPARE(version.out, QByteArray("mevolta-cli " MEVOLTA_VERSION "\n"));
}

// The files and ports named here mostly do not exist, and exit code 2 is still expected: the
// command line is judged before anything is opened.
void TestCli::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("nothing") << QStringList{} << "no command";
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << "unknown command";
    QTest::newRow("info without file") << QStringList{"info"} << "one input file";
    // Two names are refused with the same message as none, because info takes exactly one file.
    QTest::newRow("info with two files") << QStringList{"info", "a", "b"} << "one input file";
    QTest::newRow("convert without output") << QStringList{"convert", "a.mio"} << "-o OUT";
    // An option at the end of the line has nothing to take as its value, which is reported
    // differently from leaving the option out.
    QTest::newRow("output without value") << QStringList{"convert", "a.mio", "-o"} << "needs a value";
    QTest::newRow("send without port") << QStringList{"send", "a.mio"} << "--port";
    QTest::newRow("receive without output") << QStringList{"receive", "--port", "/dev/null"} << "-o OUT";
    QTest::newRow("receive with a file")
        << QStringList{"receive", "x", "--port", "p", "-o", "o"} << "no file";
    QTest::newRow("wait not a number")
        << QStringList{"send", "a", "--port", "p", "--wait", "soon"} << "--wait";
    // A wait of zero is refused like a word. Fractions are allowed, as the 0.5 in
    // unitThatNeverAnswers shows.
    QTest::newRow("wait zero") << QStringList{"send", "a", "--port", "p", "--wait", "0"} << "--wait";
    // --heat is a real option, but it belongs to export-pdf. Options are checked against the
    // command they are given to.
    QTest::newRow("option of another command") << QStringList{"info", "a.mio", "--heat"} << "does not apply";
    QTest::newRow("clamp is for send")
        << QStringList{"convert", "a.mio", "-o", "o", "--clamp"} << "does not apply";
    // An option that exists nowhere gets the same message as one that belongs to another command.
    QTest::newRow("unknown option") << QStringList{"ports", "--fast"} << "does not apply";
    QTest::newRow("sheet with heat") << QStringList{"export-pdf", "a.mio", "-o", "o", "--sheet", "--heat"}
                                     << "takes no --heat";
    // The language is not just ignored for the picture export; giving it without --sheet is an
    // error.
    QTest::newRow("language without sheet")
        << QStringList{"export-pdf", "a.mio", "-o", "o", "--lang", "ru"} << "--sheet only";
    QTest::newRow("unknown language")
        << QStringList{"export-pdf", "a.mio", "-o", "o", "--sheet", "--lang", "de"} << "en or ru";
}

void TestCli::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const Run run = runTool(arguments);
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(reason.toUtf8()), run.err.constData());
    // The complaint goes to standard error alone, so a script that reads the output receives
    // nothing to misread.
    QVERIFY(run.out.isEmpty());
}

void TestCli::invalidInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    const QString missing = m_dir.filePath("missing.mio");
    // A readable file that holds no program, in contrast to the missing one; both end in exit code
    // 3 with different reasons.
    const QString garbage = fixture("garbage.mio");
    QTest::newRow("info, missing") << QStringList{"info", missing} << "cannot open";
    QTest::newRow("info, not a program") << QStringList{"info", garbage} << "not a valid program";
    // The outputs c1 and e1 are given without an extension. The tool would create c1.mio and
    // e1.pdf, and those are the names invalidInput looks for.
    QTest::newRow("convert, not a program")
        << QStringList{"convert", garbage, "-o", m_dir.filePath("c1")} << "not a valid program";
    QTest::newRow("export, not a program")
        << QStringList{"export-pdf", garbage, "-o", m_dir.filePath("e1")} << "not a valid program";
    // A program file is the program and nothing more.
    QVERIFY(writeAll(m_dir.filePath("trailing.mio"),
                     readAll(QStringLiteral(MEVOLTA_TEST_DATA "/commands/demo.mio")) + QByteArray(1, '\0')));
    // Two MiB of zeros get a reason of their own instead of the general message about an invalid
    // program.
    QVERIFY(writeAll(m_dir.filePath("zeros.mio"), QByteArray(2 * 1024 * 1024, '\0')));
    QVERIFY(writeAll(m_dir.filePath("empty.mio"), QByteArray()));
    // The file is a valid program plus one zero byte. Even a single extra byte is enough to refuse
    // it.
    QTest::newRow("info, a byte after the program") << QStringList{"info", m_dir.filePath("trailing.mio")}
                                                    << "unexpected data after the end of the program";
    QTest::newRow("info, zero bytes")
        << QStringList{"info", m_dir.filePath("zeros.mio")} << "only zero bytes";
    QTest::newRow("info, empty") << QStringList{"info", m_dir.filePath("empty.mio")} << "The file is empty.";
    QTest::newRow("convert, zero bytes")
        << QStringList{"convert", m_dir.filePath("zeros.mio"), "-o", m_dir.filePath("c1")}
        << "only zero bytes";
    // The file is checked before the port is touched.
    QTest::newRow("send, not a program")
        << QStringList{"send", garbage, "--port", "/dev/null"} << "not a valid program";
}

void TestCli::invalidInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const Run run = runTool(arguments);
    // Exit code 3 is about the input file. For the send row it also shows the order: a port
    // problem would have given 4.
    QCOMPARE(run.exitCode, 3);
    QVERIFY2(run.err.contains(reason.toUtf8()), run.err.constData());
    // The input is judged before an output is created. No other test may write these two names
    // into m_dir, or the check would fail without cause.
    QVERIFY(!QFile::exists(m_dir.filePath("c1.mio")));
    QVERIFY(!QFile::exists(m_dir.filePath("e1.pdf")));
}

// Reads a file in the old text layout and checks the result twice, first in the bytes of the new
// layout and then through the tool's own description.
void TestCli::convertOldLayout()
{
    // Without an extension, so that the appended ".mio" can be seen in the printed name and on
    // disk.
    const QString out = m_dir.filePath("old-converted");
    const Run run = runTool({"convert", fixture("old-layout.mio"), "-o", out});
    QCOMPARE(run.exitCode, 0);
    // The save command's rule: ".mio" is appended.
    QCOMPARE(run.out.trimmed(), (out + ".mio").toUtf8());
    const QByteArray bytes = readAll(out + ".mio");
    QCOMPARE(bytes.size(), 510);

    // 81 -> 25 us and 86 -> 50 us for pairs 0 and 1; the second group
    // (8A 8F 00) goes on with pairs 2, 3 and 4; both half-hours alike.
    const QList<int> expected = {25, 50, 70, 95, 0};
    QDataStream stream(bytes);
    // The version is fixed so that the reading does not change with the Qt release. The numbers
    // are big-endian, which is the default of QDataStream.
    stream.setVersion(QDataStream::Qt_5_15);
    // The widths start at byte 144. Two half-hours of 40 pairs with 4 bytes each take 320 bytes,
    // which leaves 46 of the 510 behind them.
    stream.skipRawData(144);
    for (int h = 0; h < 2; ++h) {
        for (int pair = 0; pair < 40; ++pair) {
            qint32 value = -1;
            stream >> value;
            // From pair 5 on the list has no entry, and value() supplies the 0 expected for a pair
            // the old file does not mention.
            QCOMPARE(value, expected.value(pair, 0));
        }
    }

    const QJsonObject info = infoJson(out + ".mio");
    // Both half-hours hold the same widths, so the converted file is not a halfhour program.
    QCOMPARE(info.value("halfhourMode").toBool(), false);
    const QJsonArray pairs = info.value("halfhours").toArray().at(0).toObject().value("pairs").toArray();
    QCOMPARE(pairs.size(), 40);
    for (int pair = 0; pair < 5; ++pair)
        QCOMPARE(pairs.at(pair).toObject().value("us").toInt(), expected.at(pair));
    // The old file itself describes the same program.
    QCOMPARE(infoJson(fixture("old-layout.mio")), info);
}

void TestCli::convertKeepsTheProgram()
{
    // A binary program converts to a file that describes the same program,
    // and converting that again changes no byte.
    const QString once = m_dir.filePath("once.mio");
    const QString twice = m_dir.filePath("twice.mio");
    QCOMPARE(runTool({"convert", m_demo, "-o", once}).exitCode, 0);
    QCOMPARE(runTool({"convert", once, "-o", twice}).exitCode, 0);
    // The first conversion may rewrite the source in the writer's own form. From then on the
    // output has to be stable, byte for byte.
    QCOMPARE(readAll(twice), readAll(once));
    QCOMPARE(infoJson(once), infoJson(m_demo));
    // A name that ends in .MIO still gets ".mio".
    const QString upper = m_dir.filePath("x.MIO");
    // The test for an existing extension is case-sensitive, so x.MIO becomes x.MIO.mio.
    QCOMPARE(runTool({"convert", once, "-o", upper}).exitCode, 0);
    QVERIFY(QFile::exists(upper + ".mio"));
    // The name as typed must not appear as a second file beside the real output.
    QVERIFY(!QFile::exists(upper));
}

void TestCli::outputNotWritable_data()
{
    QTest::addColumn<QStringList>("arguments");
    // None of the parent folders exist, and the tool is expected to report that rather than to
    // create them.
    const QString nowhere = m_dir.filePath("no/such/folder/out");
    QTest::newRow("convert") << QStringList{"convert", fixture("old-layout.mio"), "-o", nowhere};
    QTest::newRow("export-pdf") << QStringList{"export-pdf", fixture("old-layout.mio"), "-o", nowhere};
    // Found before the port is opened.
    QTest::newRow("receive") << QStringList{"receive", "--port", "/dev/null", "-o", nowhere};
}

void TestCli::outputNotWritable()
{
    QFETCH(QStringList, arguments);
    const Run run = runTool(arguments);
    // Exit code 6 is kept for the output. On the receive row it shows that the target is tried
    // first, since an unusable port would have given 4.
    QCOMPARE(run.exitCode, 6);
    QVERIFY2(run.err.contains("cannot write"), run.err.constData());
}

void TestCli::failedConvertLeavesExistingOutput()
{
    const QString out = m_dir.filePath("kept.mio");
    // Plain text that is no program: if the file were truncated before the input was checked, this
    // content would be gone.
    QVERIFY(writeAll(out, "previous content"));
    QCOMPARE(runTool({"convert", fixture("garbage.mio"), "-o", out}).exitCode, 3);
    QCOMPARE(readAll(out), QByteArray("previous content"));
    // A good conversion replaces it whole.
    QCOMPARE(runTool({"convert", fixture("old-layout.mio"), "-o", out}).exitCode, 0);
    // The size is that of a complete program, so nothing of the earlier content is left over or
    // mixed in.
    QCOMPARE(readAll(out).size(), 510);
}

void TestCli::infoAgreesWithTheProgram()
{
    // The program makes a halfhour program with records and heaters, saves
    // it and opens it again; the tool's description of the file has to match
    // what the window shows in each half-hour.
    const QString path = m_dir.filePath("written-by-program.mio");
    {
        // The window lives in this block alone. The checks below use a new window, so what they
        // see can have come only from the file.
        TestableMainWindow window;
        // nextOpen is the answer for the file dialog that the action would show.
        window.nextOpen = m_demo;
        window.trigger("actionOpen");
        window.trigger("actionHalfhour_mode");
        QVERIFY(window.model()->isHalfhourMode());
        QPushButton *second = halfhourButton(&window, 1);
        QVERIFY(second);
        // setWidth works on the half-hour on screen, so the second one has to be shown before the
        // widths are changed.
        second->click();
        QCOMPARE(window.model()->shownHalfhour(), 1);
        // Pair 3 is on in the second half-hour only. The last checks on pair 3 expect 150 there
        // and 0 in the first.
        setWidth(window.model(), 3, 150);
        setWidth(window.model(), 30, 0);
        window.nextSave = path;
        window.trigger("actionSaveAs");
        QVERIFY(QFile::exists(path));
    }

    // The tool describes the file before the new window opens it, so the window has no part in
    // that description.
    const QJsonObject info = infoJson(path);
    TestableMainWindow window;
    ProgramModel *model = window.model();
    MioSuit *suit = window.programScene()->suit();
    Body *body = window.programScene()->body();
    window.nextOpen = path;
    window.trigger("actionOpen");
    QCOMPARE(info.value("halfhourMode").toBool(), model->isHalfhourMode());
    QVERIFY(model->isHalfhourMode());

    const QJsonArray halfhours = info.value("halfhours").toArray();
    QCOMPARE(halfhours.size(), 2);
    for (int h = 0; h < 2; ++h) {
        // The suit, the records and the body show one half-hour at a time. The click switches
        // them, and the next line makes sure it worked.
        halfhourButton(&window, h)->click();
        QCOMPARE(model->shownHalfhour(), h);
        const QJsonObject half = halfhours.at(h).toObject();
        QCOMPARE(half.value("halfhour").toInt(), h);
        const QJsonArray pairs = half.value("pairs").toArray();
        QCOMPARE(pairs.size(), suit->pairs().size());
        for (int id = 0; id < pairs.size(); ++id) {
            const QJsonObject pair = pairs.at(id).toObject();
            QCOMPARE(pair.value("id").toInt(), id);
            // The tool's width is compared with the pair drawn on the suit, not with the model,
            // which covers the way to the screen as well.
            QCOMPARE(pair.value("us").toInt(), suit->pairs().at(id)->value());
            QCOMPARE(pair.value("name").toString(), suit->pairNames().at(id));
        }
        const QJsonObject intervals = half.value("intervals").toObject();
        // The records are kept apart by body half, and their order within a half has to match too.
        QCOMPARE(intervals.value("upper").toArray(), recordsOf(model->records(Program::Upper)));
        QCOMPARE(intervals.value("lower").toArray(), recordsOf(model->records(Program::Lower)));
        const QJsonArray statuses = half.value("partStatuses").toArray();
        QCOMPARE(statuses.size(), int(Body::PARTS));
        // The statuses are the same bits that setWidth sets, so the editing of pair 3 has to be
        // found here in the second half-hour.
        for (int part = 0; part < Body::PARTS; ++part)
            QCOMPARE(statuses.at(part).toInt(), body->part(part)->status());
    }
    // Fixed numbers for pair 3: they fail if the tool and the window agree on a program that lost
    // the edit.
    QCOMPARE(halfhours.at(1).toObject().value("pairs").toArray().at(3).toObject().value("us").toInt(), 150);
    QCOMPARE(halfhours.at(0).toObject().value("pairs").toArray().at(3).toObject().value("us").toInt(), 0);

    // Heaters belong to the program and not to a half-hour, so there is one list and it is
    // compared outside the loop.
    QJsonArray heatersOn;
    for (const Heater *heater : suit->heaterList()) {
        if (heater->isOn())
            heatersOn.append(heater->id());
    }
    // Without a heater on, the comparison below would pass on two empty lists and show nothing.
    QVERIFY(!heatersOn.isEmpty());
    QCOMPARE(info.value("heatersOn").toArray(), heatersOn);
}

// Covers the two forms of the output name: "body" gets ".pdf" appended, while "heat.pdf" is taken
// as it is.
void TestCli::exportPdf()
{
    const QString out = m_dir.filePath("body");
    Run run = runTool({"export-pdf", m_demo, "-o", out});
    QCOMPARE(run.exitCode, 0);
    const QByteArray pdf = readAll(out + ".pdf");
    QVERIFY(pdf.startsWith("%PDF-"));
    // The page tree of the PDF states its number of pages; the body view fits on one.
    QVERIFY(pdf.contains("/Count 1"));
    const QString heat = m_dir.filePath("heat.pdf");
    run = runTool({"export-pdf", m_demo, "-o", heat, "--heat"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFile::exists(heat));
    QVERIFY(!QFile::exists(heat + ".pdf"));
    QVERIFY(readAll(heat) != pdf);
}

// The tool draws nothing itself: it hands export-pdf, with its command line
// as given, to mevolta-pdf beside it, and without that program it still
// does everything else.
void TestCli::exportPdfIsHandedOver()
{
    // A space, accented letters and a Cyrillic letter: the command line is handed on to a second
    // program, and a path that is split or re-encoded on the way would not be found.
    const QString folder = m_dir.filePath(QStringLiteral("a folder \u00e9\u00e8 \u0444"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/\u0434\u0435\u043c\u043e program.mio");
    QVERIFY(writeProgramFile(file, demoProgram()));
    const QString target = folder + QStringLiteral("/out put.pdf");
    // Uses the long form with an equals sign, which has to reach the other program just like -o
    // with a separate value. Two programs start one after the other, hence the longer limit.
    Run run = runTool({"export-pdf", file, "--output=" + target, "--heat"}, 60000);
    QCOMPARE(run.exitCode, 0);
    // The handing over must add nothing of its own to standard error.
    QCOMPARE(run.err, QByteArray());
    // Into a pipe the name goes in the system's 8-bit encoding, which on
    // Windows may not hold every letter; the file itself has them all.
    QCOMPARE(QString::fromLocal8Bit(run.out), QString::fromLocal8Bit(target.toLocal8Bit()) + "\n");
    QVERIFY(readAll(target).startsWith("%PDF-"));

    const QString alone = m_dir.filePath("alone");
    QVERIFY(QDir().mkpath(alone));
    // A copy in an empty folder has no mevolta-pdf beside it. The complete one in the build folder
    // must not be found from here.
    const QString copy = alone + "/" + QFileInfo(Tool).fileName();
    QVERIFY(QFile::copy(Tool, copy));
    QProcess process;
    process.start(copy, {"export-pdf", file, "-o", m_dir.filePath("nothing")});
    QVERIFY(process.waitForFinished(30000));
    // Exit code 1, apart from the codes for the command line, the input and the output: the
    // request was in order but the program for it is absent.
    QCOMPARE(process.exitCode(), 1);
    // CR LF from a Windows console program.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()).remove(QLatin1Char('\r')),
             "mevolta-cli: the PDF could not be rendered: mevolta-pdf is missing from "
                 + QDir::toNativeSeparators(QFileInfo(alone).canonicalFilePath()) + "\n");
    QVERIFY(!QFile::exists(m_dir.filePath("nothing.pdf")));
    // The same QProcess can be started again because the first run has ended. info needs no second
    // program and works from the copy.
    process.start(copy, {"info", file});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(process.readAllStandardOutput().startsWith("Halfhour mode: "));
}

void TestCli::exportPdfMatchesTheProgram_data()
{
    QTest::addColumn<bool>("heat");
    QTest::newRow("body view") << false;
    QTest::newRow("heat view") << true;
}

void TestCli::exportPdfMatchesTheProgram()
{
    // The program opens the file and exports; the tool's PDF is the same
    // document but for the moment of its creation.
    QFETCH(bool, heat);
    const QString file = m_demo;
    const QString fromProgram = m_dir.filePath("program-export.pdf");
    {
        // The export through the window finishes inside this block, before the tool makes its own
        // PDF from the same file.
        TestableMainWindow window;
        window.nextOpen = file;
        window.trigger("actionOpen");
        if (heat)
            window.findChild<QToolButton *>("toolButtonHeat")->click();
        // nextExport answers the dialog that asks where the PDF should go.
        window.nextExport = fromProgram;
        window.trigger("actionExport");
    }
    const QString fromTool = m_dir.filePath("tool-export.pdf");
    QStringList arguments{"export-pdf", file, "-o", fromTool};
    if (heat)
        arguments << "--heat";
    QCOMPARE(runTool(arguments).exitCode, 0);

    // The creation time is the one difference allowed. It is cut from both documents, and the
    // remainder has to be identical.
    const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[0-9Z+\\-']*\\)"));
    // Latin-1 maps each byte to one character, so binary parts of the PDF survive the conversion
    // and still compare exactly.
    QString program = QString::fromLatin1(readAll(fromProgram));
    QString tool = QString::fromLatin1(readAll(fromTool));
    // If the date were written in another form, the replacement would miss it. This check reports
    // that directly instead of as an unexplained difference.
    QVERIFY(program.contains(date));
    program.replace(date, QString());
    tool.replace(date, QString());
    // Guards against comparing two empty or nearly empty texts.
    QVERIFY(program.size() > 1000);
    // A plain condition with a short message, so a failure does not print both documents.
    QVERIFY2(program == tool, "the PDFs differ");
}

void TestCli::exportSheet_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("lines");
    // Numbers are index + 1 and a step is 1.5 minutes. Pair 7 from step 5 to 10 gives "8 ...
    // 7.5–15", and pair 35 from step 13 to 20 gives "36 ... 19.5–30".
    QTest::newRow("English") << QStringList{"--sheet"}
                             << QStringList{"Sheet day", "Page 3 of 3", "8 Trapezius right 30 7.5\u201315",
                                            "36 Tibialis anterior left 70 19.5\u201330",
                                            "6 L:IV - Left buttock"};
    // The Russian sheet writes the decimal with a comma: 7,5 where the English one has 7.5.
    QTest::newRow("Russian") << QStringList{"--sheet", "--lang", "ru"}
                             << QStringList{"Sheet day", "8 Трапециевидная мышца справа 30 7,5\u201315",
                                            "6 L:IV - Левая ягодица"};
}

void TestCli::exportSheet()
{
    // A program of two half-hours with a record in each and a heater on.
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    // The sheet is checked through its text, which needs an outside program; without it the test
    // is skipped and does not fail.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is missing (poppler-utils, scripts/install-deps.sh)");
    Program program;
    program.halfhourMode = true;
    // Pair 1 has a base width in the first half-hour alone, so the two half-hours differ even
    // apart from the records.
    program.impulses[0][1] = 45;
    // Part 13 and pair 7 belong together in the contact table, as do part 0 and pair 35 below.
    IntervalDotsPair trapezius(13, 7, QStringLiteral("m.trapezius dextra"));
    trapezius.setValue(30);
    trapezius.setStart(5);
    trapezius.setEnd(10);
    program.records[Program::Upper][0].append(trapezius);
    IntervalDotsPair tibialis(0, 35, QStringLiteral("m.tibialis anterior"));
    tibialis.setValue(70);
    tibialis.setStart(13);
    tibialis.setEnd(20);
    program.records[Program::Lower][1].append(tibialis);
    // Index 5 is heater 6 on the sheet.
    program.heaters[5] = true;
    const QString file = m_dir.filePath("Sheet day.mio");
    QVERIFY(writeProgramFile(file, program));
    const QString target = m_dir.filePath("sheet");
    const Run run = runTool(QStringList{"export-pdf", file, "-o", target} + options, 60000);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.trimmed(), (target + ".pdf").toUtf8());
    QProcess text;
    // -layout keeps the cells of a table row on one text line, and the final dash sends the text
    // to standard output.
    text.start(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", target + ".pdf", "-"});
    QVERIFY(text.waitForFinished(30000));
    QCOMPARE(text.exitCode(), 0);
    // pdftotext ends a page with a form feed, so splitting there gives the pages.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    QStringList simplified;
    for (const QString &page : pages) {
        for (const QString &line : page.split('\n'))
            simplified << line.simplified();
    }
    // What follows the last form feed may be blank without being empty, and such a piece is not
    // counted as a page.
    QCOMPARE(pages.size() - (pages.last().trimmed().isEmpty() ? 1 : 0), 3);
    for (const QString &line : lines) {
        // A line has to contain the expected text but may hold more. simplified() above has
        // already reduced the padding between the columns to single spaces.
        const bool found = std::any_of(simplified.cbegin(), simplified.cend(),
                                       [&](const QString &s) { return s.contains(line); });
        QVERIFY2(found, qPrintable(line));
    }
}

// A person reading `info` and the program sheet of the same program finds
// each pair and heater under the same number, its index + 1.
void TestCli::infoAndSheetNumberAlike()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is missing (poppler-utils, scripts/install-deps.sh)");
    // Widths that occur once, so that each names its pair in both texts.
    const QList<QPair<int, int>> baseWidths = {{0, 25}, {4, 45}, {30, 80}, {39, 170}};
    Program program;
    // Both half-hours get the same widths, so the sheet's rows for these pairs run from 0 to 30.
    for (const auto &[id, width] : baseWidths)
        program.impulses[0][id] = program.impulses[1][id] = width;
    // Pair 27 has no base width. Its 65 us comes from the record alone, so both texts list it in
    // another form than the four base pairs.
    IntervalDotsPair tibialis(1, 27, QStringLiteral("m.tibialis anterior"));
    tibialis.setValue(65);
    tibialis.setStart(0);
    tibialis.setEnd(10);
    program.records[Program::Lower][0].append(tibialis);
    program.records[Program::Lower][1].append(tibialis);
    const QList<int> heaters = {0, 5, 9, 13};
    for (int heater : heaters)
        program.heaters[heater] = true;
    const QString file = m_dir.filePath("numbers.mio");
    QVERIFY(writeProgramFile(file, program));

    const Run info = runTool({"info", file});
    QCOMPARE(info.exitCode, 0);
    const QString infoText = QString::fromUtf8(info.out);
    const QString target = m_dir.filePath("numbers-sheet");
    QCOMPARE(runTool({"export-pdf", file, "-o", target, "--sheet"}, 60000).exitCode, 0);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", target + ".pdf", "-"});
    QVERIFY(pdftotext.waitForFinished(30000));
    QStringList sheetLines;
    // Reduced to single spaces so that the patterns below need not allow for the column padding.
    for (const QString &line : QString::fromUtf8(pdftotext.readAllStandardOutput()).split('\n'))
        sheetLines << line.simplified();
    const QString sheetText = sheetLines.join('\n');

    // The number in front of the first line that matches.
    const auto numberIn = [](const QString &text, const QString &pattern) {
        // Multiline mode lets ^ and $ match at line ends, because the pattern is tried on the
        // whole text at once.
        const QRegularExpressionMatch match =
            QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text);
        // -1 cannot equal id + 1, so a pair that was not found fails the check and shows up in its
        // message.
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    QList<QPair<int, int>> pairs = baseWidths;
    pairs.append({27, 65});
    for (const auto &[id, width] : pairs) {
        const QString us = QString::number(width);
        // The record is searched by its span and width, the base widths by the width alone. Steps
        // 0 to 10 are 0-15 minutes.
        const int inInfo =
            id == 27 ? numberIn(infoText, QStringLiteral("^\\s+pair (\\d+)\\s+0-15 min \\(steps 0 to "
                                                         "10, end excluded\\)\\s+65 us"))
                     : numberIn(infoText, QStringLiteral("^\\s+(\\d+)\\s+%1 us\\s").arg(us));
        // Table rows: number, muscle, side, width, from–to.
        const int onSheet = numberIn(sheetText, QStringLiteral("^(\\d+) \\D+ %1 0\\x{2013}(15|30)$").arg(us));
        // The message names the pair's index and the number found, since the loop covers five
        // pairs.
        QVERIFY2(inInfo == id + 1, qPrintable(QStringLiteral("pair %1 in info: %2").arg(id).arg(inInfo)));
        QVERIFY2(onSheet == id + 1,
                 qPrintable(QStringLiteral("pair %1 on the sheet: %2").arg(id).arg(onSheet)));
    }

    QStringList infoHeaters;
    for (const QString &line : infoText.split('\n')) {
        // 12 is the length of "Heaters on: ", so what is left is the list of numbers.
        if (line.startsWith(QLatin1String("Heaters on: ")))
            infoHeaters = line.mid(12).split(' ');
    }
    QStringList sheetHeaters;
    // Lines before this heading are left out, because a row of the pair table could otherwise be
    // taken for a heater.
    const int heading = sheetLines.indexOf(QStringLiteral("Heaters on"));
    QVERIFY(heading >= 0);
    // Heater lines: the number, then the areas ("L:Ia - Left thigh").
    const QRegularExpression heaterLine(QStringLiteral("^(\\d+) \\S+ - "));
    for (int i = heading + 1; i < sheetLines.size(); ++i) {
        const QRegularExpressionMatch match = heaterLine.match(sheetLines.at(i));
        if (match.hasMatch())
            sheetHeaters << match.captured(1);
    }
    // The indexes 0, 5, 9 and 13 have to appear as 1, 6, 10 and 14 in both texts.
    QStringList expected;
    for (int heater : heaters)
        expected << QString::number(heater + 1);
    QCOMPARE(infoHeaters, expected);
    QCOMPARE(sheetHeaters, expected);
}

// Files of earlier versions with values no pair or axis takes: every
// command opens them, says once on standard error what was read
// differently, and convert writes back what is kept.
void TestCli::oddFilesOpen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("infoLine");
    QTest::addColumn<QByteArray>("converted");

    // A record's width is written as a marker the row replaces.
    const QByteArray marker = QByteArray::fromHex("00003039"); // 12345
    Program p;
    // Pair 3 is on at 40 us by itself, so a record that is read as off shows as a gap in it.
    p.impulses[0][3] = p.impulses[1][3] = 40;
    for (int h = 0; h < 2; ++h)
        p.records[Program::Upper][h].append(catalogueRecord(3, 12345, 5, 10));
    // The marker's four bytes are replaced wherever they occur, which covers the record in both
    // half-hours. 0x14 is 20.
    QByteArray twenty = ProgramDocument::serialize(p);
    twenty.replace(marker, QByteArray::fromHex("00000014"));
    QByteArray zero = ProgramDocument::serialize(p);
    zero.replace(marker, QByteArray::fromHex("00000000"));
    // The record sits alike in both half-hours, yet the note counts it once. It switches pair 3
    // off over steps 5 to 9, so the 40 us comes back at step 10, which is minute 15. The converted
    // file holds width 0.
    QTest::newRow("record of 20 us") << twenty << "1 record of 20 us read as off"
                                     << "    pair  4   40 us  15-30 min (steps 10 to 20, end excluded)"
                                     << zero;

    // A fresh program, so the widths and records of the row before do not carry over.
    p = Program();
    for (int h = 0; h < 2; ++h)
        p.records[Program::Lower][h].append(catalogueRecord(30, 60, 15, 21));
    // These bytes serve as input and as expected output: the end of 21 is cut to 20 in use but
    // stays 21 in the file.
    const QByteArray toStep21 = ProgramDocument::serialize(p);
    QTest::newRow("record to step 21")
        << toStep21 << "1 record reaching beyond steps 0 to 20 used within them"
        << "    pair 31  22.5-30 min (steps 15 to 21, end excluded; used as 15 to 20)" << toStep21;

    // Here too the file keeps what it had. The width is limited to 175 us on the way to the unit,
    // not on reading.
    p = Program();
    p.impulses[0][3] = p.impulses[1][3] = 180;
    const QByteArray wide = ProgramDocument::serialize(p);
    QTest::newRow("base width 180")
        << wide << "1 width above 175 us kept; the unit takes at most 175 us"
        << QStringLiteral("     4  180 us  %1  (sent as 175 us)").arg(Catalogue::contacts().at(3).name)
        << wide;

    p = Program();
    // The expected result of the old text <0:8180/: code 81 gives 25 us and code 80 gives 20 us,
    // for the pairs 0 and 1 in both half-hours.
    p.impulses[0][0] = p.impulses[1][0] = 25;
    p.impulses[0][1] = p.impulses[1][1] = 20;
    p.colourHalfhour(0, Catalogue::contacts());
    p.colourHalfhour(1, Catalogue::contacts());
    QTest::newRow("old code 80") << QByteArray("<0:8180/")
                                 << "1 pair set to 20 us, which no pair gives, shown and sent as off"
                                 << QStringLiteral("     2   20 us  %1  (no pair gives 20 us: off)")
                                        .arg(Catalogue::contacts().at(1).name)
                                 << ProgramDocument::serialize(p);
}

// Puts one file through info, convert and export-pdf, and expects the same single note from each
// of them.
void TestCli::oddFilesOpen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, note);
    QFETCH(QString, infoLine);
    QFETCH(QByteArray, converted);
    const QString file = m_dir.filePath("odd.mio");
    QVERIFY(writeAll(file, bytes));
    const QByteArray said = QStringLiteral("mevolta-cli: note: %1: %2.\n").arg(file, note).toUtf8();

    Run run = runTool({"info", file});
    QCOMPARE(run.exitCode, 0);
    // The whole of standard error is compared, so a note that came twice or with a second line
    // would fail.
    QCOMPARE(run.err, said);
    bool found = false;
    for (const QString &line : QString::fromUtf8(run.out).split('\n'))
        found = found || line.startsWith(infoLine);
    QVERIFY2(found, run.out.constData());

    const QString out = m_dir.filePath("odd-converted.mio");
    run = runTool({"convert", file, "-o", out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, said);
    // In hexadecimal, because a failure then shows readable bytes where the raw data would be cut
    // off at a zero.
    QCOMPARE(readAll(out).toHex(' '), converted.toHex(' '));

    run = runTool({"export-pdf", file, "-o", m_dir.filePath("odd"), "--sheet"}, 60000);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, said);
}

// info states spans in minutes and with the end excluded, and lists what
// the unit runs, step by step, as the sheet does: where records overlap the
// later one wins, and a 0 us record switches a base width off.
void TestCli::infoSaysWhatTheUnitRuns()
{
    Program p;
    p.impulses[0][30] = p.impulses[1][30] = 55;
    for (int h = 0; h < 2; ++h) {
        // Records of pair 4 that overlap on steps 5 to 9. The one appended second wins there,
        // although it starts earlier.
        p.records[Program::Upper][h].append(catalogueRecord(4, 90, 5, 15));
        p.records[Program::Upper][h].append(catalogueRecord(4, 40, 0, 10));
        // Width 0 over steps 6 to 8 cuts the base width of pair 30 into 0 to 6 and 9 to 20.
        p.records[Program::Lower][h].append(catalogueRecord(30, 0, 6, 9));
    }
    const QString file = m_dir.filePath("overlapping.mio");
    QVERIFY(writeProgramFile(file, p));
    const QJsonObject info = infoJson(file);
    const QJsonArray runs = info.value("halfhours").toArray().at(0).toObject().value("runs").toArray();
    const auto run = [](int pair, int us, int start, int end) {
        return QJsonObject{{"pair", pair}, {"us", us}, {"start", start}, {"end", end}};
    };
    // 40 us wins on the overlap, so 90 us is left with steps 10 to 15. The runs are listed by pair
    // and then by start.
    QCOMPARE(runs,
             (QJsonArray{run(4, 40, 0, 10), run(4, 90, 10, 15), run(30, 55, 0, 6), run(30, 55, 9, 20)}));
    // The records stay as the file holds them.
    const QJsonArray upper = info.value("halfhours")
                                 .toArray()
                                 .at(0)
                                 .toObject()
                                 .value("intervals")
                                 .toObject()
                                 .value("upper")
                                 .toArray();
    QCOMPARE(upper.size(), 2);
    // The first record still starts at step 5: the list in the file is neither sorted nor merged
    // by what the unit runs.
    QCOMPARE(upper.at(0).toObject().value("start").toInt(), 5);

    const Run text = runTool({"info", file});
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.err, QByteArray());
    const QStringList lines = QString::fromUtf8(text.out).split('\n');
    // The lines are matched by their beginning, so the muscle name may follow. The first is a
    // record as stored, the later ones are the runs made from it.
    for (const char *line : {"    pair 5  7.5-22.5 min (steps 5 to 15, end excluded)  90 us  ",
                             "  Pairs on, step by step as the unit runs them:",
                             "    pair  5   40 us  0-15 min (steps 0 to 10, end excluded)",
                             "    pair  5   90 us  15-22.5 min (steps 10 to 15, end excluded)",
                             "    pair 31   55 us  13.5-30 min (steps 9 to 20, end excluded)"}) {
        bool found = false;
        for (const QString &l : lines)
            found = found || l.startsWith(QLatin1String(line));
        QVERIFY2(found, line);
    }
}

// A width above 175 us fits no pair code: send refuses before it opens the
// port unless --clamp lets it go out as 175 us.
void TestCli::sendAsksForClampFirst()
{
    Program p;
    p.impulses[0][3] = p.impulses[1][3] = 180;
    // A second width within the limit, to show later that clamping leaves other pairs as they are.
    p.impulses[0][8] = p.impulses[1][8] = 70;
    const QString file = m_dir.filePath("wide.mio");
    QVERIFY(writeProgramFile(file, p));
    const QByteArray note = "mevolta-cli: note: " + file.toUtf8()
                            + ": 1 width above 175 us kept; the unit takes at most 175 us.\n";

    // The port does not exist. Exit code 7 instead of 4 shows that the width is judged before the
    // port is opened.
    Run run = runTool({"send", file, "--port", m_dir.filePath("no-such-port")});
    QCOMPARE(run.exitCode, 7);
    // The note about the file comes first, then the refusal. Pair 3 is called pair 4, and its
    // width is the one in the file.
    QCOMPARE(run.err,
             note
                 + "mevolta-cli: The program gives widths above 175 us, which the unit cannot take: "
                   "pair 4 (180 us). They would be sent as 175 us. Nothing was sent; --clamp sends them "
                   "as 175 us.\n");
    QVERIFY(run.out.isEmpty());

    QTemporaryDir dumps;
    const QString dump = dumps.filePath("unit.json");
    Emulator unit;
    QVERIFY(unit.start(dump, {"--serial", QString::number(FullUnit), "--pace", "off"}));
    run = runTool({"send", file, "--port", unit.path(), "--clamp"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.out.contains("the unit holds the program"));
    // With --clamp the same note about the file stays, and a second one tells what was changed on
    // the way out.
    QCOMPARE(run.err, note + "mevolta-cli: note: Widths above 175 us were sent as 175 us.\n");
    const Table stored = unit.storedProgram();
    // Both half-hours hold the widths, so all 40 steps of the unit's table have to show them.
    for (int step = 0; step < 40; ++step) {
        QCOMPARE(stored[3][step], 175);
        QCOMPARE(stored[8][step], 70);
    }
}

// Makes no assumption about the ports of the machine it runs on; a list without entries passes as
// well.
void TestCli::portsListsWithoutError()
{
    const Run text = runTool({"ports"});
    QCOMPARE(text.exitCode, 0);
    const Run json = runTool({"ports", "--json"});
    QCOMPARE(json.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The JSON has to be an array even when there is nothing to list, so that a reader of it needs
    // no special case.
    QVERIFY(document.isArray());
    for (const QJsonValue &port : document.array())
        QVERIFY(!port.toObject().value("name").toString().isEmpty());
}

void TestCli::roundTrip_data()
{
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<QString>("letter");
    QTest::newRow("full-program unit") << FullUnit << "A";
    QTest::newRow("full-program unit, V") << FullUnit << "V";
    QTest::newRow("single-state unit") << SingleUnit << "A";
}

// The unit's own program is the starting point here, so the file a comes from the line and not
// from the program's writer.
void TestCli::roundTrip()
{
    // A program the unit holds is received, sent to a second unit and
    // received back from it: both files describe the same program.
    QFETCH(quint32, serial);
    QFETCH(QString, letter);
    const bool single = serial == SingleUnit;
    const QString load = m_dir.filePath("load.txt");
    // A single-state unit is loaded with 40 widths, one for each pair, where a full one takes 40
    // widths for each pair.
    if (single) {
        QList<int> current(40, 0);
        current[0] = 25;
        current[7] = 85;
        current[24] = 170;
        current[39] = 40;
        QStringList words;
        for (int w : current)
            words << QString::number(w);
        QVERIFY(writeAll(load, words.join(' ').toUtf8()));
    } else {
        QVERIFY(writeAll(load, tableText(fullProgramTable())));
    }
    // The line's pace is the subject of progressBarOnATerminal alone: the
    // units here send at once.
    const QStringList unitArguments = {"--serial", QString::number(serial), "--letter", letter, "--pace",
                                       "off"};

    Emulator first;
    QVERIFY(first.start(unitArguments));
    // Loaded before the tool connects, so the first answer already holds this program.
    QVERIFY(first.command("load " + load));
    const QString a = m_dir.filePath("from-first.mio");
    Run run = runTool({"receive", "--port", first.path(), "-o", a});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // Standard error is no terminal here: no progress bar, nothing but a
    // single-state unit's note that the file holds its widths alone.
    if (single)
        QCOMPARE(run.err, "mevolta-cli: note: A single-state unit holds one set of widths and no interval "
                          "records, heaters or second half-hour: "
                              + QFile::encodeName(a) + " holds its widths as a program of one half-hour.\n");
    else
        QCOMPARE(run.err, QByteArray());
    // Both device commands name the unit first.
    const QByteArray unitLine =
        "Unit S/N " + QByteArray::number(serial) + (single ? " (single-state)\n" : " (full-program)\n");
    // The kind of unit is part of the line, so a unit that is taken for the wrong kind fails here.
    QVERIFY2(run.out.startsWith(unitLine), run.out.constData());
    first.stop();

    const QJsonObject received = infoJson(a);
    // The loaded full program differs between its half-hours, which makes it a halfhour program. A
    // single set of widths cannot.
    QCOMPARE(received.value("halfhourMode").toBool(), !single);
    const QJsonArray pairs = received.value("halfhours").toArray().at(0).toObject().value("pairs").toArray();
    // Pair 0 is 25 us in both loads; a description without content would not pass this.
    QCOMPARE(pairs.at(0).toObject().value("us").toInt(), 25);

    Emulator second;
    // This unit gets no load command, so what is received from it later was put there by the send.
    QVERIFY(second.start(unitArguments));
    run = runTool({"send", a, "--port", second.path()});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(run.out.startsWith(unitLine), run.out.constData());
    const QString b = m_dir.filePath("from-second.mio");
    run = runTool({"receive", "--port", second.path(), "-o", b});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QCOMPARE(infoJson(b), received);
    // The same bytes, which goes further than the same description: nothing was lost that info
    // does not show.
    QCOMPARE(readAll(b), readAll(a));
}

void TestCli::sentFileArrivesInTheUnit()
{
    // A file written by the program (intervals in both body halves), sent
    // and received back: the same program, but for the heaters, which the
    // line does not carry.
    const QString path = m_dir.filePath("to-send.mio");
    {
        TestableMainWindow window;
        window.nextOpen = m_demo;
        window.trigger("actionOpen");
        // The heaters are switched off before saving, so the file holds nothing that the line
        // cannot carry.
        for (int heater = 0; heater < Program::HeaterCount; ++heater)
            window.model()->switchHeater(heater, false);
        window.nextSave = path;
        window.trigger("actionSaveAs");
    }
    Emulator unit;
    QVERIFY(unit.start({"--serial", QString::number(FullUnit), "--pace", "off"}));
    // --wait is given here with a whole number of seconds; unitThatNeverAnswers uses a fraction.
    Run run = runTool({"send", path, "--port", unit.path(), "--wait", "5"});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(run.out.contains("S/N 202550098 (full-program)"));
    const QString back = m_dir.filePath("sent-and-back.mio");
    run = runTool({"receive", "--port", unit.path(), "-o", back});
    QVERIFY2(run.exitCode == 0, run.err.constData());

    const QJsonObject sent = infoJson(path);
    const QJsonObject received = infoJson(back);
    QCOMPARE(received.value("halfhourMode"), sent.value("halfhourMode"));
    // The demo program is not in halfhour mode, so its first half-hour stands for the second as
    // well.
    const QJsonObject sentHalf = sent.value("halfhours").toArray().at(0).toObject();
    const QJsonObject receivedHalf = received.value("halfhours").toArray().at(0).toObject();
    QCOMPARE(receivedHalf.value("pairs"), sentHalf.value("pairs"));
    QCOMPARE(receivedHalf.value("intervals"), sentHalf.value("intervals"));
    QCOMPARE(received.value("heatersOn").toArray(), QJsonArray());
}

// After sending, the tool reads the program back and compares. The rows vary what the unit does
// with the program and whether the tool looks.
void TestCli::sendChecksWhatTheUnitHolds_data()
{
    QTest::addColumn<QStringList>("unitOptions");
    QTest::addColumn<bool>("noVerify");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("unit stores it") << QStringList{} << false << 0;
    QTest::newRow("unit stores nothing") << QStringList{"--store-nothing", "on"} << false << 5;
    // The same unit as in the row before, but with the check switched off: the tool cannot notice
    // the loss and reports success.
    QTest::newRow("unit stores nothing, no check") << QStringList{"--store-nothing", "on"} << true << 0;
    // The answer to the first read-back is spoiled. The tool has to ask again instead of reporting
    // a difference.
    QTest::newRow("first read-back broken") << QStringList{"--broken-answers", "1"} << false << 0;
}

void TestCli::sendChecksWhatTheUnitHolds()
{
    QFETCH(QStringList, unitOptions);
    QFETCH(bool, noVerify);
    QFETCH(int, exitCode);
    Emulator unit;
    QVERIFY(unit.start(QStringList{"--serial", QString::number(FullUnit), "--pace", "off"} + unitOptions));
    QStringList arguments{"send", fixture("old-layout.mio"), "--port", unit.path()};
    if (noVerify)
        arguments << "--no-verify";
    const Run run = runTool(arguments);
    QVERIFY2(run.exitCode == exitCode, run.err.constData());
    // A difference is reported with the pairs concerned, so the message has to name at least one.
    if (exitCode == 5)
        QVERIFY2(run.err.contains("does not hold what was sent") && run.err.contains("pair "),
                 run.err.constData());
}

void TestCli::receiveWritesWhatTheProgramSaves_data()
{
    QTest::addColumn<quint32>("serial");
    QTest::newRow("full-program unit") << FullUnit;
    QTest::newRow("single-state unit") << SingleUnit;
}

// Compares the tool's receive with the window's, bytes included, so a change to one of the two
// ways shows up here.
void TestCli::receiveWritesWhatTheProgramSaves()
{
    // The same unit, first asked by the program (which then saves), then by
    // the tool: the two files are byte for byte the same.
    QFETCH(quint32, serial);
    const bool single = serial == SingleUnit;
    const QString load = m_dir.filePath("same-load.txt");
    if (single)
        QVERIFY(writeAll(
            load, "25 0 0 0 0 0 0 85 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 170 0 0 0 0 0 0 0 0 0 0 0 0 0 0 40"));
    else
        QVERIFY(writeAll(load, tableText(fullProgramTable())));
    Emulator unit;
    QVERIFY(unit.start({"--serial", QString::number(serial), "--pace", "off"}));
    // Both receives draw on this one load; nothing is sent to the unit between them.
    QVERIFY(unit.command("load " + load));

    const QString fromProgram = m_dir.filePath("program-received.mio");
    {
        // The window goes away at the end of this block and gives up the port before the tool
        // opens it.
        TestableMainWindow window;
        MioSuit *suit = window.programScene()->suit();
        ProgramModel *model = window.model();
        QVERIFY(connectWindow(&window, unit.path()));
        // The action's object name is spelled this way, and trigger has to find it by that name.
        window.trigger("actionRecieve");
        // The two kinds of unit show the arrival differently: the last pair reaching its 40 us, or
        // the program turning into a halfhour program.
        if (single)
            QVERIFY(QTest::qWaitFor([suit] { return suit->pairs().at(39)->value() == 40; }, 8000));
        else
            QVERIFY(QTest::qWaitFor([model] { return model->isHalfhourMode(); }, 8000));
        // The received program belongs to no file: Save asks for one.
        window.nextSave = fromProgram;
        window.trigger("actionSave");
        // One dialog was shown, the one asking for a file name. Saving silently would mean the
        // received program was tied to a file.
        QCOMPARE(window.dialogsShown, 1);
        PortsMenu::setPortListProvider(nullptr);
    }
    const QString fromTool = m_dir.filePath("tool-received.mio");
    const Run run = runTool({"receive", "--port", unit.path(), "-o", fromTool});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // A complete program has at least 510 bytes, so the comparison below cannot pass on two empty
    // files.
    QVERIFY(readAll(fromProgram).size() >= 510);
    QCOMPARE(readAll(fromTool), readAll(fromProgram));
}

void TestCli::sendStoresWhatTheProgramSends_data()
{
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<QString>("letter");
    QTest::newRow("full-program unit") << FullUnit << "A";
    QTest::newRow("full-program unit, V") << FullUnit << "V";
    QTest::newRow("single-state unit") << SingleUnit << "A";
}

// Runs the same file through both senders and compares the memory of the two units, together with
// what the sender tells the user.
void TestCli::sendStoresWhatTheProgramSends()
{
    // One halfhour program file, sent by the program to one unit and by the
    // tool to another: both units end up holding the same.
    QFETCH(quint32, serial);
    QFETCH(QString, letter);
    const QString file = m_dir.filePath("halfhour-to-send.mio");
    {
        TestableMainWindow window;
        window.nextOpen = m_demo;
        window.trigger("actionOpen");
        window.trigger("actionHalfhour_mode");
        halfhourButton(&window, 1)->click();
        // The second half-hour gets a width that the first lacks, which makes the file a real
        // halfhour program.
        setWidth(window.model(), 3, 150);
        // Back to the first half-hour before saving, so the window is left showing the one the
        // single-state unit is to receive.
        halfhourButton(&window, 0)->click();
        window.nextSave = file;
        window.trigger("actionSaveAs");
    }
    const QStringList arguments = {"--serial", QString::number(serial), "--letter", letter, "--pace", "off"};
    // A full upload stores two half-hours, a single-state one the current set.
    const int uploads = serial == SingleUnit ? 1 : 2;
    QTemporaryDir dumps;
    const QString programDump = dumps.filePath("program-unit.json");
    const QString toolDump = dumps.filePath("tool-unit.json");
    Emulator programUnit;
    // The emulator writes its state to this file, which the test polls while the window's link is
    // running.
    QVERIFY(programUnit.start(arguments + QStringList{"--dump", programDump}));
    {
        TestableMainWindow window;
        window.nextOpen = file;
        window.trigger("actionOpen");
        QVERIFY(connectWindow(&window, programUnit.path()));
        // A single-state unit keeps the widths shown alone: the window asks
        // first, and the widths are sent.
        QStringList seen;
        // The message box keeps trigger from returning until it is closed, so a timer has to
        // answer it from inside the box's own event loop.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The timer also fires before the box is there or while it is still being set up, and
            // then waits for its next turn.
            if (!box || !box->isVisible())
                return;
            // The box is recorded before it is answered. A box without a Yes button is closed, so
            // an unexpected one cannot hang the test.
            seen << box->objectName();
            if (box->button(QMessageBox::Yes))
                box->button(QMessageBox::Yes)->click();
            else
                box->close();
        });
        // Started before the action, since nothing after trigger would run while the box is open.
        answer.start(20);
        window.trigger("actionSend");
        QVERIFY(
            QTest::qWaitFor([&] { return readDump(programDump).value("uploads").toInt() >= uploads; }, 5000));
        // Without a box the list is empty and value(0) gives an empty string, which is what a
        // full-program unit should lead to.
        QCOMPARE(seen.value(0), serial == SingleUnit ? QStringLiteral("singleStateSendBox") : QString());
        PortsMenu::setPortListProvider(nullptr);
    }
    Emulator toolUnit;
    QVERIFY(toolUnit.start(arguments + QStringList{"--dump", toolDump}));
    // The tool asks no question. For a single-state unit it says in a note what the window asks in
    // its box.
    const Run run = runTool({"send", file, "--port", toolUnit.path()});
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY(QTest::qWaitFor([&] { return readDump(toolDump).value("uploads").toInt() >= uploads; }, 5000));
    // The tool says the same as the window, before and after; the file's
    // two heaters stay behind on either kind of unit.
    const QByteArray heaters =
        "mevolta-cli: note: The heaters stay in the file only (2 on): no unit is sent heater states.\n";
    // A single-state unit gets a fuller report, naming what is left out before sending and again
    // afterwards. The number of records in it is left open.
    if (serial == SingleUnit) {
        const QByteArray leftOut = "Not sent: the interval records (";
        QVERIFY2(run.err.startsWith("mevolta-cli: note: The single-state unit keeps only the widths of "
                                    "half-hour 1. "
                                    + leftOut),
                 run.err.constData());
        QVERIFY2(run.err.contains("\nmevolta-cli: note: The unit holds the widths alone. " + leftOut),
                 run.err.constData());
        QVERIFY2(run.err.endsWith(") and the other half-hour.\n" + heaters), run.err.constData());
        // Once before the transfer and once after it, as on the full-program unit below.
        QCOMPARE(run.err.count(heaters), 2);
    } else {
        QCOMPARE(run.err, heaters + heaters);
    }

    const QJsonObject fromProgram = readDump(programDump);
    const QJsonObject fromTool = readDump(toolDump);
    // No frame was turned away by the unit, so the equality below does not come from two damaged
    // uploads.
    QCOMPARE(fromProgram.value("rejected").toInt(), 0);
    QCOMPARE(fromTool.value("rejected").toInt(), 0);
    // The number of uploads is compared as well: a tool that sent the program twice would leave
    // the same table but a higher count.
    QCOMPARE(fromTool.value("uploads"), fromProgram.value("uploads"));
    QCOMPARE(fromTool.value("program"), fromProgram.value("program"));
    QCOMPARE(fromTool.value("current"), fromProgram.value("current"));
    // Something arrived: the second half-hour's pair 3, or the shown pair 1.
    if (serial == SingleUnit)
        QCOMPARE(fromTool.value("current").toArray().at(1).toInt(), 60);
    else
        QCOMPARE(fromTool.value("program").toArray().at(3).toArray().at(25).toInt(), 150);
}

void TestCli::unitThatNeverAnswers_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("send") << "send";
    QTest::newRow("receive") << "receive";
}

// Exit code 4 is for a unit that was not reached at all, unlike 5 for a transfer that began and
// broke.
void TestCli::unitThatNeverAnswers()
{
    QFETCH(QString, command);
    Emulator unit;
    // With 0 the emulator is silent from the beginning, though its port can be opened and it
    // counts what it is asked.
    QVERIFY(unit.start(m_dir.filePath("never.json"), {"--silent-after", "0"}));
    const QString out = m_dir.filePath("never.mio");
    // The short wait keeps the test quick. Half a second is ten ticks of 50 ms, so the two ticks
    // asked for below leave room for a slow machine.
    const QStringList arguments =
        command == "send"
            ? QStringList{"send", fixture("old-layout.mio"), "--port", unit.path(), "--wait", "0.5"}
            : QStringList{"receive", "--port", unit.path(), "-o", out, "--wait", "0.5"};
    const Run run = runTool(arguments);
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("did not answer within 0.5 s"), run.err.constData());
    // The tool kept asking while it waited: the unit took more than the
    // first tick.
    QVERIFY2(unit.dump().value("ticks").toInt() >= 2, qPrintable(QJsonDocument(unit.dump()).toJson()));
    // The output name was tried before the port was opened, and that trial must leave nothing
    // behind.
    QVERIFY(!QFile::exists(out));
}

void TestCli::portThatCannotBeOpened()
{
    // The file is a good one, so the failure can only come from the port. It shares exit code 4
    // with a unit that does not answer.
    const Run run = runTool({"send", fixture("old-layout.mio"), "--port", m_dir.filePath("no-such-port")});
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains("cannot open port"), run.err.constData());
}

void TestCli::receiveCutShort_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("reason");
    // The unit sends ten steps of its program and then falls silent: no
    // unit answers any more, and that is what the tool says.
    QTest::newRow("silence") << QStringList{"--receive-steps", "10", "--silent-after", "2"} << false
                             << "No unit answers on this port.";
    // The same fault with a file already at the target, which has to keep its content.
    QTest::newRow("silence, existing output") << QStringList{"--receive-steps", "10", "--silent-after", "2"}
                                              << true << "No unit answers on this port.";
    // The adapter is pulled while the receive waits for the rest.
    QTest::newRow("hang-up") << QStringList{"--receive-steps", "10", "--hangup-after", "2"} << false
                             << "The connection to the unit was lost.";
    // Frames lost on the line: a step without its four frames.
    QTest::newRow("dropped frames") << QStringList{"--drop", "0.3", "--seed", "7"} << false
                                    << "Parts of the program were lost on the line in every attempt.";
}

// Breaks a receive after it has started. The tool has to name the reason and leave the output
// folder as it found it.
void TestCli::receiveCutShort()
{
    QFETCH(QStringList, faults);
    QFETCH(bool, existing);
    QFETCH(QString, reason);
    Emulator unit;
    // The faults are options of the start, so they are in force before the tool connects.
    QVERIFY(unit.start(QStringList{"--serial", QString::number(FullUnit), "--pace", "off"} + faults));
    QVERIFY(writeAll(m_dir.filePath("cut-load.txt"), tableText(fullProgramTable())));
    QVERIFY(unit.command("load " + m_dir.filePath("cut-load.txt")));

    // A folder for this one row, so that its listing shows any leftover, including a temporary
    // file under another name.
    QTemporaryDir folder;
    const QString out = folder.filePath("cut.mio");
    if (existing)
        QVERIFY(writeAll(out, "older program"));
    const Run run = runTool({"receive", "--port", unit.path(), "-o", out, "--wait", "10"});
    // Exit code 5, since the unit had answered before the transfer broke.
    QCOMPARE(run.exitCode, 5);
    QVERIFY2(run.err.startsWith("mevolta-cli: " + reason.toUtf8()), run.err.constData());
    // No partial file: the folder holds only what was there before.
    const QStringList left = QDir(folder.path()).entryList(QDir::Files);
    if (existing) {
        QCOMPARE(left, QStringList{"cut.mio"});
        // Neither truncated nor replaced: the new content takes the place of the old only once it
        // is complete.
        QCOMPARE(readAll(out), QByteArray("older program"));
    } else {
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
    }
}

void TestCli::progressBarOnATerminal()
{
    // Standard error on a terminal of its own: the receive draws its
    // progress there, step by step up to 40 of 40.
#ifndef Q_OS_UNIX
    QSKIP("A terminal of its own for standard error is a Unix pseudo-terminal; a Windows console cannot be "
          "handed to a child process as a file");
#else
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(master >= 0);
    // Both calls are needed before the other end can be opened by its name, which the tool's
    // process needs for standard error.
    QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
    const QString terminal = QString::fromLocal8Bit(ptsname(master));
    // Without O_NONBLOCK the read in drain would hang as soon as there is nothing more to read,
    // and the loop would not get back to the process.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    Emulator unit;
    // The pace is left on here, unlike in the other tests, so the steps arrive one after another
    // and the bar has something to show.
    QVERIFY(unit.start({"--serial", QString::number(FullUnit)}));
    QProcess process;
    // A file name makes the child open the terminal itself, so its standard error is a terminal
    // and not a pipe.
    process.setStandardErrorFile(terminal);
    QByteArray drawn;
    // Takes what is there and stops at the first read that gives nothing, whether the terminal is
    // empty or closed.
    auto drain = [&] {
        char chunk[4096];
        ssize_t n;
        while ((n = ::read(master, chunk, sizeof chunk)) > 0)
            drawn.append(chunk, int(n));
    };
    process.start(Tool, {"receive", "--port", unit.path(), "-o", m_dir.filePath("on-terminal.mio")});
    QVERIFY(process.waitForStarted());
    // The terminal holds a limited amount. It is emptied every 50 ms while the tool runs, because
    // a full one would block the tool's writing.
    while (!process.waitForFinished(50))
        drain();
    // Picks up what was drawn between the last round and the exit, the full bar among it, before
    // the terminal is closed.
    drain();
    ::close(master);
    QCOMPARE(process.exitCode(), 0);
    // The bar has to begin at 0 and not just appear when the transfer is done.
    QVERIFY2(drawn.contains("] 0/40"), drawn.constData());
    QVERIFY2(drawn.contains("[########################################] 40/40"), drawn.constData());
#endif
}

// A fault is given as a command to the emulator. Its steps count from 0, so step 6 in a command is
// step 7 in the row's name.
void TestCli::receiveFaults_data()
{
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<QString>("outcome"); // "first", "second" (after the change) or why it broke
    // The link's silence that ends an attempt: 250 ms, or 1000 ms where an
    // answer begins 500 ms late (the unit is asked again only after it).
    QTest::newRow("frames lost in steps 2-21, then the program changes")
        << QStringList{"broken-answers 1 1-20", "change-after 1 second.txt"} << "second";
    // With one frame missing, the tool could be tempted to fill the gap from the next answer,
    // which already belongs to another program. The whole second program is expected.
    QTest::newRow("a frame lost in step 7, then the program changes")
        << QStringList{"broken-answers 1 6", "change-after 1 second.txt"} << "second";
    // Pauses longer than the 250 ms silence that ends an attempt.
    QTest::newRow("a pause inside the first answer") << QStringList{"pause-answers 1 20 400"} << "first";
    // When no answer is free of the pause, repeating does not help, and the receive has to end
    // with its reason.
    QTest::newRow("a pause inside every answer")
        << QStringList{"pause-answers every 20 400"} << "The unit stops in the middle of its answers.";
    QTest::newRow("the first answer begins late") << QStringList{"late-answers 1 500"} << "first";
    QTest::newRow("every answer begins late")
        << QStringList{"late-answers every 500"} << "The unit answers too late.";
    QTest::newRow("step 2 sent twice in the first answer") << QStringList{"extra-step 1 1"} << "first";
    // One step too many would shift the steps behind it. If it happens each time, the answer is
    // refused instead of being cut to length.
    QTest::newRow("step 2 sent twice in every answer")
        << QStringList{"extra-step every 1"} << "The unit's answer had more steps than a program has.";
}

// A unit whose answers hold no table it held at one moment: the tool writes
// the unit's true program or nothing, never a mix, a swap or a shift, and
// sends no request to a unit that still owes an answer.
void TestCli::receiveFaults()
{
    QFETCH(QStringList, faults);
    QFETCH(QString, outcome);
    const Table first = fullProgramTable();
    // Starts as a copy, so pairs that stay alike hide nothing while pairs 0, 13 and 22 tell the
    // two programs apart.
    Table second = first;
    for (int step = 0; step < 40; ++step) {
        second[0][step] = 0;
        // The two half-hours differ, so exchanging them would show.
        second[13][step] = step < 20 ? 110 : 115;
        // Runs through 35, 40, 45, 50 and 55 again and again: step 7 gives 35 + 5 * 2 = 45.
        // Neighbouring steps differ, so a shift by one step changes the table.
        second[22][step] = 35 + 5 * (step % 5);
    }
    QVERIFY(writeAll(m_dir.filePath("first.txt"), tableText(first)));
    QVERIFY(writeAll(m_dir.filePath("second.txt"), tableText(second)));
    Emulator unit;
    const QString dump = m_dir.filePath("faulty.json");
    // The unit starts without faults, because the program has to be loaded first and undisturbed.
    QVERIFY(unit.start(dump, {"--serial", QString::number(FullUnit), "--pace", "off"}));
    QVERIFY(unit.command("load " + m_dir.filePath("first.txt")));
    // A copy of each command, since replace changes it in place. The emulator needs the full path
    // of the second program.
    for (QString fault : faults)
        QVERIFY(unit.command(fault.replace("second.txt", m_dir.filePath("second.txt"))));

    QTemporaryDir folder;
    const QString out = folder.filePath("faulty.mio");
    // Kept so that the timing for the other tests can be put back exactly as it was.
    const QByteArray timing = qgetenv("MEVOLTA_LINK_TIMING");
    // The silence that ends an attempt becomes 1000 ms, longer than the delay of 500 ms, so the
    // late answer can still arrive within the attempt.
    if (faults.first().startsWith("late-answers"))
        qputenv("MEVOLTA_LINK_TIMING", QStringLiteral("%1,2000,1000").arg(TickMs).toUtf8());
    const Run run = runTool({"receive", "--port", unit.path(), "-o", out});
    // Put back before the first check, because a failing check leaves the function and the tests
    // after it would run with the long times.
    qputenv("MEVOLTA_LINK_TIMING", timing);
    QVERIFY(unit.command("dump"));
    // Counts requests that reached the unit while it was still answering an earlier one; the tool
    // has to wait such an answer out.
    QCOMPARE(unit.dump().value("busyRequests").toInt(), 0);
    // An outcome other than the two program names is the text of the expected error.
    if (outcome != QLatin1String("first") && outcome != QLatin1String("second")) {
        QCOMPARE(run.exitCode, 5);
        QVERIFY2(run.err.startsWith("mevolta-cli: " + outcome.toUtf8()), run.err.constData());
        // An error must leave no file, not even one made from the steps that did arrive.
        QVERIFY(!QFile::exists(out));
        return;
    }
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const Table &expected = outcome == QLatin1String("first") ? first : second;
    // The rows are joined pair by pair, 1600 numbers, the same order that tableText writes for the
    // emulator.
    QList<int> flat;
    for (const QList<int> &row : expected)
        flat += row;
    ProgramDocument document;
    document.applyReceivedTable(flat.constData());
    // The expected file is made by the program's own code from the table the unit held, so a value
    // mixed in from the other program shows in the bytes.
    QCOMPARE(readAll(out), ProgramDocument::serialize(document.program()));
}

// The windows in these tests need a full widgets application, unlike the catalogue tests.
QTEST_MAIN(TestCli)
#include "tst_cli.moc"
