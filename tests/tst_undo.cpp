#include "testsupport.h"
#include "model/intervaldotspair.h"
#include "view/dot.h"
#include "view/heater.h"
#include "view/miosuit.h"
#include "modalanswerer.h"
#include "testablemainwindow.h"

#include <QAction>
#include <QDataStream>
#include <QDir>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

// Undo and redo of the program from the Edit menu and its keys: every user
// action is one step, back to the saved program clears the modified mark,
// and a newly opened file starts a new history.
namespace {

QByteArray int32(qint32 value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << value;
    return bytes;
}

// A binary program whose upper-body list holds one record of pair 27
// (part 1) over the whole half-hour; with `records` false, an empty one.
QByteArray program(bool records)
{
    if (!records)
        return QByteArray(510, '\0');
    QByteArray bytes = QByteArray(478, '\0');
    bytes += QByteArray(7, '\0') + char(1);
    bytes += int32(27) + int32(0) + int32(20) + int32(30) + int32(1) + int32(0);
    bytes += QByteArray(24, '\0');
    return bytes;
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
        QVERIFY(TestSupport::writeLanguageFile(QStringLiteral("trInfo.save")));
        write(QStringLiteral("empty.mio"), program(false));
        write(QStringLiteral("record.mio"), program(true));
    }

    void init()
    {
        m_window = new TestableMainWindow;
        m_window->resize(1200, 1000);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_view = m_window->findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        m_undo = m_window->findChild<QAction *>(QStringLiteral("actionUndo"));
        m_redo = m_window->findChild<QAction *>(QStringLiteral("actionRedo"));
        m_suit = MioSuit::instance();
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void heaterStepsBackAndForth()
    {
        open(QStringLiteral("empty.mio"));
        QVERIFY(!m_undo->isEnabled());
        clickHeater(3);
        QVERIFY(heaterOn(3));
        QCOMPARE(m_undo->text(), QStringLiteral("Undo Switch heater"));
        QVERIFY(m_window->isWindowModified());

        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(!heaterOn(3));
        // Back at the saved program: nothing to save.
        QVERIFY(!m_window->isWindowModified());
        QVERIFY(!m_undo->isEnabled());
        QCOMPARE(m_redo->text(), QStringLiteral("Redo Switch heater"));

        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QVERIFY(heaterOn(3));
        QVERIFY(m_window->isWindowModified());
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Y));
        QVERIFY(heaterOn(3));

        // A new edit after an undo drops what could be redone.
        QTest::keySequence(m_window, QKeySequence(Qt::CTRL | Qt::Key_Z));
        clickHeater(4);
        QVERIFY(!m_redo->isEnabled());
    }

    void deletedRecordComesBack()
    {
        open(QStringLiteral("record.mio"));
        QCOMPARE(m_suit->intervals(true).size(), 1);
        QTest::mouseClick(m_window->findChild<QToolButton *>(QStringLiteral("toolButtonInterval")),
                          Qt::LeftButton);
        auto *dialog = m_window->findChild<QDialog *>(QStringLiteral("IntervalDialog"));
        QVERIFY(dialog && dialog->isVisible());
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("listWidgetUp"));
        QCOMPARE(list->count(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonDelete")),
                          Qt::LeftButton);
        QCOMPARE(m_suit->intervals(true).size(), 0);
        dialog->close();

        QTest::keySequence(m_window, QKeySequence::Undo);
        QCOMPARE(m_suit->intervals(true).size(), 1);
        const IntervalDotsPair *record = m_suit->intervals(true).at(0);
        QCOMPARE(record->id(), 27);
        QCOMPARE(record->end(), 20);
        QVERIFY(!m_window->isWindowModified());
        // The dialog shows the program as it now is.
        QCOMPARE(list->count(), 1);
    }

    // Halfhour mode shows in the status bar; switching it on and clearing
    // the program are steps of their own.
    void halfhourModeAndClear()
    {
        open(QStringLiteral("empty.mio"));
        auto *status = m_window->findChild<QLabel *>(QStringLiteral("halfhourStatus"));
        QVERIFY(status && !status->isVisible());
        m_window->findChild<QAction *>(QStringLiteral("actionHalfhour_mode"))->trigger();
        QVERIFY(status->isVisible());
        QCOMPARE(status->text(), QStringLiteral("Two half-hours; the first is shown"));
        auto *second = m_window->findChild<QPushButton *>(QStringLiteral("secondHalfhourButton"));
        QTest::mouseClick(second, Qt::LeftButton);
        QCOMPARE(status->text(), QStringLiteral("Two half-hours; the second is shown"));
        clickHeater(2);

        QTest::keySequence(m_window, QKeySequence::Undo);
        QVERIFY(!heaterOn(2));
        // Undoing a heater keeps the half-hour on screen.
        QCOMPARE(m_suit->currentHalfhour(), 1);
        QTest::keySequence(m_window, QKeySequence::Undo);
        QVERIFY(!m_suit->isHalfhourMode());
        QVERIFY(!second->isVisible());
        QVERIFY(!status->isVisible());
        QCOMPARE(m_suit->currentHalfhour(), 0);

        // Clear empties the program and starts afresh; undo brings it back.
        open(QStringLiteral("record.mio"));
        QCOMPARE(m_suit->intervals(true).size(), 1);
        {
            ModalAnswerer answerer({QStringLiteral("Yes")});
            QTest::keySequence(m_window, QKeySequence::New);
            QCOMPARE(answerer.seen.size(), 1);
        }
        QCOMPARE(m_suit->intervals(true).size(), 0);
        QVERIFY(!m_window->isWindowModified());
        QCOMPARE(m_undo->text(), QStringLiteral("Undo Clear"));
        // The question box took the focus; the keys go to the window again.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keySequence(m_window, QKeySequence::Undo);
        QCOMPARE(m_suit->intervals(true).size(), 1);
        QVERIFY(m_window->isWindowModified());
    }

    void openStartsANewHistory()
    {
        clickHeater(1);
        QVERIFY(m_undo->isEnabled());
        ModalAnswerer answerer({QStringLiteral("Discard")});
        open(QStringLiteral("empty.mio"));
        QVERIFY(!m_undo->isEnabled());
        QVERIFY(!m_redo->isEnabled());
    }

private:
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void open(const QString &name)
    {
        m_window->nextOpen = m_dir.filePath(name);
        QTest::keySequence(m_window, QKeySequence::Open);
    }

    bool heaterOn(int index) const { return m_suit->heaterList().at(index)->isOn(); }

    void clickHeater(int index)
    {
        QToolButton *heat = m_window->findChild<QToolButton *>(QStringLiteral("toolButtonHeat"));
        if (!heat->isChecked())
            QTest::mouseClick(heat, Qt::LeftButton);
        Heater *heater = m_suit->heaterList().at(index);
        const QPoint at = m_view->mapFromScene(heater->points().at(0)->sceneBoundingRect().center());
        QTest::mouseMove(m_view->viewport(), at);
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    }

    QTemporaryDir m_dir;
    TestableMainWindow *m_window = nullptr;
    QGraphicsView *m_view = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
    MioSuit *m_suit = nullptr;
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
