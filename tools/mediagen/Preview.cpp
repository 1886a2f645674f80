// The preview pane's picture: fish in blue water before two rows of picture
// blocks above a pale floor, drawn with 4x4 samples per pixel.
#include <cmath>

#include "tools/mediagen/Painters.h"
#include "tools/mediagen/PictureKit.h"

namespace {

struct SmallFish {
  float x, y, length;
  bool facingLeft;
};

// Colour of the scene at (x, y) in preview pixels.
Rgba PreviewScene(float x, float y) {
  const float h = PreviewHeight;
  const float floorY = 0.80f * h;
  Rgba water = Ramp({{0.0f, MakeRgb(0.16f, 0.50f, 0.78f)}, {0.8f, MakeRgb(0.04f, 0.18f, 0.42f)}}, y / h);
  Rgba c = water;
  if (y > floorY) {
    float t = (y - floorY) / (h - floorY);
    c = Mix(MakeRgb(0.20f, 0.32f, 0.45f), MakeRgb(0.52f, 0.56f, 0.55f), t);
    c = Scale(c, 0.92f + 0.1f * FractalNoise(x * 0.3f, y * 0.8f, 501u, 2));
  }
  // Picture blocks: four above, five below, in the nine pictures' hues, hazed by the water.
  const float hues[9] = {0.0f, 0.09f, 0.2f, 0.33f, 0.46f, 0.57f, 0.66f, 0.77f, 0.88f};
  for (int k = 0; k < 9; ++k) {
    bool upper = k >= 5;
    int slot = upper ? k - 5 : k;
    float bw = 18.0f, bh = 18.0f;
    float cx = upper ? 33.0f + slot * 29.0f : 18.5f + slot * 29.0f;
    float top = upper ? 14.0f : 44.0f;
    float left = cx - bw / 2;
    if (x < left - 2 || x > left + bw + 2 || y < top - 2 || y > top + bh + 2) continue;
    Rgba face = FromHsv(hues[k], 0.65f, 0.85f);
    float fx = (x - left) / bw, fy = (y - top) / bh;
    face = Scale(face, 0.8f + 0.3f * (1.0f - fy));
    bool inFace = fx >= 0 && fx <= 1 && fy >= 0 && fy <= 1;
    bool inFrame = x >= left - 2 && x <= left + bw + 2 && y >= top - 2 && y <= top + bh + 2;
    if (inFace)
      c = Mix(face, water, 0.2f);
    else if (inFrame)
      c = Mix(MakeRgb(0.62f, 0.58f, 0.52f), water, 0.25f);
  }
  // The lower blocks mirrored faintly in the floor.
  if (y > floorY && y < floorY + 10) {
    for (int k = 0; k < 5; ++k) {
      float left = 18.5f + k * 29.0f - 9.0f;
      if (x >= left && x <= left + 18) c = Mix(c, FromHsv(k * 0.09f, 0.5f, 0.6f), 0.25f * (1.0f - (y - floorY) / 10));
    }
  }
  // Fish in front.
  const SmallFish school[] = {{40, 72, 26, true}, {72, 64, 20, true}, {96, 80, 30, false},
                              {120, 58, 18, true}, {58, 90, 16, false}, {128, 92, 22, true}};
  for (const SmallFish& f : school) {
    float dir = f.facingLeft ? 1.0f : -1.0f;
    float u = (x - f.x) * dir / f.length, v = (y - f.y) / f.length;  // u < 0 toward the head
    float body = (u * u) / 0.16f + (v * v) / 0.018f;
    bool inTail = u > 0.33f && u < 0.55f && std::fabs(v) < (u - 0.30f) * 0.75f;
    if (body < 1.0f || inTail) {
      Rgba fish = Mix(MakeRgb(0.95f, 0.62f, 0.28f), MakeRgb(0.98f, 0.92f, 0.80f), SmoothStep(-0.08f, 0.1f, v));
      if (inTail && body >= 1.0f) fish = MakeRgb(0.90f, 0.50f, 0.25f);
      float eye = std::hypot(u + 0.26f, v + 0.03f);
      if (eye < 0.04f) fish = MakeRgb(0.05f, 0.05f, 0.08f);
      c = Mix(fish, water, 0.1f);
    }
  }
  return c;
}

}  // namespace

Canvas PaintPreview() {
  Canvas c(PreviewWidth, PreviewHeight);
  c.Paint([&](float x, float y) {
    Rgba sum{0, 0, 0, 0};
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) {
        Rgba s = PreviewScene(x - 0.5f + (i + 0.5f) / 4, y - 0.5f + (j + 0.5f) / 4);
        sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, 1};
      }
    return Rgba{sum.r / 16, sum.g / 16, sum.b / 16, 1};
  });
  return c;
}
