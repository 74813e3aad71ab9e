// The serial line on Windows, over the Win32 communications API: the port is
// opened for overlapped I/O and watched by a short timer, which takes what
// has arrived and finishes writes without ever blocking the event loop.

#include "device/serialport.h"

#include <windows.h>

#include <setupapi.h>

#include <QHash>
#include <QRegularExpression>

namespace {

// Milliseconds between two polls. Arrived bytes and finished writes are noticed only on a poll, so
// this is roughly the longest either waits while the event loop is free.
constexpr int PollMs = 4;

QString systemMessage(DWORD code)
{
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its address
    // here, which is why the pointer's own address is passed and LocalFree() has to follow. If the
    // code has no message, text stays null, which LocalFree() accepts.
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    QString message = length ? QString::fromWCharArray(text, int(length)).trimmed()
                             : QStringLiteral("Windows error %1").arg(code);
    LocalFree(text);
    return message;
}

// Errors that mean the device is gone, not that one call failed.
bool deviceGone(DWORD code)
{
    // fail() closes the port for these codes alone. After any other code the port stays open and
    // the timer goes on polling.
    return code == ERROR_ACCESS_DENIED || code == ERROR_BAD_COMMAND || code == ERROR_DEVICE_REMOVED
           || code == ERROR_INVALID_HANDLE || code == ERROR_OPERATION_ABORTED || code == ERROR_GEN_FAILURE
           || code == ERROR_FILE_NOT_FOUND || code == ERROR_NOT_READY;
}

QString registryString(HDEVINFO set, SP_DEVINFO_DATA *device, DWORD property)
{
    wchar_t buffer[512];
    DWORD type = 0;
    // The size passed leaves out the last character, which the line below sets to 0, so the text
    // is terminated even when the registry data is not.
    if (!SetupDiGetDeviceRegistryPropertyW(set, device, property, &type, reinterpret_cast<BYTE *>(buffer),
                                           sizeof(buffer) - sizeof(wchar_t), nullptr))
        return {};
    buffer[511] = 0;
    return QString::fromWCharArray(buffer).trimmed();
}

struct AdapterDetails
{
    QString description;
    QString manufacturer;
    QString serialNumber;
    int vendorId = -1;
    int productId = -1;
};

// What the device manager says of each COM port: its adapter's name, maker
// and USB identifiers, by port name.
QHash<QString, AdapterDetails> adapterDetails()
{
    QHash<QString, AdapterDetails> details;
    // All classes are searched, not just the ports class, so a modem with a COM port is found too.
    // What singles out a port is the PortName value in the device's own key.
    const HDEVINFO ports = SetupDiGetClassDevsW(nullptr, nullptr, nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES);
    if (ports == INVALID_HANDLE_VALUE)
        return details;
    SP_DEVINFO_DATA device;
    // The set-up API checks this size and refuses the structure without it.
    device.cbSize = sizeof(device);
    for (DWORD i = 0; SetupDiEnumDeviceInfo(ports, i, &device); ++i) {
        const HKEY key = SetupDiOpenDevRegKey(ports, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        wchar_t name[64];
        // Size in bytes, with one character held back for the terminator, since registry strings
        // need not carry one. It is set anew for each device because the query overwrites it with
        // the length found.
        DWORD size = sizeof(name) - sizeof(wchar_t);
        DWORD type = 0;
        const LONG found =
            RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE *>(name), &size);
        RegCloseKey(key);
        if (found != ERROR_SUCCESS || type != REG_SZ)
            continue;
        name[size / sizeof(wchar_t)] = 0;
        AdapterDetails adapter;
        adapter.description = registryString(ports, &device, SPDRP_FRIENDLYNAME);
        if (adapter.description.isEmpty())
            adapter.description = registryString(ports, &device, SPDRP_DEVICEDESC);
        // The friendly name ends in the port's own name, which the menu
        // shows beside it anyway.
        adapter.description.remove(QRegularExpression(QStringLiteral("\\s*\\(COM\\d+\\)$")));
        adapter.manufacturer = registryString(ports, &device, SPDRP_MFG);
        wchar_t instance[512];
        if (SetupDiGetDeviceInstanceIdW(ports, &device, instance, 511, nullptr)) {
            const QString id = QString::fromWCharArray(instance);
            // For example, VID_0010&PID_00FF\AB12 gives vendor 16, product 255 and serial number
            // AB12. The last part is optional in the pattern.
            const QRegularExpressionMatch usb =
                QRegularExpression(
                    QStringLiteral("VID_([0-9A-Fa-f]{4})&PID_([0-9A-Fa-f]{4})(\\\\([^\\\\]+))?"))
                    .match(id);
            if (usb.hasMatch()) {
                adapter.vendorId = usb.captured(1).toInt(nullptr, 16);
                adapter.productId = usb.captured(2).toInt(nullptr, 16);
                // Windows makes up an instance id containing '&' for a device that reports no
                // serial number, so such an id is not passed on as one.
                if (!usb.captured(4).contains(QLatin1Char('&')))
                    adapter.serialNumber = usb.captured(4);
            }
        }
        // The key is upper case, and availablePorts() looks names up the same way, so differences
        // in case between the two registry sources do not matter.
        details.insert(QString::fromWCharArray(name).toUpper(), adapter);
    }
    SetupDiDestroyDeviceInfoList(ports);
    return details;
}

} // namespace

