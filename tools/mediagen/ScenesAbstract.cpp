// An abstract picture: inks of the sea's colours marbled on water, veined with gold.
#include <cmath>

#include "tools/mediagen/PictureKit.h"
#include "tools/mediagen/ScenePictures.h"

Rgba PaintMarbledInk(float x, float y, float px) {
  // The flow folds the plane twice over itself before the inks are read from it.
  float qx = FractalNoise(x * 2.0f, y * 2.0f, 1001u, 4), qy = FractalNoise(x * 2.0f + 5.2f, y * 2.0f + 1.3f, 1002u, 4);
  float rx = FractalNoise(x * 2.0f + 2.8f * qx + 1.7f, y * 2.0f + 2.8f * qy + 9.2f, 1003u, 4);
  float ry = FractalNoise(x * 2.0f + 2.8f * qx + 8.3f, y * 2.0f + 2.8f * qy + 2.8f, 1004u, 4);
  float v = FractalNoise(x * 2.0f + 3.5f * rx, y * 2.0f + 3.5f * ry, 1005u, 5);
  float bands = v * 5.0f + 1.2f * rx;
  float f = bands - std::floor(bands);
  Rgba c = Ramp({{0.0f, MakeRgb(0.02f, 0.10f, 0.24f)}, {0.3f, MakeRgb(0.04f, 0.36f, 0.50f)},
                 {0.55f, MakeRgb(0.22f, 0.66f, 0.68f)}, {0.75f, MakeRgb(0.90f, 0.92f, 0.86f)},
                 {1.0f, MakeRgb(0.05f, 0.16f, 0.34f)}},
                f);
  c = Scale(c, 0.85f + 0.3f * rx);
  // Gold veins along the band edges, as thin as the flow is fast.
  float vein = std::fmin(f, 1.0f - f) * 5.0f;
  float width = 0.004f + 0.01f * qy;
  c = Mix(c, Mix(MakeRgb(0.85f, 0.62f, 0.22f), MakeRgb(1.0f, 0.88f, 0.55f), qx), Inside(vein / 5.0f - width, px));
  return c;
}
