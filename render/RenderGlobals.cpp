/*
 * Expands the header's list a second time to define each global it declares.
 */
#include "render/RenderGlobals.h"

RENDER_GLOBALS(DEFINE_LISTED_GLOBAL)
