// A painting surface of linear 0..1 colour with alpha, row 0 at the top.
// Painting happens in float so gradients and soft edges stay smooth; the
// writers round to 8 bits once at the end.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

struct Rgba {
  float r, g, b, a;
};

inline Rgba MakeRgb(float r, float g, float b) { return {r, g, b, 1.0f}; }
inline Rgba Mix(const Rgba& p, const Rgba& q, float t) {
  return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}
inline Rgba Scale(const Rgba& p, float s) { return {p.r * s, p.g * s, p.b * s, p.a}; }
inline float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float SmoothStep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

class Canvas {
 public:
  Canvas(int width, int height, Rgba fill = {0, 0, 0, 1})
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rgba& At(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Rgba& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // Lays colour c over the pixel with coverage t (0..1), keeping its alpha.
  void Blend(int x, int y, const Rgba& c, float t) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || t <= 0.0f) return;
    Rgba& p = At(x, y);
    float a = p.a;
    p = Mix(p, c, Clamp01(t));
    p.a = a;
  }
  // Fills every pixel from f(x, y), sampled at the pixel centre.
  template <class F>
  void Paint(F f) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) At(x, y) = f(x + 0.5f, y + 0.5f);
  }

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
};

// Hue in turns (0..1, red at 0), saturation and value 0..1.
inline Rgba FromHsv(float h, float s, float v) {
  h = (h - std::floor(h)) * 6.0f;
  int i = static_cast<int>(h) % 6;
  float f = h - std::floor(h);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}
