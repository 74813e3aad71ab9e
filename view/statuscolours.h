#pragma once

// The colours a body part's two muscles show for a part status
// (PartStatus): the muscle in use green and its partner red, both yellow
// when both are in use, both blue when intervals drive the part, none when
// neither is in use. The body picture and the pop-up view draw their
// overlays from this one rule.
class StatusColours
{
public:
    enum Colour { None, Green, Red, Yellow, Blue };

    struct Muscles
    {
        Colour first = None;
        Colour second = None;
    };

    // False, and `muscles` untouched, for a number no status has (a file
    // may hold one): a part shows nothing new for it.
    static bool of(int status, Muscles *muscles);
};
