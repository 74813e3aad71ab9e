#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Reading and writing whole program files on disk.
//
// Reading is bounded: only regular files are opened (a pipe, a device or a
// socket could block or never end), and nothing larger than any program can
// be is read. Writing goes through a temporary file that replaces the target
// only when every byte reached the disk, so a full disk or a failing medium
// leaves the old file whole.
class ProgramStore
{
    Q_DECLARE_TR_FUNCTIONS(ProgramStore)

public:
    // The bytes of the program file at path, at most
    // ProgramFile::MaximumFileBytes of them. False with a plain reason when
    // the path is not a regular file, is too large or cannot be read.
    // The content is not checked here: that is ProgramFile::check.
    static bool readProgramBytes(const QString &path, QByteArray *bytes, QString *reason);
    // The same for any small file the program keeps (the language settings
    // among them): only a regular file of at most maxBytes is read, never
    // waited on.
    static bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray *bytes,
                                QString *reason = nullptr);

    // Replaces the file at path with bytes, or leaves it as it was and says
    // why in error.
    static bool writeWhole(const QString &path, const QByteArray &bytes, QString *error);
};
