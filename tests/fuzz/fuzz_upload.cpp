// libFuzzer target: program files, opened as the editor opens them and
// turned into the uploads for both kinds of unit.
#include "fuzzupload.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::upload(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
