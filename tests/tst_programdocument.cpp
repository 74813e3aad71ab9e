#include "programfixtures.h"
#include "device/uploadbuilder.h"
#include "model/catalogue.h"
#include "model/program.h"
#include "model/programdocument.h"
#include "model/programmodel.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// The program value and the document the window and the command-line tool
// share: copying and comparing, opening and saving both layouts, the upload
// and what a unit sends.
class TestProgramDocument : public QObject
{
    Q_OBJECT

private:
    static IntervalDotsPair record(int part, int id, int value, int start, int end)
    {
        IntervalDotsPair r(part, id, QStringLiteral("pair %1").arg(id));
        r.setValue(value);
        r.setStart(start);
        r.setEnd(end);
        return r;
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void copiesAreDeepAndCompareByValue()
    {
        Program a;
        a.impulses[0][3] = 45;
        a.records[Program::Upper][0].append(record(13, 3, 40, 2, 9));
        Program b = a;
        QCOMPARE(b, a);
        // A copy owns its records: editing one leaves the other as it was.
        b.records[Program::Upper][0].items().first()->setEnd(12);
        QCOMPARE(a.records[Program::Upper][0].at(0).end(), 9);
        QVERIFY(b != a);
        b = a;
        QCOMPARE(b, a);
        b.heaters[5] = true;
        QVERIFY(b != a);
        b = a;
        b.halfhourMode = true;
        QVERIFY(b != a);
        // Empty is what a new program holds.
        QVERIFY(Program().isEmpty());
        QVERIFY(!a.isEmpty());
    }

    void demoFileRoundTripsByteForByte()
    {
        const QByteArray bytes = readFile(QStringLiteral(MEVOLTA_TEST_DATA "/commands/demo.mio"));
        QVERIFY(!bytes.isEmpty());
        ProgramDocument document;
        QString reason;
        QVERIFY2(document.open(QStringLiteral(MEVOLTA_TEST_DATA "/commands/demo.mio"), &reason),
                 qPrintable(reason));
        QCOMPARE(ProgramDocument::serialize(document.program()), bytes);
        // The tests that need a program with records, heaters and parts in
        // use write this one with the writer: the same program, the same bytes.
        QVERIFY(document.program() == TestSupport::demoProgram());
        QCOMPARE(ProgramDocument::serialize(TestSupport::demoProgram()), bytes);

        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.mio"));
        QVERIFY(document.save(copy, &reason));
        QCOMPARE(readFile(copy), bytes);
        QCOMPARE(document.fileName(), copy);
        QVERIFY(!document.isModified());

        // Reading a file leaves the document as it is.
        Program read;
        QVERIFY(document.read(QStringLiteral(MEVOLTA_TEST_DATA "/cli/old-layout.mio"), &read, &reason));
        QVERIFY(read != document.program());
        QCOMPARE(ProgramDocument::serialize(document.program()), bytes);
        QCOMPARE(document.fileName(), copy);
    }

    void refusedFileLeavesTheProgram()
    {
        ProgramDocument document;
        document.program().impulses[0][7] = 60;
        const Program before = document.program();
        QString reason;
        ProgramDocument::OpenFailure failure = ProgramDocument::NoFailure;
        QVERIFY(!document.open(QStringLiteral(MEVOLTA_TEST_DATA "/cli/garbage.mio"), &reason, &failure));
        QCOMPARE(failure, ProgramDocument::Refused);
        QVERIFY(!reason.isEmpty());
        QVERIFY(!document.open(QStringLiteral(MEVOLTA_TEST_DATA "/no-such.mio"), &reason, &failure));
        QCOMPARE(failure, ProgramDocument::CannotRead);
        QCOMPARE(document.program(), before);
        QVERIFY(document.fileName().isEmpty());
    }

    // A short old-layout file is a whole program: what it does not name is
    // off, whatever the program before held.
    void oldLayoutReplacesTheWholeProgram()
    {
        ProgramDocument document;
        Program &p = document.program();
        p.impulses[0][30] = p.impulses[1][30] = 80;
        p.heaters[2] = true;
        p.records[Program::Lower][0].append(record(1, 27, 30, 0, 20));
        p.halfhourMode = true;

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.mio"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<0:8186/\r\n<1:8A00/\r\n<2:/\r\n<3:/\r\n");
        file.close();
        QString reason;
        QVERIFY2(document.open(path, &reason), qPrintable(reason));

        Program expected;
        for (int h = 0; h < 2; ++h) {
            expected.impulses[h][0] = 25;
            expected.impulses[h][1] = 50;
            expected.impulses[h][2] = 70;
        }
        // Pairs 0..2 are on muscles of the parts the catalogue names.
        expected.colourHalfhour(0, Catalogue::contacts());
        expected.statuses[1] = expected.statuses[0];
        QCOMPARE(document.program(), expected);
        QVERIFY(expected.statuses[0] != QList<int>(Program::PartCount, 0));
    }

