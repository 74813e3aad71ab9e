/*
 * Turns the event-driven serial port into calls that wait for a result. waitForUnit(), write() and
 * receive() start something and then run the event loop in runUntil(), while the port and timer
 * slots set the flags these waits look at. open() must succeed first. A broken link or a requested
 * stop ends a running wait early, and the caller then picks the reason from the flags.
 */
#include "unitlink.h"

#include "device/framecodec.h"
#include "app/mainwindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <csignal>

namespace {

// This is the type that a signal handler may set, and volatile makes the loop read it anew each
// time. It is not cleared again, so one stop also ends later waits.
volatile std::sig_atomic_t stopRequested = 0;

// Started on first use and shared by all waits, so deadlines and the time of the last pair frame
// count from the same origin.
QElapsedTimer &monotonic()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

} // namespace

UnitLink::UnitLink(QObject *parent)
    : QObject(parent)
{
    m_tickTimer.setInterval(TickMs);
    connect(&m_tickTimer, &QTimer::timeout, this, &UnitLink::onTick);
    connect(&m_port, &QSerialPort::readyRead, this, &UnitLink::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &UnitLink::onErrorOccurred);
}

UnitLink::~UnitLink()
{
    close();
}

void UnitLink::requestStop()
{
    stopRequested = 1;
}

bool UnitLink::open(const QString &port, QString *error)
{
    m_portArgument = port;
    m_port.setPortName(port);
    m_port.setBaudRate(QSerialPort::Baud38400);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        *error = QStringLiteral("cannot open port %1: %2").arg(port, m_port.errorString());
        return false;
    }
    // Clearing the flag here lets the same object be used again after a link broke.
    m_broken = false;
    return true;
}

void UnitLink::close()
{
    m_tickTimer.stop();
    if (m_port.isOpen())
        m_port.close();
}

bool UnitLink::waitForUnit(int waitMs, QString *error)
{
    // Cleared before the command goes out, so an earlier answer cannot satisfy this wait.
    m_answered = false;
    // The timer fires for the first time only after a full TickMs, so the first tick is sent by
    // hand. The timer is left running on return.
    sendCommand(MainWindow::STATUS_TICK);
    m_tickTimer.start();
    const qint64 deadline = monotonic().elapsed() + waitMs;
    if (runUntil([this] { return m_answered; }, [deadline] { return monotonic().elapsed() >= deadline; }))
        return true;
    if (m_broken)
        *error = m_brokenReason;
    else if (stopRequested)
        *error = QStringLiteral("interrupted");
    else
        *error = QStringLiteral("the unit on %1 did not answer within %2 s")
                     .arg(m_portArgument)
                     .arg(waitMs / 1000.0);
    return false;
}

bool UnitLink::write(const QByteArray &bytes, QString *error)
{
    if (m_broken) {
        *error = m_brokenReason;
        return false;
    }
    if (m_port.write(bytes) != bytes.size()) {
        *error = QStringLiteral("the port refused the data: %1").arg(m_port.errorString());
        return false;
    }
    // At 38400 baud the bytes take about 0.26 ms each on the line.
    const qint64 deadline = monotonic().elapsed() + 5000 + bytes.size();
    // write() only queues the data, hence the wait for an empty queue. The deadline allows 1 ms
    // per byte and 5 s on top: 1600 bytes get 6.6 s where the line needs about 0.42 s.
    if (!runUntil([this] { return m_port.bytesToWrite() == 0; },
                  [deadline] { return monotonic().elapsed() >= deadline; })) {
        *error = m_broken ? m_brokenReason
                          : QStringLiteral("the port did not pass the data on: %1").arg(m_port.errorString());
        return false;
    }
    return true;
}

bool UnitLink::receive(const PairHandler &handler, QString *error)
{
    m_handler = handler;
    m_transferDone = false;
    m_transferFailed = false;
    m_transferReason.clear();
    // Counting starts now, so the unit has the whole SilenceMs for its first frame.
    m_lastPairFrame = monotonic().elapsed();
    sendCommand(MainWindow::GET_STATUS);
    // Ticks go on: the reader takes up a frame once a further one begins to
    // arrive, so the unit's next status answer releases the last pair frame.
    if (!m_tickTimer.isActive())
        m_tickTimer.start();
    // The limit is on silence and not on the whole transfer: each pair frame moves m_lastPairFrame
    // on. Status answers do not, so a unit that only answers ticks still times out.
    const bool done = runUntil([this] { return m_transferDone || m_transferFailed; },
                               [this] { return monotonic().elapsed() - m_lastPairFrame >= SilenceMs; });
    // The handler may refer to the caller's local variables, so it must not be called once this
    // method has returned.
    m_handler = nullptr;
    if (done && !m_transferFailed)
        return true;
    if (m_transferFailed)
        *error = m_transferReason;
    else if (m_broken)
        *error = m_brokenReason;
    else if (stopRequested)
        *error = QStringLiteral("interrupted");
    else
        *error = QStringLiteral("the unit fell silent for %1 s during the transfer").arg(SilenceMs / 1000);
    return false;
}

bool UnitLink::runUntil(const std::function<bool()> &done, const std::function<bool()> &timedOut)
{
    // A short timer wakes the loop to look at the clock and the stop flag.
    QTimer wake;
    wake.start(20);
    // done() is tested before the reasons to give up, so a result that arrives in the last round
    // still counts.
    while (!done()) {
        if (m_broken || stopRequested || timedOut())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

void UnitLink::sendCommand(quint8 command)
{
    if (!m_port.isOpen() || m_broken)
        return;
    m_port.write(FrameCodec::commandFrames(command));
}

void UnitLink::onTick()
{
    sendCommand(MainWindow::STATUS_TICK);
}

void UnitLink::onReadyRead()
{
    const QList<ReceivedFrame> frames = m_reader.pass(m_port.readAll());
    // One read can bring several frames. Once the handler has finished or failed, the remaining
    // pair frames are skipped, while status answers are still taken.
    for (const ReceivedFrame &frame : frames) {
        if (frame.kind == ReceivedFrame::StatusAnswer) {
            m_serialNumber = frame.serialNumber;
            m_answered = true;
        } else if (m_handler && !m_transferDone && !m_transferFailed) {
            m_lastPairFrame = monotonic().elapsed();
            if (m_handler(frame, &m_transferFailed, &m_transferReason))
                m_transferDone = true;
        }
    }
}

void UnitLink::onErrorOccurred(QSerialPort::SerialPortError error)
{
    // Neither of these means a lost link, so the waits go on.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError)
        return;
    if (error == QSerialPort::OpenError || error == QSerialPort::DeviceNotFoundError
        || error == QSerialPort::PermissionError)
        return; // reported by open()
    m_broken = true;
    m_brokenReason = QStringLiteral("the link to the unit broke (port closed or unit gone): %1").arg(m_port.errorString());
    m_tickTimer.stop();
}
