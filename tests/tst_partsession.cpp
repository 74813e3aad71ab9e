#include "musclechoice.h"
#include "model/catalogue.h"
#include "model/intervaladdsession.h"
#include "model/partsession.h"
#include "model/programmodel.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

namespace {
constexpr int kPart = TestSupport::ChoicePart;
constexpr int kSecondPair = TestSupport::ChoiceSecondPair;
constexpr int kFirstPairA = TestSupport::ChoiceFirstPairA;
constexpr int kFirstPairB = TestSupport::ChoiceFirstPairB;
} // namespace

// The editing session of one part without any picture: what it starts from,
// how the muscle choice and the widths change, and the one edit (or none)
// it ends in; and the add of intervals that ends in records or nothing.
class TestPartSession : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_model = new ProgramModel; }
    void cleanup()
    {
        delete m_model;
        m_model = nullptr;
    }

    void startsFromTheModel_data();
    void startsFromTheModel();
    void muscleChoice_data();
    void muscleChoice();
    void commitIsOneEdit();
    void discardChangesNothing();
    void sameOnBothSides();
    void allPairsOfMuscle();
    void followsTheModel();
    void recordsFromASession();
    void addEndsOnce();

private:
    ProgramModel *m_model = nullptr;
};

void TestPartSession::startsFromTheModel_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QList<int>>("widths"); // pairs 3, 7, 8
    QTest::addColumn<QList<bool>>("shown");

    QTest::newRow("BothDisabled") << 0 << 0 << QList<int>{0, 0, 0} << QList<bool>{false, false, false};
    QTest::newRow("FirstEnabled") << 1 << 1 << QList<int>{60, 45, 0} << QList<bool>{true, true, false};
    QTest::newRow("BothEnabled") << 3 << 3 << QList<int>{60, 45, 0} << QList<bool>{true, true, false};
    QTest::newRow("Intervals") << 4 << 0 << QList<int>{0, 0, 0} << QList<bool>{false, false, false};
}

void TestPartSession::startsFromTheModel()
{
    QFETCH(int, status);
    QFETCH(int, choice);
    QFETCH(QList<int>, widths);
    QFETCH(QList<bool>, shown);

    m_model->applyPart(kPart, {{kSecondPair, 60}, {kFirstPairA, 45}}, status);
    PartSession session(m_model, kPart);
    QCOMPARE(session.part(), kPart);
    QCOMPARE(session.halfhour(), 0);
    QCOMPARE(session.pairs(), (QList<int>{kSecondPair, kFirstPairA, kFirstPairB}));
    QVERIFY(!session.isFirstMuscle(kSecondPair));
    QVERIFY(session.isFirstMuscle(kFirstPairA));
    QCOMPARE(int(session.choice()), choice);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(session.width(session.pairs().at(i)), widths.at(i));
        QCOMPARE(session.isShown(session.pairs().at(i)), shown.at(i));
    }
    // An unused part opens without the widths left on its pairs, which is
    // a change to keep or drop.
    QCOMPARE(session.isChanged(), status == 0 || status == 4);
    QVERIFY(!session.addsRecords());
}

void TestPartSession::muscleChoice_data()
{
    TestSupport::addMuscleChoiceRows();
}

void TestPartSession::muscleChoice()
{
    QFETCH(int, before);
    QFETCH(bool, firstHasValue);
    QFETCH(bool, secondHasValue);
    QFETCH(bool, clickFirst);
    QFETCH(int, after);
    QFETCH(bool, firstShown);
    QFETCH(bool, firstBShown);
    QFETCH(bool, secondShown);
    QFETCH(bool, firstCleared);
    QFETCH(bool, secondCleared);

    QMap<int, int> widths;
    if (firstHasValue)
        widths.insert(kFirstPairA, 45);
    if (secondHasValue)
        widths.insert(kSecondPair, 60);
    m_model->applyPart(kPart, widths, before);
    PartSession session(m_model, kPart);
    QSignalSpy choice(&session, &PartSession::choiceChanged);
    session.chooseMuscle(clickFirst);

    QCOMPARE(int(session.choice()), after);
    QCOMPARE(choice.size(), after != before ? 1 : 0);
    QCOMPARE(session.isShown(kFirstPairA), firstShown);
    QCOMPARE(session.isShown(kFirstPairB), firstBShown);
    QCOMPARE(session.isShown(kSecondPair), secondShown);
    QCOMPARE(session.width(kFirstPairA), firstCleared ? 0 : (firstHasValue ? 45 : 0));
    QCOMPARE(session.width(kSecondPair), secondCleared ? 0 : (secondHasValue ? 60 : 0));
    // Nothing reaches the model before the commit.
    QCOMPARE(m_model->undoStack()->count(), widths.isEmpty() && before == 0 ? 0 : 1);
    QCOMPARE(m_model->partStatus(kPart), before);
}

