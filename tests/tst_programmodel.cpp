#include "programfixtures.h"
#include "model/catalogue.h"
#include "model/programmodel.h"
#include "model/suitsides.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>

// The editor's one program: every edit is one step of the history, undo and
// redo go the same way, the views are told exactly what changed, and the
// modified mark means that the program differs from its file.
class TestProgramModel : public QObject
{
    Q_OBJECT

private:
    using Edit = std::function<void(ProgramModel &)>;

    // A program with some of everything: widths of part 13's pairs 3 and 7,
    // a heater, a record of pair 0 (part 11) over steps 5..12, in halfhour
    // mode with a second half-hour of its own when asked.
    static Program sample(bool twoHalfhours = false)
    {
        const QList<ContactRow> &pairs = Catalogue::contacts();
        Program p;
        p.impulses[0][3] = 45;
        p.impulses[0][7] = 60;
        p.statuses[0][13] = 3;
        p.heaters[2] = true;
        IntervalDotsPair record(pairs.at(0).partId, 0, pairs.at(0).name);
        record.setValue(30);
        record.setStart(5);
        record.setEnd(12);
        p.records[Program::Upper][0].append(record);
        p.statuses[0][11] = 4;
        p.mirrorFirstHalfhour();
        if (twoHalfhours) {
            p.halfhourMode = true;
            p.impulses[1][3] = 0;
            p.impulses[1][7] = 0;
            p.statuses[1][13] = 0;
            p.impulses[1][24] = 100;
            p.statuses[1][3] = 2;
        }
        return p;
    }

    static QList<int> table(int firstHalf, int secondHalf)
    {
        // Pair 27 at firstHalf for steps 0..19, secondHalf for 20..39.
        QList<int> t(1600, 0);
        for (int step = 0; step < 40; ++step)
            t[40 * 27 + step] = step < 20 ? firstHalf : secondHalf;
        return t;
    }

    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const Program &program)
    {
        const QString path = m_dir.filePath(name);
        return TestSupport::writeProgramFile(path, program) ? path : QString();
    }

