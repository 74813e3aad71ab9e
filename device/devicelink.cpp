#include "device/devicelink.h"

#include "device/framecodec.h"

#include <QDebug>

#include <limits>

DeviceLink::DeviceLink(QObject *parent)
    : QObject(parent)
{
    m_clock.start();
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
    // Another port, or the same one afresh: nothing is known to be owed.
    m_owedSteps = 0;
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
    if (m_port.write(bytes) == bytes.size()) {
        // The bytes go out behind whatever the line still carries.
        m_lineFreeUs = qMax(m_lineFreeUs, nowUs()) + lineMicroseconds(bytes.size());
        return true;
    }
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

qint64 DeviceLink::quietForUs() const
{
    return m_lastPairFrameUs < 0 ? std::numeric_limits<qint64>::max() / 2 : nowUs() - m_lastPairFrameUs;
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
        return tr("The unit stops in the middle of its answers.");
    case LateAnswer:
        return tr("The unit answers too late.");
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
    m_late = false;
    emit receiveAttemptStarted(m_attemptNumber, ReceiveAttempts);
    // The attempt's bound holds while it waits, so a unit that never stops
    // sending cannot hold it open.
    m_droppedFrames = 0;
    m_receiveTimer.stop();
    m_quietTimer.stop();
    m_receiveLimitTimer.start(receiveLimit());
    if (m_owedSteps > 0) {
        // The unit stopped in an answer: no request before its rest came.
        m_phase = WaitingForRest;
        m_receiveTimer.start(m_timing.receiveSilenceMs);
        return;
    }
    askWhenQuiet();
}

void DeviceLink::askWhenQuiet()
{
    m_phase = WaitingForQuiet;
    const qint64 gapUs = qint64(ReceiveAssembly::FrameGapMs) * 1000;
    qint64 waitUs = gapUs - quietForUs();
    // Bytes of a frame that has begun to arrive: the line is not quiet
    // until they are a gap old.
    if (m_frameReader.bufferedSize() > 0 && m_lastArrivalUs >= 0)
        waitUs = qMax(waitUs, gapUs - (nowUs() - m_lastArrivalUs));
    if (waitUs <= 0) {
        askForAttempt();
        return;
    }
    m_quietTimer.start(int((waitUs + 999) / 1000));
}

void DeviceLink::askForAttempt()
{
    m_phase = Answering;
    m_attempt = ReceiveAttempt(m_receiveSingleState ? 1 : 40, m_receiveSingleState);
    m_badChecksumsAtStart = m_frameReader.badChecksums();
    m_bytesSinceAsk = 0;
    m_late = false;
    sendCommand(GET_STATUS);
    // The request reaches the unit behind whatever the line still carries
    // (an upload just written): the bounds count from its crossing.
    m_requestCrossedUs = qMax(m_lineFreeUs, nowUs());
    const int aheadMs = int((m_requestCrossedUs - nowUs() + 999) / 1000);
    m_receiveTimer.start(m_timing.receiveSilenceMs + aheadMs);
    m_receiveLimitTimer.start(receiveLimit() + aheadMs);
}

void DeviceLink::drainPort()
{
    if (m_inPass || !m_port.isOpen())
        return;
    m_port.readPending();
}

void DeviceLink::onQuiet()
{
    if (!isReceiving())
        return;
    drainPort();
    if (!isReceiving())
        return;
    const qint64 leftUs = qint64(ReceiveAssembly::FrameGapMs) * 1000 - quietForUs();
    switch (m_phase) {
    case WaitingForQuiet:
        askWhenQuiet();
        break;
    case Answering:
        // The last step has begun and nothing came for a gap: the answer is
        // over, its last frames lost.
        if (leftUs > 0)
            m_quietTimer.start(int((leftUs + 999) / 1000));
        else if (m_attempt.stepCount() == m_attempt.expectedSteps() - 1 && m_attempt.hasOpenStep())
            endAttempt(NoFailure, QString());
        break;
    case AfterLastStep:
        // Nothing came after the last step: the answer is taken.
        if (leftUs > 0)
            m_quietTimer.start(int((leftUs + 999) / 1000));
        else
            endAttempt(NoFailure, QString());
        break;
    case WaitingForRest:
        break;
    }
}

void DeviceLink::noteStoppedAnswer(bool sure)
{
    if (m_phase != Answering || m_attempt.framesTaken() == 0)
        return;
    const int owed = m_attempt.expectedSteps() - m_attempt.stepCount();
    if (owed <= 0)
        return;
    m_owedSteps = owed;
    m_owedSure = sure;
    m_stoppedUs = nowUs();
    m_rest = ReceiveAttempt(owed, m_receiveSingleState);
}

bool DeviceLink::cancelReceive()
{
    const bool running = isReceiving();
    // An answer cut off by the cancel goes on on the line: the unit owes it.
    if (running)
        noteStoppedAnswer(false);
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
    // An answer that fell silent before its last step: the unit owes the
    // rest. Its steps all whole show that the unit stopped; a step that
    // lost frames may instead have run into the next (it takes four lost
    // frames in a row), and the answer may be over.
    if (why == StoppedEarly)
        noteStoppedAnswer(m_frameReader.badChecksums() == m_badChecksumsAtStart
                          && m_attempt.completeSteps() == m_attempt.stepCount());
    m_phase = WaitingForQuiet;
    m_attempt.finish();
    const int damaged = m_frameReader.badChecksums() - m_badChecksumsAtStart;
    const int expected = m_attempt.expectedSteps();

    Failure failure = why;
    QString what = note;
    if (m_late) {
        // Not this request's answer, whatever it holds.
        failure = LateAnswer;
        what = tr("the answer began %1 ms after the request, later than %2 ms")
                   .arg(m_lateMs)
                   .arg(ReceiveAssembly::AnswerStartMs);
        if (m_owedSteps > 0)
            what +=
                QStringLiteral("; ")
                + tr("the answer broke off after %1 of %2 steps").arg(m_attempt.stepCount()).arg(expected);
    } else if (m_attempt.isNumbered()) {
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
    if (arrived.isEmpty())
        return;
    m_bytesSinceAsk += arrived.size();
    m_lastArrivalUs = nowUs();
    const QList<ReceivedFrame> frames = m_frameReader.pass(arrived);
    m_inPass = true;
    for (const ReceivedFrame &frame : frames) {
        if (frame.kind == ReceivedFrame::StatusAnswer)
            onStatusAnswer(frame.serialNumber);
        else
            onPairCodes(frame);
    }
    m_inPass = false;
}

void DeviceLink::onStatusAnswer(quint32 serialNumber)
{
    m_lastStatusUs = nowUs();
    m_serialNumber = serialNumber;
    m_disconnectTimer.start(m_timing.disconnectMs);
    emit unitAnswered(serialNumber);
}

void DeviceLink::onPairCodes(const ReceivedFrame &frame)
{
    m_lastPairFrameUs = nowUs();
    // A unit busy sending its program is answering: it is not lost.
    if (m_disconnectTimer.isActive())
        m_disconnectTimer.start(m_timing.disconnectMs);
    // The rest of an answer the unit stopped in is counted whatever runs;
    // once its last step has begun, nothing is owed any more.
    if (m_owedSteps > 0) {
        m_rest.addFrame(frame);
        if (m_rest.stepCount() + (m_rest.hasOpenStep() ? 1 : 0) >= m_owedSteps)
            m_owedSteps = 0;
    }
    // Pair frames count only while a receive runs: frames nobody asked for,
    // or that come before the unit told its kind, change nothing.
    if (!isReceiving())
        return;
    const qint64 gapMs = ReceiveAssembly::FrameGapMs;
    switch (m_phase) {
    case WaitingForRest:
        ++m_droppedFrames;
        if (m_owedSteps > 0) {
            // The unit goes on with its answer: it gets another silence
            // interval for the rest.
            m_receiveTimer.start(m_timing.receiveSilenceMs);
            return;
        }
        m_receiveTimer.stop();
        m_phase = WaitingForQuiet;
        m_quietTimer.start(int(gapMs));
        return;
    case WaitingForQuiet:
        // Still an earlier answer: dropped, and the wait starts again.
        ++m_droppedFrames;
        m_quietTimer.start(int(gapMs));
        return;
    case Answering:
    case AfterLastStep:
        break;
    }
    if (m_attempt.framesTaken() == 0 && !m_late) {
        // The answer's first frame: in time, or not this request's answer.
        const qint64 sinceMs = (nowUs() - m_requestCrossedUs) / 1000;
        if (sinceMs > ReceiveAssembly::AnswerStartMs) {
            m_late = true;
            m_lateMs = sinceMs;
        }
    }
    // The dialog's bar never shows the last step before the program is in,
    // and shows nothing of an answer that cannot be taken.
    if (!m_late)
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
        m_quietTimer.start(int(gapMs));
        return;
    case ReceiveAttempt::Overrun:
        endAttempt(TooManySteps, QString());
        return;
    }
    // Within the last step a gap ends the answer even when its closing
    // frame was lost.
    if (m_attempt.stepCount() == m_attempt.expectedSteps() - 1 && m_attempt.hasOpenStep())
        m_quietTimer.start(int(gapMs));
}

void DeviceLink::onDisconnectTimeout()
{
    m_disconnectTimer.stop();
    // A running receive or read-back ends with the unit, and says so.
    if (isReceiving())
        endReceive(NoAnswer, tr("No status answer for %1 s.").arg(m_timing.disconnectMs / 1000.0));
    // What a lost unit owed is not waited for once it answers again.
    m_owedSteps = 0;
    emit unitLost();
}

void DeviceLink::onReceiveSilence()
{
    if (!isReceiving())
        return;
    if (m_phase == WaitingForRest) {
        // Nothing at all came since the stop, not even a status answer:
        // whether the unit is still there is for the disconnect interval to
        // tell, and the rest may come yet.
        if (m_owedSure && m_lastStatusUs < m_stoppedUs && m_disconnectTimer.isActive()) {
            m_receiveTimer.start(m_timing.receiveSilenceMs);
            return;
        }
        // The rest was waited for: the unit gave the answer up, or had sent
        // all of it with frames lost.
        const bool sure = m_owedSure;
        m_owedSteps = 0;
        if (!sure) {
            askWhenQuiet();
            return;
        }
        // The unit answers, but did not go on with its answer: asking it
        // again could take the rest, should it come yet, for the new answer.
        m_attemptNotes << tr("Attempt %1: %2.")
                              .arg(m_attemptNumber)
                              .arg(tr("the unit did not send the rest of its answer within %1 s")
                                       .arg(m_timing.receiveSilenceMs / 1000.0));
        endReceive(StoppedEarly, m_attemptNotes.join(QLatin1Char('\n')));
        return;
    }
    if (m_phase == Answering)
        endAttempt(StoppedEarly, QString());
}

void DeviceLink::onReceiveLimit()
{
    if (!isReceiving())
        return;
    const QString seconds = QString::number(receiveLimit() / 1000.0);
    const bool waiting = m_phase == WaitingForQuiet || m_phase == WaitingForRest;
    endAttempt(NoEnd, waiting ? tr("the line did not fall quiet within %1 s").arg(seconds)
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
    m_owedSteps = 0;
    emit portLost(why);
    emit unitLost();
}
