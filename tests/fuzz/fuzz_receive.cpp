// libFuzzer target: the bytes of a full-program unit's answers, through the
// frame reader into the receive attempts the device link makes of them.
#include "fuzzreceive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::receive(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
