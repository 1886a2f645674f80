// Deterministic lattice noise for the procedural pictures. Every function takes
// an optional period (in lattice cells) so a picture can wrap seamlessly.
#pragma once

#include <cmath>
#include <cstdint>

inline std::uint32_t HashCell(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// 0..1 from a cell hash.
inline float CellRandom(int x, int y, std::uint32_t seed) { return (HashCell(x, y, seed) & 0xFFFFFF) / 16777215.0f; }

inline int WrapCell(int i, int period) {
  if (period <= 0) return i;
  int m = i % period;
  return m < 0 ? m + period : m;
}

// Smooth value noise in 0..1; period 0 means no wrap.
inline float ValueNoise(float x, float y, std::uint32_t seed, int period = 0) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float fx = x - xi, fy = y - yi;
  float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  int x0 = WrapCell(xi, period), x1 = WrapCell(xi + 1, period);
  int y0 = WrapCell(yi, period), y1 = WrapCell(yi + 1, period);
  float a = CellRandom(x0, y0, seed), b = CellRandom(x1, y0, seed);
  float c = CellRandom(x0, y1, seed), d = CellRandom(x1, y1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Sum of octaves, each twice the frequency and half the weight; 0..1.
inline float FractalNoise(float x, float y, std::uint32_t seed, int octaves, int period = 0) {
  float sum = 0, weight = 0.5f, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += ValueNoise(x, y, seed + i * 101u, period) * weight;
    total += weight;
    x *= 2;
    y *= 2;
    if (period > 0) period *= 2;
    weight *= 0.5f;
  }
  return sum / total;
}
