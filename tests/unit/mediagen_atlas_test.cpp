// The body atlas against the built fish's own texture layout: opaque where the
// body samples, translucent but present on the fins, transparent away from every
// piece, colour bled past the outlines, and seamless across the u wrap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tools/mediagen/AtlasCoverage.h"
#include "tools/mediagen/AtlasLayout.h"
#include "tools/mediagen/MediaWriters.h"
#include "tools/mediagen/Painters.h"

namespace {

float Luminance(const Rgba& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

class BodyAtlasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    layout_ = new AtlasLayout(BuildFishLayout());
    atlas_ = new Canvas(PaintBodyAtlas(*layout_));
    cover_ = new AtlasCoverage(CoverLayout(*layout_, BodyAtlasWidth, BodyAtlasHeight));
  }
  static void TearDownTestSuite() {
    delete cover_;
    delete atlas_;
    delete layout_;
  }
  static const AtlasPiece& Piece(AtlasPart part) {
    for (const AtlasPiece& p : layout_->pieces)
      if (p.part == part) return p;
    throw std::logic_error("missing piece");
  }
  static AtlasLayout* layout_;
  static Canvas* atlas_;
  static AtlasCoverage* cover_;
};
AtlasLayout* BodyAtlasTest::layout_;
Canvas* BodyAtlasTest::atlas_;
AtlasCoverage* BodyAtlasTest::cover_;

TEST_F(BodyAtlasTest, LayoutHoldsEveryPieceWhereTheMeshSamples) {
  // Every piece has area and an outline; the fins have their rays.
  ASSERT_EQ(layout_->pieces.size(), 6u);
  for (const AtlasPiece& p : layout_->pieces) {
    EXPECT_FALSE(p.triangles.empty());
    EXPECT_FALSE(p.outline.empty());
    if (p.part != AtlasPart::Body) {
      EXPECT_GE(p.rays.size(), 5u);
    }
  }
  // The body spans the atlas from the snout to the tail root, the tail fin to u = 1.
  EXPECT_NEAR(layout_->ringColumn.front(), 2.0f, 0.5f);
  EXPECT_NEAR(layout_->ringColumn.back(), 819.2f, 0.5f);
  EXPECT_GT(layout_->eyeRadius, 20.0f);
}

TEST_F(BodyAtlasTest, PiecesDoNotOverlapBeyondTheirSharedRoots) {
  // Paint each piece on its own: two fins never share texels, and a fin meets the
  // body only along the root line it stands on.
  std::vector<int> owner(static_cast<std::size_t>(BodyAtlasWidth) * BodyAtlasHeight, -1);
  AtlasLayout bodyOnly = *layout_;
  bodyOnly.pieces = {Piece(AtlasPart::Body)};
  AtlasCoverage body = CoverLayout(bodyOnly, BodyAtlasWidth, BodyAtlasHeight);
  for (const AtlasPiece& p : layout_->pieces) {
    AtlasLayout one = *layout_;
    one.pieces = {p};
    AtlasCoverage c = CoverLayout(one, BodyAtlasWidth, BodyAtlasHeight);
    for (std::size_t i = 0; i < owner.size(); ++i) {
      if (c.part[i] < 0) continue;
      if (owner[i] >= 0) {
        ASSERT_EQ(owner[i], static_cast<int>(AtlasPart::Body))
            << "pieces " << owner[i] << " and " << static_cast<int>(p.part) << " share texel " << i % BodyAtlasWidth
            << "," << i / BodyAtlasWidth;
        ASSERT_LT(body.outlineDistance[i], 1.5f) << "fin reaches into the body at " << i % BodyAtlasWidth << ","
                                                 << i / BodyAtlasWidth;
      }
      owner[i] = static_cast<int>(p.part);
    }
  }
}

TEST_F(BodyAtlasTest, BodyIsOpaqueAndFinsTranslucentButPresent) {
  int bodyTexels = 0, finTexels = 0;
  for (int y = 0; y < BodyAtlasHeight; ++y)
    for (int x = 1; x < BodyAtlasWidth; ++x) {
      std::size_t i = cover_->Index(x, y);
      if (cover_->part[i] < 0) continue;
      float alpha = atlas_->At(x, y).a;
      if (cover_->part[i] == static_cast<int>(AtlasPart::Body)) {
        ASSERT_EQ(ToByte(alpha), 255) << "body texel " << x << "," << y;
        ++bodyTexels;
      } else {
        ASSERT_GE(alpha, 0.25f) << "fin texel " << x << "," << y;
        ++finTexels;
        if (cover_->outlineDistance[i] > 3.0f) {
          EXPECT_LT(alpha, 0.99f) << "fin texel " << x << "," << y;
        }
      }
    }
  EXPECT_GT(bodyTexels, 100000);
  EXPECT_GT(finTexels, 50000);
}