// One OVERLAPPED for each direction, so that a read can run while a write is in flight. It lives
// on the heap because the system writes into it until the operation ends; close() frees it only
// after that.
struct SerialPort::Overlapped
{
    OVERLAPPED write{};
    OVERLAPPED read{};
};

QList<SerialPort::Info> SerialPort::availablePorts()
{
    // Every COM port the system knows is listed under SERIALCOMM, whatever
    // its driver; the device manager adds what it knows of the adapter.
    QList<Info> ports;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key)
        != ERROR_SUCCESS)
        return ports;
    const QHash<QString, AdapterDetails> details = adapterDetails();
    for (DWORD i = 0;; ++i) {
        wchar_t valueName[256];
        // Counted in characters, while dataSize is in bytes. Both are overwritten by the call, so
        // they are set again for each value.
        DWORD nameLength = 255;
        wchar_t data[64];
        DWORD dataSize = sizeof(data) - sizeof(wchar_t);
        DWORD type = 0;
        const LONG result = RegEnumValueW(key, i, valueName, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE *>(data), &dataSize);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS || type != REG_SZ)
            continue;
        data[dataSize / sizeof(wchar_t)] = 0;
        const QString name = QString::fromWCharArray(data).trimmed();
        // A port the device manager does not know gets the defaults: empty texts and identifiers
        // of -1.
        const AdapterDetails adapter = details.value(name.toUpper());
        ports.append({name, QStringLiteral("\\\\.\\") + name, adapter.description, adapter.manufacturer,
                      adapter.serialNumber, adapter.vendorId, adapter.productId});
    }
    RegCloseKey(key);
    return ports;
}

SerialPort::SerialPort(QObject *parent)
    : QObject(parent)
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &SerialPort::poll);
}

SerialPort::~SerialPort()
{
    // Ends a write in flight before the buffer it reads from is destroyed with the object.
    close();
}

bool SerialPort::open(const QString &systemLocation)
{
    // The old port is given up first, even if opening the new one then fails.
    close();
    QString path = systemLocation;
    // "COM3" and "\\.\COM3" name the same port; COM10 and above only open
    // in the second form.
    if (!path.startsWith(QLatin1String("\\\\.\\")))
        path.prepend(QLatin1String("\\\\.\\"));
    // The share mode of 0 gives exclusive use, which Windows requires for serial devices. With
    // FILE_FLAG_OVERLAPPED every read and write must pass an OVERLAPPED.
    const HANDLE handle =
        CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_error = systemMessage(GetLastError());
        return false;
    }
    DCB dcb{};
    dcb.DCBlength = sizeof(dcb);
    COMMTIMEOUTS timeouts{};
    // A read returns at once with what has arrived.
    timeouts.ReadIntervalTimeout = MAXDWORD;
    // The current state is read first so that the DCB fields not set here keep the driver's
    // values. The first call that fails skips the rest, so GetLastError() below belongs to it.
    const bool set = GetCommState(handle, &dcb) && [&] {
        dcb.BaudRate = CBR_38400;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        // Otherwise a line error would stop all reads and writes until it is cleared.
        dcb.fAbortOnError = FALSE;
        return SetCommState(handle, &dcb) && SetCommTimeouts(handle, &timeouts);
    }();
    if (!set) {
        // Read before CloseHandle(), which may replace the last error.
        m_error = systemMessage(GetLastError());
        CloseHandle(handle);
        return false;
    }
    PurgeComm(handle, PURGE_RXCLEAR | PURGE_TXCLEAR);
    m_handle = handle;
    m_io = new Overlapped;
    // Manual-reset events, initially unset; each operation resets its own before it starts.
    m_io->write.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_io->read.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_error.clear();
    m_poll.start();
    return true;
}

