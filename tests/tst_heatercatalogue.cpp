#include "model/catalogue.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtTest>

// The delivered heater tables held against each other and against the pad
// pictures and the body picture they are drawn for.
namespace {

const QStringList kPads[14] = {
    {"1a_L", "1b_L"},
    {"1a_R", "1b_R"},
    {"2a_L", "2b_L"},
    {"2a_R", "2b_R"},
    {"3ab"},
    {"4L"},
    {"4R"},
    {"5a_L", "5b_L", "6L"},
    {"5a_R", "5b_R", "6R"},
    {"7a_L", "7b_L"},
    {"7a_R", "7b_R"},
    {"9a_L", "9b_L"},
    {"9a_R", "9b_R"},
    {"10x"},
};
const int kPoints[14] = {2, 2, 2, 2, 2, 1, 1, 3, 3, 2, 2, 2, 2, 5};

const int kSceneWidth = 904;
const int kSceneHeight = 919;
const int kHintWidth = 600; // the heater's hint boxes wrap at this width and are centred on their anchor
const int kDotRadius = 11;

QByteArray resourceBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool opaque(const QImage &image, int x, int y)
{
    return image.valid(x, y) && qAlpha(image.pixel(x, y)) >= 128;
}

} // namespace

class TestHeaterCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void heatersFileBytes();
    void heatPointsFileBytes();
    void heaterRows_data();
    void heaterRows();
    void padPictures();
    void padsDoNotOverlap();
    void padsLieOnTheBody();
    void points_data();
    void points();

private:
    QList<HeaterRow> m_heaters;
    QList<HeatPointsRow> m_points;
    QHash<QString, QImage> m_pictures;
};

void TestHeaterCatalogue::initTestCase()
{
    // The pictures are read straight from the resources, not drawn through
    // the view, so the test names their library itself to have it loaded.
    Q_INIT_RESOURCE(pictures);
    m_heaters = Catalogue::readHeaters();
    m_points = Catalogue::readHeatPoints();
    QCOMPARE(m_heaters.size(), 14);
    QCOMPARE(m_points.size(), 14);
    for (const QStringList &pads : kPads) {
        for (const QString &pad : pads) {
            const QString path = QStringLiteral(":/heaters/heaters/%1.png").arg(pad);
            QImage image(path);
            QVERIFY2(!image.isNull(), qPrintable(path));
            m_pictures.insert(path, image.convertToFormat(QImage::Format_ARGB32));
        }
    }
}

// Plain ASCII, no byte-order mark, CR LF after every line including the last.
void TestHeaterCatalogue::heatersFileBytes()
{
    const QByteArray bytes = resourceBytes(QStringLiteral(":/data/heaters.csv"));
    QVERIFY(bytes.startsWith("id;img0;img1;img2\r\n"));
    QVERIFY(bytes.endsWith("\r\n"));
    for (char c : bytes)
        QVERIFY(static_cast<unsigned char>(c) < 0x80);
    QCOMPARE(bytes.count('\n'), 15);
    QCOMPARE(bytes.count("\r\n"), 15);
}

// UTF-8 with a byte-order mark, the header as the reader's columns name it, CR LF throughout.
void TestHeaterCatalogue::heatPointsFileBytes()
{
    const QByteArray bytes = resourceBytes(QStringLiteral(":/data/heatPoints.csv"));
    QByteArray header = "\xEF\xBB\xBFid";
    for (int k = 0; k < 5; ++k)
        header += QStringLiteral(";x%1;y%1;hintRU%1;hintEN%1;hintX%1;hintY%1").arg(k).toLatin1();
    QVERIFY(bytes.startsWith(header + "\r\n"));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), 15);
    QCOMPARE(bytes.count("\r\n"), 15);
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    QVERIFY(!decoder.hasError());
    QVERIFY(text.contains(QStringLiteral("Левое бедро")));
}

void TestHeaterCatalogue::heaterRows_data()
{
    QTest::addColumn<int>("heater");
    for (int i = 0; i < 14; ++i)
        QTest::addRow("heater %d", i) << i;
}

void TestHeaterCatalogue::heaterRows()
{
    QFETCH(int, heater);
    const HeaterRow &row = m_heaters.at(heater);
    QCOMPARE(row.id, heater);
    QStringList expected;
    for (const QString &pad : kPads[heater])
        expected << QStringLiteral(":/heaters/heaters/%1.png").arg(pad);
    QCOMPARE(row.images, expected);

    const HeatPointsRow &points = m_points.at(heater);
    QCOMPARE(points.id, heater);
    QCOMPARE(points.completePoints(), kPoints[heater]);
    QCOMPARE(points.x.size(), kPoints[heater]);
    QCOMPARE(points.hintEN.size(), kPoints[heater]);
}

void TestHeaterCatalogue::padPictures()
{
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it) {
        const QImage &image = it.value();
        QVERIFY2(image.size() == QSize(kSceneWidth, kSceneHeight), qPrintable(it.key()));
        QVERIFY2(QImage(it.key()).hasAlphaChannel(), qPrintable(it.key()));
        QVERIFY2(!opaque(image, 0, 0), qPrintable(it.key()));
        int covered = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                covered += opaque(image, x, y);
        QVERIFY2(covered > 100, qPrintable(it.key())); // a pad of some size, not a speck
    }
}

