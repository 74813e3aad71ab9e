#include "model/catalogue.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/customsliderwidget.h"
#include "view/bodypart.h"
#include "view/heater.h"
#include "app/mainwindow.h"
#include "view/miosuit.h"
#include "view/programscene.h"
#include "view/popdotspair.h"
#include "view/textrect.h"
#include "modalanswerer.h"
#include "testablemainwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QRegularExpression>
#include <QSlider>
#include <QUndoStack>
#include <QDir>
#include <QLabel>
#include <QXmlStreamReader>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The language set-up at start, the switch and the settings file.
namespace {
// Ends a wait on a pipe that should never have begun: after a while it
// opens the pipe for writing and closes it, which ends a reader's open and
// read, and notes that it had to.
#ifdef Q_OS_UNIX
class PipeGuard
{
public:
    explicit PipeGuard(const QString &path)
    {
        if (path.isEmpty())
            return;
        m_thread = std::thread([this, name = QFile::encodeName(path)] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_done.wait_for(lock, std::chrono::seconds(20), [this] { return m_stop; }))
                return;
            for (int i = 0; i < 200; ++i) {
                const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ::close(fd);
                    m_released = true;
                    return;
                }
                m_done.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; });
            }
        });
    }
    ~PipeGuard()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_done.notify_all();
        m_thread.join();
    }
    bool released() const { return m_released; }

private:
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stop = false;
    std::atomic<bool> m_released{false};
};
#else
// Windows has no named pipes in its folders, so nothing can hold a read up.
class PipeGuard
{
public:
    explicit PipeGuard(const QString &) {}
    bool released() const { return false; }
};
#endif

QByteArray languageBytes(const QString &name)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << name;
    return bytes;
}

QAction *languageAction(MainWindow *window, int index)
{
    return window->findChild<QMenu *>(QStringLiteral("menuLanguage"))->actions().at(index);
}

QString openText(MainWindow *window)
{
    return window->findChild<QToolButton *>(QStringLiteral("toolButtonOpen"))->text();
}