    void receivedTableBecomesTheProgram()
    {
        ProgramDocument document;
        document.program().halfhourMode = true;
        int table[40][40] = {};
        for (int step = 0; step < 40; ++step)
            table[5][step] = 45; // pair 5 on all the time
        for (int step = 3; step < 8; ++step)
            table[30][step] = 100; // pair 30 from 3 to 8 in the first half-hour
        document.applyReceivedTable(&table[0][0], 202550098u);

        const Program &p = document.program();
        QVERIFY(p.halfhourMode);
        QCOMPARE(p.impulses[0][5], 45);
        QCOMPARE(p.impulses[1][5], 45);
        QCOMPARE(p.records[Program::Lower][0].size(), 1);
        QCOMPARE(p.records[Program::Lower][0].at(0).start(), 3);
        QCOMPARE(p.records[Program::Lower][0].at(0).end(), 8);
        QCOMPARE(p.records[Program::Lower][0].at(0).value(), 100);
        QVERIFY(p.records[Program::Lower][1].isEmpty());
        const int part = Catalogue::contacts().at(30).partId;
        QCOMPARE(p.statuses[0][part], 4);
        QVERIFY(p.statuses[1][part] != 4);
        // The program comes from the unit now and belongs to no file.
        QCOMPARE(document.unitSerialNumber(), 202550098u);
        QVERIFY(document.fileName().isEmpty());

        // The same widths in both half-hours make a one-half-hour program,
        // whose second half-hour mirrors the first.
        int flat[40][40] = {};
        for (int step = 0; step < 40; ++step)
            flat[5][step] = 45;
        document.applyReceivedTable(&flat[0][0]);
        QVERIFY(!document.program().halfhourMode);
        QCOMPARE(document.program().impulses[1], document.program().impulses[0]);
        QCOMPARE(document.program().statuses[1], document.program().statuses[0]);
    }

    // A single-state unit's widths replace the base widths of the half-hour
    // on screen; the records, the heaters, halfhour mode and the other
    // half-hour stay, and so does the document's file.
    void singleStateSetReplacesTheShownWidths_data()
    {
        QTest::addColumn<bool>("halfhourMode");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("changed");
        QTest::newRow("halfhour mode, first shown") << true << 0 << 0;
        QTest::newRow("halfhour mode, second shown") << true << 1 << 1;
        QTest::newRow("one half-hour") << false << 0 << 0;
        QTest::newRow("one half-hour, second asked") << false << 1 << 0;
    }

    void singleStateSetReplacesTheShownWidths()
    {
        QFETCH(bool, halfhourMode);
        QFETCH(int, shown);
        QFETCH(int, changed);
        ProgramDocument document;
        Program &p = document.program();
        p.halfhourMode = halfhourMode;
        p.impulses[0][7] = p.impulses[1][7] = 60;
        p.records[Program::Upper][0].append(record(13, 3, 40, 2, 9));
        p.heaters[4] = true;
        if (halfhourMode)
            p.records[Program::Upper][1].append(record(13, 3, 60, 0, 4));
        p.mirrorFirstHalfhour();
        document.markSaved();
        const Program before = p;

        QList<int> widths(40, 0);
        widths[0] = 25;
        widths[39] = 170;
        document.applySingleStateWidths(widths, shown);

        QCOMPARE(p.halfhourMode, halfhourMode);
        QCOMPARE(p.impulses[changed], widths);
        QCOMPARE(p.records[Program::Upper][0], before.records[Program::Upper][0]);
        QCOMPARE(p.records[Program::Upper][1], before.records[Program::Upper][1]);
        QCOMPARE(p.heaters, before.heaters);
        Program coloured = p;
        coloured.colourHalfhour(changed, Catalogue::contacts());
        QCOMPARE(p.statuses[changed], coloured.statuses[changed]);
        if (halfhourMode) {
            QCOMPARE(p.impulses[1 - changed], before.impulses[1 - changed]);
            QCOMPARE(p.statuses[1 - changed], before.statuses[1 - changed]);
        } else {
            QCOMPARE(p.impulses[1], p.impulses[0]);
            QCOMPARE(p.statuses[1], p.statuses[0]);
        }
        QVERIFY(document.isModified());
    }

