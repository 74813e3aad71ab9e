#include "app/progresspictures.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QtTest>

// Progress-bar pictures drawn ahead of time look exactly like the bar
// painting itself, and are what the bar shows once prepared.
class TestProgressPictures : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The splash's layout: a bar over the banner's lower edge.
        m_window = new QWidget;
        m_window->resize(764, 527);
        m_label = new QLabel(m_window);
        m_label->setGeometry(0, 0, 764, 527);
        m_label->setPixmap(QPixmap(QStringLiteral(":/icons/icons/banner.jpg")));
        m_bar = new QProgressBar(m_window);
        m_bar->setGeometry(17, 500, 740, 15);
        m_bar->setValue(0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup() { delete m_window; }

    void drawnAlike_data()
    {
        QTest::addColumn<int>("value");
        for (int value : {0, 30, 65, 99, 100})
            QTest::addRow("%d", value) << value;
    }

    void drawnAlike()
    {
        QFETCH(int, value);
        m_bar->setValue(value);
        const QImage own = m_window->grab(m_bar->geometry()).toImage();

        auto *pictures = new ProgressPictures(m_bar, m_label);
        QVERIFY(!pictures->has(value));
        pictures->prepare(value);
        QVERIFY(pictures->has(value));
        QCOMPARE(m_bar->value(), value);
        const QImage prepared = m_window->grab(m_bar->geometry()).toImage();
        QCOMPARE(prepared, own);

        // The picture, not a fresh drawing, is what the bar shows: a banner
        // changed since does not show through it.
        QPixmap red(m_label->pixmap().size());
        red.fill(Qt::red);
        m_label->setPixmap(red);
        QCOMPARE(m_window->grab(m_bar->geometry()).toImage(), own);
        // Without pictures the bar paints itself over the new banner.
        delete pictures;
        QVERIFY(m_window->grab(m_bar->geometry()).toImage() != own);
    }

    // A value without a picture paints as usual.
    void otherValuesPaintThemselves()
    {
        auto *pictures = new ProgressPictures(m_bar, m_label);
        pictures->prepare(30);
        m_bar->setValue(60);
        const QImage withPictures = m_window->grab(m_bar->geometry()).toImage();
        delete pictures;
        QCOMPARE(m_window->grab(m_bar->geometry()).toImage(), withPictures);
    }

private:
    QWidget *m_window = nullptr;
    QLabel *m_label = nullptr;
    QProgressBar *m_bar = nullptr;
};

QTEST_MAIN(TestProgressPictures)
#include "tst_progresspictures.moc"
