#pragma once

#include "device/framereader.h"
#include "device/receiveassembler.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

// The serial link to the suit's control unit, shared by the main window and
// the command-line tool.
//
// It owns the port with its fixed line settings (38400 baud, 8 data bits, no
// parity, one stop bit, no flow control), polls the unit with STATUS_TICK
// every tick while a port is chosen, takes each status answer as proof that
// the unit is there (the disconnect timer starts again with every answer and
// reports the unit lost when it runs out), reads the unit's frames and
// assembles a full-program receive into its 40 x 40 table. It reports only
// through signals; what the user sees is up to its owner.
//
// Two kinds of unit are told apart by their serial number: up to
// LastSingleStateSerialNumber a single-state unit, which keeps only the
// impulse widths shown; above it a full-program unit.
class DeviceLink : public QObject
{
    Q_OBJECT

public:
    // Command bytes carried by a command frame.
    enum Command : quint8 {
        STATUS_TICK = 0xA5,
        GET_STATUS = 0x84,
        STATUS_HEATER = 0x9A,
        STATUS_START = 0x91,
        STATUS_STOP = 0x96,
        STATUS_PAUSE = 0x99
    };
    Q_ENUM(Command)

    static constexpr quint32 LastSingleStateSerialNumber = 202550097u;
    static bool isSingleStateSerial(quint32 serialNumber)
    {
        return serialNumber <= LastSingleStateSerialNumber;
    }

    // The link's intervals in milliseconds: a status tick every tickMs; the
    // unit counts as lost disconnectMs after its last status answer; a
    // full-program receive ends when no pair frame came for receiveSilenceMs.
    struct Timing
    {
        int tickMs = 1000;
        int disconnectMs = 2000;
        int receiveSilenceMs = 3000;
    };

    explicit DeviceLink(QObject *parent = nullptr);
    ~DeviceLink() override;

    void setTiming(const Timing &timing);
    Timing timing() const { return m_timing; }

    // Opens the port at systemLocation (a device path, or a port name) for
    // reading and writing and starts the status ticks. An open port is
    // closed first, and a running receive ends with receiveBroken. When the
    // port cannot be opened, the reason goes to *reason and portOpenFailed
    // and false is returned; the ticks go on all the same, so the link looks
    // like one to a silent unit.
    bool open(const QString &systemLocation, QString *reason = nullptr);
    // Closes the port and stops the ticks. The disconnect timer runs on, so
    // a unit that was there is reported lost when it runs out.
    void close();
    bool isOpen() const { return m_port.isOpen(); }
    // Starts the ticks afresh (the first after a whole tick interval).
    void restartTicks();

    // The serial number of the last status answer; 0 before the first. It
    // is kept when the unit is lost.
    quint32 serialNumber() const { return m_serialNumber; }
    // True from a status answer until the disconnect timer runs out.
    bool isConnected() const { return m_disconnectTimer.isActive(); }
    bool isSingleState() const { return isSingleStateSerial(m_serialNumber); }
    // The start letter of pair and segment frames: 'V' when the unit's last
    // bytes held a 'V', else 'A'.
    char startLetter() const { return m_frameReader.peerUsesV() ? 'V' : 'A'; }

    // Writers. Each frame goes to the port in one write.
    void sendCommand(quint8 command); // the 'V' copy, then the 'A' copy
    void sendPairFrames(const QList<int> &widths);
    void sendSegmentFrame(quint8 b4, quint8 b5, quint8 b6);
    static quint8 frameChecksum(const char *bytes, int length);
    // False, with the reason in *reason, when the port is closed or refuses
    // the bytes; a refusal by an open port is also reported by writeFailed.
    bool write(const QByteArray &bytes, QString *reason = nullptr);
    qint64 bytesToWrite() const { return m_port.bytesToWrite(); }

    // Asks the unit for its program (GET_STATUS). For a full-program unit
    // the assembly of the 40 steps starts at step 0 together with the
    // silence timer; a single-state unit's pair frames are reported by
    // singleStateCodes whenever they come.
    void startReceive();
    // Ends a running full-program receive without a signal; false when none
    // was running.
    bool cancelReceive();
    bool isReceiving() const { return m_assembler.isActive(); }
    // The step that the unit's next pair frames fill.
    int receiveStep() const { return m_receiveStep; }

    // The link's own port and timers, for a look from outside.
    const QSerialPort &serialPort() const { return m_port; }
    const QTimer &statusTimer() const { return m_statusTimer; }
    const QTimer &disconnectTimer() const { return m_disconnectTimer; }

public slots:
    void sendStatusTick();
    // One reader pass over what the port has received; runs on every
    // arrival of data.
    void onReadyRead();

signals:
    // A valid status answer; the link is connected from now on.
    void unitAnswered(quint32 serialNumber);
    // No status answer for the disconnect interval.
    void unitLost();
    // A pair frame of the running receive is about to fill step `step`.
    void receiveProgress(int step);
    // The 40th step is in: 1600 widths, index 40 * pair + step.
    void programReceived(const QList<int> &table);
    // A pair frame of a single-state unit, with its codes read as widths.
    void singleStateCodes(const ReceivedFrame &frame, const QList<int> &widths);
    // A full-program receive ended without a program.
    void receiveBroken(const QString &reason);
    // An open port refused bytes.
    void writeFailed(const QString &reason);
    void portOpenFailed(const QString &reason);
    // The port was closed because its device went away (an adapter pulled
    // out, a unit that hung up).
    void portLost(const QString &reason);
    // Bytes left the port.
    void bytesWritten(qint64 bytes);

private slots:
    void onDisconnectTimeout();
    void onReceiveSilence();
    void onErrorOccurred(QSerialPort::SerialPortError error);

private:
    void onStatusAnswer(quint32 serialNumber);
    void onPairCodes(const ReceivedFrame &frame);
    void endReceive(const QString &reason);

    Timing m_timing;
    QSerialPort m_port;
    QTimer m_statusTimer;
    QTimer m_disconnectTimer;
    QTimer m_receiveTimer;
    FrameReader m_frameReader;
    quint32 m_serialNumber = 0;
    int m_receiveTable[40][40] = {};
    int m_receiveStep = 0;
    ReceiveAssembler m_assembler{m_receiveTable, &m_receiveStep};
    char m_frameBuffer[17] = {};
};
