/*
 * Reads three semicolon-separated catalogues and the muscle pictures from the Qt resources and
 * compares them by coordinates and by pixels. Text goes from raw bytes to checked lines to rows of
 * cells, and the tests then address a row by its position, which is why the ids must count up from
 * 0. Pictures are judged mainly by the alpha of single pixels, so a dot lies on a muscle when the
 * overlay is opaque there. Muscles are numbered 2 * part for a part's first and 2 * part + 1 for
 * its second, and this number picks the picture files. The tests share no variables: each loads
 * what it needs, after initTestCase has registered the pictures.
 */
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <QtTest>

// Holds the delivered catalogues (parts.csv, pops.csv, Contacts.csv) against
// the delivered pictures: sizes, row counts, the fixed vocabulary, and every
// electrode dot on its own muscle, in the body picture and in the pop-up.
namespace {

// A resource that cannot be opened gives an empty array, the same as an empty file. Callers notice
// it through their own checks: fileFormats asks for content, the others compare the number of
// rows.
QByteArray readResource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Lines of a catalogue without the byte-order mark; every line must end in CR LF.
QStringList catalogueLines(const QByteArray &raw, bool *allCrLf)
{
    QByteArray bytes = raw;
    // The mark is three bytes long and is cut off before decoding, so that the header can be
    // compared from its first letter whether or not the file carries one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    *allCrLf = bytes.endsWith("\r\n");
    // The final CR LF leaves one empty string behind: "a", CR LF, "b", CR LF splits into "a", "b"
    // and "". Just that one is dropped, so an additional blank line at the end still counts as a
    // row and breaks the row count. Splitting even an empty text yields one element, so last() has
    // something to return.
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    // A lone CR or LF does not split the text and stays inside a line, where this loop finds it.
    for (const QString &l : lines) {
        if (l.contains(QLatin1Char('\n')) || l.contains(QLatin1Char('\r')))
            *allCrLf = false;
    }
    return lines;
}

// Returns the data rows without the header, so element i is the row with id i. The split knows no
// quoting, so a cell must not contain a semicolon itself. The line-end result is dropped here
// because fileFormats checks it.
QList<QStringList> rows(const QString &path)
{
    bool crlf = false;
    QStringList lines = catalogueLines(readResource(path), &crlf);
    QList<QStringList> out;
    for (int i = 1; i < lines.size(); ++i)
        out.append(lines.at(i).split(QLatin1Char(';')));
    return out;
}

// Alpha of one pixel, with everything outside the picture counted as transparent. A dot outside
// its picture, or a picture that did not load, therefore fails the opacity checks instead of
// reading out of range.
int alphaAt(const QImage &img, int x, int y)
{
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return 0;
    return qAlpha(img.pixel(x, y));
}

// Opaque pixels of an overlay scaled into the pop-up view (450 wide).
QRect opaqueBoundsScaled(const QImage &overlay)
{
    QRect r;
    // One factor serves both directions because the pictures keep the view's proportions: 565 x
    // 653 becomes 450 x 520. The last column, 564, lands on 449. An overlay without a pixel of at
    // least half opacity returns an empty rectangle, which muscleOverlays relies on.
    const double s = 450.0 / overlay.width();
    for (int y = 0; y < overlay.height(); ++y) {
        for (int x = 0; x < overlay.width(); ++x) {
            if (qAlpha(overlay.pixel(x, y)) >= 128)
                r |= QRect(int(x * s), int(y * s), 1, 1);
        }
    }
    return r;
}

// The expected cells of one row of Contacts.csv: columns 1 to 4, the name in column 21 and the
// slider in columns 22 and 23.
struct Vocabulary
{
    int part;
    const char *c1;
    const char *c2;
    // 1 when the pair belongs to the part's first muscle (even number, left half of the pop-up), 0
    // for the second.
    int first;
    const char *name;
    // "x;y" of a fixed slider in pop-up view pixels, or no text where the slider is centred
    // between the pair's two dots.
    const char *slider;
};

// The index is the pair number, so the order must follow the catalogue's rows. Entry 3, for
// example, is part 13 with first = 0, which makes it muscle 2 * 13 + 1 = 27.
const Vocabulary kVocabulary[40] = {
    {11, "RT9", "RT16", 0, "m.palmaris longus", ""},
    {9, "RT3", "RT2", 0, "m.biceps brachii dextra", ""},
    {15, "RT1", "RT6", 0, "anterior part m.deltoideus dextra", ""},
    {13, "RT6", "RT8", 0, "m.sternocleidomastoideus dextra", "608;257"},
    {7, "RT7", "RB5", 0, "dextra part m.rectus abdominis", "608;232"},
    {11, "RT14", "RT15", 1, "m.extensor carpi ulnaris", ""},
    {9, "RT4", "RT13", 1, "m.triceps brachii dextra", ""},
    {13, "RT13", "RT8", 1, "m.trapezius dextra", ""},
    {13, "RT8", "RT10", 1, "m.trapezius dextra", "34;257"},
    {15, "RT1", "RT10", 1, "m.latissimus dorsi", "79;79"},
    {7, "RT10", "RT11", 1, "m.erector spine dextra", "34;102"},
    {7, "RT11", "RB8", 1, "m.erector spine dextra", "34;282"},
    {10, "LT1", "LT8", 0, "m.palmaris longus", "608;232"},
    {8, "LT14", "LT15", 0, "m.biceps brachii sinistra", ""},
    {14, "LT16", "LT11", 0, "anterior part m.deltoideus sinistra", ""},
    {12, "LT11", "LT9", 0, "m.sternocleidomastoideus sinistra", ""},
    {6, "LT10", "LB12", 0, "sinistra part m.rectus abdominis", ""},
    {10, "LT3", "LT2", 1, "m.extensor carpi ulnaris", "34;226"},
    {8, "LT4", "LT13", 1, "m.triceps brachii sinistra", ""},
    {14, "LT7", "LT16", 1, "m.latissimus dorsi", "113;68"},
    {12, "LT7", "LT9", 1, "m.trapezius sinistra", ""},
    {6, "LT7", "LT6", 1, "m.erector spine sinistra", ""},
    {6, "LT6", "LB9", 1, "m.erector spine sinistra", ""},
    {12, "LT4", "LT9", 1, "m.trapezius sinistra", ""},
    {3, "RB6", "RB16", 0, "m.quadriceps femoris, m.rectus femoris dextra", ""},
    {17, "RB2", "RB11", 0, "m.vastus lateralis dextra", "608;339"},
    {5, "RB12", "RB11", 0, "m.adductor longus femorale dextra", "608;288"},
    {1, "RB9", "RB10", 0, "m.tibialis anterior", ""},
    {17, "RB8", "RB3", 1, "m.gluteus maximus dextra", ""},
    {5, "RB7", "RB1", 1, "m.gluteus medius dextra", ""},
    {3, "RB1", "RB13", 1, "caput longum m.biceps femori", "34;198"},
    {1, "RB14", "RB15", 1, "m.triceps surae dextra", ""},
    {2, "LB11", "LB1", 0, "m.quadriceps femoris, m.rectus femoris sinistra", ""},
    {4, "LB5", "LB6", 0, "m.adductor longus femorale sinistra", ""},
    {16, "LB6", "LB15", 0, "m.vastus lateralis sinistra", ""},
    {0, "LB7", "LB8", 0, "m.tibialis anterior", ""},
    {16, "LB9", "LB14", 1, "m.gluteus maximus sinistra", ""},
    {4, "LB10", "LB16", 1, "m.gluteus medius sinistra", ""},
    {2, "LB16", "LB4", 1, "caput longum m.biceps femori", ""},
    {0, "LB3", "LB2", 1, "m.triceps surae sinistra", ""},
};

// Every part's first muscle (calf, hamstring, gluteals, back, triceps,
// forearm extensor, trapezius, latissimus) is seen from behind, every
// second muscle from the front.
bool onFrontView(int muscle)
{
    return muscle % 2 == 1;
}

} // namespace

