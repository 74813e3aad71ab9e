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
    connect(&m_quietTimer, &QTimer::timeout, this, &DeviceLink::onQuiet);
    connect(&m_port, &SerialPort::readyRead, this, &DeviceLink::onReadyRead);
    connect(&m_port, &SerialPort::lost, this, &DeviceLink::onPortLost);
    connect(&m_port, &SerialPort::bytesWritten, this, &DeviceLink::bytesWritten);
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
        endReceive(PortReopened, QString());
    const bool opened = m_port.open(systemLocation);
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

int DeviceLink::quietMs() const
{
    // At 38400 baud a unit's frames follow each other within milliseconds;
    // a tenth of a second without one means it has finished its answer or
    // stopped in it. An answer that goes on later than that runs into the
    // next attempt's answer, which then has too many steps.
    return qMin(100, qMax(10, m_timing.receiveSilenceMs / 4));
}

QString DeviceLink::failureText(Failure failure)
{
    switch (failure) {
    case NoFailure:
        return QString();
    case NotAnsweredYet:
        return tr("The unit has not answered yet.");
    case NoAnswer:
        return tr("No unit answers on this port.");
    case NoProgram:
        return tr("The unit answers, but it does not send its program.");
    case PortLost:
        return tr("The connection to the unit was lost.");
    case PortReopened:
        return tr("The port was opened again.");
    case LineNoise:
        return tr("Parts of the program were lost on the line in every attempt.");
    case StoppedEarly:
        return tr("The unit stopped in the middle of its answer.");
    case TooManySteps:
        return tr("The unit's answer had more steps than a program has.");
    case NoEnd:
        return tr("The unit's answer did not end.");
    case ProgramChanged:
        return tr("The program in the unit changed while it was being read.");
    case NotSent:
        return tr("The port did not take the data.");
    case OtherKind:
        return tr("The unit answered as another kind of unit than the one the program was sent to.");
    case NotHeld:
        return tr("The unit does not hold what was sent.");
    }
    return QString();
}

bool DeviceLink::startReceive()
{
    if (m_serialNumber == 0) {
        m_lastFailure = NotAnsweredYet;
        emit receiveBroken(failureText(NotAnsweredYet), QString());
        return false;
    }
    beginReceive(Fetch);
    return true;
}

void DeviceLink::beginReceive(Purpose purpose)
{
    m_purpose = purpose;
    m_lastFailure = NoFailure;
    m_receiveSingleState = isSingleState();
    m_assembly = ReceiveAssembly(m_receiveSingleState ? 1 : 40);
    m_attemptNotes.clear();
    m_attemptNumber = 0;
    beginAttempt();
}

void DeviceLink::beginAttempt()
{
    ++m_attemptNumber;
    m_attempt = ReceiveAttempt(m_receiveSingleState ? 1 : 40, m_receiveSingleState);
    m_badChecksumsAtStart = m_frameReader.badChecksums();
    emit receiveAttemptStarted(m_attemptNumber, ReceiveAttempts);
    // Every attempt waits for a quiet line first, however long the line has
    // been quiet: frames of an earlier answer that come meanwhile are
    // dropped and the wait starts again. The attempt's bound holds during
    // the wait, so a unit that never stops sending cannot hold it open.
    m_phase = WaitingForQuiet;
    m_droppedFrames = 0;
    m_receiveTimer.stop();
    m_receiveLimitTimer.start(receiveLimit());
    m_quietTimer.start(quietMs());
}

void DeviceLink::askForAttempt()
{
    m_phase = Answering;
    m_attempt = ReceiveAttempt(m_receiveSingleState ? 1 : 40, m_receiveSingleState);
    m_badChecksumsAtStart = m_frameReader.badChecksums();
    m_bytesSinceAsk = 0;
    m_receiveTimer.start(m_timing.receiveSilenceMs);
    m_receiveLimitTimer.start(receiveLimit());
    sendCommand(GET_STATUS);
}

void DeviceLink::onQuiet()
{
    if (!isReceiving())
        return;
    if (m_phase == WaitingForQuiet)
        askForAttempt();
    else if (m_phase == AfterLastStep)
        endAttempt(NoFailure, QString()); // nothing came after the last step
}

