#include "clisupport.h"

#include "model/oddvalues.h"
#include "model/programdocument.h"

#include <QSaveFile>

#include <cstdio>

namespace {

void messageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The off-screen platform's note about a missing runtime folder.
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "mevolta-cli: %s\n", message.toLocal8Bit().constData());
}

} // namespace

void CliSupport::out(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

int CliSupport::fail(int code, const QString &message)
{
    std::fprintf(stderr, "mevolta-cli: %s\n", message.toLocal8Bit().constData());
    return code;
}

void CliSupport::note(const QString &text)
{
    std::fprintf(stderr, "mevolta-cli: note: %s\n", text.toLocal8Bit().constData());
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
