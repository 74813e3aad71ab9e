// Replays the inputs kept for the fuzz targets: the seeds under
// tests/fuzz/corpus/<target>/ and every input that once broke a reader,
// kept under tests/fuzz/regressions/<target>/. Each goes through the same
// body the libFuzzer target runs, with the same checks, so a fault that
// comes back fails the normal test run (and the sanitizer run).

#include "fuzz/fuzzcatalogue.h"
#include "fuzz/fuzzframereader.h"
#include "fuzz/fuzzreceive.h"
#include "fuzz/fuzzlanguage.h"
#include "fuzz/fuzzprogramfile.h"
#include "fuzz/fuzzupload.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

namespace {

const QString FuzzDir = QStringLiteral(MEVOLTA_TEST_DATA "/../fuzz");

using Body = std::function<void(const QByteArray &)>;

const QMap<QString, Body> &targets()
{
    static const QMap<QString, Body> map = {
        {QStringLiteral("catalogue"), Fuzz::catalogue},
        {QStringLiteral("framereader"), Fuzz::frameReader},
        {QStringLiteral("language"), Fuzz::language},
        {QStringLiteral("programfile"), Fuzz::programFile},
        {QStringLiteral("receive"), Fuzz::receive},
        {QStringLiteral("singlestatereceive"), Fuzz::singleStateReceive},
        {QStringLiteral("upload"), Fuzz::upload},
    };
    return map;
}

} // namespace

class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private slots:
    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        int rows = 0;
        for (const QString &kind : {QStringLiteral("regressions"), QStringLiteral("corpus")}) {
            for (const QString &target : targets().keys()) {
                const QDir dir(FuzzDir + QLatin1Char('/') + kind + QLatin1Char('/') + target);
                const QStringList files = dir.entryList(QDir::Files, QDir::Name);
                for (const QString &file : files) {
                    QTest::addRow("%s/%s/%s", qPrintable(kind), qPrintable(target), qPrintable(file))
                        << target << dir.filePath(file);
                    ++rows;
                }
            }
        }
        QVERIFY2(rows > 0, "no kept fuzz inputs found");
    }

    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        targets().value(target)(file.readAll());
    }

    // The program file seeds are valid programs of both layouts, so the
    // fuzzer starts from inputs the check accepts.
    void programSeedsAreAccepted_data()
    {
        QTest::addColumn<QString>("path");
        const QDir dir(FuzzDir + QStringLiteral("/corpus/programfile"));
        for (const QString &file : dir.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(file)) << dir.filePath(file);
    }

    void programSeedsAreAccepted()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString reason;
        QVERIFY2(ProgramFile::check(file.readAll(), &reason), qPrintable(reason));
    }
};

QTEST_GUILESS_MAIN(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
