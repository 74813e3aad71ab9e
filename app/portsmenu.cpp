/*
 * Fills the port menu and keeps one port chosen across refills. refreshPorts() gathers the ports,
 * replaces the actions and finds the earlier choice again by its port name; choosePort() moves the
 * check mark, opens the link and reports through portChosen(). The providers and the extra paths
 * are statics shared by all menus, so a change to them shows at the next refresh.
 */
#include "app/portsmenu.h"

#include "device/devicelink.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <QMenu>

namespace {

// A static inside a function is built at first use, so the setters work before any menu exists and
// do not depend on the order of static initialisation.
PortsMenu::PortListProvider &portListProvider()
{
    static PortsMenu::PortListProvider provider;
    return provider;
}

QStringList &extraPorts()
{
    static QStringList paths;
    return paths;
}

PortsMenu::PortDetailsProvider &portDetailsProvider()
{
    static PortsMenu::PortDetailsProvider provider;
    return provider;
}

// Keyed by device path, because refreshPorts() looks the details up by systemLocation.
QHash<QString, PortsMenu::PortDetails> systemPortDetails()
{
    QHash<QString, PortsMenu::PortDetails> details;
    const QList<SerialPort::Info> infos = SerialPort::availablePorts();
    for (const SerialPort::Info &info : infos)
        details.insert(info.systemLocation, {info.description, info.manufacturer});
    return details;
}

// The menu's title while a port is chosen.
QString titleWithPort(const QString &name)
{
    return PortsMenu::tr("Ports: \"") + name + QLatin1Char('"');
}

} // namespace

void PortsMenu::setPortListProvider(PortListProvider provider)
{
    portListProvider() = std::move(provider);
}

void PortsMenu::setExtraPorts(const QStringList &paths)
{
    extraPorts() = paths;
}

void PortsMenu::setPortDetailsProvider(PortDetailsProvider provider)
{
    portDetailsProvider() = std::move(provider);
}

QString PortsMenu::entryText(const PortDescription &port, const PortDetails &details)
{
    // The product alone says most; its maker follows in brackets. A
    // product name that already names the maker is not repeated.
    QString about = details.description;
    // Product "FT232R USB UART" with maker "FTDI" gives "FT232R USB UART (FTDI)", while "FTDI
    // cable" stays as it is. With no product the maker stands alone.
    if (!details.manufacturer.isEmpty() && !about.contains(details.manufacturer, Qt::CaseInsensitive))
        about = about.isEmpty() ? details.manufacturer
                                : QStringLiteral("%1 (%2)").arg(about, details.manufacturer);
    // Both texts go in with one arg() call, so a "%2" inside a product name is not taken for a
    // place marker.
    return about.isEmpty() ? port.portName : QStringLiteral("%1 \u2014 %2").arg(port.portName, about);
}

PortsMenu::PortsMenu(DeviceLink *link, QObject *parent)
    : QObject(parent)
    , portActionGroup(new QActionGroup(this))
    , portsMenu(new QMenu(tr("Ports")))
    , m_link(link)
{
    // One port at a time, marked with a check mark: an exclusive group
    // would draw a radio dot, so the menu keeps one entry checked itself.
    portActionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
}

PortsMenu::~PortsMenu()
{
    // The menu was made without a parent, so nothing else here deletes it.
    delete portsMenu;
}

void PortsMenu::retranslate()
{
    if (currentPortInfo.isNull())
        portsMenu->setTitle(tr("Ports"));
    else
        portsMenu->setTitle(titleWithPort(currentPortInfo.portName));
}

void PortsMenu::forgetPort()
{
    // Does not emit portChosen(): losing a port is not a choice.
    m_link->close();
    currentPortInfo = PortDescription();
    portsMenu->setTitle(tr("Ports"));
}

void PortsMenu::refreshPorts()
{
    const PortListProvider &provider = portListProvider();
    // A provider that is set replaces the system's list altogether; the extra ports are added in
    // either case.
    portInfos = provider ? provider() : PortDescription::systemPorts();
    for (const QString &path : std::as_const(extraPorts())) {
        // Shown by its path, so it cannot pass for one of the system's ports.
        const QString location = QFileInfo(path).absoluteFilePath();
        bool listed = false;
        // portInfos grows as the outer loop goes on, so an extra path given twice is also listed
        // only once.
        for (const PortDescription &port : std::as_const(portInfos))
            listed = listed || port.systemLocation == location;
        if (!listed)
            portInfos.append({location, location});
    }

    // The actions belong to this object, not to the menu, and would pile up with every refresh if
    // they were only taken out of it. They are deleted at once, so a refresh must not run from an
    // entry's own triggered signal.
    for (QAction *action : std::as_const(portActions)) {
        portActionGroup->removeAction(action);
        portsMenu->removeAction(action);
        delete action;
    }
    portActions.clear();

    // With nothing to list the menu is greyed out and the chosen port is given up, which closes
    // the link.
    if (portInfos.isEmpty()) {
        portsMenu->setEnabled(false);
        forgetPort();
        return;
    }

    portsMenu->setEnabled(true);
    const PortDetailsProvider &details = portDetailsProvider();
    // A port missing from this table gets empty details from value() and is shown by its name
    // alone.
    const QHash<QString, PortDetails> known = details ? details() : systemPortDetails();
    bool matched = false;
    for (const PortDescription &port : std::as_const(portInfos)) {
        auto *action = new QAction(entryText(port, known.value(port.systemLocation)), this);
        action->setData(port.portName);
        action->setCheckable(true);
        // The port that was chosen is not opened again: its new entry gets the check mark and the
        // link only restarts its ticks.
        if (!currentPortInfo.isNull() && port.portName == currentPortInfo.portName) {
            action->setChecked(true);
            m_link->restartTicks();
            matched = true;
        }
        connect(action, &QAction::triggered, this, [this, action] { choosePort(action); });
        portActions.append(action);
        portActionGroup->addAction(action);
    }
    // Also taken when no port was chosen before; the link is then closed as well.
    if (!matched)
        forgetPort();
    portsMenu->addActions(portActions);
}

void PortsMenu::choosePort(QAction *action)
{
    QString problem;
    if (action && portActions.contains(action)) {
        // A click on the entry already checked has unchecked it by now, and this loop checks it
        // again. setChecked() does not emit triggered, so choosePort() is not called again.
        for (QAction *entry : std::as_const(portActions))
            entry->setChecked(entry == action);
        const QString name = action->data().toString();
        portsMenu->setTitle(titleWithPort(name));
        for (const PortDescription &port : std::as_const(portInfos)) {
            if (port.portName != name)
                continue;
            // Stored before the link is opened, so a port that fails to open stays the chosen one
            // and is matched at the next refresh.
            currentPortInfo = port;
            QString reason;
            // Polling goes on as for a silent unit; the reason is shown.
            if (!m_link->open(port.systemLocation, &reason))
                problem = tr("Cannot open port %1: %2").arg(name, reason);
            break;
        }
    }
    // Sent last, so listeners already find the new title, check mark and currentPortInfo.
    emit portChosen(problem);
}
