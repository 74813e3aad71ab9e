#pragma once

#include "device/framereader.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

#include <functional>

// The serial link to the control unit for one command of the tool: the
// program's line settings, status ticks once a second, the program's frame
// reader on everything that arrives. The port is closed when the link goes.
class UnitLink : public QObject
{
    Q_OBJECT

public:
    // Serial numbers up to this one belong to single-state units.
    static constexpr quint32 LastSingleStateSerialNumber = 202550097u;
    static constexpr int TickMs = 1000;
    static constexpr int SilenceMs = 3000;

    explicit UnitLink(QObject *parent = nullptr);
    ~UnitLink() override;

    // Opens PORT (a port name or a device path) with 38400 8N1, no flow
    // control.
    bool open(const QString &port, QString *error);
    void close();

    // Ticks until the unit's first status answer; false when none came
    // within waitMs or the link broke.
    bool waitForUnit(int waitMs, QString *error);
    quint32 serialNumber() const { return m_serialNumber; }
    bool isSingleState() const { return m_serialNumber <= LastSingleStateSerialNumber; }
    // The start letter of the program's pair and segment frames.
    char startLetter() const { return m_reader.peerUsesV() ? 'V' : 'A'; }

    // Writes the bytes and waits until the port has passed them on.
    bool write(const QByteArray &bytes, QString *error);

    // Sends GET_STATUS and hands every pair frame that follows to the
    // handler, which returns true once the transfer is complete. False when
    // the unit stays silent for SilenceMs, the link breaks or the handler
    // reports a fault (its reason in *error).
    using PairHandler = std::function<bool(const ReceivedFrame &frame, bool *failed, QString *reason)>;
    bool receive(const PairHandler &handler, QString *error);

    // Set from a signal handler: every wait ends as soon as it is seen.
    static void requestStop();

private slots:
    void onReadyRead();
    void onTick();
    void onErrorOccurred(QSerialPort::SerialPortError error);

private:
    // Runs the event loop until done() is true, the time is up, the link
    // breaks or a stop was requested. Returns done().
    bool runUntil(const std::function<bool()> &done, const std::function<bool()> &timedOut);
    void sendCommand(quint8 command);

    QSerialPort m_port;
    QString m_portArgument;
    QTimer m_tickTimer;
    FrameReader m_reader;
    quint32 m_serialNumber = 0;
    bool m_answered = false;
    bool m_broken = false;
    QString m_brokenReason;
    PairHandler m_handler;
    qint64 m_lastPairFrame = 0;
    bool m_transferDone = false;
    bool m_transferFailed = false;
    QString m_transferReason;
};