// Qt Test runs the private slots, initTestCase first. A slot with a partner ending in _data runs
// once for each row the partner adds, so a failing muscle or pair is reported by its own row name
// and does not stop the others.
class TestArtwork : public QObject
{
    Q_OBJECT
private slots:
    // The test reads the pictures straight from the resources and draws
    // nothing through the view, so it names the library of the pictures at
    // ratio 1 itself, or that library would not be loaded.
    void initTestCase() { Q_INIT_RESOURCE(pictures); }
    void fileFormats_data();
    void fileFormats();
    void bodyPicture();
    void partsCatalogue();
    void popsCatalogue();
    void muscleOverlays_data();
    void muscleOverlays();
    void popCaptionStrip_data();
    void popCaptionStrip();
    void pairs_data();
    void pairs();
    void popScales();
};

void TestArtwork::fileFormats_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("fields");
    QTest::newRow("parts") << ":/data/parts.csv" << true
                           << "id;imgH1;imgH2;imgR1;imgR2;imgG1;imgG2;imgT1;imgT2;imgY1;imgY2;hint1;hint1 "
                              "EN;x1;y1;hint2;hint2 EN;x2;y2"
                           << 18 << 19;
    QTest::newRow("pops") << ":/data/pops.csv" << false
                          << "id;popH1;popH2;popR1;popR2;popG1;popG2;popY1;popY2;pop1;pop2" << 18 << 11;
    // The header text is a beginning, not the whole line: it names 24 columns while the rows have
    // 38. The 14 columns after sliderY are required to be empty in pairs().
    QTest::newRow("contacts")
        << ":/data/Contacts.csv" << true
        << "id;PartID;Contact1;Contact2;first;x1;y1;x2;y2;popx1;popy1;popx2;popy2;hint1;hint1 EN;"
           "hintX1;hintY1;hint2;hint2 EN;hintX2;hintY2;name;sliderX;sliderY"
        << 40 << 38;
}

