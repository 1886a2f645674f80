/*
 * Checks how glyphs are packed into a font texture and how text becomes textured quads, with fakes
 * in place of the canvas and the vertex store. The packing test runs LayoutGlyphs on a FakeCanvas
 * and works out the same positions a second time to compare. The text tests pass TextFixture's
 * made-up cells to LayoutText and read the batches a FakeSink recorded. They rely on six vertices
 * for each drawn character, the top-left corner at index 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/GlyphLayout.h"

namespace {

// The pairs 15/16, 30/31 and 60/61 straddle the points where the size doubles; 200 shows it
// staying at 2048.
TEST(GlyphTexture, SizeFromPoints) {
  const struct {
    uint32_t points, size;
  } cases[] = {{8, 256},   {12, 256},  {15, 256},  {16, 512},  {30, 512},
               {31, 1024}, {60, 1024}, {61, 2048}, {200, 2048}};
  for (const auto& c : cases) EXPECT_EQ(GlyphTextureSize(c.points), c.size) << c.points;
}

// Heights 10, 20 and 40 give whole results, where a product slightly over the integer would round
// up one too far. Height 16 gives 4.8 and so 5.
TEST(GlyphTexture, SpacingIsCeilingOfThreeTenthsOfTheSpaceHeight) {
  const struct {
    int32_t height;
    uint32_t spacing;
  } cases[] = {{0, 0}, {1, 1}, {10, 3}, {16, 5}, {19, 6}, {20, 6}, {40, 12}};
  for (const auto& c : cases) EXPECT_EQ(GlyphSpacing(c.height), c.spacing) << c.height;
}

// The top four bits of the coverage become the alpha and the other twelve bits are ones: 0x7F
// gives 0x7FFF. With alpha 0 the whole texel is 0x0000, not 0x0FFF.
TEST(GlyphTexture, TexelIsWhiteWithCoverageAsAlpha) {
  const struct {
    uint8_t coverage;
    uint16_t texel;
  } cases[] = {{0x00, 0x0000}, {0x0F, 0x0000}, {0x10, 0x1FFF},
               {0x7F, 0x7FFF}, {0xF0, 0xFFFF}, {0xFF, 0xFFFF}};
  for (const auto& c : cases) EXPECT_EQ(GlyphTexel(c.coverage), c.texel) << int(c.coverage);
}

TEST(GlyphTexture, ConvertUsesTheBlueByteAndThePitch) {
  const uint32_t pixels[2 * 3] = {0x00FFFF00, 0x000000FF, 0x00000080,  // only blue counts
                                  0x00000010, 0x0000000F, 0xFFFFFFFF};
  unsigned char texels[2 * 8];
  // Three texels take 6 bytes of the 8-byte pitch; this fill shows whether the two left over were
  // written.
  std::fill(std::begin(texels), std::end(texels), 0xAB);
  ConvertGlyphPixels(pixels, 3, 2, texels, 8);
  auto at = [&](int row, int col) {
    return uint16_t(texels[row * 8 + col * 2] | texels[row * 8 + col * 2 + 1] << 8);
  };
  EXPECT_EQ(at(0, 0), 0x0000);
  EXPECT_EQ(at(0, 1), 0xFFFF);
  EXPECT_EQ(at(0, 2), 0x8FFF);
  EXPECT_EQ(at(1, 0), 0x1FFF);
  EXPECT_EQ(at(1, 1), 0x0000);
  EXPECT_EQ(at(1, 2), 0xFFFF);
  EXPECT_EQ(texels[6], 0xAB);  // the pitch's padding is not written
  EXPECT_EQ(texels[7], 0xAB);
}

// Glyphs whose width grows with the code, all 12 pixels high.
struct FakeCanvas : GlyphCanvas {
  // Widths run from 4 to 10 and repeat every seven codes, so the rows break at uneven places.
  GlyphExtent Measure(char c) override { return {4 + (c % 7), 12}; }
  void Draw(char c, int32_t x, int32_t y) override { drawn.push_back({c, x, y}); }
  struct Drawn {
    char c;
    int32_t x, y;
  };
  std::vector<Drawn> drawn;
};

TEST(GlyphTexture, LayoutWrapsRowsAndFramesEachGlyphWithItsMargins) {
  const struct { uint32_t size, spacing; } cases[] = {{256, 2}, {64, 3}, {128, 0}};
  for (const auto& tc : cases) {
    FakeCanvas canvas;
    float rects[GlyphRectCount][4];
    // Codes 32 to 126 fill entries 0 to 94; this marker shows that entry 95 is left alone.
    rects[95][0] = -7.0f;
    LayoutGlyphs(canvas, tc.size, tc.size, tc.spacing, rects);
    ASSERT_EQ(canvas.drawn.size(), 95u);
    EXPECT_EQ(rects[95][0], -7.0f);
    const int32_t s = int32_t(tc.spacing), size = int32_t(tc.size);
    // x is the glyph's own left edge and its cell starts s before it. With size 256 and spacing 2,
    // the space is 8 wide: its cell covers 0 to 12, and '!' is drawn at 14.
    int32_t x = s, y = 0;
    for (int c = 32; c <= 126; ++c) {
      const int32_t cx = 4 + (c % 7), cy = 12;
      if (x + cx + s > size) {
        x = s;
        y += cy + 1;
      }
      const auto& d = canvas.drawn[c - 32];
      ASSERT_EQ(d.c, char(c));
      ASSERT_EQ(d.x, x) << c;
      ASSERT_EQ(d.y, y) << c;
      const float* r = rects[c - 32];
      EXPECT_FLOAT_EQ(r[0], float(x - s) / size);
      EXPECT_FLOAT_EQ(r[1], float(y) / size);
      EXPECT_FLOAT_EQ(r[2], float(x + cx + s) / size);
      EXPECT_FLOAT_EQ(r[3], float(y + cy) / size);
      EXPECT_LE(r[2], 1.0f) << "cell runs off the texture: " << c;
      x += cx + 2 * s;
    }
    if (tc.size == 64) {
      EXPECT_GT(canvas.drawn.back().y, 0);  // a small texture wraps
    }
  }
}

// A vertex store that records each drawn batch.
struct FakeSink : FontBatchSink {
  FontVertex* Lock() override {
    ++locks;
    // Locks are counted from 1, so the default failLockAt of 0 never fails.
    if (failLockAt == locks) return nullptr;
    current.assign(FontBatchVertexCapacity + 42, FontVertex{});
    return current.data();
  }
  int32_t UnlockAndDraw(uint32_t triangles) override {
    // The vertices are copied out because the next Lock overwrites them. A draw of no triangles
    // records no batch but still returns drawResult.
    if (triangles > 0) batches.emplace_back(current.begin(), current.begin() + triangles * 3);
    return drawResult;
  }
  std::vector<FontVertex> current;
  std::vector<std::vector<FontVertex>> batches;
  int locks = 0;
  int failLockAt = 0;
  int32_t drawResult = 0;
};

// Every cell is 10 pixels of glyph with 2 pixels of margin each side, 16 pixels high,
// in a 256 x 256 texture; cells are laid out on a 16-column grid.
struct TextFixture : ::testing::Test {
  void SetUp() override {
    for (int i = 0; i < GlyphRectCount; ++i) {
      const float left = float((i % 16) * 14), top = float((i / 16) * 17);
      rects[i][0] = left / 256;
      rects[i][1] = top / 256;
      rects[i][2] = (left + 14) / 256;
      rects[i][3] = (top + 16) / 256;
    }
    metrics = {rects, 256, 256, 1.0f, 2};
  }
  std::vector<float> VertexXs() const {
    std::vector<float> xs;
    for (const auto& b : sink.batches)
      for (size_t i = 1; i < b.size(); i += 6) xs.push_back(b[i].X);  // the top-left vertex
    return xs;
  }
  float rects[GlyphRectCount][4];
  GlyphMetrics metrics;
  FakeSink sink;
};

TEST_F(TextFixture, LetterSpaceLetterDrawsFourTriangles) {
  ASSERT_EQ(LayoutText(metrics, 100.0f, 50.0f, 0x80FFFFFF, "a b", sink), 0);
  ASSERT_EQ(sink.batches.size(), 1u);
  ASSERT_EQ(sink.batches[0].size(), 12u);
  const float* r = rects['a' - 32];
  // The cell starts one margin left of x, and everything shifts by half a pixel: 100 - 2 - 0.5 =
  // 97.5, and 14 more is 111.5. There is no margin above: 50 - 0.5 = 49.5, and 65.5 is 16 lower.
  const FontVertex expected[6] = {
      {97.5f, 65.5f, 0.9f, 1.0f, 0x80FFFFFF, r[0], r[3]},
      {97.5f, 49.5f, 0.9f, 1.0f, 0x80FFFFFF, r[0], r[1]},
      {111.5f, 65.5f, 0.9f, 1.0f, 0x80FFFFFF, r[2], r[3]},
      {111.5f, 49.5f, 0.9f, 1.0f, 0x80FFFFFF, r[2], r[1]},
      {111.5f, 65.5f, 0.9f, 1.0f, 0x80FFFFFF, r[2], r[3]},
      {97.5f, 49.5f, 0.9f, 1.0f, 0x80FFFFFF, r[0], r[1]},
  };
  for (int i = 0; i < 6; ++i) {
    const FontVertex& v = sink.batches[0][i];
    EXPECT_FLOAT_EQ(v.X, expected[i].X) << i;
    EXPECT_FLOAT_EQ(v.Y, expected[i].Y) << i;
    EXPECT_FLOAT_EQ(v.Z, 0.9f);
    EXPECT_FLOAT_EQ(v.Rhw, 1.0f);
    EXPECT_EQ(v.Colour, 0x80FFFFFFu);
    EXPECT_FLOAT_EQ(v.U, expected[i].U) << i;
    EXPECT_FLOAT_EQ(v.V, expected[i].V) << i;
  }
  // 'a' advances 10, the space 10: 'b' starts 20 pixels on.
  EXPECT_FLOAT_EQ(sink.batches[0][7].X, 117.5f);
}

TEST_F(TextFixture, NewlineReturnsToTheStartOneSpaceHeightLower) {
  ASSERT_EQ(LayoutText(metrics, 10.0f, 5.0f, 0xFFFFFFFF, "ab\ncd", sink), 0);
  ASSERT_EQ(sink.batches.size(), 1u);
  const auto& b = sink.batches[0];
  ASSERT_EQ(b.size(), 24u);
  EXPECT_FLOAT_EQ(b[12 + 1].X, b[1].X);          // 'c' under 'a'
  EXPECT_FLOAT_EQ(b[12 + 1].Y, b[1].Y + 16.0f);  // the space cell's height
  EXPECT_FLOAT_EQ(b[18 + 1].X, b[6 + 1].X);      // 'd' under 'b'
}

TEST_F(TextFixture, BytesOutsideThePrintableRangeAreSkippedWithoutMoving) {
  // Where char is signed, 200, 128 and 255 are negative, so they fall below the space instead of
  // above '~'.
  const char skipped[] = {'a', 127, char(200), 9, char(128), char(255), 1, 'b', 0};
  ASSERT_EQ(LayoutText(metrics, 0.0f, 0.0f, 0xFFFFFFFF, skipped, sink), 0);
  const auto xs = VertexXs();
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_FLOAT_EQ(xs[1] - xs[0], 10.0f);
}

TEST_F(TextFixture, LongTextIsDrawnInBatchesOfFiftyCharacters) {
  const struct {
    int visible;
    std::vector<size_t> batchVertices;
  } cases[] = {{1, {6}}, {49, {294}}, {50, {300}}, {60, {300, 60}}, {100, {300, 300}}, {101, {300, 300, 6}}};
  for (const auto& c : cases) {
    FakeSink s;
    std::string text;
    // The spaces take no room in a batch: 49 letters come with 9 spaces, 58 characters in all, and
    // still make one batch of 294 vertices.
    for (int i = 0; i < c.visible; ++i) text += char('A' + i % 26), text += (i % 5 == 4 ? " " : "");
    ASSERT_EQ(LayoutText(metrics, 0.0f, 0.0f, 0xFFFFFFFF, text.c_str(), s), 0);
    std::vector<size_t> sizes;
    for (const auto& b : s.batches) sizes.push_back(b.size());
    EXPECT_EQ(sizes, c.batchVertices) << c.visible;
  }
}

TEST_F(TextFixture, ShrunkTextureScalesQuadsUp) {
  metrics.TextScale = 0.5f;
  ASSERT_EQ(LayoutText(metrics, 0.0f, 0.0f, 0xFFFFFFFF, "ab", sink), 0);
  const auto& b = sink.batches[0];
  // Cell sizes are divided by the scale: 14 / 0.5 = 28 wide and 16 / 0.5 = 32 high.
  EXPECT_FLOAT_EQ(b[2].X - b[1].X, 28.0f);
  EXPECT_FLOAT_EQ(b[0].Y - b[1].Y, 32.0f);
  // The advance subtracts the unscaled margins: 28 - 4.
  EXPECT_FLOAT_EQ(b[7].X - b[1].X, 24.0f);
}

TEST_F(TextFixture, StorageOrDrawFailureStopsTheText) {
  sink.failLockAt = 1;
  EXPECT_LT(LayoutText(metrics, 0.0f, 0.0f, 0xFFFFFFFF, "abc", sink), 0);
  EXPECT_TRUE(sink.batches.empty());

  // A new sink is needed because the fixture's lock count has moved on. Here the first fifty
  // letters stay drawn although the call fails.
  FakeSink second;
  second.failLockAt = 2;  // the lock after the first full batch
  std::string sixty(60, 'x');
  EXPECT_LT(LayoutText(metrics, 0.0f, 0.0f, 0xFFFFFFFF, sixty.c_str(), second), 0);
  EXPECT_EQ(second.batches.size(), 1u);

  FakeSink failing;
  failing.drawResult = -5;
  // The draw's own result comes back unchanged, and the single lock shows that the last ten
  // letters are never started.
  EXPECT_EQ(LayoutText(metrics, 0.0f, 0.0f, 0xFFFFFFFF, sixty.c_str(), failing), -5);
  EXPECT_EQ(failing.locks, 1);
}

}  // namespace
