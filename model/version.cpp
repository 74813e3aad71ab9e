/*
 * Returns the version text that MEVOLTA_VERSION holds at compile time.
 */
#include "model/version.h"

const char *mevoltaVersion()
{
    return MEVOLTA_VERSION;
}