void TestPartSession::commitIsOneEdit()
{
    m_model->applyPart(kPart, {{kSecondPair, 40}}, PartStatus::SecondEnabled);
    PartSession session(m_model, kPart);
    QSignalSpy pairs(&session, &PartSession::pairChanged);
    QSignalSpy ended(&session, &PartSession::ended);

    // A width no pair holds changes nothing.
    session.setWidth(kSecondPair, 20);
    QCOMPARE(session.width(kSecondPair), 40);
    QVERIFY(!session.isChanged());
    QVERIFY(pairs.isEmpty());
    session.setWidth(kFirstPairB, 90);
    QCOMPARE(pairs.size(), 1);
    QCOMPARE(pairs.at(0).at(0).toInt(), kFirstPairB);
    QVERIFY(session.isShown(kFirstPairB));
    session.setWidth(kSecondPair, 0);
    // A pair set to 0 by the user stays in view.
    QVERIFY(session.isShown(kSecondPair));
    QVERIFY(session.isChanged());
    QCOMPARE(m_model->width(kFirstPairB), 0);
    QCOMPARE(session.resultingStatus(), PartStatus::FirstEnabled);

    session.commit();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toBool(), true);
    QVERIFY(session.isEnded());
    QCOMPARE(m_model->undoStack()->count(), 2);
    QCOMPARE(m_model->undoStack()->text(1), QStringLiteral("Change widths"));
    QCOMPARE(m_model->width(kFirstPairB), 90);
    QCOMPARE(m_model->width(kSecondPair), 0);
    QCOMPARE(m_model->partStatus(kPart), int(PartStatus::FirstEnabled));

    // An ended session takes no more gestures and makes no second edit.
    session.setWidth(kFirstPairA, 50);
    session.chooseMuscle(true);
    session.commit();
    session.discard();
    QCOMPARE(session.width(kFirstPairA), 0);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(m_model->undoStack()->count(), 2);
}

void TestPartSession::discardChangesNothing()
{
    PartSession session(m_model, kPart);
    QSignalSpy ended(&session, &PartSession::ended);
    session.chooseMuscle(false);
    session.setWidth(kFirstPairA, 100);
    session.discard();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toBool(), false);
    QCOMPARE(m_model->undoStack()->count(), 0);
    QCOMPARE(m_model->width(kFirstPairA), 0);
    QCOMPARE(m_model->partStatus(kPart), 0);
}

void TestPartSession::sameOnBothSides()
{
    const int partner = m_model->partnerPair(kSecondPair);
    QVERIFY(partner >= 0);
    const int partnerPart = m_model->pairs().at(partner).partId;
    QVERIFY(partnerPart != kPart);

    PartSession session(m_model, kPart);
    QSignalSpy same(&session, &PartSession::sameOnBothSidesChanged);
    session.setSameOnBothSides(true);
    session.setSameOnBothSides(true);
    QCOMPARE(same.size(), 1);
    session.chooseMuscle(true); // to the second muscle
    session.setWidth(kSecondPair, 75);
    session.commit();
    QCOMPARE(m_model->undoStack()->count(), 1);
    QCOMPARE(m_model->width(kSecondPair), 75);
    QCOMPARE(m_model->width(partner), 75);
    QCOMPARE(m_model->partStatus(partnerPart), int(PartStatus::SecondEnabled));
}

// One gesture for every pair of a muscle: setMuscleWidth, or any width
// while "All pairs of the muscle" is on; the other muscle keeps its widths.
void TestPartSession::allPairsOfMuscle()
{
    m_model->applyPart(kPart, {{kSecondPair, 40}}, PartStatus::SecondEnabled);
    PartSession session(m_model, kPart);
    QVERIFY(session.hasMuscleOfSeveralPairs());
    QVERIFY(!PartSession(m_model, 9).hasMuscleOfSeveralPairs());
    QSignalSpy pairs(&session, &PartSession::pairChanged);
    session.setMuscleWidth(kFirstPairB, 120);
    QCOMPARE(session.width(kFirstPairA), 120);
    QCOMPARE(session.width(kFirstPairB), 120);
    QVERIFY(session.isShown(kFirstPairA));
    QCOMPARE(session.width(kSecondPair), 40);
    QCOMPARE(pairs.size(), 2);
    // A width no pair holds changes none of them.
    session.setMuscleWidth(kFirstPairA, 10);
    QCOMPARE(session.width(kFirstPairB), 120);

    QSignalSpy all(&session, &PartSession::allPairsOfMuscleChanged);
    session.setAllPairsOfMuscle(true);
    session.setAllPairsOfMuscle(true);
    QCOMPARE(all.size(), 1);
    QVERIFY(session.allPairsOfMuscle());
    session.setWidth(kFirstPairA, 140);
    QCOMPARE(session.width(kFirstPairB), 140);
    session.setAllPairsOfMuscle(false);
    session.setWidth(kFirstPairA, 35);
    QCOMPARE(session.width(kFirstPairB), 140);

    session.commit();
    QCOMPARE(m_model->undoStack()->count(), 2);
    QCOMPARE(m_model->width(kFirstPairA), 35);
    QCOMPARE(m_model->width(kFirstPairB), 140);
    QCOMPARE(m_model->partStatus(kPart), int(PartStatus::BothEnabled));
}

