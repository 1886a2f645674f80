#include "scene/Fish.h"

void Fish::UpdateEyes() {}
