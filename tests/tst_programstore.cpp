#include "model/programfile.h"
#include "model/programstore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace {

// A program of 758 bytes: the record of pair 27 in all four lists.
QByteArray program758()
{
    ProgramFile::Program program;
    IntervalDotsPair record(1, 27, QStringLiteral("m.tibialis anterior"));
    record.setValue(30);
    record.setStart(0);
    record.setEnd(20);
    for (auto &lists : program.section.records)
        for (auto &records : lists)
            records = {record};
    return ProgramFile::serialize(program);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A small tmpfs mounted for one test and taken away after it.
class SmallDisk
{
public:
    explicit SmallDisk(const QString &dir)
        : m_dir(dir)
    {
        m_mounted =
            QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=16k", "tmpfs", dir}) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_dir});
    }
    bool isMounted() const { return m_mounted; }

private:
    QString m_dir;
    bool m_mounted = false;
};

} // namespace

class TestProgramStore : public QObject
{
    Q_OBJECT
private slots:
    void readsAProgram();
    void readsTheBound();
    void refused_data();
    void refused();
    void refusesAPipeWithoutWaiting();
    void refusesDevices_data();
    void refusesDevices();
    void smallFileBound();
    void writesAndReplaces();
    void unwritablePlaceLeavesNothing();
    void fullDiskKeepsTheOldFile();
};

void TestProgramStore::readsAProgram()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.mio"));
    const QByteArray program = program758();
    QCOMPARE(program.size(), 758);
    QVERIFY(writeFile(path, program));
    QByteArray bytes;
    QString reason;
    QVERIFY2(ProgramStore::readProgramBytes(path, &bytes, &reason), qPrintable(reason));
    QCOMPARE(bytes, program);

    // An empty file is read (and then refused by the content check).
    QVERIFY(writeFile(path, QByteArray()));
    QVERIFY(ProgramStore::readProgramBytes(path, &bytes, &reason));
    QVERIFY(bytes.isEmpty());
}

void TestProgramStore::readsTheBound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.mio"));
    QVERIFY(writeFile(path, QByteArray(ProgramFile::MaximumFileBytes, 'x')));
    QByteArray bytes;
    QString reason;
    QVERIFY2(ProgramStore::readProgramBytes(path, &bytes, &reason), qPrintable(reason));
    QCOMPARE(bytes.size(), ProgramFile::MaximumFileBytes);
}

void TestProgramStore::refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reasonPart");
    QTest::newRow("missing") << "missing.mio"
                             << "does not exist";
    QTest::newRow("folder") << "folder"
                            << "folder";
    QTest::newRow("one byte over the bound") << "over.mio"
                                             << "2097153 bytes long";
    // 60,000 records of a real pair: 2.9 MB, far beyond any program.
    QTest::newRow("60000 records") << "records.mio"
                                   << "bytes long";
}

void TestProgramStore::refused()
{
    QFETCH(QString, name);
    QFETCH(QString, reasonPart);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("over.mio")),
                      QByteArray(ProgramFile::MaximumFileBytes + 1, '\0')));
    {
        QByteArray records = program758().left(ProgramFile::EmptyProgramBytes - 4 * 8);
        QDataStream out(&records, QIODevice::Append);
        ProgramFile::prepare(out);
        out << qint64(60000);
        IntervalDotsPair record(1, 27, QStringLiteral("m.tibialis anterior"));
        record.setValue(30);
        record.setEnd(20);
        for (int i = 0; i < 60000; ++i)
            ProgramFile::writeRecord(out, record);
        out << qint64(0) << qint64(0) << qint64(0);
        QVERIFY(records.size() > 2900000);
        QVERIFY(writeFile(dir.filePath(QStringLiteral("records.mio")), records));
    }

    QByteArray bytes("untouched");
    QString reason;
    QVERIFY(!ProgramStore::readProgramBytes(dir.filePath(name), &bytes, &reason));
    QVERIFY2(reason.contains(reasonPart), qPrintable(reason));
    QVERIFY(reason.endsWith(QLatin1Char('.')));
    QCOMPARE(bytes, QByteArray("untouched"));
}

