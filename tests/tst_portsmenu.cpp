#include "app/portsmenu.h"
#include "device/devicelink.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <pty.h>
#include <unistd.h>

// Device > Ports: the system's ports, and the extra ports given on the
// command line (`mevolta --port PATH`), such as the emulator's
// pseudo-terminal.
class TestPortsMenu : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        PortsMenu::setPortListProvider({});
        PortsMenu::setExtraPorts({});
    }

    void cleanupTestCase()
    {
        PortsMenu::setPortListProvider({});
        PortsMenu::setExtraPorts({});
    }

    void extraPortIsListedAndOpens()
    {
        int master = -1;
        int slave = -1;
        char name[256] = {};
        QVERIFY(openpty(&master, &slave, name, nullptr, nullptr) == 0);
        const QString path = QString::fromLocal8Bit(name);

        PortsMenu::setPortListProvider([] { return QList<PortDescription>{{"ttyS0", "/dev/ttyS0"}}; });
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
        ports.choosePort(ports.menu()->actions().at(1));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toString(), QString());
        QVERIFY(link.isOpen());
        QCOMPARE(ports.menu()->title(), QStringLiteral("Ports: \"%1\"").arg(path));
        link.close();
        ::close(slave);
        ::close(master);
    }

    void missingExtraPortSaysWhy()
    {
        PortsMenu::setPortListProvider([] { return QList<PortDescription>{}; });
        QTemporaryDir dir;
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
        QCOMPARE(chosen.size(), 1);
        QVERIFY(chosen.at(0).at(0).toString().startsWith(QStringLiteral("Cannot open port %1: ").arg(path)));
        QVERIFY(!link.isOpen());
    }
};

QTEST_MAIN(TestPortsMenu)
#include "tst_portsmenu.moc"
