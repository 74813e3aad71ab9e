#pragma once

#include "device/portdescription.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class DeviceLink;
class QAction;
class QActionGroup;
class QMenu;

// Device ▸ Ports: the serial ports to choose from, refilled each time the
// Device menu opens, and the link opened on the chosen one. Besides the
// ports the system reports it lists the extra ports given on the command
// line (`mevolta --port PATH`), such as the emulator's pseudo-terminal.
// Each port is shown with what the system says of it (product and maker of
// a USB adapter; nothing for a pseudo-terminal), and the chosen one carries
// a check mark.
class PortsMenu : public QObject
{
    Q_OBJECT

public:
    // Where the menu gets the system's ports from. By default the ports the
    // system reports; tests hand in a pseudo-terminal this way.
    using PortListProvider = std::function<QList<PortDescription>()>;
    static void setPortListProvider(PortListProvider provider);
    // Ports the system does not list, shown after its own.
    static void setExtraPorts(const QStringList &paths);

    // What the system says of a port besides its name.
    struct PortDetails
    {
        QString description;  // the product, "FT232R USB UART"
        QString manufacturer; // its maker, "FTDI"
    };
    // The details of the system's ports by device path. By default what
    // the system reports; tests hand in their own.
    using PortDetailsProvider = std::function<QHash<QString, PortDetails>()>;
    static void setPortDetailsProvider(PortDetailsProvider provider);
    // The entry of a port in the menu: its name, then its product and maker
    // when the system knows them.
    static QString entryText(const PortDescription &port, const PortDetails &details);

    PortsMenu(DeviceLink *link, QObject *parent = nullptr);
    ~PortsMenu() override;

    QMenu *menu() const { return portsMenu; }
    void retranslate();

    // Lists the ports anew; the chosen port stays chosen while it is listed,
    // and the link is closed when it is gone.
    void refreshPorts();

    QList<QAction *> portActions;
    QActionGroup *portActionGroup;
    QMenu *portsMenu;
    PortDescription currentPortInfo;
    QList<PortDescription> portInfos;

    // The port of one of the menu's actions becomes the chosen one.
    void choosePort(QAction *action);

signals:
    // A port was chosen; the link starts from scratch. `problem` says why
    // the port could not be opened, empty when it was.
    void portChosen(const QString &problem);

private:
    void forgetPort();

    DeviceLink *m_link;
};