    void uploadOfEitherKind()
    {
        ProgramDocument document;
        Program &p = document.program();
        p.impulses[0][2] = p.impulses[1][2] = 30;
        p.records[Program::Upper][0].append(record(0, 4, 90, 5, 10));
        QCOMPARE(document.uploadBytes(true, 'A'), UploadBuilder::singleState('A', p.impulses[0]));
        // Outside halfhour mode there is one half-hour to show.
        QCOMPARE(document.uploadBytes(true, 'A', 1), UploadBuilder::singleState('A', p.impulses[0]));

        const QList<int> base[2] = {p.impulses[0], p.impulses[0]};
        const QList<IntervalSpan> spans[2] = {{{4, 90, 5, 10}}, {{4, 90, 5, 10}}};
        QCOMPARE(document.uploadBytes(false, 'V'), UploadBuilder::fullProgram('V', base, spans));

        // In halfhour mode each half-hour sends its own widths and records.
        p.halfhourMode = true;
        p.impulses[1][2] = 0;
        const QList<int> halves[2] = {p.impulses[0], p.impulses[1]};
        const QList<IntervalSpan> own[2] = {{{4, 90, 5, 10}}, {}};
        QCOMPARE(document.uploadBytes(false, 'A'), UploadBuilder::fullProgram('A', halves, own));
        // A single-state unit gets the widths of the half-hour on screen.
        QCOMPARE(document.uploadBytes(true, 'A', 0), UploadBuilder::singleState('A', p.impulses[0]));
        QCOMPARE(document.uploadBytes(true, 'A', 1), UploadBuilder::singleState('A', p.impulses[1]));
        QCOMPARE(document.unitContents(true, 1), UploadBuilder::unitWidths(p.impulses[1]));
        QVERIFY(document.unitContents(true, 1) != document.unitContents(true, 0));
    }
    // The saved state: what was last opened or saved. An edit back to the
    // saved value is no change.
    void modifiedAgainstTheSavedProgram()
    {
        ProgramDocument document;
        QVERIFY(!document.isModified());
        document.program().impulses[0][3] = 45;
        QVERIFY(document.isModified());
        document.program().impulses[0][3] = 0;
        QVERIFY(!document.isModified());

        document.program().halfhourMode = true;
        QVERIFY(document.isModified());
        document.markSaved();
        QVERIFY(!document.isModified());
        document.program().heaters[13] = true;
        QVERIFY(document.isModified());
        document.program().heaters[13] = false;
        document.program().records[Program::Lower][1].append(record(1, 27, 30, 0, 20));
        QVERIFY(document.isModified());
        document.program().records[Program::Lower][1].clear();
        document.program().statuses[1][4] = 2;
        QVERIFY(document.isModified());
        // The saved value is a copy, not the program itself.
        QCOMPARE(document.savedProgram().statuses[1][4], 0);
    }

