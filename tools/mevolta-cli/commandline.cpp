/*
 * Turns the argument list into the fields of a CommandLine and prints nothing itself: a failure is
 * a false return with the reason in *error. A table says what each command needs and which options
 * it accepts, and the parser checks every option against the row of the command named first.
 * Options are stored one by one as they are read. The rules that involve several options, or the
 * number of files, wait until the last argument has been seen, so the order of the options does
 * not matter to them.
 */
#include "commandline.h"

#include <QHash>

namespace {

// One row of the command table. Where needsFile is false, a file argument is an error and is not
// ignored.
struct CommandInfo
{
    CommandLine::Command command;
    bool needsFile;
    bool needsOutput;
    bool needsPort;
    QStringList switches; // the options the command accepts
};

// Returned by reference because an iterator from constFind() may only be compared with constEnd()
// of the same hash. The table is built on the first call and then stays, so parse() can hold a
// reference to a row.
const QHash<QString, CommandInfo> &commands()
{
    static const QHash<QString, CommandInfo> table = {
        {QStringLiteral("info"), {CommandLine::Info, true, false, false, {"--json"}}},
        {QStringLiteral("convert"), {CommandLine::Convert, true, true, false, {"-o", "--output"}}},
        {QStringLiteral("ports"), {CommandLine::Ports, false, false, false, {"--json"}}},
        {QStringLiteral("send"),
         {CommandLine::Send, true, false, true, {"--port", "--wait", "--no-verify", "--clamp"}}},
        {QStringLiteral("receive"),
         {CommandLine::Receive, false, true, true, {"-o", "--output", "--port", "--wait"}}},
        {QStringLiteral("export-pdf"),
         {CommandLine::ExportPdf, true, true, false, {"-o", "--output", "--heat", "--sheet", "--lang"}}},
    };
    return table;
}

// Has to agree with the switches in the table. An option missing here counts as a plain switch:
// the word after it would be read as a file name, and its "=value" form refused.
bool takesValue(const QString &option)
{
    return option == "-o" || option == "--output" || option == "--port" || option == "--wait"
           || option == "--lang";
}

} // namespace

// Repeats facts kept elsewhere: the default of 5 seconds is waitMs = 5000 in the header, the exit
// codes are those of ExitCode, and the options are those in commands(). A change there has to be
// made here too.
QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: mevolta-cli COMMAND [ARGUMENTS]\n"
        "\n"
        "Commands:\n"
        "  info FILE [--json]                         describe a program file\n"
        "  convert IN -o OUT                          write a program (either layout) in the current\n"
        "                                             layout; \".mio\" is appended to OUT when missing\n"
        "  ports [--json]                             list the serial ports of the system\n"
        "  send FILE --port PORT [--wait SECONDS] [--no-verify] [--clamp]\n"
        "                                             upload a program to the control unit and read\n"
        "                                             it back to check that the unit holds it\n"
        "  receive --port PORT -o OUT [--wait SECONDS]\n"
        "                                             fetch the unit's program into OUT (\".mio\")\n"
        "  export-pdf FILE -o OUT [--heat]            one-page PDF of the body view (\".pdf\")\n"
        "  export-pdf FILE -o OUT --sheet [--lang en|ru]\n"
        "                                             the program sheet: A4 pages with the pictures,\n"
        "                                             the pairs, a step chart and the heaters\n"
        "  --help, -h                                 show this text\n"
        "  --version, -v                              show the version\n"
        "\n"
        "PORT is a port name as \"ports\" lists it (ttyUSB0) or a device path (/dev/ttyUSB0).\n"
        "--wait is how long to wait for the unit's first answer (default 5 seconds).\n"
        "\n"
        "Exit codes: 0 done, 1 other failure, 2 usage error, 3 input is not a valid program,\n"
        "4 port cannot be opened or the unit does not answer, 5 link broken during a transfer\n"
        "or the unit does not hold what was sent, 6 output cannot be written, 7 the program\n"
        "gives widths above 175 us and send was not given --clamp.\n"
        "--no-verify skips the read-back of send, for units that cannot answer with their program.\n"
        "--clamp lets send give widths above 175 us (from old files) as 175 us, the widest the\n"
        "unit takes; without it send refuses such a program before it opens the port.\n");
}