void TestProgramStore::refusesAPipeWithoutWaiting()
{
#ifdef Q_OS_UNIX
    // Opening a pipe nobody writes to would wait for ever; it is refused
    // from its type before any open.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe.mio"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QByteArray bytes;
    QString reason;
    QVERIFY(!ProgramStore::readProgramBytes(path, &bytes, &reason));
    QVERIFY2(reason.contains(QLatin1String("not an ordinary file")), qPrintable(reason));
#else
    QSKIP("named pipes are a Unix matter");
#endif
}

void TestProgramStore::refusesDevices_data()
{
    QTest::addColumn<QString>("path");
    // /dev/zero never ends; /dev/null is empty but no file either.
    QTest::newRow("/dev/zero") << "/dev/zero";
    QTest::newRow("/dev/null") << "/dev/null";
}

void TestProgramStore::refusesDevices()
{
    QFETCH(QString, path);
    if (!QFile::exists(path))
        QSKIP("no such device here");
    QByteArray bytes;
    QString reason;
    QVERIFY(!ProgramStore::readProgramBytes(path, &bytes, &reason));
    QVERIFY2(reason.contains(QLatin1String("not an ordinary file")), qPrintable(reason));
}

// The same reader for the program's other small files, with their own
// bound: a file of exactly the bound is read, one byte more is not, and a
// pipe is refused unopened.
void TestProgramStore::smallFileBound()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small"));
    QVERIFY(writeFile(path, QByteArray(64, 'x')));
    QByteArray bytes;
    QString reason;
    QVERIFY2(ProgramStore::readRegularFile(path, 64, &bytes, &reason), qPrintable(reason));
    QCOMPARE(bytes, QByteArray(64, 'x'));
    bytes = "untouched";
    QVERIFY(!ProgramStore::readRegularFile(path, 63, &bytes, &reason));
    QCOMPARE(reason, QStringLiteral("The file is longer than 63 bytes, more than it can hold."));
    QCOMPARE(bytes, QByteArray("untouched"));
    QVERIFY(!ProgramStore::readRegularFile(dir.path(), 64, &bytes, &reason));
    QCOMPARE(reason, QStringLiteral("It is a folder, not a file."));
#ifdef Q_OS_UNIX
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QVERIFY(!ProgramStore::readRegularFile(pipe, 64, &bytes, &reason));
    QVERIFY2(reason.contains(QLatin1String("not an ordinary file")), qPrintable(reason));
#endif
}

void TestProgramStore::writesAndReplaces()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.mio"));
    QString error;
    QVERIFY2(ProgramStore::writeWhole(path, program758(), &error), qPrintable(error));
    QCOMPARE(readFile(path), program758());
    const QByteArray empty = ProgramFile::serialize(ProgramFile::Program());
    QVERIFY2(ProgramStore::writeWhole(path, empty, &error), qPrintable(error));
    QCOMPARE(readFile(path), empty);
    // No temporary file stays behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.mio"});
}

void TestProgramStore::unwritablePlaceLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/p.mio"));
    QString error;
    QVERIFY(!ProgramStore::writeWhole(path, program758(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestProgramStore::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    const SmallDisk disk(dir.path());
    if (!disk.isMounted())
        QSKIP("mounting a small tmpfs was refused here (needs root)");

    const QString path = dir.filePath(QStringLiteral("p.mio"));
    QString error;
    QVERIFY2(ProgramStore::writeWhole(path, program758(), &error), qPrintable(error));

    // Fill the disk to the last byte.
    {
        QFile filler(dir.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'f');
        int blocks = 0;
        while (filler.write(block) == block.size())
            QVERIFY(++blocks < 1000);
        QVERIFY(filler.error() != QFileDevice::NoError);
    }

    // A save onto the full disk is reported and leaves the old file whole.
    ProgramFile::Program bigger;
    IntervalDotsPair record(1, 27, QStringLiteral("m.tibialis anterior"));
    record.setValue(30);
    record.setEnd(20);
    bigger.section.records[1][0] = QList<IntervalDotsPair>(40, record);
    error.clear();
    QVERIFY(!ProgramStore::writeWhole(path, ProgramFile::serialize(bigger), &error));
    QVERIFY2(error.contains(QLatin1String("left as it was")), qPrintable(error));
    QCOMPARE(readFile(path), program758());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "p.mio"}));

    // Even a save of a single byte does not empty it.
    QVERIFY(!ProgramStore::writeWhole(path, QByteArray(1, 'x'), &error));
    QCOMPARE(readFile(path), program758());
}

QTEST_GUILESS_MAIN(TestProgramStore)
#include "tst_programstore.moc"
