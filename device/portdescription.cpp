#include "device/portdescription.h"

#include <QSerialPortInfo>

QList<PortDescription> PortDescription::systemPorts()
{
    QList<PortDescription> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos)
        ports.append({info.portName(), info.systemLocation()});
    return ports;
}