void TestArtwork::fileFormats()
{
    QFETCH(QString, path);
    QFETCH(bool, bom);
    QFETCH(QString, header);
    QFETCH(int, rows);
    QFETCH(int, fields);
    // The bytes are taken directly and not through rows(), since the byte-order mark, the line
    // ends and the header are what is being checked and rows() discards them.
    const QByteArray raw = readResource(path);
    QVERIFY2(!raw.isEmpty(), qPrintable(path));
    QCOMPARE(raw.startsWith("\xEF\xBB\xBF"), bom);
    bool crlf = false;
    const QStringList lines = catalogueLines(raw, &crlf);
    QVERIFY2(crlf, "every line ends in CR LF, the last one too");
    QCOMPARE(lines.size(), rows + 1);
    QVERIFY(lines.first().startsWith(header));
    if (path.endsWith(QLatin1String("Contacts.csv")))
        QCOMPARE(lines.first().split(QLatin1Char(';')).size(), 38);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList f = lines.at(i).split(QLatin1Char(';'));
        QCOMPARE(f.size(), fields);
        // The id must equal the row's position, because the other tests look rows up by index and
        // never search for an id.
        QCOMPARE(f.first(), QString::number(i - 1));
    }
    // A file without the mark must stay within ASCII. The cast to uchar matters: where char is
    // signed, a byte of 0x80 or more would be negative and slip through the comparison.
    if (!bom) {
        for (char c : raw)
            QVERIFY2(uchar(c) < 0x80, "plain ASCII");
    }
}

void TestArtwork::bodyPicture()
{
    const QImage body(QStringLiteral(":/body/bodyBlue.jpg"));
    // Comes before the pixel loops, which use fixed coordinates and need a picture of this size.
    QCOMPARE(body.size(), QSize(904, 919));
    // The caption corners stay plain background.
    const QRgb corner = body.pixel(2, 2);
    for (int y = 0; y < 25; ++y) {
        for (int x = 0; x < 160; ++x)
            QVERIFY(qAbs(qGray(body.pixel(x, y)) - qGray(corner)) < 12);
    }
    // The bottom strip is compared with the same pixel near the top left corner, so both strips
    // must have one shade, give or take 11 grey levels.
    for (int y = 888; y < 915; ++y) {
        for (int x = 0; x < 300; ++x)
            QVERIFY(qAbs(qGray(body.pixel(x, y)) - qGray(corner)) < 12);
    }
}