    void openAndSaveMarkSaved()
    {
        QString reason;
        ProgramDocument document;
        document.program().impulses[0][7] = 60;
        QVERIFY(document.isModified());
        // A refused file keeps the edit unsaved.
        QVERIFY(!document.open(QStringLiteral(MEVOLTA_TEST_DATA "/cli/garbage.mio"), &reason));
        QVERIFY(document.isModified());
        QVERIFY2(document.open(QStringLiteral(MEVOLTA_TEST_DATA "/commands/demo.mio"), &reason),
                 qPrintable(reason));
        QVERIFY(!document.isModified());

        document.program().impulses[1][7] = 60;
        QTemporaryDir dir;
        QVERIFY(!document.save(dir.filePath(QStringLiteral("no/such/folder.mio")), &reason));
        QVERIFY(document.isModified());
        QVERIFY(document.save(dir.filePath(QStringLiteral("saved.mio")), &reason));
        QVERIFY(!document.isModified());
        QCOMPARE(document.fileName(), dir.filePath(QStringLiteral("saved.mio")));

        // What a single-state unit sends is an edit of the same document.
        document.applySingleStateWidths(QList<int>(40, 0));
        QVERIFY(document.isModified());
        QCOMPARE(document.fileName(), dir.filePath(QStringLiteral("saved.mio")));
        document.markSaved();

        // A new program is unmodified until it is not empty.
        document.clearDocument();
        QVERIFY(!document.isModified());
        QCOMPARE(document.origin(), ProgramDocument::Origin());

        // A received program belongs to the unit and to no file: it is
        // unsaved unless empty.
        int table[40][40] = {};
        document.applyReceivedTable(&table[0][0], 202550098u);
        QVERIFY(!document.isModified());
        table[3][0] = 45;
        document.applyReceivedTable(&table[0][0], 202550098u);
        QVERIFY(document.isModified());
        QVERIFY(document.fileName().isEmpty());
        QCOMPARE(document.savedProgram(), Program());
    }

    // The half-hour on screen is the model's, not the document's: showing
    // the other one changes nothing that is saved or undone, and a
    // single-state upload sends the one shown.
    void shownHalfhourIsNoEdit()
    {
        ProgramModel model;
        Program p;
        p.halfhourMode = true;
        p.impulses[1][2] = 40;
        model.newProgram(p);
        QTemporaryDir dir;
        QString reason;
        QVERIFY(model.save(dir.filePath(QStringLiteral("two.mio")), &reason));
        QVERIFY(!model.isModified());

        model.showHalfhour(1);
        QCOMPARE(model.shownHalfhour(), 1);
        QVERIFY(!model.isModified());
        QCOMPARE(model.undoStack()->count(), 0);
        QCOMPARE(model.program(), p);
        QCOMPARE(model.document().uploadBytes(true, 'A', model.shownHalfhour()),
                 UploadBuilder::singleState('A', p.impulses[1]));
    }

    // What the program does with each value a file can hold that no pair or
    // axis takes (OddValues): what opening says, what the unit runs, what
    // the picture shows, whether Send asks first. The upload is that of the
    // program as the unit can take it: times held to the axis, widths no
    // pair holds off, widths above 175 us at 175 us.
    void oddValues_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("pair");
        QTest::addColumn<QList<int>>("unitSteps"); // the pair's 20 steps in the unit
        QTest::addColumn<int>("shown");            // its base width on the picture
        QTest::addColumn<bool>("asks");

        // Records are written with a marker width, which the row then
        // replaces by the width the file is to hold.
        constexpr int Marker = 12345;
        const auto file = [](const Program &p, int value) {
            QByteArray bytes = ProgramDocument::serialize(p);
            QByteArray marker, odd;
            QDataStream(&marker, QIODevice::WriteOnly) << qint32(Marker);
            QDataStream(&odd, QIODevice::WriteOnly) << qint32(value);
            return bytes.replace(marker, odd);
        };
        const auto steps = [](std::initializer_list<QPair<int, int>> runs) {
            QList<int> out;
            for (const auto &[count, width] : runs)
                out << QList<int>(count, width);
            return out;
        };

        Program p;
        p.impulses[0][3] = 40;
        p.records[Program::Upper][0].append(record(13, 3, Marker, 5, 10));
        QTest::newRow("record of 20 us") << file(p, 20) << "1 record of 20 µs read as off" << 3
                                         << steps({{5, 40}, {5, 0}, {10, 40}}) << 40 << false;
        p.records[Program::Upper][0].append(record(13, 4, Marker, 0, 20));
        QTest::newRow("two records of 20 us") << file(p, 20) << "2 records of 20 µs read as off" << 3
                                              << steps({{5, 40}, {5, 0}, {10, 40}}) << 40 << false;
        // The second record's width another marker, which becomes 24.
        p.records[Program::Upper][0].items().last()->setValue(Marker + 1);
        QByteArray mixed = file(p, 20);
        QByteArray second, twentyFour;
        QDataStream(&second, QIODevice::WriteOnly) << qint32(Marker + 1);
        QDataStream(&twentyFour, QIODevice::WriteOnly) << qint32(24);
        mixed.replace(second, twentyFour);
        QTest::newRow("records of 20 and 24 us") << mixed << "2 records of widths below 25 µs read as off"
                                                 << 3 << steps({{5, 40}, {5, 0}, {10, 40}}) << 40 << false;

