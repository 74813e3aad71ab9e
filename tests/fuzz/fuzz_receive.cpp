// libFuzzer target: the bytes of a full-program receive, through the frame
// reader and the receive assembler into the program table.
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
