#pragma once

#include <QObject>

// What a body part shows in a half-hour: which of its two muscles carry an
// impulse, or that intervals drive it. The program keeps one per part and
// half-hour, and a program file stores them as these numbers; a file may
// hold any other number, which is kept and shows nothing.
class PartStatus
{
    Q_GADGET

public:
    // Bit 0: the first muscle carries a non-zero impulse; bit 1: the second.
    enum Status : int {
        BothDisabled = 0,
        FirstEnabled = 1,
        SecondEnabled = 2,
        BothEnabled = 3,
        Intervals = 4
    };
    Q_ENUM(Status)

    // The status of a part whose first and second muscles are in use or not.
    static Status ofMuscles(bool first, bool second);
    // The enumerator's name; "?" for a number no status has.
    static const char *name(int status);
};
