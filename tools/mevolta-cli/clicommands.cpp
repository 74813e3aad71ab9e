#include "clicommands.h"

#include "exitcode.h"
#include "app/filenames.h"
#include "device/framereader.h"
#include "model/programdocument.h"
#include "print/programscene.h"
#include "programdescription.h"
#include "device/framecodec.h"
#include "view/body.h"
#include "view/miosuit.h"
#include "progressbar.h"
#include "device/receiveassembler.h"
#include "unitlink.h"
#include "app/version.h"
#include "model/programstore.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

void out(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

const char *statusName(int status)
{
    static const char *names[] = {"BothDisabled", "FirstEnabled", "SecondEnabled", "BothEnabled", "Intervals"};
    return status >= 0 && status < 5 ? names[status] : "?";
}

QString describeText(const QJsonObject &program)
{
    QString text;
    QTextStream s(&text);
    s << "Halfhour mode: " << (program.value("halfhourMode").toBool() ? "on" : "off") << '\n';
    for (const QJsonValue &halfValue : program.value("halfhours").toArray()) {
        const QJsonObject half = halfValue.toObject();
        s << "\nHalf-hour " << half.value("halfhour").toInt() + 1 << "\n  Base impulses:\n";
        for (const QJsonValue &p : half.value("pairs").toArray()) {
            const QJsonObject pair = p.toObject();
            const int us = pair.value("us").toInt();
            s << "    " << qSetFieldWidth(2) << pair.value("id").toInt() << qSetFieldWidth(0) << "  "
              << (us ? QStringLiteral("%1 us").arg(us, 3) : QStringLiteral("off   ")) << "  "
              << pair.value("name").toString() << '\n';
        }
        for (const char *bodyHalf : {"upper", "lower"}) {
            const QJsonArray records = half.value("intervals").toObject().value(bodyHalf).toArray();
            s << "  Intervals, " << bodyHalf << " body:" << (records.isEmpty() ? " none" : "") << '\n';
            for (const QJsonValue &r : records) {
                const QJsonObject record = r.toObject();
                s << "    pair " << record.value("pair").toInt() << "  " << record.value("start").toInt()
                  << ".." << record.value("end").toInt() << "  " << record.value("us").toInt() << " us  "
                  << record.value("name").toString() << '\n';
            }
        }
        s << "  Part statuses:";
        const QJsonArray statuses = half.value("partStatuses").toArray();
        for (int part = 0; part < statuses.size(); ++part) {
            s << (part % 6 == 0 ? "\n    " : "  ") << part << ' ' << statusName(statuses.at(part).toInt());
        }
        s << '\n';
    }
    QStringList heaters;
    for (const QJsonValue &h : program.value("heatersOn").toArray())
        heaters << QString::number(h.toInt());
    s << "\nHeaters on: " << (heaters.isEmpty() ? QStringLiteral("none") : heaters.join(' ')) << '\n';
    return text;
}

// Opens the output before any work, so an output that cannot be written is
// reported before a transfer starts; nothing reaches the file's name until
// commit().
bool openOutput(QSaveFile *file, QString *error)
{
    if (!file->open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(file->fileName(), file->errorString());
        return false;
    }
    return true;
}

bool commitOutput(QSaveFile *file, const QByteArray &bytes, QString *error)
{
    // A buffered write that failed (a full disk) can still let commit()
    // succeed and put an empty file in place of the old one: every byte is
    // flushed and checked first, and on any fault the old file stays.
    const bool written = file->write(bytes) == bytes.size() && file->flush()
        && file->error() == QFileDevice::NoError;
    if (!written || !file->commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file->fileName(), file->errorString());
        if (!written)
            file->cancelWriting();
        return false;
    }
    return true;
}

// Opens the port, waits for the unit's first status answer and names the
// unit on standard output.
bool connectUnit(UnitLink &link, const CommandLine &line, QString *error)
{
    if (!link.open(line.port, error) || !link.waitForUnit(line.waitMs, error))
        return false;
    out(QStringLiteral("Unit S/N %1 (%2)\n")
            .arg(link.serialNumber())
            .arg(link.isSingleState() ? QStringLiteral("single-state") : QStringLiteral("full-program")));
    return true;
}
// Opens a program file as the Open command does, after the same whole-file
// check.
bool openProgram(ProgramDocument &document, const QString &fileName, QString *error)
{
    QString reason;
    ProgramDocument::OpenFailure failure = ProgramDocument::NoFailure;
    if (document.open(fileName, &reason, &failure))
        return true;
    *error = failure == ProgramDocument::CannotRead
        ? QStringLiteral("cannot open %1: %2").arg(fileName, reason)
        : QStringLiteral("%1 is not a valid program: %2").arg(fileName, reason);
    return false;
}
} // namespace