bool DeviceLink::cancelReceive()
{
    const bool running = isReceiving();
    m_purpose = NoReceive;
    m_attemptNumber = 0;
    m_receiveTimer.stop();
    m_receiveLimitTimer.stop();
    m_quietTimer.stop();
    m_phase = WaitingForQuiet;
    return running;
}

void DeviceLink::endReceive(Failure failure, const QString &detail)
{
    const Purpose purpose = m_purpose;
    cancelReceive();
    m_lastFailure = failure;
    if (purpose == Verify)
        emit uploadFailed(failureText(failure), {}, detail);
    else if (purpose == Fetch)
        emit receiveBroken(failureText(failure), detail);
}

void DeviceLink::endAttempt(Failure why, const QString &note)
{
    m_receiveTimer.stop();
    m_receiveLimitTimer.stop();
    m_quietTimer.stop();
    m_attempt.finish();
    const int damaged = m_frameReader.badChecksums() - m_badChecksumsAtStart;
    const int expected = m_attempt.expectedSteps();

    Failure failure = why;
    QString what = note;
    if (m_attempt.isNumbered()) {
        QList<QList<int>> whole(expected);
        int complete = 0;
        for (int step = 0; step < expected; ++step) {
            if (m_attempt.isComplete(step)) {
                whole[step] = m_attempt.stepWidths(step);
                ++complete;
            }
        }
        const ReceiveAssembly::Taken taken = m_assembly.add(whole);
        if (m_assembly.isComplete()) {
            QList<int> widths;
            const QList<QList<int>> table = m_assembly.table();
            if (m_receiveSingleState) {
                widths = table.first();
            } else {
                widths.reserve(40 * 40);
                for (int pair = 0; pair < 40; ++pair)
                    for (int step = 0; step < 40; ++step)
                        widths.append(table.at(step).at(pair));
            }
            receiveSucceeded(widths);
            return;
        }
        what = tr("%1 of %2 steps arrived whole").arg(complete).arg(expected);
        failure = LineNoise;
        if (taken == ReceiveAssembly::FreshStart) {
            failure = ProgramChanged;
            what += QStringLiteral("; ")
                    + tr("step %1 differs from an earlier answer, which was set aside")
                          .arg(m_assembly.differingStep() + 1);
        } else if (taken == ReceiveAssembly::TooFewCommon) {
            what += QStringLiteral("; ")
                    + tr("only %1 steps in common with an earlier answer, which was set aside")
                          .arg(m_assembly.commonSteps());
        }
    } else if (why == StoppedEarly) {
        if (m_bytesSinceAsk == 0) {
            // Not even a status answer came: no unit answers (a unit that
            // pauses longer is asked again, and the status ticks' disconnect
            // interval ends the receive when none is there).
            failure = NoAnswer;
            what = tr("nothing arrived for %1 s after the request").arg(m_timing.receiveSilenceMs / 1000.0);
        } else if (m_attempt.framesTaken() == 0) {
            failure = NoProgram;
            what = tr("no pair frame arrived within %1 s").arg(m_timing.receiveSilenceMs / 1000.0);
        } else {
            what = tr("the answer broke off after %1 of %2 steps").arg(m_attempt.stepCount()).arg(expected);
            // Steps that lost frames run together and make an answer look
            // short: only an answer of whole steps shows a unit that stopped.
            if (m_attempt.completeSteps() < m_attempt.stepCount() || damaged > 0)
                failure = LineNoise;
        }
    } else if (why == TooManySteps) {
        what = tr("a step arrived after the last of %1").arg(expected);
    }
    if (damaged > 0)
        what += QStringLiteral("; ") + tr("frames with a wrong checksum: %1").arg(damaged);
    if (m_droppedFrames > 0)
        what += QStringLiteral("; ")
                + tr("frames of an earlier answer dropped before asking: %1").arg(m_droppedFrames);
    m_attemptNotes << tr("Attempt %1: %2.").arg(m_attemptNumber).arg(what);
    qDebug() << "Receive attempt" << m_attemptNumber << "broken:" << m_attemptNotes.constLast();
    if (m_attemptNumber < ReceiveAttempts) {
        beginAttempt();
        return;
    }
    endReceive(failure, m_attemptNotes.join(QLatin1Char('\n')));
}

