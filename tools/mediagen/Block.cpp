#include "tools/mediagen/Noise.h"
#include "tools/mediagen/Painters.h"

Canvas PaintBlock() {
  Canvas c(BlockSize, BlockSize);
  c.Paint([&](float x, float y) {
    float n = FractalNoise(x / 32, y / 32, 11u, 4);
    return Mix(MakeRgb(0.35f, 0.35f, 0.38f), MakeRgb(0.7f, 0.68f, 0.66f), n);
  });
  return c;
}
