// The five plain faces of each picture block: veined stone inside a bevelled
// border, so every face reads as a solid frame.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/Noise.h"
#include "tools/mediagen/Painters.h"

Canvas PaintBlock() {
  Canvas c(BlockSize, BlockSize);
  const float s = static_cast<float>(BlockSize);
  c.Paint([&](float x, float y) {
    float u = x / s, v = y / s;
    // Marble: a turbulent vein field over a warm grey.
    float turbulence = FractalNoise(u * 6, v * 6, 301u, 5);
    float vein = std::fabs(std::sin((u * 2.0f + v * 3.0f + 3.0f * turbulence) * 3.14159f));
    vein = std::pow(vein, 0.5f);
    float cloud = FractalNoise(u * 3, v * 3, 304u, 4);
    Rgba stone = Mix(MakeRgb(0.50f, 0.47f, 0.45f), MakeRgb(0.86f, 0.83f, 0.78f), 0.35f + 0.65f * vein * (0.6f + 0.5f * cloud));
    stone = Scale(stone, 0.92f + 0.12f * FractalNoise(u * 40, v * 40, 302u, 2));
    // Bevelled border: light on the top and left edges, dark on the bottom and right.
    const float border = 0.085f;
    float edge = std::min({u, v, 1.0f - u, 1.0f - v});
    if (edge < border) {
      float lit = (std::min(u, v) <= std::min(1.0f - u, 1.0f - v)) ? 1.25f : 0.62f;
      Rgba frame = Scale(MakeRgb(0.55f, 0.48f, 0.40f), lit * (0.9f + 0.15f * FractalNoise(u * 60, v * 8, 303u, 2)));
      stone = Mix(stone, frame, 1.0f - SmoothStep(border - 1.5f / s, border, edge));
    }
    // A thin dark groove just inside the frame.
    float groove = 1.0f - SmoothStep(0.5f / s, 2.0f / s, std::fabs(edge - border - 1.5f / s));
    return Mix(stone, MakeRgb(0.15f, 0.13f, 0.12f), groove * 0.7f);
  });
  return c;
}
