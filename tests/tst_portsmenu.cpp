/*
 * Checks how the Ports menu lists, labels, marks and opens serial ports. The port list, the port
 * details and the extra ports are static settings of PortsMenu, so a test sets them before it
 * builds a menu or window, and init() clears them between tests. A pseudo-terminal stands for a
 * port that can be opened without hardware. One test goes through the main window with the mouse,
 * while others call PortsMenu directly on a bare DeviceLink and read the result from its
 * portChosen signal.
 */
#include "app/portsmenu.h"
#include "device/devicelink.h"
#include "testablemainwindow.h"
#include "testsupport.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <pty.h>
#include <unistd.h>
#endif

// Device > Ports: the system's ports, and the extra ports given on the
// command line (`mevolta --port PATH`), such as the emulator's
// pseudo-terminal.
class TestPortsMenu : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row. Without it a fixed port list
    // would carry over into the next test.
    void init()
    {
        PortsMenu::setPortListProvider({});
        PortsMenu::setExtraPorts({});
        PortsMenu::setPortDetailsProvider({});
    }

    // init() does not run after the last test, so its settings are cleared here.
    void cleanupTestCase()
    {
        PortsMenu::setPortListProvider({});
        PortsMenu::setExtraPorts({});
        PortsMenu::setPortDetailsProvider({});
    }

    // A port is shown with what the system says of it.
    void entryText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("text");
        QTest::newRow("product and maker") << "ttyUSB0"
                                           << "FT232R USB UART"
                                           << "FTDI"
                                           << "ttyUSB0 \u2014 FT232R USB UART (FTDI)";
        // The maker is left out when the description already contains it, so "Prolific" is not
        // shown twice.
        QTest::newRow("product naming its maker") << "ttyUSB1"
                                                  << "Prolific USB-Serial Controller"
                                                  << "Prolific"
                                                  << "ttyUSB1 \u2014 Prolific USB-Serial Controller";
        QTest::newRow("product only") << "ttyACM0"
                                      << "Control unit"
                                      << ""
                                      << "ttyACM0 \u2014 Control unit";
        // With no description the maker takes its place after the dash, without brackets.
        QTest::newRow("maker only") << "ttyUSB2"
                                    << ""
                                    << "Silicon Labs"
                                    << "ttyUSB2 \u2014 Silicon Labs";
        // With nothing to add, the dash goes too.
        QTest::newRow("nothing known") << "/dev/pts/3"
                                       << ""
                                       << ""
                                       << "/dev/pts/3";
    }

    void entryText()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, manufacturer);
        QFETCH(QString, text);
        // The text is built from the name, not the path: in the last row the path becomes
        // "/dev//dev/pts/3", yet the name is what is expected.
        QCOMPARE(PortsMenu::entryText({name, QStringLiteral("/dev/") + name}, {description, manufacturer}),
                 text);
    }

    // Device > Ports as a user goes through it with the mouse: the ports
    // with their descriptions, one chosen, and after that the chosen one
    // carries a check mark (not the radio dot of an exclusive group) and
    // names the menu.
    void choosingMarksThePort()
    {
#ifndef Q_OS_UNIX
        QSKIP("Needs a port that opens without a unit: a pseudo-terminal, which Windows does not have; the "
              "link tests open COM ports under Wine");
#else
        QTemporaryDir dir;
        QVERIFY(QDir::setCurrent(dir.path()));
        QVERIFY(TestSupport::writeLanguageFile(dir.filePath(QStringLiteral("trInfo.save"))));
        // openpty() fills in both descriptors and writes the path of the slave end to the buffer.
        // That path is what the link opens as its port, and it exists only while the master end is
        // open, so both descriptors are closed last.
        int master = -1;
        int slave = -1;
        char name[256] = {};
        QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
        const QString pty = QString::fromLocal8Bit(name);
        // A fixed list keeps the test independent of the ports of the machine it runs on.
        PortsMenu::setPortListProvider([] {
            return QList<PortDescription>{{"ttyUSB0", "/dev/ttyUSB0"}, {"ttyS0", "/dev/ttyS0"}};
        });
        // The details are looked up by path. ttyS0 has no entry here and is therefore listed by
        // its bare name.
        PortsMenu::setPortDetailsProvider([] {
            return QHash<QString, PortsMenu::PortDetails>{{"/dev/ttyUSB0", {"FT232R USB UART", "FTDI"}}};
        });
        PortsMenu::setExtraPorts({pty});
        TestableMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QMenu *ports = openPorts(&window);
        QVERIFY(ports);
        // Extra ports follow the system's, which puts the pseudo-terminal at index 2, the entry
        // clicked below.
        QCOMPARE(entries(ports), QStringList({QStringLiteral("ttyUSB0 \u2014 FT232R USB UART (FTDI)"),
                                              QStringLiteral("ttyS0"), pty}));
        for (QAction *action : ports->actions())
            QVERIFY(!action->isChecked());
        QTest::mouseClick(ports, Qt::LeftButton, {}, ports->actionGeometry(ports->actions().at(2)).center());
        // The menu closes and the port opens through the event loop, so the test waits rather than
        // checking at once.
        QTRY_VERIFY(!ports->isVisible());
        QVERIFY(window.deviceLink()->isOpen());

        // Opened a second time to see the menu as it stands after the choice.
        ports = openPorts(&window);
        QVERIFY(ports);
        QCOMPARE(ports->title(), QStringLiteral("Ports: \"%1\"").arg(pty));
        const QList<QAction *> actions = ports->actions();
        QCOMPARE(actions.size(), 3);
        for (int i = 0; i < actions.size(); ++i) {
            QAction *action = actions.at(i);
            QCOMPARE(action->isChecked(), i == 2);
            // What QMenu draws: a radio dot for an exclusive group's entry.
            const bool radio = action->actionGroup() && action->actionGroup()->isExclusive();
            // QMenu draws a check mark for a checkable action outside an exclusive group.
            // Belonging to a group is allowed as long as that group is not exclusive.
            QVERIFY2(action->isCheckable() && !radio, qPrintable(action->text()));
        }
        QTest::keyClick(ports, Qt::Key_Escape);
        // The link lets go of the port before the descriptors beneath it are closed.
        window.deviceLink()->close();
        ::close(slave);
        ::close(master);
#endif
    }

    void extraPortIsListedAndOpens()
    {
#ifndef Q_OS_UNIX
        QSKIP("Needs a port that opens without a unit: a pseudo-terminal, which Windows does not have; the "
              "link tests open COM ports under Wine");
#else
        int master = -1;
        int slave = -1;
        char name[256] = {};
        QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
        const QString path = QString::fromLocal8Bit(name);

        PortsMenu::setPortListProvider([] { return QList<PortDescription>{{"ttyS0", "/dev/ttyS0"}}; });
        // The second path is also in the system's list, under the name "ttyS0". The names differ
        // and the paths agree, so it is the path that decides what counts as a duplicate.
        PortsMenu::setExtraPorts({path, QStringLiteral("/dev/ttyS0")});
        DeviceLink link;
        PortsMenu ports(&link);
        ports.refreshPorts();
        // A path the system lists already appears once.
        QStringList shown;
        for (QAction *action : ports.menu()->actions())
            shown << action->text();
        QCOMPARE(shown, QStringList({QStringLiteral("ttyS0"), path}));

        QSignalSpy chosen(&ports, &PortsMenu::portChosen);
        // Calls the slot directly with the entry, so no window or mouse is needed.
        ports.choosePort(ports.menu()->actions().at(1));
        QCOMPARE(chosen.size(), 1);
        // An empty string reports success; on failure the same argument carries the message.
        QCOMPARE(chosen.at(0).at(0).toString(), QString());
        QVERIFY(link.isOpen());
        QCOMPARE(ports.menu()->title(), QStringLiteral("Ports: \"%1\"").arg(path));
        link.close();
        ::close(slave);
        ::close(master);
#endif
    }

    void missingExtraPortSaysWhy()
    {
        PortsMenu::setPortListProvider([] { return QList<PortDescription>{}; });
        QTemporaryDir dir;
        // Must come before the relative path is given, because that path is resolved against the
        // working directory.
        QVERIFY(QDir::setCurrent(dir.path()));
        // A relative path is shown and opened as the absolute one.
        PortsMenu::setExtraPorts({QStringLiteral("no-such-tty")});
        DeviceLink link;
        PortsMenu ports(&link);
        ports.refreshPorts();
        QCOMPARE(ports.menu()->actions().size(), 1);
        const QString path = dir.filePath(QStringLiteral("no-such-tty"));
        QCOMPARE(ports.menu()->actions().at(0)->text(), path);
        QSignalSpy chosen(&ports, &PortsMenu::portChosen);
        ports.choosePort(ports.menu()->actions().at(0));
        // The signal is sent for a failed attempt as well, once.
        QCOMPARE(chosen.size(), 1);
        // Compares the beginning only, since the reason after the colon comes from the system and
        // varies.
        QVERIFY(chosen.at(0).at(0).toString().startsWith(QStringLiteral("Cannot open port %1: ").arg(path)));
        QVERIFY(!link.isOpen());
    }

