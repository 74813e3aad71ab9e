/*
 * Runs the line through a QSerialPort and passes its signals on as this class's own. Bytes go out
 * through write(); arriving ones are announced by readyRead and fetched with readAll(). A resource
 * error closes the port and ends in lost(), after which open() has to be called again.
 */
#include "device/serialport.h"

#include <QSerialPortInfo>

QList<SerialPort::Info> SerialPort::availablePorts()
{
    QList<Info> ports;
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos) {
        // The USB identifiers are unsigned 16-bit values, so -1 cannot collide with a real one.
        ports.append({info.portName(), info.systemLocation(), info.description().trimmed(),
                      info.manufacturer().trimmed(), info.serialNumber(),
                      info.hasVendorIdentifier() ? int(info.vendorIdentifier()) : -1,
                      info.hasProductIdentifier() ? int(info.productIdentifier()) : -1});
    }
    return ports;
}

SerialPort::SerialPort(QObject *parent)
    : QObject(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&m_port, &QSerialPort::bytesWritten, this, &SerialPort::bytesWritten);
    connect(&m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        // A lost device leaves a descriptor that stays readable for ever;
        // it is closed so that it cannot spin the event loop.
        if (error == QSerialPort::ResourceError && m_port.isOpen()) {
            // Taken before close(), which resets the error string.
            const QString why = m_port.errorString();
            m_port.close();
            emit lost(why);
        }
    });
}

SerialPort::~SerialPort() = default;

bool SerialPort::open(const QString &systemLocation)
{
    // QSerialPort refuses to open while it is already open, so an earlier connection is ended
    // first. The settings made below are applied when the port opens.
    m_port.close();
    m_port.setPortName(systemLocation);
    m_port.setBaudRate(QSerialPort::Baud38400);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    return m_port.open(QIODevice::ReadWrite);
}

void SerialPort::close()
{
    m_port.close();
}

bool SerialPort::isOpen() const
{
    return m_port.isOpen();
}

qint64 SerialPort::write(const QByteArray &bytes)
{
    return m_port.write(bytes);
}

qint64 SerialPort::bytesToWrite() const
{
    return m_port.bytesToWrite();
}

void SerialPort::readPending()
{
    // Bytes already in Qt's buffer are signalled here, because waitForReadyRead() succeeds only
    // for newly arrived ones. A slot may close the port in response, hence the isOpen() check that
    // follows.
    if (m_port.bytesAvailable() > 0)
        emit readyRead();
    // A wait that finds nothing reports a time-out, which is no error.
    if (m_port.isOpen() && !m_port.waitForReadyRead(0) && m_port.error() == QSerialPort::TimeoutError)
        m_port.clearError();
}

QByteArray SerialPort::readAll()
{
    return m_port.readAll();
}

QString SerialPort::errorString() const
{
    return m_port.errorString();
}
