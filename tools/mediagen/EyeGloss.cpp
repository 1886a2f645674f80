// The eye gloss: a reflection map looked up from camera-space normals, so only
// the inscribed disc is seen. Bright, mottled water surface above, dark green
// depths below, a window-like highlight at the upper left; alpha follows the
// brightness so the dark part lets the eye show through.
#include <algorithm>
#include <cmath>

#include "tools/mediagen/Noise.h"
#include "tools/mediagen/Painters.h"

Canvas PaintEyeGloss() {
  Canvas c(EyeGlossSize, EyeGlossSize);
  const float half = EyeGlossSize * 0.5f;
  c.Paint([&](float x, float y) {
    float u = (x - half) / half, v = (y - half) / half;
    // Outside the disc, continue its rim so filtering at the edge stays clean.
    float r = std::hypot(u, v);
    if (r > 1.0f) {
      u /= r;
      v /= r;
      r = 1.0f;
    }
    float up = SmoothStep(-0.7f, 0.6f, -v);
    float mottle = FractalNoise(u * 3.0f + 5.0f, v * 3.0f + 5.0f, 401u, 3);
    Rgba env = Mix(MakeRgb(0.06f, 0.22f, 0.14f), MakeRgb(0.75f, 0.92f, 0.86f), up * (0.65f + 0.5f * mottle));
    float brightness = up * (0.5f + 0.6f * mottle);
    // Rim darkening: grazing normals reflect the darker surroundings.
    env = Scale(env, 1.0f - 0.35f * SmoothStep(0.75f, 1.0f, r));
    float hx = u + 0.38f, hy = v + 0.42f;
    float highlight = std::exp(-(hx * hx * 1.6f + hy * hy) * 14.0f);
    env = Mix(env, MakeRgb(1, 1, 1), highlight);
    env.a = std::clamp(0.2f + 0.55f * brightness + highlight, 0.0f, 1.0f);
    return env;
  });
  return c;
}