private:
    // Opens Device, then Ports, with the mouse.
    static QMenu *openPorts(MainWindow *window)
    {
        QMenuBar *bar = window->menuBar();
        QMenu *device = window->findChild<QMenu *>(QStringLiteral("menuDevice"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(device->menuAction()).center());
        // Menus appear through the event loop. If one does not show in time the result is null,
        // which the caller checks before using it.
        if (!QTest::qWaitFor([device] { return device->isVisible(); }))
            return nullptr;
        // Relies on Ports being the last entry of the Device menu; an entry added after it would
        // break this helper.
        QAction *portsEntry = device->actions().last();
        QMenu *ports = portsEntry->menu();
        // The pointer goes to the entry before the click, as a user's would. The position is in
        // the menu's own coordinates, which is what actionGeometry() returns.
        QTest::mouseMove(device, device->actionGeometry(portsEntry).center());
        QTest::mouseClick(device, Qt::LeftButton, {}, device->actionGeometry(portsEntry).center());
        if (!QTest::qWaitFor([ports] { return ports->isVisible(); }))
            return nullptr;
        return ports;
    }

    // Texts in menu order, so a comparison checks the order of the ports as well as their labels.
    static QStringList entries(QMenu *menu)
    {
        QStringList texts;
        for (QAction *action : menu->actions())
            texts << action->text();
        return texts;
    }
};

// Provides the application object for the windows and menus, then runs the tests.
QTEST_MAIN(TestPortsMenu)
#include "tst_portsmenu.moc"
