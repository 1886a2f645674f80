// The floor wraps without a seam, the nine block pictures can be told apart by
// hue and are not mirror-symmetric, and the eye gloss has its highlight inside
// the disc the eyes see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/mediagen/Painters.h"

namespace {

float ChannelDistance(const Rgba& a, const Rgba& b) {
  return (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3.0f;
}

// Mean difference between neighbouring columns (dx = 1) or rows, inside the
// picture and across its wrap.
struct EdgeSteps {
  float inside, across;
};
EdgeSteps Steps(const Canvas& c, bool columns) {
  const int n = columns ? c.Width() : c.Height(), m = columns ? c.Height() : c.Width();
  auto at = [&](int i, int k) -> const Rgba& { return columns ? c.At(i, k) : c.At(k, i); };
  double inside = 0, across = 0;
  for (int k = 0; k < m; ++k) {
    for (int i = 0; i + 1 < n; ++i) inside += ChannelDistance(at(i, k), at(i + 1, k));
    across += ChannelDistance(at(n - 1, k), at(0, k));
  }
  return {static_cast<float>(inside / (static_cast<double>(n - 1) * m)), static_cast<float>(across / m)};
}

TEST(FloorPictureTest, WrapsWithoutASeamBothWays) {
  Canvas floor = PaintFloor();
  for (bool columns : {true, false}) {
    SCOPED_TRACE(columns ? "left and right edges" : "top and bottom edges");
    EdgeSteps s = Steps(floor, columns);
    EXPECT_GT(s.inside, 0.01f);  // a textured picture, not a flat colour
    EXPECT_LT(s.across, 1.3f * s.inside);
  }
  // The same measure does find the seam of a picture that is not meant to tile.
  EdgeSteps block = Steps(PaintBlock(), true);
  EXPECT_GT(block.across, 1.3f * block.inside);
}

// The hue (0..1) that the picture's saturated colours gather around, and how
// strongly they gather (0..1).
struct DominantHue {
  float hue, strength;
};
DominantHue DominantHueOf(const Canvas& c) {
  double sx = 0, sy = 0, total = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Rgba& p = c.At(x, y);
      float hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
      float chroma = hi - lo;
      if (chroma < 1e-3f) continue;
      float h;
      if (hi == p.r)
        h = std::fmod((p.g - p.b) / chroma + 6.0f, 6.0f);
      else if (hi == p.g)
        h = (p.b - p.r) / chroma + 2.0f;
      else
        h = (p.r - p.g) / chroma + 4.0f;
      double angle = h / 6.0 * 2.0 * M_PI;
      sx += chroma * std::cos(angle);
      sy += chroma * std::sin(angle);
      total += chroma;
    }
  double hue = std::atan2(sy, sx) / (2.0 * M_PI);
  if (hue < 0) hue += 1.0;
  return {static_cast<float>(hue), static_cast<float>(std::hypot(sx, sy) / total)};
}

TEST(BlockPicturesTest, EachHasItsOwnDominantHue) {
  std::vector<DominantHue> hues;
  for (int k = 0; k < PictureCount; ++k) {
    hues.push_back(DominantHueOf(PaintPicture(k)));
    EXPECT_GT(hues.back().strength, 0.5f) << "picture " << static_cast<char>('A' + k) << " has no clear hue";
  }
  for (int a = 0; a < PictureCount; ++a)
    for (int b = a + 1; b < PictureCount; ++b) {
      float d = std::fabs(hues[a].hue - hues[b].hue);
      d = std::min(d, 1.0f - d) * 360.0f;
      EXPECT_GE(d, 20.0f) << "pictures " << static_cast<char>('A' + a) << " and " << static_cast<char>('A' + b)
                          << " share a hue";
    }
}

TEST(BlockPicturesTest, NoneLooksTheSameMirroredOrUpsideDown) {
  for (int k = 0; k < PictureCount; ++k) {
    SCOPED_TRACE(static_cast<char>('A' + k));
    Canvas c = PaintPicture(k);
    const int n = c.Width();
    // The top-left quadrant (where the mark is) against the same quadrant of the
    // mirrored and of the flipped picture.
    double mirrored = 0, flipped = 0;
    for (int y = 0; y < n / 2; ++y)
      for (int x = 0; x < n / 2; ++x) {
        mirrored += ChannelDistance(c.At(x, y), c.At(n - 1 - x, y));
        flipped += ChannelDistance(c.At(x, y), c.At(x, n - 1 - y));
      }
    EXPECT_GT(mirrored / (n * n / 4), 0.05);
    EXPECT_GT(flipped / (n * n / 4), 0.05);
  }
}

TEST(EyeGlossTest, HighlightSitsInsideTheSeenDiscAndTheTopIsBrighter) {
  Canvas c = PaintEyeGloss();
  const float half = c.Width() / 2.0f;
  int bestX = 0, bestY = 0;
  float best = -1, upper = 0, lower = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Rgba& p = c.At(x, y);
      float l = p.r + p.g + p.b;
      if (l > best) {
        best = l;
        bestX = x;
        bestY = y;
      }
      (y < half ? upper : lower) += l;
    }
  EXPECT_LT(std::hypot(bestX + 0.5f - half, bestY + 0.5f - half), 0.8f * half);
  EXPECT_GT(upper, lower);
  // Alpha is mottled, not one value.
  float lo = 1, hi = 0;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      lo = std::min(lo, c.At(x, y).a);
      hi = std::max(hi, c.At(x, y).a);
    }
  EXPECT_GT(hi - lo, 0.3f);
}

}  // namespace