bool cyrillic(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

// Whether the interval dialog, the body parts' hints, the pop-up pairs'
// hints and the heaters' hints all speak Russian (or all English).
void checkExtras(MainWindow *window, bool russian)
{
    QDialog *intervals = window->findChild<QDialog *>(QStringLiteral("IntervalDialog"));
    QVERIFY(intervals);
    QCOMPARE(intervals->windowTitle(), russian ? QStringLiteral("Интервал") : QStringLiteral("Interval"));
    const Body *body = window->programScene()->body();
    const MioSuit *suit = window->programScene()->suit();
    QCOMPARE(cyrillic(body->part(0)->hint1()->text()), russian);
    QCOMPARE(cyrillic(body->part(17)->hint2()->text()), russian);
    QCOMPARE(cyrillic(suit->popPairs().at(0)->hint1()->text()), russian);
    QCOMPARE(cyrillic(suit->heaterList().at(0)->hints().at(0)->text()), russian);
}

// The table of the Russian catalogue: context, English source, Russian;
// "\\n" in a cell stands for a line break.
QList<QStringList> tableRows()
{
    QList<QStringList> rows;
    QFile table(QStringLiteral(MEVOLTA_TEST_DATA "/language/russian.tsv"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    while (!table.atEnd()) {
        QStringList cells = QString::fromUtf8(table.readLine()).chopped(1).split(QLatin1Char('\t'));
        for (QString &cell : cells)
            cell.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        rows << cells;
    }
    return rows;
}

// Where the choice goes when the current folder cannot take it.
QString userFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/trInfo.save");
}

void removeUserFolder()
{
    const QString folder = QFileInfo(userFile()).path();
    if (QFileInfo(folder).isDir())
        QDir(folder).removeRecursively();
    else
        QFile::remove(folder);
}

QList<QPushButton *> halfhourButtons(MainWindow *window)
{
    return {window->findChild<QPushButton *>(QStringLiteral("firstHalfhourButton")),
            window->findChild<QPushButton *>(QStringLiteral("secondHalfhourButton"))};
}
} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The user's own folder, where a choice goes that the current
        // folder cannot take, is a test folder of its own.
        QStandardPaths::setTestModeEnabled(true);
    }

    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        QDir::setCurrent(m_dir->path());
        removeUserFolder();
    }

    void cleanup()
    {
        QDir::setCurrent(QDir::tempPath());
        m_dir.reset();
        removeUserFolder();
    }

    void settingsFileFormat()
    {
        // Count 14, then seven UTF-16 big-endian characters.
        QCOMPARE(languageBytes(QStringLiteral("English")),
                 QByteArray::fromHex("0000000e0045006e0067006c006900730068"));
    }

    void startLanguage_data()
    {
        QTest::addColumn<bool>("writeFile");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("flagShown");
        QTest::newRow("missing") << false << QByteArray() << false << false;
        QTest::newRow("English") << true << languageBytes("English") << true << true;
        QTest::newRow("english") << true << languageBytes("english") << false << true;
        QTest::newRow("Russian") << true << languageBytes("Russian") << false << true;
        QTest::newRow("other text") << true << languageBytes("Deutsch") << false << true;
        QTest::newRow("empty file") << true << QByteArray() << false << true;
        QTest::newRow("plain text") << true << QByteArray("English") << false << true;
        QTest::newRow("cut short") << true << languageBytes("English").left(9) << false << true;
    }

    void startLanguage()
    {
        QFETCH(bool, writeFile);
        QFETCH(QByteArray, content);
        QFETCH(bool, english);
        QFETCH(bool, flagShown);
        if (writeFile) {
            QFile file(QStringLiteral("trInfo.save"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        MainWindow window(nullptr);
        QAction *russian = languageAction(&window, 0);
        QAction *englishAction = languageAction(&window, 1);
        QCOMPARE(englishAction->isChecked(), english);
        QCOMPARE(russian->isChecked(), !english);
        QCOMPARE(openText(&window), english ? QStringLiteral("Open") : QStringLiteral("Открыть"));
        QCOMPARE(russian->text(), english ? QStringLiteral("Russian") : QStringLiteral("Русский"));
        QMenu *menu = window.findChild<QMenu *>(QStringLiteral("menuLanguage"));
        QCOMPARE(!menu->icon().isNull(), flagShown);
        // Reading never writes the file.
        QCOMPARE(QFile::exists(QStringLiteral("trInfo.save")), writeFile);
    }

    // Something other than a settings file in its place: a pipe (which a
    // plain open waits on for ever), a folder, or a gigabyte of data. The
    // window starts as without a file, in Russian and without a flag, and
    // choosing a language neither waits on the pipe nor reads the data.
    void settingsFileThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("folder") << "folder";
        QTest::newRow("1 GB of data") << "1 GB";
    }

    void settingsFileThatIsNoFile()
    {
        QFETCH(QString, kind);
        const QString path = m_dir->filePath(QStringLiteral("trInfo.save"));
        if (kind == QLatin1String("pipe")) {
#ifdef Q_OS_UNIX
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
            QSKIP("A named pipe in a file's place is a Unix case: Windows keeps pipes out of its folders");
#endif
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("trInfo.save")));
        } else {
            // Sparse: a gigabyte long without taking the disk.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(qint64(1) << 30));
        }
        // Should the window open the pipe and wait, a writer comes after
        // 20 s and ends the wait, and the test fails instead of hanging.
        PipeGuard guard(kind == QLatin1String("pipe") ? path : QString());
        {
            MainWindow window(nullptr);
            QVERIFY2(!guard.released(), "the window waited on the pipe at start");
            QVERIFY(languageAction(&window, 0)->isChecked());
            QCOMPARE(openText(&window), QStringLiteral("Открыть"));
            QVERIFY(window.findChild<QMenu *>(QStringLiteral("menuLanguage"))->icon().isNull());

            ModalAnswerer answerer({QStringLiteral("OK")});
            languageAction(&window, 1)->trigger();
            QVERIFY2(!guard.released(), "the window waited on the pipe when saving the choice");
            QCOMPARE(openText(&window), QStringLiteral("Open"));
            // A pipe and a folder cannot take the choice, which goes to the
            // user's own folder without a word; data in a file's place is
            // replaced by the choice.
            QCOMPARE(answerer.seen.size(), 0);
        }
        const QFileInfo info(path);
        QFile file(kind == QLatin1String("1 GB") ? path : userFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), languageBytes("English"));
        if (kind != QLatin1String("1 GB")) {
            QVERIFY(!info.isFile());
            // The next start reads the choice from there.
            MainWindow window(nullptr);
            QVERIFY(languageAction(&window, 1)->isChecked());
        }
    }

    void switchRetranslates()
    {
        MainWindow window(nullptr);
        QCOMPARE(window.windowTitle(), QStringLiteral("Mevolta"));
        QCOMPARE(openText(&window), QStringLiteral("Открыть"));
        QCOMPARE(halfhourButtons(&window).at(0)->text(), QStringLiteral("Первые\nПолчаса"));
        checkExtras(&window, true);

        languageAction(&window, 1)->trigger();
        checkExtras(&window, false);
        QFile file(QStringLiteral("trInfo.save"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), languageBytes("English"));
        file.close();
        QMenu *menu = window.findChild<QMenu *>(QStringLiteral("menuLanguage"));
        QVERIFY(!menu->icon().isNull());
        QCOMPARE(menu->title(), QStringLiteral("Language"));
        QCOMPARE(openText(&window), QStringLiteral("Open"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("labelDeviceStatus"))->text(),
                 QStringLiteral("Device isn't <br>\nconnected"));
        QCOMPARE(languageAction(&window, 0)->text(), QStringLiteral("Russian"));
        QCOMPARE(languageAction(&window, 1)->text(), QStringLiteral("English"));
        QCOMPARE(halfhourButtons(&window).at(0)->text(), QStringLiteral("First\nHalfhour"));
        QCOMPARE(halfhourButtons(&window).at(1)->text(), QStringLiteral("Second\nHalfhour"));

        languageAction(&window, 0)->trigger();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), languageBytes("Russian"));
        file.close();
        QCOMPARE(openText(&window), QStringLiteral("Открыть"));
        QCOMPARE(window.findChild<QMenu *>(QStringLiteral("menuFile"))->title(), QStringLiteral("Файл"));
        QCOMPARE(halfhourButtons(&window).at(1)->text(), QStringLiteral("Вторые\nПолчаса"));
        checkExtras(&window, true);
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("labelDeviceStatus"))->text(),
                 QStringLiteral("Прибор не <br>\nподключен"));

        // Choosing the active language again rewrites the file only.
        QFile::remove(QStringLiteral("trInfo.save"));
        languageAction(&window, 0)->trigger();
        QVERIFY(QFile::exists(QStringLiteral("trInfo.save")));
        QCOMPARE(openText(&window), QStringLiteral("Открыть"));
    }

    // What was on screen before the switch follows it too: the history's
    // step names in the Edit menu, and an open pop-up with its slider and
    // check box. English writes the slider's unit as µs.
    void switchRetranslatesHistoryAndPopup()
    {
        TestableMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction *undo = window.findChild<QAction *>(QStringLiteral("actionUndo"));
        QVERIFY(undo);
        window.model()->switchHeater(3, true);
        QCOMPARE(undo->text(), QStringLiteral("Отменить: Переключение нагревателя"));

        MioSuit *suit = window.programScene()->suit();
        const int part = Catalogue::contacts().at(1).partId;
        emit window.programScene()->body()->clickedBodyPart(part);
        PopDotsPair *pair = nullptr;
        for (PopDotsPair *candidate : suit->popPairs()) {
            if (!pair && candidate->partId() == part)
                pair = candidate;
        }
        QVERIFY(pair);
        pair->openSlider();
        QVERIFY(pair->slider()->isVisible());
        QTest::keyClick(pair->slider()->findChild<QSlider *>(), Qt::Key_Home);
        QCOMPARE(pair->slider()->labelText(), QStringLiteral("25 мкс"));
        auto *box = window.findChild<QCheckBox *>(QStringLiteral("sameOnBothSides"));
        if (!box) {
            for (QWidget *widget : QApplication::topLevelWidgets())
                box = box ? box : qobject_cast<QCheckBox *>(widget);
        }
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Одинаково с обеих сторон"));

        languageAction(&window, 1)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(undo->text(), QStringLiteral("Undo Switch heater"));
        QCOMPARE(pair->slider()->labelText(), QStringLiteral("25 µs"));
        QVERIFY(
            pair->slider()->findChild<QSlider *>()->accessibleDescription().contains(QStringLiteral("µs")));
        QCOMPARE(box->text(), QStringLiteral("Same on both sides"));
        // The history's steps are named in the language of the moment.
        window.model()->switchHeater(4, true);
        QCOMPARE(undo->text(), QStringLiteral("Undo Switch heater"));
        window.model()->undoStack()->undo();
        QCOMPARE(window.findChild<QAction *>(QStringLiteral("actionRedo"))->text(),
                 QStringLiteral("Redo Switch heater"));

        languageAction(&window, 0)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(undo->text(), QStringLiteral("Отменить: Переключение нагревателя"));
        QCOMPARE(pair->slider()->labelText(), QStringLiteral("25 мкс"));
        QCOMPARE(box->text(), QStringLiteral("Одинаково с обеих сторон"));
    }

    // Qt's own texts (message box buttons, file and print dialogs) follow
    // the chosen language when the system has Qt's Russian catalogue.
    void qtTextsFollowTheLanguage()
    {
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                           + QStringLiteral("/qtbase_ru.qm")))
            QSKIP("Qt's Russian catalogue (qt6-translations-l10n) is not installed");
        MainWindow window(nullptr);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        languageAction(&window, 1)->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        languageAction(&window, 0)->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }

    void choiceSurvivesRestart()
    {
        {
            MainWindow window(nullptr);
            languageAction(&window, 1)->trigger();
        }
        MainWindow window(nullptr);
        QVERIFY(languageAction(&window, 1)->isChecked());
        QCOMPARE(openText(&window), QStringLiteral("Open"));
    }

    void fileLivesInCurrentFolder()
    {
        QTemporaryDir other;
        QDir::setCurrent(other.path());
        {
            MainWindow window(nullptr);
            languageAction(&window, 1)->trigger();
        }
        QVERIFY(QFile::exists(other.filePath(QStringLiteral("trInfo.save"))));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("trInfo.save"))));
        QDir::setCurrent(m_dir->path());
        MainWindow window(nullptr);
        QVERIFY(languageAction(&window, 0)->isChecked());
    }

    // A current folder that cannot be written, as the installation folder
    // when the program starts from the Start menu: the choice is kept in the
    // user's own folder and survives a restart; a later choice written in
    // the current folder again wins over it.
    void unwritableFolderKeepsTheChoice()
    {
        // A folder in the file's place can be neither read nor written.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("trInfo.save")));
        {
            MainWindow window(nullptr);
            ModalAnswerer answerer({QStringLiteral("OK")});
            languageAction(&window, 1)->trigger();
            QCOMPARE(answerer.seen.size(), 0);
        }
        QVERIFY(QFile::exists(userFile()));
        {
            MainWindow window(nullptr);
            QVERIFY(languageAction(&window, 1)->isChecked());
            QCOMPARE(openText(&window), QStringLiteral("Open"));
        }
        // The folder becomes writable again; the newer choice is read.
        QVERIFY(QDir(m_dir->path()).rmdir(QStringLiteral("trInfo.save")));
        QFile kept(userFile());
        QVERIFY(kept.open(QIODevice::ReadWrite));
        QVERIFY(
            kept.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        kept.close();
        {
            MainWindow window(nullptr);
            languageAction(&window, 0)->trigger();
        }
        QVERIFY(QFile::exists(QStringLiteral("trInfo.save")));
        MainWindow window(nullptr);
        QVERIFY(languageAction(&window, 0)->isChecked());
    }

    // Neither the current folder nor the user's own folder can take the
    // choice: the window says so rather than lose it silently.
    void unwritableFile()
    {
        // A folder in the file's place can be neither read nor written, and
        // a file in the place of the user's folder keeps that from being
        // made.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("trInfo.save")));
        const QString userFolder = QFileInfo(userFile()).path();
        QVERIFY(QDir().mkpath(QFileInfo(userFolder).path()));
        QFile blocker(userFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        MainWindow window(nullptr);
        QVERIFY(languageAction(&window, 0)->isChecked());
        ModalAnswerer answerer({QStringLiteral("OK")});
        languageAction(&window, 1)->trigger();
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).title, QStringLiteral("Ошибка открытия файла"));
        QVERIFY(!answerer.seen.at(0).text.isEmpty());
        QVERIFY(answerer.seen.at(0).hasParent);
        QCOMPARE(answerer.seen.at(0).buttons.size(), 1);
        // The language is switched anyway.
        QCOMPARE(openText(&window), QStringLiteral("Open"));
        QVERIFY(languageAction(&window, 1)->isChecked());
    }

    void russianCatalogue()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/Mevolta_ru_RU")));
        const QList<QStringList> rows = tableRows();
        for (const QStringList &cells : rows) {
            QCOMPARE(cells.size(), 3);
            QCOMPARE(translator.translate(cells.at(0).toUtf8(), cells.at(1).toUtf8()), cells.at(2));
        }
        // Every translated text is in the table (catalogueHoldsNothingElse).
        QVERIFY(rows.size() > 150);
        // Texts without a translation stay English.
        QVERIFY(translator.translate("Dialog", "Dialog").isEmpty());
        QVERIFY(translator.translate("CustomSliderWidget", "Form").isEmpty());
        QVERIFY(translator.translate("MainWindow", "Form").isEmpty());
        QVERIFY(translator.translate("IntervalDialog", "Form").isEmpty());
    }

    void pluralForms_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("russian");
        const QByteArray pairs = "and %n more pair(s)";
        QTest::newRow("21 pairs") << pairs << 21 << QStringLiteral("и ещё 21 пара");
        QTest::newRow("2 pairs") << pairs << 2 << QStringLiteral("и ещё 2 пары");
        QTest::newRow("11 pairs") << pairs << 11 << QStringLiteral("и ещё 11 пар");
    }

    void pluralForms()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, n);
        QFETCH(QString, russian);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/Mevolta_ru_RU")));
        QCOMPARE(translator.translate("DeviceLink", source, nullptr, n)
                     .replace(QStringLiteral("%n"), QString::number(n)),
                 russian);
    }

    void catalogueHoldsNothingElse()
    {
        // The source catalogue holds exactly the rows of the table and the
        // plural text, each of them finished: no text waits for a
        // translation and none is kept for a class that is gone.
        QSet<QString> expected;
        for (const QStringList &cells : tableRows())
            expected.insert(cells.at(0) + QLatin1Char('\t') + cells.at(1));
        expected.insert(QStringLiteral("DeviceLink\tand %n more pair(s)"));

        QFile ts(QStringLiteral(MEVOLTA_TEST_DATA "/../../resources/i18n/Mevolta_ru_RU.ts"));
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&ts);
        QSet<QString> found;
        QString context;
        QString source;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
                QVERIFY2(!found.contains(context + QLatin1Char('\t') + source), qPrintable(source));
                found.insert(context + QLatin1Char('\t') + source);
            } else if (xml.name() == QLatin1String("translation")) {
                QVERIFY2(xml.attributes().value(QLatin1String("type")).isEmpty(),
                         qPrintable(context + QStringLiteral(": ") + source));
            }
        }
        QVERIFY(!xml.hasError());
        QCOMPARE(found.size(), expected.size());
        const QStringList missing = QSet<QString>(expected).subtract(found).values();
        const QStringList extra = QSet<QString>(found).subtract(expected).values();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        QVERIFY2(extra.isEmpty(), qPrintable(extra.join(QLatin1Char('\n'))));
    }

    // A refused file says in plain words what is wrong, then why.
    void refusalInRussian_data()
    {
        QTest::addColumn<bool>("writeIt");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("reason");
        QTest::newRow("cut short") << true << QByteArray::fromHex("00000001")
                                   << QStringLiteral(
                                          "Этот файл не является программой Mevolta или повреждён.")
                                   << QStringLiteral("Файл обрывается до последнего поля.");
        QTest::newRow("bad status")
            << true << QByteArray::fromHex("00000009").repeated(40)
            << QStringLiteral("Этот файл не является программой Mevolta или повреждён.")
            << QStringLiteral("Состояние части тела в файле равно 9; состояния бывают от 0 до\u00a04.");
        QTest::newRow("a byte after the program")
            << true << QByteArray(510, '\0') + QByteArray(1, '\1')
            << QStringLiteral("Этот файл не является программой Mevolta или повреждён.")
            << QStringLiteral("В файле после конца программы есть лишние данные.");
        QTest::newRow("missing") << false << QByteArray() << QStringLiteral("Не удалось прочитать файл.")
                                 << QStringLiteral("Файл не существует.");
    }

    void refusalInRussian()
    {
        QFETCH(bool, writeIt);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, plain);
        QFETCH(QString, reason);
        const QString name = m_dir->filePath(QStringLiteral("program.mio"));
        if (writeIt) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        TestableMainWindow window;
        window.nextOpen = name;
        ModalAnswerer answerer({QStringLiteral("OK")});
        window.trigger("actionOpen");
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).title, QStringLiteral("Ошибка открытия файла"));
        QCOMPARE(answerer.seen.at(0).text, plain + QStringLiteral("\n\n") + QDir::toNativeSeparators(name)
                                               + QLatin1Char('\n') + reason);
        QCOMPARE(answerer.seen.at(0).buttons.size(), 1);
    }

    void refusalInEnglish()
    {
        const QString name = m_dir->filePath(QStringLiteral("program.mio"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromHex("00000001"));
        file.close();
        TestableMainWindow window;
        languageAction(&window, 1)->trigger();
        window.nextOpen = name;
        ModalAnswerer answerer({QStringLiteral("OK")});
        window.trigger("actionOpen");
        QCOMPARE(answerer.seen.size(), 1);
        QCOMPARE(answerer.seen.at(0).title, QStringLiteral("Unable to open file"));
        QCOMPARE(answerer.seen.at(0).text,
                 QStringLiteral("This file is not a Mevolta program, or it is damaged.\n\n")
                     + QDir::toNativeSeparators(name)
                     + QStringLiteral("\nThe file ends before its last field."));
    }

    void saveFailureInRussian()
    {
        TestableMainWindow window;
        window.nextSave = m_dir->filePath(QStringLiteral("no/such/folder/program"));
        ModalAnswerer answerer({QStringLiteral("OK")});
        window.trigger("actionSave");
        QCOMPARE(answerer.seen.size(), 1);
        // A failed save is titled as a save.
        QCOMPARE(answerer.seen.at(0).title, QStringLiteral("Ошибка сохранения файла"));
        const QStringList paragraphs = answerer.seen.at(0).text.split(QStringLiteral("\n\n"));
        QCOMPARE(paragraphs.size(), 2);
        QCOMPARE(paragraphs.at(0), QStringLiteral("Программа не сохранена."));
        // The file, then the cause.
        const QString file = QDir::toNativeSeparators(window.nextSave) + QStringLiteral(".mio\n");
        QVERIFY2(paragraphs.at(1).startsWith(file + QStringLiteral("Файл не удаётся записать")),
                 qPrintable(paragraphs.at(1)));
    }

    // The English catalogue changes nothing but the unit: the source texts
    // write "us" where English shows µs.
    void englishCatalogueWritesMicroseconds()
    {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/Mevolta_en_US")));
        QFile ts(QStringLiteral(MEVOLTA_TEST_DATA "/../../resources/i18n/Mevolta_en_US.ts"));
        QVERIFY(ts.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&ts);
        QString context;
        QString source;
        int translated = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const bool unfinished = !xml.attributes().value(QLatin1String("type")).isEmpty();
                // Plural texts hold their forms as child elements.
                const QString translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (unfinished)
                    continue;
                ++translated;
                QString expected = source;
                expected.replace(QRegularExpression(QStringLiteral("\\bus\\b")), QStringLiteral("µs"));
                QVERIFY2(expected != source, qPrintable(source));
                QCOMPARE(translation, expected);
                QCOMPARE(translator.translate(context.toUtf8(), source.toUtf8()), expected);
            }
        }
        QVERIFY(!xml.hasError());
        QCOMPARE(translated, 3);
    }

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
