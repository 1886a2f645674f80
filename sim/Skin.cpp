#include "scene/Fish.h"

void Fish::UpdateSkin() {}
