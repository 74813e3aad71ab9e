#include "model/catalogue.h"

#include <QRegularExpression>
#include <QtTest>

// The hint texts of the delivered catalogue: every muscle and every electrode
// has a Russian and an English hint that names the right muscle on the right
// side, and the electrode hints carry their labels in the order of the dots.
namespace {

// The English name of the muscle, from the anatomical name column or the part.
struct Muscle
{
    const char *nameKey; // part of the Contacts.csv name cell
    const char *english; // what the English hints call it
};
const Muscle kMuscles[] = {
    {"palmaris longus", "palmaris longus"},
    {"biceps femori", "biceps femoris"},
    {"biceps brachii", "biceps"},
    {"deltoideus", "deltoid"},
    {"sternocleidomastoideus", "sternocleidomastoid"},
    {"rectus abdominis", "rectus abdominis"},
    {"extensor carpi ulnaris", "extensor carpi ulnaris"},
    {"triceps brachii", "triceps"},
    {"trapezius", "trapezius"},
    {"latissimus dorsi", "latissimus dorsi"},
    {"erector", "erector spinae"},
    {"rectus femoris", "rectus femoris"},
    {"vastus lateralis", "vastus lateralis"},
    {"adductor longus", "adductor longus"},
    {"tibialis anterior", "tibialis anterior"},
    {"gluteus maximus", "gluteus maximus"},
    {"gluteus medius", "gluteus medius"},
    {"triceps surae", "triceps surae"},
};

// First and second muscle of parts 2k and 2k + 1 (left, right).
const char *const kPartMuscles[9][2] = {
    {"triceps surae", "tibialis anterior"},  {"biceps femoris", "rectus femoris"},
    {"gluteus medius", "adductor longus"},   {"erector spinae", "rectus abdominis"},
    {"triceps brachii", "biceps brachii"},   {"extensor carpi ulnaris", "palmaris longus"},
    {"trapezius", "sternocleidomastoid"},    {"latissimus dorsi", "deltoid"},
    {"gluteus maximus", "vastus lateralis"},
};

const int kLongestHint = 700; // characters; the boxes are 500 and 600 pixels wide

bool hasCyrillic(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return cyrillic.match(text).hasMatch();
}

} // namespace

class TestHintTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void partHints_data();
    void partHints();
    void pairHints_data();
    void pairHints();

private:
    QList<PartRow> m_parts;
    QList<ContactRow> m_contacts;
    QList<QStringList> m_contactCells;
};

void TestHintTexts::initTestCase()
{
    m_parts = Catalogue::readParts();
    m_contacts = Catalogue::readContacts();
    QCOMPARE(m_parts.size(), 18);
    QCOMPARE(m_contacts.size(), 40);
    QFile file(QStringLiteral(":/data/Contacts.csv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_contactCells = Catalogue::rows(file.readAll());
    QCOMPARE(m_contactCells.size(), 40);
}

void TestHintTexts::partHints_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("muscle");
    for (int part = 0; part < 18; ++part)
        for (int muscle = 1; muscle <= 2; ++muscle)
            QTest::addRow("part %d muscle %d", part, muscle) << part << muscle;
}

void TestHintTexts::partHints()
{
    QFETCH(int, part);
    QFETCH(int, muscle);
    const QStringList hints = muscle == 1 ? m_parts.at(part).hints1 : m_parts.at(part).hints2;
    const QString ru = hints.at(0), en = hints.at(1);
    QVERIFY(hasCyrillic(ru));
    QVERIFY(!hasCyrillic(en));
    QVERIFY2(ru.size() <= kLongestHint && en.size() <= kLongestHint, qPrintable(en));
    QVERIFY2(en.contains(QLatin1String(kPartMuscles[part / 2][muscle - 1]), Qt::CaseInsensitive),
             qPrintable(en));
    // Even parts are the body's left side, odd parts its right side.
    const bool left = part % 2 == 0;
    QVERIFY2(en.contains(QLatin1String(left ? "left" : "right"), Qt::CaseInsensitive), qPrintable(en));
    QVERIFY2(!en.contains(QLatin1String(left ? "right" : "left"), Qt::CaseInsensitive), qPrintable(en));
    QVERIFY2(ru.contains(left ? QStringLiteral("лев") : QStringLiteral("прав"), Qt::CaseInsensitive),
             qPrintable(ru));
}

void TestHintTexts::pairHints_data()
{
    QTest::addColumn<int>("pair");
    for (int pair = 0; pair < 40; ++pair)
        QTest::addRow("pair %d", pair) << pair;
}

void TestHintTexts::pairHints()
{
    QFETCH(int, pair);
    const ContactRow &row = m_contacts.at(pair);
    const QString contact1 = m_contactCells.at(pair).value(2);
    const bool right = contact1.startsWith(QLatin1Char('R'));

    const Muscle *muscle = nullptr;
    for (const Muscle &m : kMuscles) {
        if (row.name.contains(QLatin1String(m.nameKey))) {
            muscle = &m;
            break;
        }
    }
    QVERIFY2(muscle, qPrintable(row.name));

    for (int dot = 1; dot <= 2; ++dot) {
        const QStringList hints = dot == 1 ? row.hints1 : row.hints2;
        const QString label =
            QStringLiteral("%1%2 - ").arg(pair + 1).arg(dot == 1 ? QLatin1Char('a') : QLatin1Char('b'));
        const QString ru = hints.at(0), en = hints.at(1);
        QVERIFY2(ru.startsWith(label), qPrintable(ru));
        QVERIFY2(en.startsWith(label), qPrintable(en));
        QVERIFY(hasCyrillic(ru));
        QVERIFY(!hasCyrillic(en));
        QVERIFY2(ru.size() <= kLongestHint && en.size() <= kLongestHint, qPrintable(en));
        QVERIFY2(en.contains(QLatin1String(muscle->english)), qPrintable(en));
        QVERIFY2(en.contains(QLatin1String(right ? "right" : "left")), qPrintable(en));
        QVERIFY2(!en.contains(QLatin1String(right ? " left" : " right")), qPrintable(en));
        QVERIFY2(ru.contains(right ? QStringLiteral("прав") : QStringLiteral("лев")), qPrintable(ru));
        // Dot 1 is the upper electrode of the pair, dot 2 the lower one.
        QVERIFY2(en.contains(QLatin1String(dot == 1 ? "Upper electrode" : "Lower electrode")),
                 qPrintable(en));
    }
    QVERIFY2(row.y1 <= row.y2,
             qPrintable(QStringLiteral("dot 1 at y %1 lies below dot 2 at y %2").arg(row.y1).arg(row.y2)));
}

QTEST_MAIN(TestHintTexts)
#include "tst_hinttexts.moc"