void TestArtwork::partsCatalogue()
{
    const QList<QStringList> parts = rows(QStringLiteral(":/data/parts.csv"));
    QCOMPARE(parts.size(), 18);
    // The order of the letters is the order of the column pairs: letter k fills columns 1 + 2k and
    // 2 + 2k. For part 3 and k = 2 these are PartsG/Part6G.png and PartsG/Part7G.png.
    const QString letters = QStringLiteral("HRGTY");
    for (int i = 0; i < 18; ++i) {
        const QStringList &f = parts.at(i);
        for (int k = 0; k < 5; ++k) {
            QCOMPARE(f.at(1 + 2 * k),
                     QStringLiteral(":/parts/Parts%1/Part%2%1.png").arg(letters.at(k)).arg(2 * i));
            QCOMPARE(f.at(2 + 2 * k),
                     QStringLiteral(":/parts/Parts%1/Part%2%1.png").arg(letters.at(k)).arg(2 * i + 1));
        }
        // Parts 6 to 15 have their hints at height 610, the others at 270. The x positions, 330
        // for the first muscle and 580 for the second, are the same for all parts.
        const bool upper = i >= 6 && i <= 15;
        QCOMPARE(f.at(13), QStringLiteral("330"));
        QCOMPARE(f.at(14), upper ? QStringLiteral("610") : QStringLiteral("270"));
        QCOMPARE(f.at(17), QStringLiteral("580"));
        QCOMPARE(f.at(18), upper ? QStringLiteral("610") : QStringLiteral("270"));
        for (int c : {11, 12, 15, 16})
            QVERIFY2(!f.at(c).isEmpty(), "every muscle has both hints");
    }
}

void TestArtwork::popsCatalogue()
{
    const QList<QStringList> pops = rows(QStringLiteral(":/data/pops.csv"));
    QCOMPARE(pops.size(), 18);
    // There is no T here: a pop-up has four overlays for each muscle, in columns 1 to 8, and its
    // two backgrounds follow in columns 9 and 10.
    const QString letters = QStringLiteral("HRGY");
    for (int i = 0; i < 18; ++i) {
        const QStringList &f = pops.at(i);
        for (int k = 0; k < 4; ++k) {
            QCOMPARE(f.at(1 + 2 * k),
                     QStringLiteral(":/pop/Pop%1/PartPop%2%1.png").arg(letters.at(k)).arg(2 * i));
            QCOMPARE(f.at(2 + 2 * k),
                     QStringLiteral(":/pop/Pop%1/PartPop%2%1.png").arg(letters.at(k)).arg(2 * i + 1));
        }
        QCOMPARE(f.at(9), QStringLiteral(":/pop/Pop/PartPop%1.jpg").arg(2 * i));
        QCOMPARE(f.at(10), QStringLiteral(":/pop/Pop/PartPop%1.jpg").arg(2 * i + 1));
    }
}

void TestArtwork::muscleOverlays_data()
{
    QTest::addColumn<int>("muscle");
    for (int m = 0; m < 36; ++m)
        QTest::addRow("muscle %d", m) << m;
}

