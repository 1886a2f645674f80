#include "scene/Fish.h"

void Fish::CruiseStroke() {}
