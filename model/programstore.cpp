#include "model/programstore.h"

#include "model/programfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

QString notOrdinary()
{
    return ProgramStore::tr(
        "It is not an ordinary file but a device, a pipe or a socket, so it is not read.");
}

QString tooLarge(qint64 size)
{
    return ProgramStore::tr("The file is %1 bytes long; no program file is longer than %2 bytes.")
        .arg(size)
        .arg(ProgramFile::MaximumFileBytes);
}

QString tooLarge()
{
    return ProgramStore::tr("The file is longer than %1 bytes; no program file is that long.")
        .arg(ProgramFile::MaximumFileBytes);
}

// Opens path for reading without ever waiting on it: where the system
// allows, the file is opened without blocking and looked at again once open,
// so a pipe put in its place after the first look is not waited on either.
bool openRegular(const QString &path, QFile *file, QString *reason)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(reason, ProgramStore::tr("The file cannot be opened: %1").arg(qt_error_string(errno)));
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(reason, notOrdinary());
    }
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(reason, ProgramStore::tr("The file cannot be opened: %1").arg(file->errorString()));
    }
    return true;
#else
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly))
        return fail(reason, ProgramStore::tr("The file cannot be opened: %1").arg(file->errorString()));
    if (file->isSequential()) {
        file->close();
        return fail(reason, notOrdinary());
    }
    return true;
#endif
}

// The bytes of the regular file at path, at most maxBytes of them. The
// reasons name a program file when programFile is set.
bool readBounded(const QString &path, qint64 maxBytes, bool programFile, QByteArray *bytes, QString *reason)
{
    auto tooLargeText = [&](qint64 size) {
        if (!programFile)
            return ProgramStore::tr("The file is longer than %1 bytes, more than it can hold.").arg(maxBytes);
        return size < 0 ? tooLarge() : tooLarge(size);
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(reason, ProgramStore::tr("The file does not exist."));
    if (info.isDir())
        return fail(reason, programFile ? ProgramStore::tr("It is a folder, not a program file.")
                                        : ProgramStore::tr("It is a folder, not a file."));
    if (!info.isFile())
        return fail(reason, notOrdinary());
    if (info.size() > maxBytes)
        return fail(reason, tooLargeText(info.size()));

    QFile file;
    if (!openRegular(path, &file, reason))
        return false;
    // Read in pieces up to the bound, so a file that grew since it was
    // looked at is not read without end.
    QByteArray read;
    read.reserve(qsizetype(info.size()));
    char piece[64 * 1024];
    for (;;) {
        const qint64 n = file.read(piece, sizeof piece);
        if (n < 0)
            return fail(reason, ProgramStore::tr("The file cannot be read: %1").arg(file.errorString()));
        if (n == 0)
            break;
        if (read.size() + n > maxBytes)
            return fail(reason, tooLargeText(-1));
        read.append(piece, qsizetype(n));
    }
    if (bytes)
        *bytes = read;
    return true;
}

} // namespace

bool ProgramStore::readProgramBytes(const QString &path, QByteArray *bytes, QString *reason)
{
    return readBounded(path, ProgramFile::MaximumFileBytes, true, bytes, reason);
}

bool ProgramStore::readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *reason)
{
    return readBounded(path, maxBytes, false, bytes, reason);
}

bool ProgramStore::writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, tr("The file cannot be written: %1").arg(file.errorString()));
    // The write may only fill a buffer; flushing hands every byte to the
    // system, and a full disk shows here at the latest. commit() must not
    // be trusted with a failed write: it can rename an empty temporary file
    // over the target and report success.
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
        const QString why = file.errorString();
        file.cancelWriting();
        file.commit(); // discards the temporary file; the target is not touched
        return fail(error, tr("The file cannot be written and was left as it was: %1").arg(why));
    }
    if (!file.commit())
        return fail(error,
                    tr("The file cannot be written and was left as it was: %1").arg(file.errorString()));
    return true;
}
