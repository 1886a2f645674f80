#include "scene/Fish.h"

void Fish::SimulateStep() {}
