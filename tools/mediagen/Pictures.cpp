#include "tools/mediagen/Painters.h"
#include "tools/mediagen/ScenePictures.h"

namespace {

using PictureFunction = Rgba (*)(float x, float y, float px);
constexpr PictureFunction SceneFunctions[PictureCount] = {
    PaintCoralReef, PaintTropicalBeach, PaintEveningSea, PaintJellyfish, PaintAlpineLake,
    PaintMorningForest, PaintAurora, PaintCloudSea, PaintMarbledInk};

}  // namespace

Canvas PaintPicture(int k) {
  Canvas c(PictureSize, PictureSize);
  const float px = 1.0f / PictureSize;
  PictureFunction paint = SceneFunctions[k];
  c.Paint([&](float x, float y) {
    Rgba p = paint(x * px, y * px, px);
    p.a = 1.0f;
    return p;
  });
  return c;
}