void SerialPort::close()
{
    m_poll.stop();
    if (!m_handle)
        return;
    const HANDLE handle = HANDLE(m_handle);
    // CancelIo() reaches only operations started by the calling thread, so close() belongs on the
    // thread that writes.
    CancelIo(handle);
    // Cancelling does not end the write at once. Until this wait returns, the system may still
    // read m_writing and write into m_io, so neither may be freed earlier. Reads need no such
    // wait, as poll() sees each one through.
    if (!m_writing.isEmpty()) {
        DWORD done = 0;
        GetOverlappedResult(handle, &m_io->write, &done, TRUE);
    }
    CloseHandle(m_io->write.hEvent);
    CloseHandle(m_io->read.hEvent);
    delete m_io;
    m_io = nullptr;
    CloseHandle(handle);
    m_handle = nullptr;
    m_readBuffer.clear();
    m_pending.clear();
    m_writing.clear();
}

bool SerialPort::isOpen() const
{
    return m_handle != nullptr;
}

qint64 SerialPort::write(const QByteArray &bytes)
{
    if (!m_handle) {
        m_error = QStringLiteral("the port is not open");
        return -1;
    }
    // Bytes queue here while a write is in flight, whose buffer must not change. The result is the
    // number accepted, not sent: 10 bytes written behind 64 in flight return 10, and
    // bytesToWrite() then gives 74.
    m_pending.append(bytes);
    if (m_writing.isEmpty() && !startWrite())
        return -1;
    return bytes.size();
}

qint64 SerialPort::bytesToWrite() const
{
    return m_pending.size() + m_writing.size();
}

void SerialPort::readPending()
{
    if (!m_readBuffer.isEmpty())
        emit readyRead();
    // Polls now instead of waiting for the timer; a slot that closed the port is no problem, as
    // poll() checks the handle.
    poll();
}

QByteArray SerialPort::readAll()
{
    QByteArray bytes;
    bytes.swap(m_readBuffer);
    return bytes;
}

QString SerialPort::errorString() const
{
    return m_error;
}

bool SerialPort::startWrite()
{
    if (m_pending.isEmpty())
        return true;
    m_writing.swap(m_pending);
    m_pending.clear();
    ResetEvent(m_io->write.hEvent);
    if (WriteFile(HANDLE(m_handle), m_writing.constData(), DWORD(m_writing.size()), nullptr, &m_io->write))
        return true; // finished at once; the next poll reports it
    const DWORD code = GetLastError();
    if (code == ERROR_IO_PENDING)
        return true;
    // Cleared before fail(), because close() would otherwise wait for a write that never started.
    m_writing.clear();
    fail(code);
    return false;
}

void SerialPort::poll()
{
    const HANDLE handle = HANDLE(m_handle);
    if (!handle)
        return;
    // A write handed to the system: report it once it has gone.
    if (!m_writing.isEmpty()) {
        DWORD done = 0;
        // FALSE asks without waiting; ERROR_IO_INCOMPLETE then just means that the write is still
        // going.
        if (GetOverlappedResult(handle, &m_io->write, &done, FALSE)) {
            const qint64 written = m_writing.size();
            // Emptied before the signal, so that bytesToWrite() no longer counts these bytes in a
            // slot. The slot may also close the port, hence the check of m_handle after it.
            m_writing.clear();
            emit bytesWritten(written);
            if (!m_handle || !startWrite())
                return;
        } else if (GetLastError() != ERROR_IO_INCOMPLETE) {
            fail(GetLastError());
            return;
        }
    }
    DWORD errors = 0;
    COMSTAT status{};
    // Gives the number of bytes waiting and clears any line error. As it runs on every poll that
    // gets this far, a lost device shows up even when nothing is sent.
    if (!ClearCommError(handle, &errors, &status)) {
        fail(GetLastError());
        return;
    }
    if (status.cbInQue == 0)
        return;
    QByteArray chunk(int(status.cbInQue), Qt::Uninitialized);
    DWORD read = 0;
    ResetEvent(m_io->read.hEvent);
    if (!ReadFile(handle, chunk.data(), DWORD(chunk.size()), nullptr, &m_io->read)
        && GetLastError() != ERROR_IO_PENDING) {
        fail(GetLastError());
        return;
    }
    // The bytes are there already, so the read ends at once.
    if (!GetOverlappedResult(handle, &m_io->read, &read, TRUE)) {
        fail(GetLastError());
        return;
    }
    if (read == 0)
        return;
    chunk.truncate(int(read));
    m_readBuffer.append(chunk);
    emit readyRead();
}

void SerialPort::fail(unsigned long code)
{
    m_error = systemMessage(code);
    if (!deviceGone(code))
        return;
    const QString why = m_error;
    close();
    m_error = why;
    // Emitted last, when the port is already closed, so a slot finds isOpen() false and can open a
    // port again.
    emit lost(why);
}
