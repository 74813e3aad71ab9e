#pragma once

#include "device/framereader.h"
#include "device/receiveassembly.h"
#include "device/receiveattempt.h"
#include "device/serialport.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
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
    // unit counts as lost disconnectMs after its last status answer; an
    // attempt of a receive ends when no step was completed for
    // receiveSilenceMs (counted from the request's crossing of the line),
    // and in any case receiveLimitMs after it began (0: receiveLimit(),
    // derived from the line time of 40 steps). The rest of an answer that
    // stopped is waited for receiveSilenceMs again.
    struct Timing
    {
        int tickMs = 1000;
        int disconnectMs = 2000;
        int receiveSilenceMs = 3000;
        int receiveLimitMs = 0;
    };

    // Attempts of a receive (the first one and the asks again) before it is
    // reported broken. Steps of several attempts are combined only by the
    // rule of ReceiveAssembly, which needs three answers for most programs
    // on a line that loses one frame in a hundred; five leave room for one
    // more lost answer.
    static constexpr int ReceiveAttempts = 5;

    // Why a transfer ended without what it was for. Each has a plain
    // sentence (failureText); what the line did in detail goes beside it.
    enum Failure {
        NoFailure,
        NotAnsweredYet, // no status answer since the port was opened
        NoAnswer,       // nothing arrives from the unit
        NoProgram,      // the unit answers status ticks but sends no program
        PortLost,       // the port went away (an adapter pulled out, a unit that hung up)
        PortReopened,   // the port was opened again during the transfer
        LineNoise,      // frames were lost or damaged in every attempt
        StoppedEarly,   // the unit stopped in its answer and did not send the rest, or did so every time
        LateAnswer,     // the answers began later than a unit answers
        TooManySteps,   // the answer had more steps than a program has
        NoEnd,          // the answer did not end within its bound
        ProgramChanged, // the unit's program changed between attempts
        NotSent,        // the port did not take the upload
        OtherKind,      // the read-back came from the other kind of unit
        NotHeld         // the unit does not hold what was sent
    };
    Q_ENUM(Failure)
    static QString failureText(Failure failure);
    // The time 40 steps of four 17-byte frames take at 38400 baud, 10 bits a
    // byte: about 0.71 s.
    static constexpr int FortyStepsLineMs = 40 * 4 * 17 * 10 * 1000 / 38400;
    // The time bytes take on the line, 10 bits a byte at 38400 baud, in
    // microseconds: 260 a byte.
    static constexpr qint64 lineMicroseconds(qint64 bytes) { return bytes * 10 * 1000000 / 38400; }
    // The bound of one attempt: the silence interval plus four times the line
    // time of 40 steps, unless the timing gives one.
    int receiveLimit() const;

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

    // Asks the unit for its program (GET_STATUS): a full-program unit answers
    // its 40 steps, a single-state unit the one set it shows. Pair frames
    // count only while a receive runs, and only after a status answer told
    // the kind of unit.
    //
    // Which frames answer a request follows the rule written in
    // receiveassembly.h: the link asks as soon as the line is quiet and the
    // unit owes no answer it stopped in; it takes an answer only when its
    // first frame comes within ReceiveAssembly::AnswerStartMs of the request
    // having crossed the line, and once its last step came and
    // ReceiveAssembly::FrameGapMs passed without a frame. An answer is taken
    // only with exactly the steps a program has: one that breaks off, goes
    // on after its last step (a step sent twice) or begins late lends
    // nothing. An answer that stopped is owed: the next request waits for
    // its rest, and without the rest the receive ends (StoppedEarly).
    //
    // A receive whose answer breaks asks again, up to ReceiveAttempts in
    // all; whole steps of several answers make a program only by the rule
    // of ReceiveAssembly. It ends with programReceived or
    // singleStateReceived, or with receiveBroken. False (with
    // receiveBroken) when the unit has not answered yet.
    bool startReceive();
    // Ends a running receive or upload check without a signal; false when
    // none was running.
    bool cancelReceive();
    // True while a receive or the read-back of an upload runs.
    bool isReceiving() const { return m_purpose != NoReceive; }
    bool isVerifying() const { return m_purpose == Verify; }
    // The step that the unit's next pair frames fill, within the attempt.
    int receiveStep() const { return isReceiving() ? m_attempt.stepCount() : 0; }
    int receiveAttempt() const { return m_attemptNumber; }
    // Why the last transfer failed; NoFailure after a success.
    Failure lastFailure() const { return m_lastFailure; }
    // True when the last upload's bytes went to the port (its read-back
    // may still have failed).
    bool uploadWritten() const { return m_uploadWritten; }
    // Steps of an answer the unit stopped in that have not come yet: no
    // request goes out before they have.
    int owedSteps() const { return m_owedSteps; }

    // Writes an upload and then reads the program back from the unit (a
    // receive as above) to compare it with `expected`: what the upload must
    // leave in the unit, 1600 widths (index 40 * pair + step) for a
    // full-program unit, 40 for a single-state one. Ends with uploadVerified
    // or uploadFailed; false, with uploadFailed, when the bytes cannot go
    // out at all (a closed port among others).
    bool sendUpload(const QByteArray &bytes, const QList<int> &expected);
    // The read-back alone, for an upload already written.
    bool startVerify(const QList<int> &expected);

    // Short lines naming the pairs and steps where `held` differs from
    // `expected` (both 1600 or both 40 widths); at most maxLines, the last
    // of which then tells how many more differ.
    static QStringList describeDifferences(const QList<int> &expected, const QList<int> &held,
                                           int maxLines = 8);

    // The link's own port and timers, for a look from outside.
    const SerialPort &serialPort() const { return m_port; }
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
    // A pair frame of the running receive is about to fill step `step` of
    // its attempt.
    void receiveProgress(int step);
    // An attempt of the running receive begins (1 .. attempts).
    void receiveAttemptStarted(int attempt, int attempts);
    // All 40 steps are in, each complete: 1600 widths, index 40 * pair + step.
    void programReceived(const QList<int> &table);
    // A single-state unit's whole set: 40 widths, index = pair.
    void singleStateReceived(const QList<int> &widths);
    // A receive ended without a program: reason is a plain sentence
    // (failureText of lastFailure()), detail what the line did, attempt by
    // attempt, or the system's words.
    void receiveBroken(const QString &reason, const QString &detail);
    // The unit holds what the upload sent.
    void uploadVerified();
    // The upload could not be sent, its read-back broke, or the unit holds
    // something else; differences names the pairs and steps that differ.
    // reason and detail as for receiveBroken.
    void uploadFailed(const QString &reason, const QStringList &differences, const QString &detail);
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
    void onReceiveLimit();
    void onPortLost(const QString &why);

