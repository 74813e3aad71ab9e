#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#ifdef Q_OS_WIN
#include <QTimer>
#else
#include <QSerialPort>
#endif

// The serial line to a control unit, always 38400 baud, 8 data bits, no
// parity, one stop bit and no flow control. On Linux it is Qt's serial port;
// on Windows, where Qt's serial port module is not built, it drives the COM
// port through the Win32 API (serialport_win.cpp). This header is the one
// place where the two differ.
class SerialPort : public QObject
{
    Q_OBJECT

public:
    // A port the system reports: the name shown ("ttyUSB0", "COM3"), the
    // path opened ("/dev/ttyUSB0", "\\.\COM3") and what the system says of
    // the adapter.
    struct Info
    {
        QString portName;
        QString systemLocation;
        QString description;
        QString manufacturer;
        QString serialNumber;
        int vendorId = -1; // USB identifiers, -1 where the system has none
        int productId = -1;
    };
    static QList<Info> availablePorts();

    explicit SerialPort(QObject *parent = nullptr);
    ~SerialPort() override;

    bool open(const QString &systemLocation);
    void close();
    bool isOpen() const;
    // Queues the bytes; returns how many were taken, -1 on failure.
    qint64 write(const QByteArray &bytes);
    // Bytes taken by write() that have not yet gone out.
    qint64 bytesToWrite() const;
    QByteArray readAll();
    // Signals readyRead now for bytes that have arrived, those the system
    // holds but has not announced yet included.
    void readPending();
    QString errorString() const;

signals:
    void readyRead();
    void bytesWritten(qint64 bytes);
    // The device went away (an adapter pulled out, a unit that hung up):
    // the port is closed, and nothing more goes out or comes in until it
    // is opened again. why is the system's word for it.
    void lost(const QString &why);

private:
#ifdef Q_OS_WIN
    void poll();
    bool startWrite();
    void fail(unsigned long code);

    void *m_handle = nullptr;
    QTimer m_poll;
    QByteArray m_readBuffer;
    QByteArray m_pending; // waiting to go out
    QByteArray m_writing; // handed to the system, not yet confirmed
    struct Overlapped;
    Overlapped *m_io = nullptr; // the write and the read in flight
    QString m_error;
#else
    QSerialPort m_port;
#endif
};
