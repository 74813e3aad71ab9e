/*
 * Looks up the two muscle colours for a part status in a plain switch that keeps no state.
 */
#include "view/statuscolours.h"

#include "model/partstatus.h"

// For a known status `muscles` must not be null: it is written without a check.
bool StatusColours::of(int status, Muscles *muscles)
{
    switch (status) {
    case PartStatus::BothDisabled:
        *muscles = {None, None};
        return true;
    case PartStatus::FirstEnabled:
        *muscles = {Green, Red};
        return true;
    case PartStatus::SecondEnabled:
        *muscles = {Red, Green};
        return true;
    case PartStatus::BothEnabled:
        *muscles = {Yellow, Yellow};
        return true;
    case PartStatus::Intervals:
        *muscles = {Blue, Blue};
        return true;
    default:
        return false;
    }
}