void DeviceLink::receiveSucceeded(const QList<int> &widths)
{
    const Purpose purpose = m_purpose;
    const bool singleState = m_receiveSingleState;
    cancelReceive();
    m_lastFailure = NoFailure;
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
        failUpload(OtherKind, QString());
        return;
    }
    if (expected == widths) {
        emit uploadVerified();
        return;
    }
    failUpload(NotHeld, QString(), describeDifferences(expected, widths));
}

void DeviceLink::failUpload(Failure failure, const QString &detail, const QStringList &differences)
{
    m_lastFailure = failure;
    emit uploadFailed(failureText(failure), differences, detail);
}

bool DeviceLink::sendUpload(const QByteArray &bytes, const QList<int> &expected)
{
    cancelReceive();
    m_uploadWritten = false;
    QString why;
    if (m_serialNumber == 0 || !isConnected()) {
        failUpload(NoAnswer, QString());
        return false;
    }
    if (!write(bytes, &why)) {
        failUpload(NotSent, why);
        return false;
    }
    m_uploadWritten = true;
    // The unit takes the frames in order, so the GET_STATUS that follows the
    // upload is answered with what the upload left.
    return startVerify(expected);
}

bool DeviceLink::startVerify(const QList<int> &expected)
{
    cancelReceive();
    if (m_serialNumber == 0 || !m_port.isOpen()) {
        failUpload(NoAnswer, QString());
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
    const QByteArray arrived = m_port.readAll();
    m_bytesSinceAsk += arrived.size();
    const QList<ReceivedFrame> frames = m_frameReader.pass(arrived);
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
    // A unit busy sending its program is answering: it is not lost.
    if (m_disconnectTimer.isActive())
        m_disconnectTimer.start(m_timing.disconnectMs);
    if (!isReceiving())
        return;
    if (m_phase == WaitingForQuiet) {
        // Still an earlier answer: dropped, and the wait starts again.
        ++m_droppedFrames;
        m_quietTimer.start(quietMs());
        return;
    }
    // The dialog's bar never shows the last step before the program is in.
    emit receiveProgress(qMin(m_attempt.stepCount(), m_attempt.expectedSteps() - 1));
    switch (m_attempt.addFrame(frame)) {
    case ReceiveAttempt::Stored:
        break;
    case ReceiveAttempt::StepClosed:
        // The silence interval counts from the last completed step, so a
        // unit that sends frames but closes no step still falls silent.
        m_receiveTimer.start(m_timing.receiveSilenceMs);
        break;
    case ReceiveAttempt::Finished:
        // The last step is in; the answer is taken once nothing more comes.
        m_phase = AfterLastStep;
        m_receiveTimer.stop();
        m_quietTimer.start(quietMs());
        break;
    case ReceiveAttempt::Overrun:
        endAttempt(TooManySteps, QString());
        break;
    }
}

void DeviceLink::onDisconnectTimeout()
{
    m_disconnectTimer.stop();
    // A running receive or read-back ends with the unit, and says so.
    if (isReceiving())
        endReceive(NoAnswer, tr("No status answer for %1 s.").arg(m_timing.disconnectMs / 1000.0));
    emit unitLost();
}

void DeviceLink::onReceiveSilence()
{
    if (isReceiving())
        endAttempt(StoppedEarly, QString());
}

void DeviceLink::onReceiveLimit()
{
    if (!isReceiving())
        return;
    const QString seconds = QString::number(receiveLimit() / 1000.0);
    endAttempt(NoEnd, m_phase == WaitingForQuiet ? tr("the line did not fall quiet within %1 s").arg(seconds)
                                                 : tr("the answer did not end within %1 s").arg(seconds));
}

void DeviceLink::onPortLost(const QString &why)
{
    // An adapter pulled out or a unit that hung up: the port has closed
    // itself. The unit then looks silent, and opening the port again
    // reopens it.
    qDebug() << "Port lost:" << why;
    // Nothing can go out or come in any more: the unit counts as lost at
    // once, and a running receive is over.
    m_disconnectTimer.stop();
    if (isReceiving())
        endReceive(PortLost, why);
    emit portLost(why);
    emit unitLost();
}