        p = Program();
        p.records[Program::Lower][0].append(record(1, 30, 60, 6, 21));
        QTest::newRow("record to step 21")
            << file(p, Marker) << "1 record reaching beyond steps 0 to 20 used within them" << 30
            << steps({{6, 0}, {14, 60}}) << 0 << false;
        p = Program();
        p.records[Program::Lower][0].append(record(1, 30, 60, -4, 3));
        QTest::newRow("record from step -4")
            << file(p, Marker) << "1 record reaching beyond steps 0 to 20 used within them" << 30
            << steps({{3, 60}, {17, 0}}) << 0 << false;

        p = Program();
        p.impulses[0][3] = p.impulses[1][3] = 180;
        QTest::newRow("base width 180")
            << file(p, Marker) << "1 width above 175 µs kept; the unit takes at most 175 µs" << 3
            << steps({{20, 175}}) << 180 << true;
        p = Program();
        p.records[Program::Upper][0].append(record(13, 3, Marker, 2, 4));
        QTest::newRow("record of 200 us")
            << file(p, 200) << "1 width above 175 µs kept; the unit takes at most 175 µs" << 3
            << steps({{2, 0}, {2, 175}, {16, 0}}) << 0 << true;
        // Hidden under a later record, a wide width is not sent: no question.
        p.records[Program::Upper][0].append(record(13, 3, 50, 0, 20));
        QTest::newRow("record of 200 us under a later one")
            << file(p, 200) << "1 width above 175 µs kept; the unit takes at most 175 µs" << 3
            << steps({{20, 50}}) << 0 << false;

        p = Program();
        p.impulses[0][3] = p.impulses[1][3] = 20;
        QTest::newRow("base width 20")
            << file(p, Marker) << "1 pair set to 20 µs, which no pair gives, shown and sent as off" << 3
            << steps({{20, 0}}) << 0 << false;
        QTest::newRow("old code 80") << QByteArray("<0:8180/")
                                     << "1 pair set to 20 µs, which no pair gives, shown and sent as off" << 1
                                     << steps({{20, 0}}) << 0 << false;