private:
    void onStatusAnswer(quint32 serialNumber);
    enum Purpose { NoReceive, Fetch, Verify };
    // Where an attempt is: waiting for the rest of an answer the unit
    // stopped in, waiting for the line to fall quiet before it asks, taking
    // the answer, or waiting after the answer's last step for anything more.
    enum Phase { WaitingForRest, WaitingForQuiet, Answering, AfterLastStep };

    void onPairCodes(const ReceivedFrame &frame);
    void onQuiet();
    void beginReceive(Purpose purpose);
    void beginAttempt();
    // Asks now when the line is quiet, else once it is.
    void askWhenQuiet();
    void askForAttempt();
    // The answer of the running attempt was cut short (by silence, or by a
    // cancel): the unit owes the steps it did not send. sure: it is known
    // to have stopped, and a receive that waited in vain for the rest ends.
    void noteStoppedAnswer(bool sure);
    // Takes what the port holds now (outside a reader pass), so a decision
    // on a quiet line sees every byte that has arrived.
    void drainPort();
    qint64 nowUs() const { return m_clock.nsecsElapsed() / 1000; }
    // Microseconds since the last pair frame; very long when none came.
    qint64 quietForUs() const;
    // The attempt is over: its numbered whole steps go to the assembly, and
    // the receive ends or asks again. why is the failure should it not
    // complete the program; note what the attempt showed.
    void endAttempt(Failure why, const QString &note);
    void endReceive(Failure failure, const QString &detail);
    void receiveSucceeded(const QList<int> &widths);
    void failUpload(Failure failure, const QString &detail, const QStringList &differences = {});

    Timing m_timing;
    SerialPort m_port;
    QTimer m_statusTimer;
    QTimer m_disconnectTimer;
    QTimer m_receiveTimer;
    QTimer m_receiveLimitTimer;
    // The quiet line before an attempt asks, and after its answer's last
    // step.
    QTimer m_quietTimer;
    Phase m_phase = WaitingForQuiet;
    int m_droppedFrames = 0; // pair frames dropped while waiting to ask
    qint64 m_bytesSinceAsk = 0;
    // The line's clock: when what the link wrote has crossed the line, when
    // the running attempt's request did, and when the last pair frame and
    // the last bytes came (-1: never).
    QElapsedTimer m_clock;
    qint64 m_lineFreeUs = 0;
    qint64 m_requestCrossedUs = 0;
    qint64 m_lastPairFrameUs = -1;
    qint64 m_lastArrivalUs = -1;
    // The running attempt's answer began later than an answer begins, by
    // m_lateMs after its request crossed the line.
    bool m_late = false;
    qint64 m_lateMs = 0;
    // The rest of an answer the unit stopped in: the steps it still owes,
    // counted as they come.
    int m_owedSteps = 0;
    bool m_owedSure = false;
    qint64 m_stoppedUs = 0;     // when the answer stopped
    qint64 m_lastStatusUs = -1; // when the last status answer came
    ReceiveAttempt m_rest;
    bool m_inPass = false; // a reader pass runs
    FrameReader m_frameReader;
    quint32 m_serialNumber = 0;
    Purpose m_purpose = NoReceive;
    bool m_receiveSingleState = false;
    ReceiveAttempt m_attempt;
    ReceiveAssembly m_assembly;
    int m_attemptNumber = 0;
    int m_badChecksumsAtStart = 0;
    QStringList m_attemptNotes; // what each attempt of the receive showed
    Failure m_lastFailure = NoFailure;
    bool m_uploadWritten = false;
    QList<int> m_expected; // what the upload being checked must leave
    char m_frameBuffer[17] = {};
};