void TestArtwork::muscleOverlays()
{
    QFETCH(int, muscle);
    const int part = muscle / 2;
    // Indexed like the letters below, so body[0] is H and body[4] is Y. Y serves as the reference
    // that R, G and T are compared with.
    QImage body[5];
    const QString letters = QStringLiteral("HRGTY");
    for (int k = 0; k < 5; ++k) {
        body[k] = QImage(QStringLiteral(":/parts/Parts%1/Part%2%1.png").arg(letters.at(k)).arg(muscle));
        QCOMPARE(body[k].size(), QSize(904, 919));
        QVERIFY(body[k].hasAlphaChannel());
    }
    // R, G, T and Y cover the same pixels; H covers them and more.
    int count = 0;
    qint64 sumX = 0;
    int highlightOnly = 0;
    for (int y = 0; y < 919; ++y) {
        for (int x = 0; x < 904; ++x) {
            const int a = qAlpha(body[4].pixel(x, y));
            for (int k = 1; k < 4; ++k) {
                if (qAlpha(body[k].pixel(x, y)) != a) // compared only where it fails: 2.5 M pixels
                    QCOMPARE(qAlpha(body[k].pixel(x, y)), a);
            }
            if (a >= 128) {
                ++count;
                sumX += x;
                QVERIFY(qAlpha(body[0].pixel(x, y)) >= 128);
            } else if (qAlpha(body[0].pixel(x, y)) >= 128) {
                ++highlightOnly;
            }
        }
    }
    // Also guards the division below: with no opaque pixel the test ends here.
    QVERIFY2(count > 150, "the muscle is visible on the body picture");
    QVERIFY2(highlightOnly > 0, "the highlight is slightly larger");
    // The view and the body side: parts with an odd index are the body's
    // right side, which is on the viewer's left in the front view.
    const double cx = double(sumX) / count;
    // The picture is 904 wide and splits into quarters at 226, 452 and 678, with the front view in
    // the left half and the back view in the right. The body's right side takes the two outer
    // quarters, its left side the two inner ones. Muscle 27 is part 13, front and right, so its
    // centre must lie left of 226; muscle 26 is seen from behind and must lie right of 678.
    const bool front = onFrontView(muscle);
    const bool right = part % 2 == 1;
    if (front)
        QVERIFY2(right ? cx < 226 : (cx > 226 && cx < 452), "front view, correct side");
    else
        QVERIFY2(right ? cx > 678 : (cx > 452 && cx < 678), "back view, correct side");

    // Pop-up pictures: background and four overlays of the same size.
    const QImage background(QStringLiteral(":/pop/Pop/PartPop%1.jpg").arg(muscle));
    QCOMPARE(background.size(), QSize(565, 653));
    for (const QChar l : QStringLiteral("HRGY")) {
        const QImage ov(QStringLiteral(":/pop/Pop%1/PartPop%2%1.png").arg(l).arg(muscle));
        QCOMPARE(ov.size(), QSize(565, 653));
        QVERIFY(!opaqueBoundsScaled(ov).isEmpty());
    }
}

void TestArtwork::popCaptionStrip_data()
{
    muscleOverlays_data();
}

void TestArtwork::popCaptionStrip()
{
    // The program writes the muscle's name in the strip across the top of
    // the card (view pixels 6..40 of 520, picture pixels 7.5..50 of 653):
    // the strip is plain panel colour, no figure under the name, and no
    // overlay reaches into it; in the pictures at twice the size as well.
    QFETCH(int, muscle);
    // Works out to grey 247, so with the tolerance of 12 below a strip pixel may be as dark as
    // 235.
    const int panel = qGray(qRgb(244, 248, 252));
    // The factor scales sizes and coordinates alike. The larger file is opened by its full name
    // with @2x, so that its own pixels are examined.
    for (int f : {1, 2}) {
        const QString suffix = f == 1 ? QString() : QStringLiteral("@2x");
        const QImage background(QStringLiteral(":/pop/Pop/PartPop%1%2.jpg").arg(muscle).arg(suffix));
        QCOMPARE(background.size(), QSize(565, 653) * f);
        int worst = 0;
        QPoint where;
        // The background is examined a little inside the strip, rows 12 to 46 and columns 14 to
        // 550 at factor 1. The overlays further down are examined from the top edge to row 50 over
        // their whole width.
        for (int y = 12 * f; y <= 46 * f; ++y) {
            for (int x = 14 * f; x < 551 * f; ++x) {
                const int d = qAbs(qGray(background.pixel(x, y)) - panel);
                // Keeps the pixel that differs most, so that a failure message points to the
                // clearest spot.
                if (d > worst) {
                    worst = d;
                    where = QPoint(x, y);
                }
            }
        }
        QVERIFY2(worst <= 12, qPrintable(QStringLiteral("figure in the caption strip at (%1, %2), factor %3")
                                             .arg(where.x())
                                             .arg(where.y())
                                             .arg(f)));
        for (const QChar l : QStringLiteral("HRGY")) {
            const QImage ov(QStringLiteral(":/pop/Pop%1/PartPop%2%1%3.png").arg(l).arg(muscle).arg(suffix));
            QCOMPARE(ov.size(), QSize(565, 653) * f);
            // A negative x means that nothing was found, and it also ends both loops at the first
            // hit. Any alpha above 0 counts here, so even a faint rim in the strip fails.
            QPoint reached(-1, -1);
            for (int y = 0; y <= 50 * f && reached.x() < 0; ++y) {
                for (int x = 0; x < ov.width() && reached.x() < 0; ++x) {
                    if (alphaAt(ov, x, y) != 0)
                        reached = QPoint(x, y);
                }
            }
            QVERIFY2(reached.x() < 0, qPrintable(QStringLiteral("overlay %1%2 at (%3, %4)")
                                                     .arg(l)
                                                     .arg(suffix)
                                                     .arg(reached.x())
                                                     .arg(reached.y())));
        }
    }
}

