// libFuzzer target: the catalogue tables, from bytes and from a file.
#include "fuzzcatalogue.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::catalogue(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
