// The floor wraps without a seam; the nine pictures users see are large,
// distinct scenes with fine detail and no flat white letter or mark; the nine
// test pictures can be told apart by hue and are not mirror-symmetric; and the
// eye gloss has its highlight inside the disc the eyes see.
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

// Share of the picture covered by tiles (1/64 of the side) that are bright and
// flat: nearly white, every channel within a few steps over the whole tile, as
// a painted letter or disc is and a scene with light on its clouds, snow and
// foam is not.
float FlatWhiteShare(const Canvas& c) {
  const int tile = std::max(2, c.Width() / 64);
  int flat = 0, tiles = 0;
  for (int ty = 0; ty + tile <= c.Height(); ty += tile)
    for (int tx = 0; tx + tile <= c.Width(); tx += tile) {
      ++tiles;
      Rgba lo{1, 1, 1, 1}, hi{0, 0, 0, 1};
      for (int y = ty; y < ty + tile; ++y)
        for (int x = tx; x < tx + tile; ++x) {
          const Rgba& p = c.At(x, y);
          lo = {std::min(lo.r, p.r), std::min(lo.g, p.g), std::min(lo.b, p.b), 1};
          hi = {std::max(hi.r, p.r), std::max(hi.g, p.g), std::max(hi.b, p.b), 1};
        }
      const bool white = std::min({lo.r, lo.g, lo.b}) > 0.86f;
      const bool even = std::max({hi.r - lo.r, hi.g - lo.g, hi.b - lo.b}) < 0.012f;
      if (white && even) ++flat;
    }
  return static_cast<float>(flat) / static_cast<float>(tiles);
}

// Mean colour change when the picture is halved and doubled again: what a
// picture holds beyond half its size. Zero for a picture blown up from half size.
float FineDetail(const Canvas& c) {
  double sum = 0;
  for (int y = 0; y + 1 < c.Height(); y += 2)
    for (int x = 0; x + 1 < c.Width(); x += 2) {
      const Rgba* q[4] = {&c.At(x, y), &c.At(x + 1, y), &c.At(x, y + 1), &c.At(x + 1, y + 1)};
      Rgba mean{0, 0, 0, 1};
      for (const Rgba* p : q) mean = {mean.r + p->r / 4, mean.g + p->g / 4, mean.b + p->b / 4, 1};
      for (const Rgba* p : q) sum += ChannelDistance(*p, mean);
    }
  return static_cast<float>(sum / (static_cast<double>(c.Width()) * c.Height()));
}

// A coarse 16 x 16 thumbnail: the mean colour of each cell.
std::vector<Rgba> Thumbnail(const Canvas& c) {
  const int n = 16;
  std::vector<Rgba> cells(n * n, Rgba{0, 0, 0, 1});
  const float share = 1.0f / (static_cast<float>(c.Width() / n) * static_cast<float>(c.Height() / n));
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      Rgba& cell = cells[(y * n / c.Height()) * n + x * n / c.Width()];
      const Rgba& p = c.At(x, y);
      cell = {cell.r + p.r * share, cell.g + p.g * share, cell.b + p.b * share, 1};
    }
  return cells;
}

class ScenePicturesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scenes_ = new std::vector<Canvas>;
    for (int k = 0; k < PictureCount; ++k) scenes_->push_back(PaintPicture(k));
  }
  static void TearDownTestSuite() { delete scenes_; }
  static std::vector<Canvas>* scenes_;
};
std::vector<Canvas>* ScenePicturesTest::scenes_;

TEST_F(ScenePicturesTest, AreLargeAndDetailedAtFullSize) {
  for (int k = 0; k < PictureCount; ++k) {
    SCOPED_TRACE(k);
    const Canvas& c = (*scenes_)[k];
    EXPECT_GE(c.Width(), 512);
    EXPECT_EQ(c.Height(), c.Width());
    EXPECT_EQ(c.Width() & (c.Width() - 1), 0);
    EXPECT_GT(FineDetail(c), 0.003f);
  }
}

TEST_F(ScenePicturesTest, CarryNoFlatWhiteLetterOrMark) {
  for (int k = 0; k < PictureCount; ++k) {
    SCOPED_TRACE(k);
    EXPECT_LT(FlatWhiteShare((*scenes_)[k]), 0.01f);  // room for a sun's disc
    // The same measure finds the letter and the mark of the test picture.
    EXPECT_GT(FlatWhiteShare(PaintTestPicture(k)), 0.05f);
  }
}

TEST_F(ScenePicturesTest, AreNineDifferentScenes) {
  std::vector<std::vector<Rgba>> thumbs;
  for (const Canvas& c : *scenes_) thumbs.push_back(Thumbnail(c));
  for (int a = 0; a < PictureCount; ++a)
    for (int b = a + 1; b < PictureCount; ++b) {
      double d = 0;
      for (size_t i = 0; i < thumbs[a].size(); ++i) d += ChannelDistance(thumbs[a][i], thumbs[b][i]);
      EXPECT_GT(d / thumbs[a].size(), 0.08) << "pictures " << a << " and " << b << " look alike";
    }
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

TEST(TestPicturesTest, EachHasItsOwnDominantHue) {
  std::vector<DominantHue> hues;
  for (int k = 0; k < PictureCount; ++k) {
    hues.push_back(DominantHueOf(PaintTestPicture(k)));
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

TEST(TestPicturesTest, NoneLooksTheSameMirroredOrUpsideDown) {
  for (int k = 0; k < PictureCount; ++k) {
    SCOPED_TRACE(static_cast<char>('A' + k));
    Canvas c = PaintTestPicture(k);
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