void TestArtwork::pairs_data()
{
    QTest::addColumn<int>("pair");
    for (int i = 0; i < 40; ++i)
        QTest::addRow("pair %d", i) << i;
}

void TestArtwork::pairs()
{
    QFETCH(int, pair);
    const QList<QStringList> contacts = rows(QStringLiteral(":/data/Contacts.csv"));
    QCOMPARE(contacts.size(), 40);
    const QStringList &f = contacts.at(pair);
    const Vocabulary &v = kVocabulary[pair];
    QCOMPARE(f.at(1), QString::number(v.part));
    QCOMPARE(f.at(2), QString::fromLatin1(v.c1));
    QCOMPARE(f.at(3), QString::fromLatin1(v.c2));
    QCOMPARE(f.at(4), QString::number(v.first));
    QCOMPARE(f.at(21), QString::fromLatin1(v.name));
    // The two cells are joined again with a semicolon to match the table's "x;y". Without a fixed
    // slider both cells must be empty, which leaves just the semicolon.
    QCOMPARE(f.at(22) + QLatin1Char(';') + f.at(23), QString::fromLatin1(*v.slider ? v.slider : ";"));
    for (int c = 24; c < 38; ++c)
        QVERIFY(f.at(c).isEmpty());

    const int muscle = 2 * v.part + (v.first ? 0 : 1);
    const QImage yellow(QStringLiteral(":/parts/PartsY/Part%1Y.png").arg(muscle));
    const QImage green(QStringLiteral(":/parts/PartsG/Part%1G.png").arg(muscle));
    const QImage popYellow(QStringLiteral(":/pop/PopY/PartPop%1Y.png").arg(muscle));
    const QImage popHighlight(QStringLiteral(":/pop/PopH/PartPop%1H.png").arg(muscle));
    // The pop-up view places two pictures side by side, each 450 wide: the first muscle from x =
    // 0, the second from x = 450. This offset is subtracted before a view position is looked up in
    // a picture and added when a picture's bounds are moved into the view.
    const int off = v.first ? 0 : 450;
    const double toPicture = 565.0 / 450.0;
    QList<QPoint> popDots;
    for (int d = 0; d < 2; ++d) {
        // The columns step by two for each dot: body positions are in 5, 6 and 7, 8, pop-up
        // positions in 9, 10 and 11, 12.
        const int x = f.at(5 + 2 * d).toInt();
        const int y = f.at(6 + 2 * d).toInt();
        // 200 is stricter than the 128 that counts as opaque elsewhere, so a dot must sit in the
        // solid part of the muscle and not on its soft edge.
        QVERIFY2(alphaAt(yellow, x, y) >= 200,
                 qPrintable(QStringLiteral("body dot %1 on its muscle").arg(d + 1)));
        QVERIFY(alphaAt(green, x, y) >= 200);
        const int px = f.at(9 + 2 * d).toInt();
        const int py = f.at(10 + 2 * d).toInt();
        QVERIFY2(px >= off && px < off + 450 && py >= 0 && py < 520, "pop-up dot on its muscle's picture");
        // View to picture pixels: x = 500 in the second half becomes (500 - 450) * 565 / 450,
        // rounded to 63. The largest values allowed by the check above, 449 and 519, give 564 and
        // 652, the last pixels of the picture.
        const int ix = qRound((px - off) * toPicture);
        const int iy = qRound(py * toPicture);
        QVERIFY2(alphaAt(popYellow, ix, iy) >= 200,
                 qPrintable(QStringLiteral("pop-up dot %1 on its muscle").arg(d + 1)));
        QVERIFY(alphaAt(popHighlight, ix, iy) >= 200);
        popDots.append(QPoint(px, py));
    }
    // The distance is the sum of the horizontal and vertical steps, so 25 across and 15 down just
    // passes.
    QVERIFY2((popDots[0] - popDots[1]).manhattanLength() >= 40, "the two electrodes are apart");

    // Hints: labelled, inside the view, not over the muscle they describe.
    const QRect muscleRect = opaqueBoundsScaled(popYellow).translated(off, 0);
    static const QRegularExpression label(QStringLiteral("^\\d+[ab] - "));
    for (int d = 0; d < 2; ++d) {
        // Each hint takes four columns from 13 or 17: Russian text, English text, x and y.
        const int base = 13 + 4 * d;
        QVERIFY2(label.match(f.at(base)).hasMatch(), qPrintable(f.at(base).left(20)));
        QVERIFY2(label.match(f.at(base + 1)).hasMatch(), qPrintable(f.at(base + 1).left(20)));
        // Both languages must carry the same label up to the first space, such as "7a".
        QCOMPARE(f.at(base).left(f.at(base).indexOf(QLatin1Char(' '))),
                 f.at(base + 1).left(f.at(base + 1).indexOf(QLatin1Char(' '))));
        const QString letter = d == 0 ? QStringLiteral("a - ") : QStringLiteral("b - ");
        QVERIFY2(f.at(base).contains(letter), "dot 1 is electrode a, dot 2 electrode b");
        const int hx = f.at(base + 2).toInt();
        const int hy = f.at(base + 3).toInt();
        // The box is taken as 500 wide, so its x may run from 0 to 404. The next check tests one
        // height, 200 below the box's top.
        QVERIFY2(hx >= 0 && hx + 500 <= 904, "hint box inside the view");
        QVERIFY(hy + 200 >= 0 && hy + 200 < 919);
        // Only the columns are compared: the box must start right of the muscle's last column or
        // end before its first. For a muscle from column 500 on, a box at x = 0 fills columns 0 to
        // 499 and passes.
        QVERIFY2(hx > muscleRect.right() || hx + 500 <= muscleRect.left(), "hint box beside the muscle");
    }
    // The slider: fixed place or centred on the pair, inside the view.
    QRect slider;
    if (!f.at(22).isEmpty()) {
        slider = QRect(f.at(22).toInt(), f.at(23).toInt(), 230, 80);
        // no opaque pixel of the muscle under a fixed slider
        for (int y = slider.top(); y <= slider.bottom(); y += 2) {
            // Every second pixel in both directions is sampled. Points outside this muscle's half
            // or below the picture are skipped, since this overlay says nothing about them.
            for (int x = slider.left(); x <= slider.right(); x += 2) {
                if (x < off || x >= off + 450 || y >= 520)
                    continue;
                QVERIFY2(alphaAt(popYellow, qRound((x - off) * toPicture), qRound(y * toPicture)) < 128,
                         "the slider does not cover its muscle");
            }
        }
    } else {
        // Half of 230 and half of 80 are taken off the midpoint. Dots at (100, 200) and (160, 240)
        // have their middle at (130, 220), so the slider starts at (15, 180).
        const QPoint mid = (popDots[0] + popDots[1]) / 2;
        slider = QRect(mid.x() - 115, mid.y() - 40, 230, 80);
    }
    QVERIFY2(slider.left() >= 0 && slider.right() < 904, "slider inside the view");
}

