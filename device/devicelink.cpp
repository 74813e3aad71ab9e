#include "device/devicelink.h"

#include "device/framecodec.h"

#include <QDebug>

DeviceLink::DeviceLink(QObject *parent)
    : QObject(parent)
{
    m_disconnectTimer.setSingleShot(true);
    m_receiveTimer.setSingleShot(true);
    m_receiveLimitTimer.setSingleShot(true);
    connect(&m_receiveLimitTimer, &QTimer::timeout, this, &DeviceLink::onReceiveLimit);
    connect(&m_statusTimer, &QTimer::timeout, this, &DeviceLink::sendStatusTick);
    connect(&m_disconnectTimer, &QTimer::timeout, this, &DeviceLink::onDisconnectTimeout);
    connect(&m_receiveTimer, &QTimer::timeout, this, &DeviceLink::onReceiveSilence);
    m_quietTimer.setSingleShot(true);
    connect(&m_quietTimer, &QTimer::timeout, this, &DeviceLink::askForAttempt);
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
        endReceive(tr("the port was opened again"));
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

int DeviceLink::receiveLimit() const
{
    return m_timing.receiveLimitMs > 0 ? m_timing.receiveLimitMs
                                       : m_timing.receiveSilenceMs + 4 * FortyStepsLineMs;
}

bool DeviceLink::startReceive()
{
    if (m_serialNumber == 0) {
        emit receiveBroken(tr("the unit has not answered yet"));
        return false;
    }
    beginReceive(Fetch);
    return true;
}

void DeviceLink::beginReceive(Purpose purpose)
{
    m_purpose = purpose;
    m_receiveSingleState = isSingleState();
    const int steps = m_receiveSingleState ? 1 : 40;
    m_steps = QList<QList<int>>(steps, QList<int>(40, 0));
    m_stepKept = QList<bool>(steps, false);
    m_attemptNumber = 0;
    beginAttempt();
}

void DeviceLink::beginAttempt()
{
    ++m_attemptNumber;
    m_attempt = ReceiveAttempt(m_receiveSingleState ? 1 : 40, m_receiveSingleState);
    m_badChecksumsAtStart = m_frameReader.badChecksums();
    emit receiveAttemptStarted(m_attemptNumber, ReceiveAttempts);
    if (m_sinceLastPairFrame.isValid() && m_sinceLastPairFrame.elapsed() < quietMs()) {
        // The overall bound holds while the line is waited on too, so a
        // unit that never stops sending cannot hold the receive open.
        m_receiveLimitTimer.start(receiveLimit());
        m_waitingForQuiet = true;
        m_quietTimer.start(quietMs());
        return;
    }
    askForAttempt();
}

int DeviceLink::quietMs() const
{
    // At 38400 baud a unit's frames follow each other within milliseconds;
    // a tenth of a second without one means it has finished its answer.
    return qMin(100, qMax(10, m_timing.receiveSilenceMs / 4));
}

void DeviceLink::askForAttempt()
{
    if (!isReceiving())
        return;
    m_waitingForQuiet = false;
    m_attempt = ReceiveAttempt(m_receiveSingleState ? 1 : 40, m_receiveSingleState);
    m_receiveTimer.start(m_timing.receiveSilenceMs);
    m_receiveLimitTimer.start(receiveLimit());
    sendCommand(GET_STATUS);
}

bool DeviceLink::cancelReceive()
{
    const bool running = isReceiving();
    m_purpose = NoReceive;
    m_attemptNumber = 0;
    m_receiveTimer.stop();
    m_receiveLimitTimer.stop();
    m_quietTimer.stop();
    m_waitingForQuiet = false;
    return running;
}

void DeviceLink::endReceive(const QString &reason)
{
    const Purpose purpose = m_purpose;
    cancelReceive();
    if (purpose == Verify)
        emit uploadFailed(tr("the program could not be read back from the unit: %1").arg(reason), {});
    else if (purpose == Fetch)
        emit receiveBroken(reason);
}

void DeviceLink::endAttempt(const QString &why, bool limitReached)
{
    m_receiveTimer.stop();
    m_receiveLimitTimer.stop();
    m_attempt.finish();
    const int damaged = m_frameReader.badChecksums() - m_badChecksumsAtStart;
    if (m_attempt.isNumbered()) {
        for (int step = 0; step < m_steps.size(); ++step) {
            if (!m_stepKept.at(step) && m_attempt.isComplete(step)) {
                m_steps[step] = m_attempt.stepWidths(step);
                m_stepKept[step] = true;
            }
        }
    }
    if (!m_stepKept.contains(false)) {
        QList<int> widths;
        if (m_receiveSingleState) {
            widths = m_steps.first();
        } else {
            widths.reserve(40 * 40);
            for (int pair = 0; pair < 40; ++pair)
                for (int step = 0; step < 40; ++step)
                    widths.append(m_steps.at(step).at(pair));
        }
        receiveSucceeded(widths);
        return;
    }

    // Why this attempt left steps missing, the most telling reason first.
    QString reason;
    if (damaged > 0)
        reason = tr("%n frame(s) were damaged on the line (wrong checksum)", nullptr, damaged);
    else if (limitReached)
        reason = why;
    else if (m_attempt.framesTaken() > 0
             && m_attempt.completeSteps() < qMin(m_attempt.stepCount(), m_attempt.expectedSteps()))
        reason = tr("a step lost frames on the line");
    else if (!why.isEmpty())
        reason = why;
    else
        reason = tr("frames were lost on the line: the answer had %1 steps instead of %2")
                     .arg(m_attempt.stepCount())
                     .arg(m_attempt.expectedSteps());
    qDebug() << "Receive attempt" << m_attemptNumber << "broken:" << reason;
    if (m_attemptNumber < ReceiveAttempts) {
        beginAttempt();
        return;
    }
    endReceive(tr("%1 (after %2 attempts)").arg(reason).arg(m_attemptNumber));
}

void DeviceLink::receiveSucceeded(const QList<int> &widths)
{
    const Purpose purpose = m_purpose;
    const bool singleState = m_receiveSingleState;
    cancelReceive();
    if (purpose == Fetch) {
        if (singleState)
            emit singleStateReceived(widths);
        else
            emit programReceived(widths);
        return;
    }
    if (purpose != Verify)
        return;
    const QList<int> expected = m_expected;
    m_expected.clear();
    if (expected.size() != widths.size()) {
        emit uploadFailed(
            tr("the unit answered as another kind of unit than the one the program was sent to"), {});
        return;
    }
    if (expected == widths) {
        emit uploadVerified();
        return;
    }
    emit uploadFailed(tr("the unit does not hold what was sent"), describeDifferences(expected, widths));
}

bool DeviceLink::sendUpload(const QByteArray &bytes, const QList<int> &expected)
{
    cancelReceive();
    QString why;
    if (m_serialNumber == 0 || !isConnected()) {
        emit uploadFailed(tr("the unit does not answer"), {});
        return false;
    }
    if (!write(bytes, &why)) {
        emit uploadFailed(tr("the data could not be sent: %1").arg(why), {});
        return false;
    }
    // The unit takes the frames in order, so the GET_STATUS that follows the
    // upload is answered with what the upload left.
    return startVerify(expected);
}

bool DeviceLink::startVerify(const QList<int> &expected)
{
    cancelReceive();
    if (m_serialNumber == 0 || !m_port.isOpen()) {
        emit uploadFailed(tr("the unit does not answer"), {});
        return false;
    }
    m_expected = expected;
    beginReceive(Verify);
    return true;
}

QStringList DeviceLink::describeDifferences(const QList<int> &expected, const QList<int> &held, int maxLines)
{
    QStringList lines;
    const int count = int(qMin(expected.size(), held.size()));
    const int steps = count == 40 * 40 ? 40 : 1;
    int differing = 0;
    for (int pair = 0; pair < count / steps; ++pair) {
        QStringList runs;
        int step = 0;
        while (step < steps) {
            const int at = pair * steps + step;
            if (expected.at(at) == held.at(at)) {
                ++step;
                continue;
            }
            int last = step;
            while (last + 1 < steps
                   && expected.at(pair * steps + last + 1) != held.at(pair * steps + last + 1))
                ++last;
            runs << (last == step ? QString::number(step + 1)
                                  : QStringLiteral("%1-%2").arg(step + 1).arg(last + 1));
            step = last + 1;
        }
        if (runs.isEmpty())
            continue;
        ++differing;
        if (lines.size() >= maxLines)
            continue;
        if (steps == 1)
            lines << tr("pair %1: %2 us sent, %3 us held")
                         .arg(pair + 1)
                         .arg(expected.at(pair))
                         .arg(held.at(pair));
        else
            lines << tr("pair %1, steps %2").arg(pair + 1).arg(runs.join(QStringLiteral(", ")));
    }
    if (differing > lines.size() && !lines.isEmpty()) {
        lines.removeLast();
        lines << tr("and %n more pair(s)", nullptr, differing - int(lines.size()));
    }
    return lines;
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
    // Pair frames count only while a receive runs: frames nobody asked for,
    // or that come before the unit told its kind, change nothing.
    m_sinceLastPairFrame.start();
    // A unit busy sending its program is answering: it is not lost.
    if (m_disconnectTimer.isActive())
        m_disconnectTimer.start(m_timing.disconnectMs);
    if (!isReceiving())
        return;
    if (m_waitingForQuiet) {
        // Still the end of an earlier answer: wait on.
        m_quietTimer.start(quietMs());
        return;
    }
    emit receiveProgress(m_attempt.stepCount());
    switch (m_attempt.addFrame(frame)) {
    case ReceiveAttempt::Stored:
        break;
    case ReceiveAttempt::StepClosed:
        // The silence interval counts from the last completed step, so a
        // unit that sends frames but closes no step still falls silent.
        m_receiveTimer.start(m_timing.receiveSilenceMs);
        break;
    case ReceiveAttempt::Finished:
        endAttempt(QString());
        break;
    }
}

void DeviceLink::onDisconnectTimeout()
{
    m_disconnectTimer.stop();
    // A running receive or read-back ends with the unit, and says so.
    if (isReceiving())
        endReceive(tr("the unit stopped answering"));
    emit unitLost();
}

void DeviceLink::onReceiveSilence()
{
    if (isReceiving())
        endAttempt(
            tr("the unit fell silent for %1 s during the transfer").arg(m_timing.receiveSilenceMs / 1000.0));
}

void DeviceLink::onReceiveLimit()
{
    if (isReceiving())
        endAttempt(tr("the unit's answer did not end within %1 s").arg(receiveLimit() / 1000.0), true);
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
        // Nothing can go out or come in any more: the unit counts as lost
        // at once, and a running receive is over.
        m_disconnectTimer.stop();
        if (isReceiving())
            endReceive(tr("the port was lost: %1").arg(why));
        emit portLost(why);
        emit unitLost();
    }
}
