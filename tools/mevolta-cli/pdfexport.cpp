/*
 * Makes the PDF in a scratch folder and copies the finished bytes to the target in one step. The
 * program is read first and the output opened next, so a bad input or an output that cannot be
 * opened is reported before any drawing. Each stage that fails returns its own message and exit
 * code.
 */
#include "pdfexport.h"

#include "clisupport.h"
#include "exitcode.h"
#include "model/filenames.h"
#include "model/programdocument.h"
#include "print/programprinter.h"
#include "print/programsheet.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTranslator>

int PdfExport::run(const CommandLine &line)
{
    ProgramDocument document;
    QString error;
    if (!CliSupport::openProgram(document, line.file, &error))
        return CliSupport::fail(ExitInvalidInput, error);
    const QString target = FileNames::withSuffix(line.output, QStringLiteral(".pdf"));
    QSaveFile file(target);
    if (!CliSupport::openOutput(&file, &error))
        return CliSupport::fail(ExitOutputNotWritable, error);
    // The printer writes its file as it goes; it writes into a scratch
    // folder, and the target gets the finished document in one step.
    QTemporaryDir scratch;
    const QString scratchFile = scratch.filePath(QStringLiteral("export.pdf"));
    bool rendered = false;
    // Without a scratch folder nothing is drawn, and rendered stays false for the check below.
    if (scratch.isValid()) {
        if (line.sheet) {
            // An empty language, meaning no --lang, counts as English.
            const bool english = line.language != QLatin1String("ru");
            QTranslator russian;
            // Installed before the sheet is built, so that texts looked up while it is built or
            // written can be translated. If loading fails, the sheet is still made.
            if (!english && russian.load(QStringLiteral(":/i18n/Mevolta_ru_RU")))
                QCoreApplication::installTranslator(&russian);
            ProgramSheet sheet(document.program(), FileNames::caption(line.file), english);
            rendered = sheet.write(scratchFile);
            QCoreApplication::removeTranslator(&russian);
        } else {
            ProgramPrinter picture(document.program());
            picture.setCaption(FileNames::caption(line.file));
            picture.setHeat(line.heat);
            rendered = picture.exportPdf(scratchFile);
        }
    }
    // Returning before commitOutput() discards what the QSaveFile holds, so an existing target
    // stays as it was.
    if (!rendered)
        return CliSupport::fail(ExitFailure, QStringLiteral("the PDF could not be rendered"));
    QFile pdf(scratchFile);
    if (!pdf.open(QIODevice::ReadOnly))
        return CliSupport::fail(ExitFailure,
                                QStringLiteral("the PDF could not be rendered: %1").arg(pdf.errorString()));
    if (!CliSupport::commitOutput(&file, pdf.readAll(), &error))
        return CliSupport::fail(ExitOutputNotWritable, error);
    CliSupport::out(QStringLiteral("%1\n").arg(target));
    return ExitOk;
}
