// mevolta-pdf: the PDF exports of mevolta-cli. The tool hands its export-pdf
// command over to this program, installed beside it, with its command line
// as it was given; this program alone links the window system's libraries
// and the pictures, which the tool's other commands have no use for. Its
// output, messages and exit codes are the tool's.

#include "commandline.h"
#include "clisupport.h"
#include "exitcode.h"
#include "pdfexport.h"

#include <QApplication>

#include <csignal>
#include <cstdio>

namespace {

// An export is short and leaves no half-written file behind: a stop
// request lets it finish, as in the tool.
void onStopSignal(int) {}

} // namespace

int main(int argc, char *argv[])
{
    CommandLine line;
    if (!CliSupport::parseCommandLine(argc, argv, &line))
        return ExitUsage;
    if (line.command != CommandLine::ExportPdf) {
        std::fprintf(stderr, "mevolta-pdf writes the PDF exports of mevolta-cli: "
                             "mevolta-pdf export-pdf FILE -o OUT [--heat | --sheet [--lang en|ru]]\n");
        return ExitUsage;
    }

    CliSupport::installMessageHandler();
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    // The body picture is drawn off screen: a console tool needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mevolta-cli"));
    return PdfExport::run(line);
}
