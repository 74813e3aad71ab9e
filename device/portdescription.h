#pragma once

#include <QList>
#include <QString>

// A serial port as the Ports menu lists it: the name shown and the device
// path that is opened. Unlike the system's list it can also describe a port
// the system does not enumerate, such as a pseudo-terminal.
struct PortDescription
{
    QString portName;
    QString systemLocation;

    bool isNull() const { return portName.isEmpty(); }

    // The ports the system reports now, in its order.
    static QList<PortDescription> systemPorts();
};
