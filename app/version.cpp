/*
 * Hands out the text of the MEVOLTA_VERSION macro through a function.
 */
#include "app/version.h"

const char *mevoltaVersion()
{
    return MEVOLTA_VERSION;
}