TEST_F(BodyAtlasTest, TransparentAwayFromEveryOutlineWithColourBledAcrossIt) {
  for (int y = 0; y < BodyAtlasHeight; ++y)
    for (int x = 1; x < BodyAtlasWidth - 1; ++x) {
      std::size_t i = cover_->Index(x, y);
      if (cover_->part[i] >= 0) continue;
      const Rgba& p = atlas_->At(x, y);
      if (cover_->outlineDistance[i] >= 2.5f) {
        ASSERT_LT(p.a, 0.02f) << "texel " << x << "," << y;
      }
      if (cover_->outlineDistance[i] > 3.0f) continue;
      // Just outside an outline the colour is a blend of the painted texels around
      // it, never an unrelated fill.
      Rgba low{1, 1, 1, 1}, high{0, 0, 0, 0};
      bool any = false;
      for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
          int nx = (x + dx + BodyAtlasWidth) % BodyAtlasWidth, ny = (y + dy + BodyAtlasHeight) % BodyAtlasHeight;
          if (cover_->part[cover_->Index(nx, ny)] < 0) continue;
          const Rgba& q = atlas_->At(nx, ny);
          low = {std::min(low.r, q.r), std::min(low.g, q.g), std::min(low.b, q.b), 0};
          high = {std::max(high.r, q.r), std::max(high.g, q.g), std::max(high.b, q.b), 0};
          any = true;
        }
      ASSERT_TRUE(any) << "texel " << x << "," << y << " near an outline has no painted neighbour";
      const float slack = 0.02f;
      EXPECT_TRUE(p.r >= low.r - slack && p.r <= high.r + slack && p.g >= low.g - slack && p.g <= high.g + slack &&
                  p.b >= low.b - slack && p.b <= high.b + slack)
          << "texel " << x << "," << y;
    }
}

TEST_F(BodyAtlasTest, ColumnZeroRepeatsTheLastColumnByteForByte) {
  std::vector<std::uint8_t> dds = EncodeDds(*atlas_);
  ASSERT_EQ(dds.size(), 128u + BodyAtlasWidth * BodyAtlasHeight * 4u);
  const std::size_t pitch = BodyAtlasWidth * 4;
  bool tailReachesEdge = false;
  for (int y = 0; y < BodyAtlasHeight; ++y) {
    const std::uint8_t* row = &dds[128 + y * pitch];
    ASSERT_TRUE(std::equal(row, row + 4, row + pitch - 4)) << "row " << y;
    tailReachesEdge |= row[pitch - 1] > 100;
  }
  EXPECT_TRUE(tailReachesEdge);  // the last column is the tail fin's edge, not empty
}

TEST_F(BodyAtlasTest, DarkBackLightBellyAndAnEyeWithPupilAndIris) {
  // Mid-body, the back is darker than the belly.
  const int column = static_cast<int>(layout_->ringColumn[9]);
  float back = 0, belly = 0;
  for (int dx = -20; dx <= 20; ++dx) {
    back += Luminance(atlas_->At(column + dx, static_cast<int>(layout_->backRow[9] + 8)));
    belly += Luminance(atlas_->At(column + dx, static_cast<int>(layout_->bellyRow[9] - 8)));
  }
  EXPECT_LT(back * 2.0f, belly);

  // Where the eye mesh samples: a dark pupil inside a brighter iris.
  const AtlasPoint e = layout_->eyeCentre;
  const float r = layout_->eyeRadius;
  EXPECT_LT(Luminance(atlas_->At(static_cast<int>(e.x), static_cast<int>(e.y))), 0.1f);
  for (float angle = 0; angle < 6.28f; angle += 0.5f) {
    int x = static_cast<int>(e.x + 0.68f * r * std::cos(angle)), y = static_cast<int>(e.y + 0.68f * r * std::sin(angle));
    EXPECT_GT(Luminance(atlas_->At(x, y)), 0.3f) << "iris at angle " << angle;
  }
}

TEST_F(BodyAtlasTest, FinRaysFollowTheMeshRayLines) {
  // Along each ray the fin is more opaque than a third of the way to the next ray
  // (the finer rays painted between lie at the half and quarter ways).
  for (AtlasPart part : {AtlasPart::TailFin, AtlasPart::DorsalFin, AtlasPart::AnalFin, AtlasPart::PectoralFin,
                         AtlasPart::PelvicFin}) {
    const AtlasPiece& p = Piece(part);
    for (std::size_t k = 0; k + 1 < p.rays.size(); ++k) {
      float onRay = 0, between = 0;
      for (float f : {0.35f, 0.5f, 0.65f}) {
        auto at = [&](const std::vector<AtlasPoint>& ray) {
          float pos = f * (ray.size() - 1);
          std::size_t s = std::min(static_cast<std::size_t>(pos), ray.size() - 2);
          float g = pos - s;
          return AtlasPoint{ray[s].x + (ray[s + 1].x - ray[s].x) * g, ray[s].y + (ray[s + 1].y - ray[s].y) * g};
        };
        AtlasPoint a = at(p.rays[k]), b = at(p.rays[k + 1]);
        AtlasPoint m{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3};
        auto alpha = [&](AtlasPoint q) {
          int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
          return atlas_->At(std::clamp(x, 0, BodyAtlasWidth - 1), (y % BodyAtlasHeight + BodyAtlasHeight) % BodyAtlasHeight).a;
        };
        onRay += alpha(a);
        between += alpha(m);
      }
      EXPECT_GT(onRay, between) << "piece " << static_cast<int>(part) << " ray " << k;
    }
  }
}

}  // namespace
