/*
 * Expands the header's list a second time, defining each listed global.
 */
#include "sim/SimGlobals.h"

SIM_GLOBALS(DEFINE_LISTED_GLOBAL)