// What the program changes of the part's pairs while the pop-up is open
// reaches the session; other parts' pairs do not.
void TestPartSession::followsTheModel()
{
    m_model->applyPart(kPart, {{kFirstPairA, 45}}, PartStatus::FirstEnabled);
    PartSession session(m_model, kPart);
    QSignalSpy pairs(&session, &PartSession::pairChanged);
    m_model->undoStack()->undo();
    QCOMPARE(session.width(kFirstPairA), 0);
    QVERIFY(!session.isShown(kFirstPairA));
    QVERIFY(!session.isChanged());
    m_model->undoStack()->redo();
    QCOMPARE(session.width(kFirstPairA), 45);
    QVERIFY(session.isShown(kFirstPairA));
    QCOMPARE(pairs.size(), 2);
    m_model->applyPart(0, {{0, 60}}, PartStatus::FirstEnabled);
    QCOMPARE(pairs.size(), 2);
}

// A session of an add makes records instead of widths: one step, with the
// partner pairs' records too under "Same on both sides".
void TestPartSession::recordsFromASession()
{
    m_model->applyPart(kPart, {{kSecondPair, 60}}, PartStatus::SecondEnabled);
    const int partner = m_model->partnerPair(kFirstPairB);
    QVERIFY(partner >= 0);

    PartSession session(m_model, kPart, Program::Upper);
    QVERIFY(session.addsRecords());
    session.setSameOnBothSides(true);
    session.chooseMuscle(false); // second in use, with its width: both
    QCOMPARE(session.choice(), PartStatus::BothEnabled);
    session.setWidth(kFirstPairB, 65);
    session.commit();
    const int expected = 2 + (m_model->partnerPair(kSecondPair) >= 0 ? 1 : 0) + 1;
    QCOMPARE(session.addedRecords(), expected);
    QCOMPARE(m_model->undoStack()->count(), 2);
    QCOMPARE(m_model->undoStack()->text(1), QStringLiteral("Add intervals"));
    const RecordList &records = m_model->records(Program::Upper);
    QCOMPARE(records.size(), expected);
    QList<int> ids;
    for (const IntervalDotsPair *record : records.items()) {
        ids << record->id();
        QCOMPARE(record->start(), 0);
        QCOMPARE(record->end(), Program::Steps);
    }
    QVERIFY(ids.contains(kSecondPair) && ids.contains(kFirstPairB) && ids.contains(partner));
    QCOMPARE(m_model->partStatus(kPart), int(PartStatus::Intervals));
    QCOMPARE(m_model->width(kSecondPair), 0);

    // A part with nothing in use brings no records and no step.
    PartSession none(m_model, 6, Program::Upper);
    none.setWidth(kSecondPair, 50); // not a pair of part 6
    none.commit();
    QCOMPARE(none.addedRecords(), 0);
    QCOMPARE(m_model->records(Program::Upper).size(), expected);
    QCOMPARE(m_model->undoStack()->count(), 2);
}

void TestPartSession::addEndsOnce()
{
    IntervalAddSession add(m_model, Program::Upper);
    QSignalSpy ended(&add, &IntervalAddSession::ended);
    QVERIFY(add.takesPart(kPart));
    QVERIFY(!add.takesPart(0));
    QVERIFY(!add.openPart(0)); // the lower body
    PartSession *session = add.openPart(kPart);
    QVERIFY(session);
    QVERIFY(session->addsRecords());
    QCOMPARE(session->recordsHalf(), Program::Upper);
    QVERIFY(!add.openPart(kPart)); // one pop-up at a time
    session->chooseMuscle(true);
    session->setWidth(kSecondPair, 80);
    session->commit();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), 1);
    QVERIFY(add.isEnded());
    QVERIFY(!add.openPart(kPart));
    add.cancel();
    QCOMPARE(ended.size(), 1);
    QCOMPARE(m_model->undoStack()->count(), 1);

    // Given up with a pop-up open: the pop-up's session is dropped, nothing added.
    IntervalAddSession dropped(m_model, Program::Lower);
    QSignalSpy droppedEnded(&dropped, &IntervalAddSession::ended);
    PartSession *leg = dropped.openPart(0);
    QVERIFY(leg);
    leg->chooseMuscle(true);
    leg->setWidth(leg->pairs().value(0), 50);
    dropped.cancel();
    QVERIFY(leg->isEnded());
    QCOMPARE(droppedEnded.size(), 1);
    QCOMPARE(droppedEnded.at(0).at(0).toInt(), 0);
    QCOMPARE(m_model->undoStack()->count(), 1);
    QCOMPARE(m_model->records(Program::Lower).size(), 0);
}

QTEST_MAIN(TestPartSession)
#include "tst_partsession.moc"