int CliCommands::fail(int code, const QString &message)
{
    std::fprintf(stderr, "mevolta-cli: %s\n", message.toLocal8Bit().constData());
    return code;
}

int CliCommands::run(const CommandLine &line)
{
    switch (line.command) {
    case CommandLine::Help:
        out(CommandLine::usage());
        return ExitOk;
    case CommandLine::Version:
        out(QStringLiteral("mevolta-cli %1\n").arg(QLatin1String(mevoltaVersion())));
        return ExitOk;
    case CommandLine::Info:
        return info(line);
    case CommandLine::Convert:
        return convert(line);
    case CommandLine::Ports:
        return ports(line);
    case CommandLine::Send:
        return send(line);
    case CommandLine::Receive:
        return receive(line);
    case CommandLine::ExportPdf:
        return exportPdf(line);
    case CommandLine::None:
        break;
    }
    return fail(ExitUsage, QStringLiteral("no command given"));
}

bool CliCommands::writeWhole(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QString reason;
    if (!ProgramStore::writeWhole(fileName, bytes, &reason)) {
        *error = QStringLiteral("cannot write %1: %2").arg(fileName, reason);
        return false;
    }
    return true;
}

int CliCommands::info(const CommandLine &line)
{
    ProgramDocument document;
    QString error;
    if (!openProgram(document, line.file, &error))
        return fail(ExitInvalidInput, error);
    const QJsonObject program = ProgramDescription::describe(document.program());
    if (line.json)
        out(QString::fromUtf8(QJsonDocument(program).toJson(QJsonDocument::Indented)));
    else
        out(describeText(program));
    return ExitOk;
}

int CliCommands::convert(const CommandLine &line)
{
    ProgramDocument document;
    QString error;
    if (!openProgram(document, line.file, &error))
        return fail(ExitInvalidInput, error);
    QSaveFile file(FileNames::withSuffix(line.output, QStringLiteral(".mio")));
    if (!openOutput(&file, &error) || !commitOutput(&file, ProgramDocument::serialize(document.program()), &error))
        return fail(ExitOutputNotWritable, error);
    out(QStringLiteral("%1\n").arg(file.fileName()));
    return ExitOk;
}

int CliCommands::ports(const CommandLine &line)
{
    const QList<QSerialPortInfo> infos = QSerialPortInfo::availablePorts();
    if (line.json) {
        QJsonArray list;
        for (const QSerialPortInfo &info : infos) {
            QJsonObject port{{"name", info.portName()},
                             {"location", info.systemLocation()},
                             {"description", info.description()},
                             {"manufacturer", info.manufacturer()},
                             {"serialNumber", info.serialNumber()}};
            if (info.hasVendorIdentifier())
                port.insert("vendorId", int(info.vendorIdentifier()));
            if (info.hasProductIdentifier())
                port.insert("productId", int(info.productIdentifier()));
            list.append(port);
        }
        out(QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented)));
        return ExitOk;
    }
    if (infos.isEmpty())
        std::fprintf(stderr, "mevolta-cli: no serial ports found\n");
    for (const QSerialPortInfo &info : infos) {
        QString text = info.portName() + QLatin1Char('\t') + info.systemLocation();
        if (!info.description().isEmpty())
            text += QLatin1Char('\t') + info.description();
        if (!info.manufacturer().isEmpty())
            text += QStringLiteral(" (%1)").arg(info.manufacturer());
        out(text + QLatin1Char('\n'));
    }
    return ExitOk;
}