// Two pads never lie on top of each other: every place is warmed by one heater.
void TestHeaterCatalogue::padsDoNotOverlap()
{
    QList<int> owner(kSceneWidth * kSceneHeight, -1);
    const QStringList paths = m_pictures.keys();
    for (int i = 0; i < paths.size(); ++i) {
        const QImage &image = m_pictures.value(paths.at(i));
        for (int y = 0; y < kSceneHeight; y += 2) {
            for (int x = 0; x < kSceneWidth; x += 2) {
                if (!opaque(image, x, y))
                    continue;
                int &cell = owner[y * kSceneWidth + x];
                QVERIFY2(cell < 0, qPrintable(QStringLiteral("%1 overlaps %2 at %3,%4")
                                                  .arg(paths.at(i), paths.value(cell))
                                                  .arg(x)
                                                  .arg(y)));
                cell = i;
            }
        }
    }
}

// The pads are drawn on the body: nearly every opaque pad pixel covers a
// pixel of the body picture that differs from its plain background.
void TestHeaterCatalogue::padsLieOnTheBody()
{
    const QImage body = QImage(QStringLiteral(":/body/bodyBlue.jpg")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(body.size(), QSize(kSceneWidth, kSceneHeight));
    const QColor background = body.pixelColor(kSceneWidth / 2, kSceneHeight - 3);
    auto isBackground = [&](int x, int y) {
        const QColor c = body.pixelColor(x, y);
        return qAbs(c.red() - background.red()) + qAbs(c.green() - background.green())
                   + qAbs(c.blue() - background.blue())
               < 24;
    };
    for (auto it = m_pictures.cbegin(); it != m_pictures.cend(); ++it) {
        int inside = 0, outside = 0;
        for (int y = 0; y < kSceneHeight; y += 2) {
            for (int x = 0; x < kSceneWidth; x += 2) {
                if (opaque(it.value(), x, y))
                    ++(isBackground(x, y) ? outside : inside);
            }
        }
        QVERIFY2(outside * 50 <= inside, qPrintable(QStringLiteral("%1: %2 of %3 pixels off the body")
                                                        .arg(it.key())
                                                        .arg(outside)
                                                        .arg(inside + outside)));
    }
}

void TestHeaterCatalogue::points_data()
{
    QTest::addColumn<int>("heater");
    QTest::addColumn<int>("point");
    for (int i = 0; i < 14; ++i)
        for (int k = 0; k < kPoints[i]; ++k)
            QTest::addRow("heater %d point %d", i, k) << i << k;
}

void TestHeaterCatalogue::points()
{
    QFETCH(int, heater);
    QFETCH(int, point);
    const HeatPointsRow &row = m_points.at(heater);
    const int x = row.x.at(point), y = row.y.at(point);

    // The point and the disc around it lie on one of the heater's pads.
    bool onPad = false;
    for (const QString &path : m_heaters.at(heater).images) {
        const QImage &image = m_pictures.value(path);
        const int r = kDotRadius / 2;
        if (opaque(image, x, y) && opaque(image, x - r, y) && opaque(image, x + r, y)
            && opaque(image, x, y - r) && opaque(image, x, y + r))
            onPad = true;
    }
    QVERIFY2(onPad, qPrintable(QStringLiteral("point %1,%2").arg(x).arg(y)));

    // The hints name the point: side letter and Roman numeral, or the numeral alone.
    static const QRegularExpression label(QStringLiteral("^((L|R):)?[IVX]+[abc]? - \\S"));
    const QString ru = row.hintRU.at(point), en = row.hintEN.at(point);
    QVERIFY2(label.match(ru).hasMatch(), qPrintable(ru));
    QVERIFY2(label.match(en).hasMatch(), qPrintable(en));
    QCOMPARE(ru.section(QLatin1Char(' '), 0, 0), en.section(QLatin1Char(' '), 0, 0));
    const bool central = kPads[heater].size() == 1 && !kPads[heater].first().endsWith(QLatin1Char('L'))
                         && !kPads[heater].first().endsWith(QLatin1Char('R'));
    if (!central) {
        const QString side = kPads[heater].first().right(1);
        QVERIFY2(en.startsWith(side + QLatin1Char(':')), qPrintable(en));
    }

    // The hint box stays inside the view and leaves the point itself uncovered.
    const int hx = row.hintX.at(point), hy = row.hintY.at(point);
    QVERIFY(hx - kHintWidth / 2 >= 0);
    QVERIFY(hx + kHintWidth / 2 <= kSceneWidth);
    QVERIFY(hy >= 25 && hy <= kSceneHeight - 25);
    QVERIFY2(qAbs(hy - y) >= 24 + kDotRadius,
             qPrintable(QStringLiteral("hint at %1 for point at %2").arg(hy).arg(y)));
}

QTEST_MAIN(TestHeaterCatalogue)
#include "tst_heatercatalogue.moc"
