#pragma once

#include <QtGlobal>

// What the program tells the C library and the system about memory it no
// longer uses. Only glibc on Linux is told anything; elsewhere each of
// these does nothing.
class MemoryRelease
{
public:
    // At the very start, before anything large is allocated: blocks of
    // 128 KiB and more (decoded pictures, a preview's pages) are mapped each
    // on its own, so that freeing one gives it back at once. Left to itself,
    // glibc raises that threshold to the largest block freed so far, keeps
    // later pictures in its heap, and the heap, fragmented by them, hardly
    // ever shrinks.
    static void setUp();
    // Gives the free memory inside the heap back to the system: for the
    // moment after much has been freed at once (a print preview closed).
    static void giveBack();
    // Drops the pages wholly inside [data, data + size) of read-only data
    // mapped from the program's file (a picture compiled into it, once
    // decoded): they are read from the file again if they are used again.
    static void dropPages(const void *data, qint64 size);
};
