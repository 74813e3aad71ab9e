#include <QtTest>

#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include "view/hoverpixmapitem.h"
#include "view/picturecache.h"
#include "view/popbodypart.h"

// Pictures for high-density screens: "name@2x.ext" beside "name.ext" is
// read only when the device pixel ratio is above 1, and then gives a pixmap
// of ratio 2 that covers the same logical pixels as the ordinary picture.
namespace {

// A 100 x 80 overlay, transparent but for a block at (30, 20), 40 x 20;
// at factor 2 everything twice as large.
QImage overlay(int factor)
{
    QImage image(100 * factor, 80 * factor, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(QRect(30 * factor, 20 * factor, 40 * factor, 20 * factor), factor == 1 ? Qt::red : Qt::blue);
    p.end();
    return image;
}

} // namespace

class TestPictureCache : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void doubleSizePath_data();
    void doubleSizePath();
    void ratioOneReadsOrdinaryPicture();
    void ratioTwoReadsLargePicture_data();
    void ratioTwoReadsLargePicture();
    void missingLargePictureFallsBack();
    void itemShapeInLogicalPixels();
    void shippedPictureByRatio_data();
    void shippedPictureByRatio();
    void labelMapHasNoLargeVariant();
    void unusedPicturesKeptWithinBudget_data();
    void unusedPicturesKeptWithinBudget();
    void shownPicturesAreShared();
    void closedPopupReleasesItsPictures();

private:
    // Copies of the overlay under names of their own: count distinct
    // pictures of 40 x 20 pixels (3200 bytes each).
    QStringList copies(int count);

    QTemporaryDir m_dir;
    QString m_path;
    QString m_alone;
};

void TestPictureCache::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("Part.png"));
    QVERIFY(overlay(1).save(m_path));
    QVERIFY(overlay(2).save(m_dir.filePath(QStringLiteral("Part@2x.png"))));
    m_alone = m_dir.filePath(QStringLiteral("Alone.png"));
    QVERIFY(overlay(1).save(m_alone));
}

void TestPictureCache::cleanup()
{
    PictureCache::clear();
    PictureCache::setDevicePixelRatio(0);
    PictureCache::setBudget(PictureCache::DEFAULT_BUDGET);
}

QStringList TestPictureCache::copies(int count)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("Copy%1.png").arg(i));
        if (!QFileInfo::exists(path))
            overlay(1).save(path);
        paths << path;
    }
    return paths;
}

void TestPictureCache::doubleSizePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("large");
    QTest::newRow("png") << ":/parts/PartsY/Part3Y.png"
                         << ":/parts/PartsY/Part3Y@2x.png";
    QTest::newRow("jpg") << ":/pop/Pop/PartPop3.jpg"
                         << ":/pop/Pop/PartPop3@2x.jpg";
    QTest::newRow("dot in folder") << "/a.b/picture"
                                   << "/a.b/picture@2x";
}

void TestPictureCache::doubleSizePath()
{
    QFETCH(QString, path);
    QFETCH(QString, large);
    QCOMPARE(PictureCache::doubleSizePath(path), large);
}

