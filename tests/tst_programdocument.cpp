#include "device/uploadbuilder.h"
#include "model/catalogue.h"
#include "model/program.h"
#include "model/programdocument.h"

#include <QFile>
#include <QTemporaryDir>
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
        b.currentHalfhour = 1;
        QVERIFY(b != a);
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

        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("copy.mio"));
        QVERIFY(document.save(copy, &reason));
        QCOMPARE(readFile(copy), bytes);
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
        p.currentHalfhour = 1;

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
        document.program().currentHalfhour = 1;
        int table[40][40] = {};
        for (int step = 0; step < 40; ++step)
            table[5][step] = 45; // pair 5 on all the time
        for (int step = 3; step < 8; ++step)
            table[30][step] = 100; // pair 30 from 3 to 8 in the first half-hour
        document.applyReceivedTable(&table[0][0]);

        const Program &p = document.program();
        QVERIFY(p.halfhourMode);
        QCOMPARE(p.currentHalfhour, 1); // the half-hour on screen stays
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

        // The same widths in both half-hours make a one-half-hour program.
        int flat[40][40] = {};
        for (int step = 0; step < 40; ++step)
            flat[5][step] = 45;
        document.applyReceivedTable(&flat[0][0]);
        QVERIFY(!document.program().halfhourMode);
        QCOMPARE(document.program().currentHalfhour, 0);
    }

    void singleStateSetBecomesTheProgram()
    {
        ProgramDocument document;
        Program &p = document.program();
        p.halfhourMode = true;
        p.currentHalfhour = 1;
        p.records[Program::Upper][0].append(record(13, 3, 40, 2, 9));
        p.records[Program::Upper][1].append(record(13, 3, 60, 0, 4));
        QList<int> widths(40, 0);
        widths[0] = 25;
        widths[39] = 170;
        document.applySingleStateWidths(widths);
        QVERIFY(!p.halfhourMode);
        QCOMPARE(p.currentHalfhour, 0);
        QCOMPARE(p.impulses[0], widths);
        QCOMPARE(p.impulses[1], widths);
        QCOMPARE(p.records[Program::Upper][0].size(), 1);
        QVERIFY(p.records[Program::Upper][1].isEmpty());
        QCOMPARE(p.statuses[1], p.statuses[0]);
    }

    void uploadOfEitherKind()
    {
        ProgramDocument document;
        Program &p = document.program();
        p.impulses[0][2] = p.impulses[1][2] = 30;
        p.records[Program::Upper][0].append(record(0, 4, 90, 5, 10));
        QCOMPARE(document.uploadBytes(true, 'A'), UploadBuilder::singleState('A', p.impulses[0]));

        const QList<int> base[2] = {p.impulses[0], p.impulses[0]};
        const QList<IntervalSpan> spans[2] = {{{4, 90, 5, 10}}, {{4, 90, 5, 10}}};
        QCOMPARE(document.uploadBytes(false, 'V'), UploadBuilder::fullProgram('V', base, spans));

        // In halfhour mode each half-hour sends its own widths and records.
        p.halfhourMode = true;
        p.impulses[1][2] = 0;
        const QList<int> halves[2] = {p.impulses[0], p.impulses[1]};
        const QList<IntervalSpan> own[2] = {{{4, 90, 5, 10}}, {}};
        QCOMPARE(document.uploadBytes(false, 'A'), UploadBuilder::fullProgram('A', halves, own));
    }
    // The saved state: what was last opened, saved or received. An edit back
    // to the saved value is no change, and neither is the half-hour on screen.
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
        document.program().currentHalfhour = 1;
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

    void openSaveAndReceiveMarkSaved()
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

        document.program().heaters[0] = !document.program().heaters[0];
        int table[40][40] = {};
        document.applyReceivedTable(&table[0][0]);
        QVERIFY(!document.isModified());
        // A single-state unit's widths are an edit of the open program, not
        // a program of their own: they leave it modified.
        document.applySingleStateWidths(QList<int>(40, 25));
        QVERIFY(document.isModified());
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
        p.currentHalfhour = shown;
        for (int i = 0; i < firstRecords; ++i)
            p.records[i % 2][0].append(record(1, i % 2 ? 30 : 3, 60, 0, 5));
        for (int i = 0; i < secondRecords; ++i)
            p.records[Program::Lower][1].append(record(1, 30, 60, 0, 5));
        const ProgramDocument::SingleStateLimits limits = document.singleStateLimits();
        QCOMPARE(limits.shownHalfhour, shown);
        QCOMPARE(limits.isEmpty(), leftOut.isEmpty());
        QCOMPARE(ProgramDocument::leftOutText(limits), leftOut);
    }
};

QTEST_GUILESS_MAIN(TestProgramDocument)
#include "tst_programdocument.moc"
