// libFuzzer target: program files of both layouts.
#include "fuzzprogramfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::programFile(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