void TestPictureCache::ratioOneReadsOrdinaryPicture()
{
    PictureCache::setDevicePixelRatio(1);
    const PictureCache::Picture picture = PictureCache::picture(m_path);
    QCOMPARE(picture.pixmap.devicePixelRatio(), 1.0);
    QCOMPARE(picture.pixmap.size(), QSize(40, 20));
    QCOMPARE(picture.origin, QPoint(30, 20));
    QCOMPARE(picture.fullSize, QSize(100, 80));
    QCOMPARE(picture.pixmap.toImage().pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(PictureCache::pixmap(m_path).devicePixelRatio(), 1.0);
}

void TestPictureCache::ratioTwoReadsLargePicture_data()
{
    QTest::addColumn<int>("scaledWidth");
    QTest::addColumn<double>("scale");
    QTest::newRow("as it is") << 0 << 1.0;
    QTest::newRow("scaled to 50") << 50 << 0.5;
}

void TestPictureCache::ratioTwoReadsLargePicture()
{
    QFETCH(int, scaledWidth);
    QFETCH(double, scale);
    PictureCache::setDevicePixelRatio(2);
    const PictureCache::Picture picture = PictureCache::picture(m_path, scaledWidth);
    QCOMPARE(picture.pixmap.devicePixelRatio(), 2.0);
    // The same logical place and size as the ordinary picture.
    QCOMPARE(picture.pixmap.deviceIndependentSize(), QSizeF(40 * scale, 20 * scale));
    QCOMPARE(picture.origin, QPoint(qRound(30 * scale), qRound(20 * scale)));
    QCOMPARE(picture.fullSize, QSize(qRound(100 * scale), qRound(80 * scale)));
    const QColor inside =
        picture.pixmap.toImage().pixelColor(picture.pixmap.width() / 2, picture.pixmap.height() / 2);
    QCOMPARE(inside, QColor(Qt::blue));

    const QPixmap whole = PictureCache::pixmap(m_path);
    QCOMPARE(whole.devicePixelRatio(), 2.0);
    QCOMPARE(whole.deviceIndependentSize(), QSizeF(100, 80));
}

void TestPictureCache::missingLargePictureFallsBack()
{
    PictureCache::setDevicePixelRatio(2);
    const PictureCache::Picture picture = PictureCache::picture(m_alone);
    QCOMPARE(picture.pixmap.devicePixelRatio(), 1.0);
    QCOMPARE(picture.pixmap.size(), QSize(40, 20));
    QCOMPARE(picture.origin, QPoint(30, 20));
}

void TestPictureCache::itemShapeInLogicalPixels()
{
    // An item of the large picture answers the mouse on the block's
    // logical pixels, as the ordinary one does.
    PictureCache::setDevicePixelRatio(2);
    QGraphicsScene scene;
    auto *item = new HoverPixmapItem(m_path, 0);
    item->setOrigin(QPointF(10, 10));
    scene.addItem(item);
    item->show();
    QVERIFY(item->isLoaded());
    QCOMPARE(item->sceneBoundingRect(), QRectF(40, 30, 40, 20));
    QVERIFY(item->contains(QPointF(45, 35)));
    QVERIFY(item->contains(QPointF(78, 48)));
    QVERIFY(!item->contains(QPointF(85, 35)));
    QVERIFY(!item->contains(QPointF(45, 55)));
}

void TestPictureCache::shippedPictureByRatio_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scaledWidth");
    QTest::addColumn<QSize>("logical");
    QTest::newRow("body") << ":/body/bodyBlue.jpg" << 0 << QSize(904, 919);
    QTest::newRow("part overlay") << ":/parts/PartsY/Part17Y.png" << 0 << QSize(904, 919);
    QTest::newRow("part highlight") << ":/parts/PartsH/Part0H.png" << 0 << QSize(904, 919);
    QTest::newRow("pop-up picture") << ":/pop/Pop/PartPop29.jpg" << 450 << QSize(450, 520);
    QTest::newRow("pop-up overlay") << ":/pop/PopG/PartPop4G.png" << 450 << QSize(450, 520);
}

void TestPictureCache::shippedPictureByRatio()
{
    // The program's own pictures come in both sizes; ratio 1 takes the
    // ordinary file (the large one is not read), ratio 2 the large one, and
    // both cover the same logical pixels.
    QFETCH(QString, path);
    QFETCH(int, scaledWidth);
    QFETCH(QSize, logical);
    const QString large = PictureCache::doubleSizePath(path);
    QVERIFY2(QFileInfo::exists(large), qPrintable(large));
    QCOMPARE(QImageReader(large).size(), QImageReader(path).size() * 2);

    PictureCache::setDevicePixelRatio(1);
    const PictureCache::Picture one = PictureCache::picture(path, scaledWidth);
    QCOMPARE(one.pixmap.devicePixelRatio(), 1.0);
    QCOMPARE(one.fullSize, logical);
    QCOMPARE(PictureCache::pixmap(path).size(), QImageReader(path).size());

    PictureCache::clear();
    PictureCache::setDevicePixelRatio(2);
    const PictureCache::Picture two = PictureCache::picture(path, scaledWidth);
    QCOMPARE(two.pixmap.devicePixelRatio(), 2.0);
    QCOMPARE(two.fullSize, logical);
    // The same place within a few pixels (each size draws its own soft edges).
    const QSizeF twoSize = two.pixmap.deviceIndependentSize();
    QVERIFY(qAbs(twoSize.width() - one.pixmap.width()) <= 3
            && qAbs(twoSize.height() - one.pixmap.height()) <= 3);
    QVERIFY((two.origin - one.origin).manhattanLength() <= 4);
    QCOMPARE(PictureCache::pixmap(path).size(), QImageReader(large).size());
}

void TestPictureCache::labelMapHasNoLargeVariant()
{
    // The hover label map is looked up pixel by pixel, never shown.
    QVERIFY(QFileInfo::exists(QStringLiteral(":/parts/detectors.png")));
    QVERIFY(!QFileInfo::exists(QStringLiteral(":/parts/detectors@2x.png")));
}

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"

