#pragma once

#include <QtGlobal>

// What the program tells the C library and the system about memory it no
// longer uses. Only glibc on Linux is told anything; elsewhere each of
// these does nothing.
class MemoryRelease
{
public:
    // Gives the free memory inside the heap back to the system, the free
    // pages between blocks in use included: for the moments after much has
    // been freed at once (a pop-up or a print preview closed, the start's
    // pictures decoded). glibc on its own gives back only the top of the
    // heap, and pictures freed in its middle stay resident.
    static void giveBack();
    // Drops the pages wholly inside [data, data + size) of read-only data
    // mapped from the program's file (a picture compiled into it, once
    // decoded): they are read from the file again if they are used again.
    static void dropPages(const void *data, qint64 size);
};
