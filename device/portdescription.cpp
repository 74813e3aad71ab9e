/*
 * Reduces each port the system enumerates to its name and path, dropping the adapter details.
 */
#include "device/portdescription.h"

#include "device/serialport.h"

QList<PortDescription> PortDescription::systemPorts()
{
    QList<PortDescription> ports;
    const QList<SerialPort::Info> infos = SerialPort::availablePorts();
    for (const SerialPort::Info &info : infos)
        ports.append({info.portName, info.systemLocation});
    return ports;
}