namespace {

// Pixels of an overlay that are at least half opaque.
qint64 opaqueArea(const QImage &overlay)
{
    // The fixed format makes each pixel one 32-bit value, so that a scan line can be read as QRgb
    // whatever the file's own format is. A picture that did not load has no rows and gives 0,
    // which popScales rejects.
    const QImage argb = overlay.convertToFormat(QImage::Format_ARGB32);
    qint64 n = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            n += qAlpha(line[x]) >= 128;
    }
    return n;
}

} // namespace

void TestArtwork::popScales()
{
    // The scale of a pop-up half: how much larger its muscle is in the
    // pop-up view (450 pixels wide) than on the body picture. Both halves of
    // a pop-up show the body at one scale, and so do all pop-ups of one
    // region, so that a trainer can compare them.
    enum Region { LowerLeg, HipAndThigh, BackAndBelly, NeckAndShoulder, Arm };
    // By muscle group (part / 2): calf and shin, hamstring and front thigh,
    // gluteus medius and adductor, back and belly, upper arm, forearm,
    // trapezius and neck, latissimus and deltoid, gluteus maximus and
    // vastus lateralis.
    const Region regions[9] = {LowerLeg, HipAndThigh,     HipAndThigh,  BackAndBelly, Arm,
                               Arm,      NeckAndShoulder, BackAndBelly, HipAndThigh};
    QHash<int, QList<QPair<int, double>>> byRegion;
    const double toView = 450.0 / 565.0;
    for (int muscle = 0; muscle < 36; ++muscle) {
        const qint64 body = opaqueArea(QImage(QStringLiteral(":/parts/PartsY/Part%1Y.png").arg(muscle)));
        const qint64 pop = opaqueArea(QImage(QStringLiteral(":/pop/PopY/PartPop%1Y.png").arg(muscle)));
        QVERIFY(body > 0 && pop > 0);
        // Areas grow with the square of the length, hence the root. With 400 pixels on the body
        // and 10000 in the pop-up the root is 5, and 450 / 565 turns picture pixels into view
        // pixels: about 3.98.
        const double scale = std::sqrt(double(pop) / double(body)) * toView;
        QVERIFY2(scale > 1.0, qPrintable(QStringLiteral("muscle %1 is enlarged").arg(muscle)));
        // Four successive muscles form a group: two parts with two muscles each. Muscles 24 to 27
        // (parts 12 and 13) give index 6, NeckAndShoulder; the last muscle, 35, gives 8, the end
        // of the table.
        byRegion[regions[muscle / 4]].append({muscle, scale});
    }
    for (auto it = byRegion.cbegin(); it != byRegion.cend(); ++it) {
        // The starting values lie beyond any real scale, so the first muscle of a region sets both
        // limits.
        double lo = 1e9, hi = 0;
        int loMuscle = -1, hiMuscle = -1;
        for (const auto &[muscle, scale] : it.value()) {
            if (scale < lo) {
                lo = scale;
                loMuscle = muscle;
            }
            if (scale > hi) {
                hi = scale;
                hiMuscle = muscle;
            }
        }
        // The largest scale may exceed the smallest by less than 8 percent: 3.0 and 3.2 pass with
        // 1.07, 3.0 and 3.3 fail with 1.10.
        QVERIFY2(hi / lo < 1.08, qPrintable(QStringLiteral("region %1: muscle %2 at %3x, muscle %4 at %5x")
                                                .arg(it.key())
                                                .arg(loMuscle)
                                                .arg(lo, 0, 'f', 2)
                                                .arg(hiMuscle)
                                                .arg(hi, 0, 'f', 2)));
    }
}

// Supplies main(). The moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
