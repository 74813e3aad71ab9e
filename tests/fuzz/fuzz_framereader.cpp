// libFuzzer target: the frame reader, fed in chunks of varying size and
// compared pass by pass with a plain reading of the protocol.
#include "fuzzframereader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::frameReader(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
