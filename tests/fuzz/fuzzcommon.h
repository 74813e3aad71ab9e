#pragma once

// Shared by the libFuzzer targets and by tst_fuzzregressions, which replays
// the kept inputs through the same bodies in the normal test run.

#include <QApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// A property of the code under test that must hold for every input.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "FUZZ_CHECK failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);         \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

namespace Fuzz {

// The readers log a debug line for every bad frame or missing file; at
// tens of thousands of inputs a second that would be all the fuzzer does.
inline void silenceLog()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            std::abort();
        }
    });
}

// Targets that build graphics items need an application object; the
// offscreen platform keeps them independent of a display.
inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace Fuzz