void TestPictureCache::unusedPicturesKeptWithinBudget_data()
{
    QTest::addColumn<int>("budgetPictures");
    QTest::addColumn<int>("decoded");
    QTest::newRow("none kept") << 0 << 4;
    QTest::newRow("two of six kept") << 2 << 6;
    QTest::newRow("all within the budget") << 5 << 3;
}

void TestPictureCache::unusedPicturesKeptWithinBudget()
{
    QFETCH(int, budgetPictures);
    QFETCH(int, decoded);
    const qint64 one = 40 * 20 * 4;
    PictureCache::setBudget(budgetPictures * one);
    const QStringList paths = copies(decoded);
    QList<qint64> keys;
    for (const QString &path : paths)
        keys << PictureCache::picture(path).pixmap.cacheKey();

    // Let go of by their callers, the pictures are trimmed to the budget.
    PictureCache::keepWithinBudget();
    const int kept = qMin(budgetPictures, decoded);
    QCOMPARE(PictureCache::count(), kept);
    QCOMPARE(PictureCache::unusedCount(), kept);
    QVERIFY(PictureCache::unusedBytes() <= PictureCache::budget());
    // The most recently used are the ones kept: asked again, they are the
    // same pixmaps; the older ones are decoded anew.
    for (int i = decoded - kept; i < decoded; ++i)
        QCOMPARE(PictureCache::picture(paths.at(i)).pixmap.cacheKey(), keys.at(i));
    for (int i = 0; i < decoded - kept; ++i)
        QVERIFY(PictureCache::picture(paths.at(i)).pixmap.cacheKey() != keys.at(i));
}

void TestPictureCache::shownPicturesAreShared()
{
    // What an item shows costs the cache nothing: with no budget at all it
    // stays cached, and a second item shares it, until nothing shows it.
    PictureCache::setBudget(0);
    QGraphicsScene scene;
    auto *first = new HoverPixmapItem(m_path, 0);
    auto *second = new HoverPixmapItem(m_path, 0);
    scene.addItem(first);
    scene.addItem(second);
    QVERIFY(first->isLoaded() && second->isLoaded());
    QCOMPARE(first->pixmap().cacheKey(), second->pixmap().cacheKey());
    const QPixmap whole = PictureCache::pixmap(m_path);
    QCOMPARE(PictureCache::pixmap(m_path).cacheKey(), whole.cacheKey());
    QCOMPARE(PictureCache::count(), 2);
    QCOMPARE(PictureCache::unusedCount(), 0);

    first->unload();
    QVERIFY(!first->isLoaded());
    QVERIFY(first->pixmap().isNull());
    QCOMPARE(PictureCache::count(), 2);
    second->unload();
    QCOMPARE(PictureCache::count(), 1); // the whole picture, still held here
}

void TestPictureCache::closedPopupReleasesItsPictures()
{
    // A pop-up's pictures (highlight, red, green, yellow, photograph per
    // muscle) are decoded when it opens and let go when it closes.
    PictureCache::setBudget(0);
    const QStringList paths = copies(10);
    PopBodyPart pop(0, paths.mid(0, 5), paths.mid(5, 5));
    QGraphicsScene scene;
    pop.addToScene(&scene);
    QVERIFY(pop.photo1()->isLoaded() && pop.photo2()->isLoaded());
    const QSize shown = pop.photo1()->pixmap().size();
    QVERIFY(!shown.isEmpty());
    const int open = PictureCache::count();
    QVERIFY(open >= 4); // the photographs and the highlights at least
    QCOMPARE(PictureCache::unusedCount(), 0);

    pop.removeFromScene(&scene);
    QVERIFY(!pop.photo1()->isLoaded() && !pop.photo2()->isLoaded());
    QVERIFY(pop.photo1()->pixmap().isNull());
    QCOMPARE(PictureCache::count(), 0);

    // Opened again, it shows its pictures as before.
    pop.addToScene(&scene);
    QVERIFY(pop.photo1()->isLoaded());
    QCOMPARE(pop.photo1()->pixmap().size(), shown);
    QCOMPARE(PictureCache::count(), open);
    pop.removeFromScene(&scene);

    // With room in the budget the pictures of the pop-up closed last stay
    // decoded for the next opening.
    PictureCache::setBudget(PictureCache::DEFAULT_BUDGET);
    pop.addToScene(&scene);
    const qint64 photo = pop.photo1()->pixmap().cacheKey();
    pop.removeFromScene(&scene);
    QCOMPARE(PictureCache::count(), open);
    pop.addToScene(&scene);
    QCOMPARE(pop.photo1()->pixmap().cacheKey(), photo);
    pop.removeFromScene(&scene);
}