        p = Program();
        p.impulses[0][3] = p.impulses[1][3] = 20;
        p.impulses[0][5] = p.impulses[1][5] = 190;
        p.records[Program::Upper][0].append(record(13, 3, Marker, 5, 10));
        p.records[Program::Lower][0].append(record(1, 30, 60, 6, 21));
        QTest::newRow("all at once")
            << file(p, 20)
            << "1 record of 20 µs read as off; 1 pair set to 20 µs, which no pair gives, shown and sent as "
               "off; "
               "1 record reaching beyond steps 0 to 20 used within them; 1 width above 175 µs kept; the unit "
               "takes at most 175 µs"
            << 5 << steps({{20, 175}}) << 190 << true;
    }

    void oddValues()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, note);
        QFETCH(int, pair);
        QFETCH(QList<int>, unitSteps);
        QFETCH(int, shown);
        QFETCH(bool, asks);
        ProgramDocument document;
        QString reason;
        OddValues odd;
        QVERIFY2(document.parse(bytes, &document.program(), &reason, &odd), qPrintable(reason));
        QCOMPARE(odd.text(), note);
        QVERIFY(!odd.isEmpty());
        const Program &program = document.program();
        QVERIFY(!program.halfhourMode);
        QCOMPARE(document.unitContents(false).mid(40 * pair, 20), unitSteps);
        QCOMPARE(program.givenBaseWidth(0, pair), shown);
        QCOMPARE(!document.widthsBeyondCode(false).isEmpty(), asks);

        // The same program as the unit takes it uploads to the same bytes,
        // to either kind of unit.
        ProgramDocument taken;
        Program &t = taken.program();
        t = program;
        for (int h = 0; h < 2; ++h) {
            for (int &width : t.impulses[h])
                width = qMin(width == 0 || width > 24 ? width : 0, 175);
            for (auto &lists : t.records)
                for (IntervalDotsPair *r : lists[h].items()) {
                    r->setValue(qMin(r->value(), 175));
                    r->setStart(qBound(0, r->start(), 20));
                    r->setEnd(qBound(0, r->end(), 20));
                }
        }
        QVERIFY(taken.widthsBeyondCode(false).isEmpty());
        QCOMPARE(document.uploadBytes(false, 'A').toHex(' '), taken.uploadBytes(false, 'A').toHex(' '));
        QCOMPARE(document.uploadBytes(true, 'V').toHex(' '), taken.uploadBytes(true, 'V').toHex(' '));
    }

    // Save writes back what is kept as read; a record width no pair holds
    // is written as the 0 it was read as.
    void oddValuesAreWrittenBack()
    {
        Program p;
        p.impulses[0][3] = p.impulses[1][3] = 20;
        p.impulses[0][5] = p.impulses[1][5] = 190;
        p.records[Program::Lower][0].append(record(1, 30, 60, 6, 21));
        p.records[Program::Lower][1].append(record(1, 30, 60, 6, 21));
        p.records[Program::Upper][0].append(record(13, 3, 0, -2, 5));
        p.records[Program::Upper][1].append(record(13, 3, 0, -2, 5));
        const QByteArray kept = ProgramDocument::serialize(p);
        QByteArray bytes = kept;
        // The upper record's width (0) becomes 20 in both half-hours.
        QByteArray zeroRecord, twentyRecord;
        QDataStream(&zeroRecord, QIODevice::WriteOnly) << qint32(3) << qint32(-2) << qint32(5) << qint32(0);
        QDataStream(&twentyRecord, QIODevice::WriteOnly)
            << qint32(3) << qint32(-2) << qint32(5) << qint32(20);
        bytes.replace(zeroRecord, twentyRecord);
        QVERIFY(bytes != kept);

        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("odd.mio"));
        QFile out(name);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        ProgramDocument document;
        QString reason;
        QVERIFY2(document.open(name, &reason), qPrintable(reason));
        QCOMPARE(document.program(), p);
        QVERIFY(document.save(name, &reason));
        QCOMPARE(readFile(name), kept);
    }

    // What a single-state unit leaves out of a program: the records of every
    // half-hour it has and a second half-hour, never the widths shown.
    void singleStateLimits_data()
    {
        QTest::addColumn<bool>("halfhourMode");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("firstRecords");
        QTest::addColumn<int>("secondRecords");
        QTest::addColumn<QString>("leftOut");
        QTest::newRow("widths alone") << false << 0 << 0 << 0 << "";
        QTest::newRow("records") << false << 0 << 2 << 0 << "Not sent: the interval records (2).";
        // Outside halfhour mode the second half-hour's lists are not the
        // program's.
        QTest::newRow("stale second lists") << false << 0 << 1 << 3 << "Not sent: the interval records (1).";
        QTest::newRow("two half-hours") << true << 1 << 0 << 0 << "Not sent: the other half-hour.";
        QTest::newRow("two half-hours with records")
            << true << 0 << 1 << 2 << "Not sent: the interval records (3) and the other half-hour.";
    }

    void singleStateLimits()
    {
        QFETCH(bool, halfhourMode);
        QFETCH(int, shown);
        QFETCH(int, firstRecords);
        QFETCH(int, secondRecords);
        QFETCH(QString, leftOut);
        ProgramDocument document;
        Program &p = document.program();
        p.halfhourMode = halfhourMode;
        for (int i = 0; i < firstRecords; ++i)
            p.records[i % 2][0].append(record(1, i % 2 ? 30 : 3, 60, 0, 5));
        for (int i = 0; i < secondRecords; ++i)
            p.records[Program::Lower][1].append(record(1, 30, 60, 0, 5));
        const ProgramDocument::SingleStateLimits limits = document.singleStateLimits(shown);
        QCOMPARE(limits.shownHalfhour, shown);
        QCOMPARE(limits.isEmpty(), leftOut.isEmpty());
        QCOMPARE(ProgramDocument::leftOutText(limits), leftOut);
    }
};

QTEST_GUILESS_MAIN(TestProgramDocument)
#include "tst_programdocument.moc"
