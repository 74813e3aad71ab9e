#include "clisupport.h"

#include "commandline.h"

#include "model/oddvalues.h"
#include "model/programdocument.h"

#include <QSaveFile>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

void messageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The off-screen platform's note about a missing runtime folder.
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    CliSupport::write(stderr, QStringLiteral("mevolta-cli: %1\n").arg(message));
}

} // namespace

QStringList CliSupport::arguments(int argc, char *argv[])
{
    QStringList arguments;
#ifdef Q_OS_WIN
    // argv holds the arguments in the ANSI code page, which loses a Cyrillic
    // file name on a Western system: the UTF-16 command line keeps every
    // letter.
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    int count = 0;
    if (LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    return arguments;
}

bool CliSupport::parseCommandLine(int argc, char *argv[], CommandLine *line)
{
    QString error;
    if (line->parse(arguments(argc, argv), &error))
        return true;
    write(stderr, QStringLiteral("mevolta-cli: %1\nTry \"mevolta-cli --help\".\n").arg(error));
    return false;
}

void CliSupport::write(FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    // A console shows every letter when given UTF-16; bytes in the ANSI code
    // page would be read in the console's OEM one, and Cyrillic garbled.
    // Into a pipe or a file the text goes in the ANSI code page, as Windows
    // programs write it.
    std::fflush(stream);
    const HANDLE handle = HANDLE(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()), &written,
                      nullptr);
        return;
    }
#endif
    std::fputs(text.toLocal8Bit().constData(), stream);
}

void CliSupport::out(const QString &text)
{
    write(stdout, text);
}

int CliSupport::fail(int code, const QString &message)
{
    write(stderr, QStringLiteral("mevolta-cli: %1\n").arg(message));
    return code;
}

void CliSupport::note(const QString &text)
{
    write(stderr, QStringLiteral("mevolta-cli: note: %1\n").arg(text));
}

QString CliSupport::plain(QString text)
{
    return text.replace(QStringLiteral("\u00b5s"), QStringLiteral("us"));
}

bool CliSupport::openProgram(ProgramDocument &document, const QString &fileName, QString *error)
{
    QString reason;
    ProgramDocument::OpenFailure failure = ProgramDocument::NoFailure;
    OddValues odd;
    if (document.open(fileName, &reason, &failure, &odd)) {
        if (!odd.isEmpty())
            note(QStringLiteral("%1: %2.").arg(fileName, plain(odd.text())));
        return true;
    }
    *error = failure == ProgramDocument::CannotRead
                 ? QStringLiteral("cannot open %1: %2").arg(fileName, reason)
                 : QStringLiteral("%1 is not a valid program: %2").arg(fileName, reason);
    return false;
}

bool CliSupport::openOutput(QSaveFile *file, QString *error)
{
    if (!file->open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(file->fileName(), file->errorString());
        return false;
    }
    return true;
}

bool CliSupport::commitOutput(QSaveFile *file, const QByteArray &bytes, QString *error)
{
    // A buffered write that failed (a full disk) can still let commit()
    // succeed and put an empty file in place of the old one: every byte is
    // flushed and checked first, and on any fault the old file stays.
    const bool written =
        file->write(bytes) == bytes.size() && file->flush() && file->error() == QFileDevice::NoError;
    if (!written || !file->commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file->fileName(), file->errorString());
        if (!written)
            file->cancelWriting();
        return false;
    }
    return true;
}

void CliSupport::installMessageHandler()
{
    qInstallMessageHandler(messageHandler);
}
