#include "device/devicelink.h"

#include "device/framecodec.h"

#include <QDebug>

DeviceLink::DeviceLink(QObject *parent)
    : QObject(parent)
{
    m_disconnectTimer.setSingleShot(true);
    m_receiveTimer.setSingleShot(true);
    connect(&m_statusTimer, &QTimer::timeout, this, &DeviceLink::sendStatusTick);
    connect(&m_disconnectTimer, &QTimer::timeout, this, &DeviceLink::onDisconnectTimeout);
    connect(&m_receiveTimer, &QTimer::timeout, this, &DeviceLink::onReceiveSilence);
    connect(&m_port, &QSerialPort::readyRead, this, &DeviceLink::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &DeviceLink::onErrorOccurred);
    connect(&m_port, &QSerialPort::bytesWritten, this, &DeviceLink::bytesWritten);
}

DeviceLink::~DeviceLink()
{
    m_statusTimer.stop();
    if (m_port.isOpen())
        m_port.close();
}

void DeviceLink::setTiming(const Timing &timing)
{
    m_timing = timing;
    // Running timers go on with the new interval.
    if (m_statusTimer.isActive())
        m_statusTimer.start(m_timing.tickMs);
    if (m_disconnectTimer.isActive())
        m_disconnectTimer.start(m_timing.disconnectMs);
    if (m_receiveTimer.isActive())
        m_receiveTimer.start(m_timing.receiveSilenceMs);
}

bool DeviceLink::open(const QString &systemLocation, QString *reason)
{
    m_port.close();
    m_disconnectTimer.stop();
    if (isReceiving())
        endReceive(QStringLiteral("the port was opened again"));
    m_port.setPortName(systemLocation);
    m_port.setBaudRate(QSerialPort::Baud38400);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    const bool opened = m_port.open(QIODevice::ReadWrite);
    // Polling goes on as for a silent unit when the port cannot be opened.
    m_statusTimer.start(m_timing.tickMs);
    if (opened)
        return true;
    const QString why = m_port.errorString();
    if (reason)
        *reason = why;
    emit portOpenFailed(why);
    return false;
}

void DeviceLink::close()
{
    m_statusTimer.stop();
    if (m_port.isOpen())
        m_port.close();
}

void DeviceLink::restartTicks()
{
    m_statusTimer.start(m_timing.tickMs);
}

void DeviceLink::sendStatusTick()
{
    sendCommand(STATUS_TICK);
}

void DeviceLink::sendCommand(quint8 command)
{
    write(FrameCodec::commandFrames(command));
}

void DeviceLink::sendPairFrames(const QList<int> &widths)
{
    const char letter = startLetter();
    for (int i = 0; i < FrameCodec::PairFrameCount; ++i) {
        const int length = FrameCodec::writePairFrame(m_frameBuffer, letter, i, widths);
        qDebug() << "Packet" << i << "was sended";
        write(QByteArray(m_frameBuffer, length));
    }
}

void DeviceLink::sendSegmentFrame(quint8 b4, quint8 b5, quint8 b6)
{
    write(FrameCodec::segmentFrame(startLetter(), b4, b5, b6));
}

quint8 DeviceLink::frameChecksum(const char *bytes, int length)
{
    return FrameCodec::checksum(bytes, length);
}

bool DeviceLink::write(const QByteArray &bytes, QString *reason)
{
    // A closed port (one that could not be opened, or was lost) swallows
    // the bytes; the silence of the unit tells the rest.
    if (!m_port.isOpen()) {
        if (reason)
            *reason = QStringLiteral("the port is not open");
        return false;
    }
    if (m_port.write(bytes) == bytes.size())
        return true;
    const QString why = m_port.errorString();
    if (reason)
        *reason = why;
    emit writeFailed(why);
    return false;
}

void DeviceLink::startReceive()
{
    if (!isSingleState()) {
        m_assembler.start();
        m_receiveTimer.start(m_timing.receiveSilenceMs);
    }
    sendCommand(GET_STATUS);
}

bool DeviceLink::cancelReceive()
{
    const bool running = isReceiving();
    m_assembler.stop();
    m_receiveTimer.stop();
    return running;
}

void DeviceLink::endReceive(const QString &reason)
{
    cancelReceive();
    emit receiveBroken(reason);
}

void DeviceLink::onReadyRead()
{
    const QList<ReceivedFrame> frames = m_frameReader.pass(m_port.readAll());
    for (const ReceivedFrame &frame : frames) {
        if (frame.kind == ReceivedFrame::StatusAnswer)
            onStatusAnswer(frame.serialNumber);
        else
            onPairCodes(frame);
    }
}

void DeviceLink::onStatusAnswer(quint32 serialNumber)
{
    m_serialNumber = serialNumber;
    m_disconnectTimer.start(m_timing.disconnectMs);
    emit unitAnswered(serialNumber);
}

void DeviceLink::onPairCodes(const ReceivedFrame &frame)
{
    if (isSingleState()) {
        QList<int> widths;
        widths.reserve(frame.codes.size());
        for (const char code : frame.codes)
            widths << FrameCodec::singleStateWidth(quint8(code));
        emit singleStateCodes(frame, widths);
        return;
    }
    // A full-program unit's pair frames count only while a receive runs.
    if (!isReceiving())
        return;
    m_receiveTimer.start(m_timing.receiveSilenceMs);
    emit receiveProgress(m_receiveStep);
    switch (m_assembler.addFrame(frame)) {
    case ReceiveAssembler::Completed: {
        m_receiveTimer.stop();
        QList<int> table;
        table.reserve(40 * 40);
        for (const auto &row : m_receiveTable)
            for (const int width : row)
                table.append(width);
        emit programReceived(table);
        break;
    }
    case ReceiveAssembler::Broken:
        endReceive(QStringLiteral("the program was not received completely: a step lost frames on the line"));
        break;
    case ReceiveAssembler::Ignored:
    case ReceiveAssembler::Stored:
        break;
    }
}

void DeviceLink::onDisconnectTimeout()
{
    m_disconnectTimer.stop();
    emit unitLost();
}

void DeviceLink::onReceiveSilence()
{
    if (isReceiving())
        endReceive(QStringLiteral("the unit fell silent for %1 s during the transfer")
                       .arg(m_timing.receiveSilenceMs / 1000.0));
}

void DeviceLink::onErrorOccurred(QSerialPort::SerialPortError error)
{
    // An adapter pulled out or a unit that hung up leaves a descriptor that
    // stays readable for ever; keeping it open would spin the event loop.
    // Close it: the unit then looks silent, and opening the port again
    // reopens it.
    if (error == QSerialPort::ResourceError && m_port.isOpen()) {
        const QString why = m_port.errorString();
        qDebug() << "Port lost:" << why;
        m_port.close();
        emit portLost(why);
    }
}
