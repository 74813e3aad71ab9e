#include <QtTest>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "view/hoverpixmapitem.h"
#include "view/picturecache.h"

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

private:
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
}

void TestPictureCache::doubleSizePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("large");
    QTest::newRow("png") << ":/parts/PartsY/Part3Y.png" << ":/parts/PartsY/Part3Y@2x.png";
    QTest::newRow("jpg") << ":/pop/Pop/PartPop3.jpg" << ":/pop/Pop/PartPop3@2x.jpg";
    QTest::newRow("dot in folder") << "/a.b/picture" << "/a.b/picture@2x";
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
    const QColor inside = picture.pixmap.toImage().pixelColor(picture.pixmap.width() / 2, picture.pixmap.height() / 2);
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

QTEST_MAIN(TestPictureCache)
#include "tst_picturecache.moc"