int CliCommands::send(const CommandLine &line)
{
    ProgramDocument document;
    QString error;
    if (!openProgram(document, line.file, &error))
        return fail(ExitInvalidInput, error);
    UnitLink link;
    if (!connectUnit(link, line, &error))
        return fail(ExitNoAnswer, error);
    const bool singleState = link.isSingleState();
    const QByteArray bytes = document.uploadBytes(singleState, link.startLetter());
    if (!link.write(bytes, &error))
        return fail(ExitLinkBroken, error);
    out(QStringLiteral("Sent %1 bytes\n").arg(bytes.size()));
    return ExitOk;
}

int CliCommands::receive(const CommandLine &line)
{
    QString error;
    QSaveFile file(FileNames::withSuffix(line.output, QStringLiteral(".mio")));
    if (!openOutput(&file, &error))
        return fail(ExitOutputNotWritable, error);

    ProgramDocument document;
    UnitLink link;
    if (!connectUnit(link, line, &error))
        return fail(ExitNoAnswer, error);
    const bool singleState = link.isSingleState();
    std::fflush(stdout);

    bool received = false;
    if (singleState) {
        // Each frame's widths replace those of its pairs; the set that a type
        // 0x23 frame closes becomes the program.
        QList<int> widths = document.program().impulses[document.program().currentHalfhour];
        received = link.receive(
            [&](const ReceivedFrame &frame, bool *, QString *) {
                for (int k = 0; k < frame.codes.size(); ++k) {
                    const int id = frame.firstPair + k;
                    if (id >= 0 && id < widths.size())
                        widths[id] = FrameCodec::singleStateWidth(quint8(frame.codes.at(k)));
                }
                if (frame.closesSet)
                    document.applySingleStateWidths(widths);
                return frame.closesSet;
            },
            &error);
    } else {
        int table[40][40] = {};
        int step = 0;
        ReceiveAssembler assembler(table, &step);
        assembler.start();
        ProgressBar progress(QStringLiteral("Recieving data"), 40);
        progress.setValue(0);
        received = link.receive(
            [&](const ReceivedFrame &frame, bool *failed, QString *reason) {
                switch (assembler.addFrame(frame)) {
                case ReceiveAssembler::Completed:
                    progress.setValue(40);
                    return true;
                case ReceiveAssembler::Broken:
                    *failed = true;
                    *reason = QStringLiteral("the program was not received completely: a step lost frames on the line");
                    return false;
                case ReceiveAssembler::Ignored:
                case ReceiveAssembler::Stored:
                    progress.setValue(step);
                    break;
                }
                return false;
            },
            &error);
        progress.finish();
        if (received)
            document.applyReceivedTable(&table[0][0]);
    }
    link.close();
    if (!received)
        return fail(ExitLinkBroken, error);
    if (!commitOutput(&file, ProgramDocument::serialize(document.program()), &error))
        return fail(ExitOutputNotWritable, error);
    out(QStringLiteral("%1\n").arg(file.fileName()));
    return ExitOk;
}

int CliCommands::exportPdf(const CommandLine &line)
{
    ProgramDocument document;
    QString error;
    if (!openProgram(document, line.file, &error))
        return fail(ExitInvalidInput, error);
    const QString target = FileNames::withSuffix(line.output, QStringLiteral(".pdf"));
    QSaveFile file(target);
    if (!openOutput(&file, &error))
        return fail(ExitOutputNotWritable, error);
    // The printer writes its file as it goes; it writes into a scratch
    // folder, and the target gets the finished document in one step.
    QTemporaryDir scratch;
    const QString scratchFile = scratch.filePath(QStringLiteral("export.pdf"));
    bool rendered = false;
    if (scratch.isValid()) {
        Body *body = Body::instance();
        MioSuit *suit = MioSuit::instance();
        auto *scene = new ProgramScene(body, suit);
        rendered = scene->exportPdf(document.program(), FileNames::caption(line.file), line.heat, scratchFile);
        delete body;
        delete suit;
        delete scene;
    }
    if (!rendered)
        return fail(ExitFailure, QStringLiteral("the PDF could not be rendered"));
    QFile pdf(scratchFile);
    if (!pdf.open(QIODevice::ReadOnly))
        return fail(ExitFailure, QStringLiteral("the PDF could not be rendered: %1").arg(pdf.errorString()));
    if (!commitOutput(&file, pdf.readAll(), &error))
        return fail(ExitOutputNotWritable, error);
    out(QStringLiteral("%1\n").arg(target));
    return ExitOk;
}