// Needs a fresh object, since fields left by an earlier parse are not reset. After a false return
// some fields may already be filled, so the caller must not use them.
bool CommandLine::parse(const QStringList &arguments, QString *error)
{
    if (arguments.isEmpty()) {
        *error = QStringLiteral("no command given");
        return false;
    }
    const QString first = arguments.first();
    // The bare word "help" counts only in first place; after a command it is taken as a file name.
    if (first == "--help" || first == "-h" || first == "help") {
        command = Help;
        return true;
    }
    if (first == "--version" || first == "-v") {
        command = Version;
        return true;
    }
    const auto found = commands().constFind(first);
    if (found == commands().constEnd()) {
        *error = QStringLiteral("unknown command \"%1\"").arg(first);
        return false;
    }
    const CommandInfo &info = *found;
    command = info.command;

    QStringList positional;
    for (int i = 1; i < arguments.size(); ++i) {
        QString option = arguments.at(i);
        QString value;
        bool hasInlineValue = false;
        // Splits at the first "=" only, so "--output=a=b.mio" gives the value "a=b.mio". Short
        // options are not split: "-o=x" stays whole and is refused below.
        if (option.startsWith("--") && option.contains('=')) {
            value = option.section('=', 1);
            option = option.section('=', 0, 0);
            hasInlineValue = true;
        }
        // Tested before the switches, as no row lists it, and returned at once, so "info --help"
        // works without a file. A mistake earlier in the line is still reported first.
        if (option == "--help" || option == "-h") {
            command = Help;
            return true;
        }
        // A lone "-" counts as a file name. Other words with a leading dash are options, so a file
        // named "-a.mio" has to be given as "./-a.mio".
        if (!option.startsWith('-') || option == "-") {
            positional.append(option);
            continue;
        }
        if (!info.switches.contains(option)) {
            *error = QStringLiteral("option %1 does not apply to %2").arg(option, first);
            return false;
        }
        if (takesValue(option)) {
            if (!hasInlineValue) {
                if (i + 1 >= arguments.size()) {
                    *error = QStringLiteral("option %1 needs a value").arg(option);
                    return false;
                }
                // Stepping i over the value keeps the loop from meeting it again as a file name.
                // The next word is taken even if it looks like an option.
                value = arguments.at(++i);
            }
            // Catches both "--port=" and an empty quoted argument. The checks after the loop rely
            // on this: an empty output, port or language there means the option was not given.
            if (value.isEmpty()) {
                *error = QStringLiteral("option %1 needs a value").arg(option);
                return false;
            }
        } else if (hasInlineValue) {
            *error = QStringLiteral("option %1 takes no value").arg(option);
            return false;
        }
        // A repeated option overwrites the earlier value, so the last one counts.
        if (option == "-o" || option == "--output") {
            output = value;
        } else if (option == "--port") {
            port = value;
        } else if (option == "--wait") {
            bool ok = false;
            const double seconds = value.toDouble(&ok);
            if (!ok || seconds <= 0 || seconds > 3600) {
                *error = QStringLiteral("--wait needs a number of seconds above 0 and up to 3600, not \"%1\"")
                             .arg(value);
                return false;
            }
            // "2.5" becomes 2500, and the upper limit of 3600 gives 3600000, which fits an int.
            // Fractions of a millisecond are cut off.
            waitMs = int(seconds * 1000);
        } else if (option == "--json") {
            json = true;
        } else if (option == "--heat") {
            heat = true;
        } else if (option == "--no-verify") {
            noVerify = true;
        } else if (option == "--clamp") {
            clamp = true;
        } else if (option == "--sheet") {
            sheet = true;
        } else if (option == "--lang") {
            if (value != "en" && value != "ru") {
                *error = QStringLiteral("--lang is en or ru, not \"%1\"").arg(value);
                return false;
            }
            language = value;
        }
    }

    const int wanted = info.needsFile ? 1 : 0;
    // "info a.mio b.mio" fails here with 2 files against 1. When none is wanted, a mismatch means
    // at least one was given, so the message can quote the first.
    if (positional.size() != wanted) {
        *error = wanted
                     ? QStringLiteral("%1 needs exactly one input file").arg(first)
                     : QStringLiteral("%1 takes no file argument (\"%2\")").arg(first, positional.value(0));
        return false;
    }
    if (wanted)
        file = positional.first();
    if (sheet && heat) {
        *error = QStringLiteral("--sheet shows the body and the heaters; it takes no --heat");
        return false;
    }
    if (!language.isEmpty() && !sheet) {
        *error = QStringLiteral("--lang applies to --sheet only");
        return false;
    }
    if (info.needsOutput && output.isEmpty()) {
        *error = QStringLiteral("%1 needs an output file: -o OUT").arg(first);
        return false;
    }
    if (info.needsPort && port.isEmpty()) {
        *error = QStringLiteral("%1 needs a port: --port PORT").arg(first);
        return false;
    }
    return true;
}
