#include "tools/mediagen/Noise.h"
#include "tools/mediagen/Painters.h"

Canvas PaintFloor() {
  Canvas c(FloorSize, FloorSize);
  const int period = 16;
  c.Paint([&](float x, float y) {
    float n = FractalNoise(x / FloorSize * period, y / FloorSize * period, 7u, 4, period);
    return Mix(MakeRgb(0.45f, 0.40f, 0.30f), MakeRgb(0.85f, 0.78f, 0.60f), n);
  });
  return c;
}
