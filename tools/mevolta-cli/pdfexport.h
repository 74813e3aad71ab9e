#pragma once

#include "commandline.h"

// The export-pdf command of mevolta-cli: the body view as a one-page PDF, or
// the program sheet. It draws, so it runs in mevolta-pdf, which links the
// window system's libraries and the pictures; the tool hands it over.
class PdfExport
{
public:
    // Returns the tool's exit code and reports failures on standard error.
    static int run(const CommandLine &line);
};
