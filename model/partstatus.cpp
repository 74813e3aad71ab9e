/*
 * Combines two muscle flags into a status number and finds the name of such a number.
 */
#include "model/partstatus.h"

#include <QMetaEnum>

PartStatus::Status PartStatus::ofMuscles(bool first, bool second)
{
    return Status((first ? FirstEnabled : BothDisabled) | (second ? SecondEnabled : BothDisabled));
}

const char *PartStatus::name(int status)
{
    // valueToKey gives null for a number without an enumerator.
    const char *key = QMetaEnum::fromType<Status>().valueToKey(status);
    return key ? key : "?";
}
