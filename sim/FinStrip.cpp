#include "scene/Fish.h"

void Fish::FlapLeftPelvicFin() {}
void Fish::FlapRightPelvicFin() {}
void Fish::WaveDorsalFin() {}
void Fish::WaveAnalFin() {}
