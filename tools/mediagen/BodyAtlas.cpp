#include "tools/mediagen/Painters.h"

Canvas PaintBodyAtlas() {
  Canvas c(BodyAtlasWidth, BodyAtlasHeight);
  c.Paint([&](float x, float y) {
    float t = y / BodyAtlasHeight;
    Rgba p = Mix(MakeRgb(0.15f, 0.25f, 0.35f), MakeRgb(0.9f, 0.88f, 0.8f), t);
    p.a = (y > 190 && y < 440 && x < 820) ? 1.0f : 0.5f;
    return p;
  });
  return c;
}
