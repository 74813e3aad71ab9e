#include <QFile>
#include <QtTest>

// Both resource collections are registered before main() runs.
class TestResources : public QObject
{
    Q_OBJECT
private slots:
    void collectionsRegistered()
    {
        QVERIFY(QFile::exists(":/i18n/Mevolta_ru_RU.qm"));
        QVERIFY(QFile::exists(":/i18n/Mevolta_en_US.qm"));
        QVERIFY(QFile::exists(":/data/licenceAgreement.txt"));
    }
};

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