private slots:
    void editsAreOneStepEach_data()
    {
        QTest::addColumn<bool>("twoHalfhours");
        QTest::addColumn<int>("shown");
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<Edit>("check");

        const auto applyPart = [](ProgramModel &m) { m.applyPart(13, {{3, 0}, {7, 75}, {8, 25}}, 1); };
        QTest::newRow("a part's session") << false << 0 << Edit(applyPart) << Edit([](ProgramModel &m) {
            QCOMPARE(m.width(3), 0);
            QCOMPARE(m.width(7), 75);
            QCOMPARE(m.width(8), 25);
            QCOMPARE(m.partStatus(13), 1);
            // Outside halfhour mode the program has one half-hour.
            QCOMPARE(m.program().impulses[1], m.program().impulses[0]);
        });
        QTest::newRow("a session on the second half-hour")
            << true << 1 << Edit(applyPart) << Edit([](ProgramModel &m) {
                   QCOMPARE(m.program().impulses[1][7], 75);
                   QCOMPARE(m.program().impulses[0][7], 60); // the first stays
               });
        QTest::newRow("intervals added") << false << 0 << Edit([](ProgramModel &m) {
            QCOMPARE(m.addRecords(13, Program::Upper, {{3, 45}, {7, 0}, {8, 50}}), 2);
        }) << Edit([](ProgramModel &m) {
            const RecordList &records = m.records(Program::Upper);
            QCOMPARE(records.size(), 3);
            QCOMPARE(records.at(1).id(), 3);
            QCOMPARE(records.at(1).start(), 0);
            QCOMPARE(records.at(1).end(), 20);
            QCOMPARE(records.at(2).value(), 50);
            // The part's own widths are carried by the records now.
            QCOMPARE(m.width(3), 0);
            QCOMPARE(m.width(7), 0);
            QCOMPARE(m.partStatus(13), 4);
        });
        QTest::newRow("a heater") << false << 0 << Edit([](ProgramModel &m) { m.switchHeater(2, false); })
                                  << Edit([](ProgramModel &m) { QVERIFY(!m.isHeaterOn(2)); });
        QTest::newRow("a record's span")
            << false << 0 << Edit([](ProgramModel &m) { QVERIFY(m.changeRecord(Program::Upper, 0, 1, 19)); })
            << Edit([](ProgramModel &m) {
                   QCOMPARE(m.records(Program::Upper).at(0).start(), 1);
                   QCOMPARE(m.records(Program::Upper).at(0).end(), 19);
               });
        QTest::newRow("a record deleted")
            << false << 0 << Edit([](ProgramModel &m) { m.deleteRecord(Program::Upper, 0); })
            << Edit([](ProgramModel &m) {
                   QVERIFY(m.records(Program::Upper).isEmpty());
                   // The part has no record left.
                   QCOMPARE(m.partStatus(11), 0);
               });
        QTest::newRow("clear") << false << 0 << Edit([](ProgramModel &m) { m.clear(); })
                               << Edit([](ProgramModel &m) {
                                      Program cleared;
                                      cleared.heaters[2] = true; // heaters stay
                                      QCOMPARE(m.program(), cleared);
                                  });
        QTest::newRow("clear, second half-hour")
            << true << 1 << Edit([](ProgramModel &m) { m.clear(); }) << Edit([](ProgramModel &m) {
                   QCOMPARE(m.program().impulses[1], QList<int>(40, 0));
                   QVERIFY(m.program().records[0][1].isEmpty());
                   QCOMPARE(m.program().impulses[0][3], 45);
                   QCOMPARE(m.program().records[0][0].size(), 1);
               });
        QTest::newRow("copy a half-hour")
            << true << 1 << Edit([](ProgramModel &m) { m.copyHalfhour(); }) << Edit([](ProgramModel &m) {
                   QCOMPARE(m.program().impulses[0], m.program().impulses[1]);
                   QCOMPARE(m.program().statuses[0], m.program().statuses[1]);
                   QCOMPARE(m.program().impulses[0][24], 100);
               });
        QTest::newRow("halfhour mode on")
            << false << 0 << Edit([](ProgramModel &m) { m.setHalfhourMode(true); })
            << Edit([](ProgramModel &m) {
                   QVERIFY(m.isHalfhourMode());
                   // The second half-hour starts as the first.
                   QCOMPARE(m.program().records[0][1], m.program().records[0][0]);
                   QCOMPARE(m.program().statuses[1], m.program().statuses[0]);
               });
        QTest::newRow("halfhour mode off")
            << true << 1 << Edit([](ProgramModel &m) { m.setHalfhourMode(false); })
            << Edit([](ProgramModel &m) {
                   QVERIFY(!m.isHalfhourMode());
                   QCOMPARE(m.shownHalfhour(), 0);
                   QCOMPARE(m.program().impulses[1][24], 0);
                   QCOMPARE(m.width(3), 45);
               });
        QTest::newRow("a single-state unit's widths") << true << 1 << Edit([](ProgramModel &m) {
            QList<int> widths(40, 0);
            widths[5] = 35;
            m.receiveWidths(widths);
        }) << Edit([](ProgramModel &m) {
            // Only the shown half-hour's widths change.
            QCOMPARE(m.width(5), 35);
            QCOMPARE(m.width(24), 0);
            QVERIFY(m.isHalfhourMode());
            QCOMPARE(m.program().impulses[0][3], 45);
            QCOMPARE(m.records(Program::Upper).size(), 1);
            QVERIFY(m.isHeaterOn(2));
        });
    }

    void editsAreOneStepEach()
    {
        QFETCH(bool, twoHalfhours);
        QFETCH(int, shown);
        QFETCH(Edit, edit);
        QFETCH(Edit, check);

        ProgramModel model;
        model.newProgram(sample(twoHalfhours));
        model.showHalfhour(shown);
        const Program before = model.program();

        edit(model);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(model.undoStack()->count(), 1);
        check(model);
        if (QTest::currentTestFailed())
            return;
        const Program after = model.program();

        model.undoStack()->undo();
        QCOMPARE(model.program(), before);
        QCOMPARE(model.shownHalfhour(), shown);
        model.undoStack()->redo();
        QCOMPARE(model.program(), after);
        check(model);
    }

    // An edit that changes nothing is no step.
    void noStepWithoutAChange()
    {
        ProgramModel model;
        model.newProgram(sample());
        model.switchHeater(2, true);
        model.applyPart(13, {{3, 45}, {7, 60}}, 3);
        model.copyHalfhour(); // outside halfhour mode
        model.setHalfhourMode(false);
        model.applyPart(13, {{3, 20}}, 3); // a width no pair holds
        QCOMPARE(model.undoStack()->count(), 0);
    }

    void recordSpans_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("taken");
        QTest::newRow("one step") << 4 << 5 << true;
        QTest::newRow("the whole half-hour") << 0 << 20 << true;
        QTest::newRow("empty") << 5 << 5 << false;
        QTest::newRow("inverted") << 5 << 1 << false;
        QTest::newRow("before 0") << -1 << 5 << false;
        QTest::newRow("beyond 20") << 5 << 21 << false;
    }

    void recordSpans()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, taken);
        ProgramModel model;
        model.newProgram(sample());
        QCOMPARE(model.changeRecord(Program::Upper, 0, start, end), taken);
        const IntervalDotsPair *record = model.record(Program::Upper, 0);
        QCOMPARE(record->start(), taken ? start : 5);
        QCOMPARE(record->end(), taken ? end : 12);
        QCOMPARE(model.undoStack()->count(), taken ? 1 : 0);
        QVERIFY(!model.changeRecord(Program::Upper, 1, 0, 20)); // no such record
    }

    // The views learn what changed, and nothing else.
    void signalsNameWhatChanged()
    {
        ProgramModel model;
        model.newProgram(sample(true));
        QSignalSpy pairs(&model, &ProgramModel::pairChanged);
        QSignalSpy heaters(&model, &ProgramModel::heaterChanged);
        QSignalSpy statuses(&model, &ProgramModel::partStatusChanged);
        QSignalSpy records(&model, &ProgramModel::recordsChanged);
        QSignalSpy shown(&model, &ProgramModel::shownHalfhourChanged);
        QSignalSpy mode(&model, &ProgramModel::halfhourModeChanged);
        QSignalSpy reset(&model, &ProgramModel::programReset);
        QSignalSpy document(&model, &ProgramModel::documentChanged);
        const QList<QSignalSpy *> all{&pairs, &heaters, &statuses, &records,
                                      &shown, &mode,    &reset,    &document};
        auto clearAll = [&] {
            for (QSignalSpy *spy : all)
                spy->clear();
        };

        model.switchHeater(5, true);
        QCOMPARE(heaters.count(), 1);
        QCOMPARE(heaters.at(0).at(0).toInt(), 5);
        QCOMPARE(pairs.count() + statuses.count() + records.count() + shown.count() + mode.count(), 0);
        QCOMPARE(document.count(), 1);

        clearAll();
        model.applyPart(13, {{3, 45}, {7, 65}}, 3); // pair 7 only changes
        QCOMPARE(pairs.count(), 1);
        QCOMPARE(pairs.at(0).at(0).toInt(), 7);
        QCOMPARE(statuses.count(), 0);

        clearAll();
        model.changeRecord(Program::Upper, 0, 6, 12);
        QCOMPARE(records.count(), 1);
        QCOMPARE(records.at(0).at(0).toInt(), int(Program::Upper));
        QCOMPARE(records.at(0).at(1).toInt(), 0);
        QCOMPARE(pairs.count() + heaters.count() + statuses.count(), 0);

        // A change of the other half-hour draws nothing of this one.
        clearAll();
        model.copyHalfhour();
        QCOMPARE(pairs.count() + statuses.count(), 0);
        QCOMPARE(records.count(), 1); // upper body, second half-hour
        QCOMPARE(records.at(0).at(1).toInt(), 1);

        clearAll();
        model.showHalfhour(1);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(document.count(), 0); // not an edit
        model.showHalfhour(1);
        QCOMPARE(shown.count(), 1);

        clearAll();
        model.setHalfhourMode(false);
        QCOMPARE(mode.count(), 1);
        QCOMPARE(shown.count(), 1); // back to the first half-hour
        model.showHalfhour(1);      // outside halfhour mode there is none
        QCOMPARE(model.shownHalfhour(), 0);

        clearAll();
        model.newProgram();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(document.count(), 1);
    }

    // Modified means: differs from its file, or, with no file, not empty.
    void modifiedFollowsTheFile()
    {
        ProgramModel model;
        QVERIFY(!model.isModified());
        model.switchHeater(0, true);
        QVERIFY(model.isModified());
        model.undoStack()->undo();
        QVERIFY(!model.isModified());

        const QString path = writeFile(QStringLiteral("a.mio"), sample());
        QString reason;
        QVERIFY2(model.open(path, &reason), qPrintable(reason));
        QVERIFY(!model.isModified());
        QCOMPARE(model.undoStack()->count(), 0); // a new history
        model.clear();
        model.switchHeater(0, true);
        QVERIFY(model.isModified());
        model.undoStack()->undo();
        QVERIFY(model.isModified());
        model.undoStack()->undo(); // back to what the file holds
        QVERIFY(!model.isModified());

        model.switchHeater(0, true);
        QVERIFY(model.save(m_dir.filePath(QStringLiteral("b.mio")), &reason));
        QVERIFY(!model.isModified());
        QCOMPARE(model.document().fileName(), m_dir.filePath(QStringLiteral("b.mio")));
        model.undoStack()->undo(); // now differs from b.mio
        QVERIFY(model.isModified());
    }

    // A program from a full-program unit belongs to no file; Undo brings
    // back the program and the file it replaced, Redo the unit's again.
    void receivedProgramBelongsToTheUnit()
    {
        ProgramModel model;
        QString reason;
        QVERIFY(model.open(writeFile(QStringLiteral("c.mio"), sample()), &reason));
        QSignalSpy document(&model, &ProgramModel::documentChanged);

        model.receiveTable(table(30, 35), 202550098u);
        QCOMPARE(model.document().unitSerialNumber(), 202550098u);
        QVERIFY(model.document().fileName().isEmpty());
        QVERIFY(model.isModified());
        QVERIFY(model.isHalfhourMode()); // the half-hours differ
        QCOMPARE(model.width(27), 30);
        QCOMPARE(model.program().impulses[1][27], 35);
        QCOMPARE(model.undoStack()->count(), 1);
        QVERIFY(document.count() > 0);

        model.undoStack()->undo();
        QCOMPARE(model.program(), sample());
        QCOMPARE(model.document().fileName(), m_dir.filePath(QStringLiteral("c.mio")));
        QCOMPARE(model.document().unitSerialNumber(), 0u);
        QVERIFY(!model.isModified());

        model.undoStack()->redo();
        QCOMPARE(model.document().unitSerialNumber(), 202550098u);
        QVERIFY(model.isModified());

        // An empty program from a unit is still a step: it comes from there.
        ProgramModel fresh;
        fresh.receiveTable(table(0, 0), 202550099u);
        QVERIFY(!fresh.isModified()); // empty, and no file
        QCOMPARE(fresh.document().unitSerialNumber(), 202550099u);
        QCOMPARE(fresh.undoStack()->count(), 1);
        fresh.receiveTable(QList<int>(40, 0), 1); // a table of the wrong size is no program
        QCOMPARE(fresh.undoStack()->count(), 1);
    }

    // Undo and redo show the half-hour the edit was made in.
    void undoShowsTheEditsHalfhour()
    {
        ProgramModel model;
        model.newProgram(sample(true));
        model.showHalfhour(1);
        model.switchHeater(9, true);
        model.applyPart(13, {{7, 90}}, 1);
        model.showHalfhour(0);
        QSignalSpy pairs(&model, &ProgramModel::pairChanged);
        model.undoStack()->undo();
        QCOMPARE(model.shownHalfhour(), 1);
        QCOMPARE(model.width(7), 0);
        model.showHalfhour(0);
        model.undoStack()->redo();
        QCOMPARE(model.shownHalfhour(), 1);
        QCOMPARE(model.width(7), 90);
    }

    // Every pair has one partner, on the same muscle of the other side.
    void partnersAcrossTheBody()
    {
        const QList<ContactRow> &pairs = Catalogue::contacts();
        const QList<int> &partners = SuitSides::partners();
        QCOMPARE(partners.size(), pairs.size());
        const auto side = [](QString name) {
            return name.replace(QLatin1String("dextra"), QLatin1String("*"))
                .replace(QLatin1String("sinistra"), QLatin1String("*"));
        };
        for (int id = 0; id < pairs.size(); ++id) {
            const int partner = partners.at(id);
            QVERIFY2(partner >= 0, qPrintable(QString::number(id)));
            QCOMPARE(partners.at(partner), id);
            QVERIFY(pairs.at(partner).partId != pairs.at(id).partId);
            QCOMPARE(pairs.at(partner).first, pairs.at(id).first);
            QCOMPARE(side(pairs.at(partner).name), side(pairs.at(id).name));
            // The upper body's pairs have partners in the upper body.
            QCOMPARE(partner < Program::FirstLowerPair, id < Program::FirstLowerPair);
        }
        QCOMPARE(partners.at(7), 23); // the right trapezius' upper pair, the left's
        QCOMPARE(partners.at(8), 20);
    }

    // "Same on both sides": the partner pairs and their part take the
    // session too, in one step.
    void sameOnBothSides()
    {
        ProgramModel model;
        model.newProgram(sample());
        // Part 9 (right arm): pair 6 on its first muscle, pair 1 on its second;
        // part 8 (left arm): 18 and 13.
        model.applyPart(9, {{6, 0}, {1, 75}}, 2, true);
        QCOMPARE(model.undoStack()->count(), 1);
        QCOMPARE(model.width(1), 75);
        QCOMPARE(model.width(13), 75);
        QCOMPARE(model.width(18), 0);
        QCOMPARE(model.partStatus(8), 2);
        model.undoStack()->undo();
        QCOMPARE(model.width(13), 0);
        QCOMPARE(model.partStatus(8), 0);

        QCOMPARE(model.addRecords(9, Program::Upper, {{1, 40}}, true), 2);
        const RecordList &records = model.records(Program::Upper);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records.at(2).id(), 13);
        QCOMPARE(records.at(2).partId(), 8);
        QCOMPARE(model.partStatus(8), 4);
        QCOMPARE(model.undoStack()->count(), 1);

        // Without the box the other side stays.
        model.applyPart(11, {{0, 30}}, 2);
        QCOMPARE(model.width(model.partnerPair(0)), 0);
    }

    // Paste part settings: the widths copied from one part go to another
    // muscle by muscle, to the partner pairs on the other body side, as one
    // step; the part shows the muscles that get a width.
    void pastePartSettings_data()
    {
        using Widths = QMap<int, int>;
        QTest::addColumn<int>("from");
        QTest::addColumn<Widths>("copied");
        QTest::addColumn<int>("onto");
        QTest::addColumn<Widths>("expected");
        QTest::addColumn<int>("status");
        // Part 9 (right arm): pair 6 on its first muscle, 1 on its second;
        // part 11 (right forearm): 5 and 0; part 13 (right neck and back):
        // 7 and 8 on its first muscle, 3 on its second, their partners on
        // part 12 (left) 23, 20 and 15.
        QTest::newRow("another part, a pair a muscle")
            << 9 << Widths{{6, 120}, {1, 140}} << 11 << Widths{{5, 120}, {0, 140}} << 3;
        QTest::newRow("the other side: pair for pair, not in catalogue order")
            << 13 << Widths{{7, 120}, {8, 140}, {3, 60}} << 12 << Widths{{23, 120}, {20, 140}, {15, 60}} << 3;
        QTest::newRow("a muscle of more pairs takes the last width too")
            << 9 << Widths{{6, 120}, {1, 140}} << 13 << Widths{{7, 120}, {8, 120}, {3, 140}} << 3;
        QTest::newRow("a muscle of fewer pairs takes the first widths")
            << 13 << Widths{{7, 120}, {8, 140}, {3, 0}} << 9 << Widths{{6, 120}, {1, 0}} << 1;
        QTest::newRow("an unused muscle is cleared")
            << 9 << Widths{{6, 0}, {1, 75}} << 15 << Widths{{9, 0}, {2, 75}} << 2;
    }

    void pastePartSettings()
    {
        using Widths = QMap<int, int>;
        QFETCH(int, from);
        QFETCH(Widths, copied);
        QFETCH(int, onto);
        QFETCH(Widths, expected);
        QFETCH(int, status);
        ProgramModel model;
        Program start;
        start.impulses[0][9] = 50; // part 15's first muscle
        start.statuses[0][15] = 1;
        model.newProgram(start);
        model.applyPart(from, copied, 3);
        const ProgramModel::PartWidths clip = model.partWidths(from);
        QCOMPARE(clip.part, from);
        QCOMPARE(clip.widths, copied);
        const Program before = model.program();

        QVERIFY(model.pasteWidths(onto, clip));
        QCOMPARE(model.undoStack()->count(), 2);
        QCOMPARE(model.undoStack()->undoText(), QStringLiteral("Paste part settings"));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(model.width(it.key()), it.value());
        QCOMPARE(model.partStatus(onto), status);
        // The part it came from stays as it was.
        for (auto it = copied.cbegin(); it != copied.cend(); ++it)
            QCOMPARE(model.width(it.key()), it.value());
        model.undoStack()->undo();
        QCOMPARE(model.program(), before);
    }

    // A paste onto the part copied changes nothing and is no step; a part
    // driven by intervals, a part that does not exist and an empty copy
    // take nothing.
    void pasteRefused()
    {
        ProgramModel model;
        model.newProgram(sample()); // part 11 is driven by intervals
        const ProgramModel::PartWidths clip = model.partWidths(13);
        QCOMPARE(clip.widths.value(7), 60);
        QVERIFY(model.pasteWidths(13, clip));
        QVERIFY(!model.pasteWidths(11, clip));
        QVERIFY(!model.pasteWidths(Program::PartCount, clip));
        QVERIFY(!model.pasteWidths(9, ProgramModel::PartWidths()));
        QVERIFY(model.partWidths(-1).isEmpty());
        QCOMPARE(model.undoStack()->count(), 0);
        QCOMPARE(model.partStatus(11), 4);
        QCOMPARE(model.partnerPart(13), 12);
        QCOMPARE(model.partnerPart(12), 13);
        QCOMPARE(model.partnerPart(Program::PartCount), -1);
    }

    void halfhourModeLosesSecondOnlyWhenTheyDiffer()
    {
        ProgramModel model;
        model.newProgram(sample());
        QVERIFY(!model.halfhourModeLosesSecond());
        model.setHalfhourMode(true);
        QVERIFY(!model.halfhourModeLosesSecond()); // a copy of the first
        model.showHalfhour(1);
        model.switchHeater(4, true); // heaters are the program's, not a half-hour's
        QVERIFY(!model.halfhourModeLosesSecond());
        model.deleteRecord(Program::Upper, 0);
        QVERIFY(model.halfhourModeLosesSecond());
    }
};

QTEST_GUILESS_MAIN(TestProgramModel)
#include "tst_programmodel.moc"
