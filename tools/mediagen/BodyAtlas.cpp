#include <algorithm>
#include <vector>

#include "tools/mediagen/AtlasCoverage.h"
#include "tools/mediagen/AtlasLayout.h"
#include "tools/mediagen/FishSkin.h"
#include "tools/mediagen/Painters.h"

namespace {

// Spreads colour from painted texels into the unpainted ones around them, a ring
// per pass, so linear filtering at an outline never reaches an unrelated colour.
// Alpha travels with the colour; the caller fades it by the outline distance.
void BleedColour(Canvas& canvas, std::vector<std::uint8_t>& filled, int passes) {
  const int w = canvas.Width(), h = canvas.Height();
  std::vector<std::size_t> fresh;
  std::vector<Rgba> values;
  for (int pass = 0; pass < passes; ++pass) {
    fresh.clear();
    values.clear();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::size_t i = static_cast<std::size_t>(y) * w + x;
        if (filled[i]) continue;
        Rgba sum{0, 0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            int nx = (x + dx + w) % w, ny = (y + dy + h) % h;  // the atlas wraps both ways
            std::size_t j = static_cast<std::size_t>(ny) * w + nx;
            if (!filled[j]) continue;
            const Rgba& p = canvas.At(nx, ny);
            sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
            ++count;
          }
        if (count == 0) continue;
        fresh.push_back(i);
        values.push_back({sum.r / count, sum.g / count, sum.b / count, sum.a / count});
      }
    for (std::size_t k = 0; k < fresh.size(); ++k) {
      filled[fresh[k]] = 1;
      canvas.At(static_cast<int>(fresh[k] % w), static_cast<int>(fresh[k] / w)) = values[k];
    }
  }
}

}  // namespace

Canvas PaintBodyAtlas(const AtlasLayout& layout) {
  const int w = BodyAtlasWidth, h = BodyAtlasHeight;
  AtlasCoverage cover = CoverLayout(layout, w, h);
  Canvas canvas(w, h, {0, 0, 0, 0});
  std::vector<std::uint8_t> filled(static_cast<std::size_t>(w) * h, 0);
  const AtlasPiece* pieceOf[8] = {};
  for (const AtlasPiece& piece : layout.pieces) pieceOf[static_cast<int>(piece.part)] = &piece;

  Rgba finSum{0, 0, 0, 0};
  int finCount = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::size_t i = cover.Index(x, y);
      if (cover.part[i] < 0) continue;
      const AtlasPiece& piece = *pieceOf[cover.part[i]];
      Rgba c = piece.part == AtlasPart::Body ? BodySkin(layout, cover.x[i], cover.y[i])
                                             : FinSkin(layout, piece, cover.x[i], cover.y[i], cover.a[i], cover.b[i]);
      canvas.At(x, y) = c;
      filled[i] = 1;
      if (piece.part != AtlasPart::Body) {
        finSum = {finSum.r + c.r, finSum.g + c.g, finSum.b + c.b, 0};
        ++finCount;
      }
    }

  BleedColour(canvas, filled, 8);
  Rgba rest = finCount ? Rgba{finSum.r / finCount, finSum.g / finCount, finSum.b / finCount, 0} : Rgba{0, 0, 0, 0};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::size_t i = cover.Index(x, y);
      if (cover.part[i] >= 0) continue;
      Rgba& p = canvas.At(x, y);
      if (!filled[i]) p = rest;
      // Alpha falls to 0 just outside an outline; the body keeps its edge solid a
      // little longer so its silhouette never shows a fringe.
      float d = cover.outlineDistance[i];
      float keep = cover.nearestPart[i] < 0 ? 0.0f
                   : cover.nearestPart[i] == static_cast<int>(AtlasPart::Body) ? 1.0f - SmoothStep(0.8f, 2.0f, d)
                                                                              : 1.0f - SmoothStep(0.0f, 1.5f, d);
      p.a *= keep;
    }

  // The tail's edge at u = 1 is filtered across the wrap with column 0.
  for (int y = 0; y < h; ++y) canvas.At(0, y) = canvas.At(w - 1, y);
  return canvas;
}

Canvas PaintBodyAtlas() { return PaintBodyAtlas(BuildFishLayout()); }
