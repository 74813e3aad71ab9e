// libFuzzer target: the language settings file.
#include "fuzzlanguage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Installed once, before the first input; fatal Qt messages still print and abort.
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::language(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    // A failed check aborts the process and never reaches this return.
    return 0;
}
