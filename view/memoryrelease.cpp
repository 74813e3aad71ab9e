/*
 * Tells glibc and the Linux kernel which memory need not stay resident.
 */
#include "view/memoryrelease.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

void MemoryRelease::giveBack()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void MemoryRelease::dropPages(const void *data, qint64 size)
{
#if defined(Q_OS_LINUX)
    const quintptr page = quintptr(sysconf(_SC_PAGESIZE));
    if (!data || size <= 0 || page == 0)
        return;
    // The start rounds up and the end down, sparing neighbouring data: with 4096-byte pages, 10000
    // bytes at 5000 drop only 8192 to 12288.
    const quintptr begin = (quintptr(data) + page - 1) / page * page;
    const quintptr end = (quintptr(data) + quintptr(size)) / page * page;
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}
