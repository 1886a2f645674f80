/*
 * Places the printable characters in one texture, turns their rasterised pixels into alpha texels
 * and builds screen quads from the same rectangles. LayoutGlyphs writes rectangles that include a
 * margin on both sides, and LayoutText takes those margins off again as it advances, so both must
 * be given the same spacing. Measuring, drawing and vertex storage go through the canvas and sink
 * interfaces.
 */
#include "app/GlyphLayout.h"

#include <cmath>
#include <cstring>

namespace {
constexpr int32_t LayoutFail = static_cast<int32_t>(0x80004005);  // E_FAIL
}

uint32_t GlyphTextureSize(uint32_t points) {
  if (points > 60) return 2048;
  if (points > 30) return 1024;
  if (points > 15) return 512;
  return 256;
}

uint32_t GlyphSpacing(int32_t spaceHeight) { return static_cast<uint32_t>(std::ceil(0.3 * spaceHeight)); }

void LayoutGlyphs(GlyphCanvas& canvas, uint32_t textureWidth, uint32_t textureHeight, uint32_t spacing,
                  float rects[GlyphRectCount][4]) {
  const int32_t width = static_cast<int32_t>(textureWidth);
  const int32_t margin = static_cast<int32_t>(spacing);
  int32_t x = margin;
  int32_t y = 0;
  for (int c = GlyphFirst; c <= GlyphLast; ++c) {
    const GlyphExtent extent = canvas.Measure(static_cast<char>(c));
    // x is where the glyph itself starts; its cell reaches one margin further each way. With
    // spacing 5 and a glyph 10 wide, x = 5 gives a cell from 0 to 20, and the next glyph starts at
    // 25, so cells touch without overlapping.
    if (x + extent.Width + margin > width) {
      x = margin;
      y += extent.Height + 1;
    }
    canvas.Draw(static_cast<char>(c), x, y);
    float* rect = rects[c - GlyphFirst];
    rect[0] = static_cast<float>(x - margin) / textureWidth;
    rect[1] = static_cast<float>(y) / textureHeight;
    rect[2] = static_cast<float>(x + extent.Width + margin) / textureWidth;
    rect[3] = static_cast<float>(y + extent.Height) / textureHeight;
    x += extent.Width + 2 * margin;
  }
}

void ConvertGlyphPixels(const uint32_t* pixels, uint32_t width, uint32_t height, unsigned char* texels,
                        int32_t pitch) {
  for (uint32_t row = 0; row < height; ++row) {
    unsigned char* out = texels + static_cast<std::ptrdiff_t>(row) * pitch;
    const uint32_t* in = pixels + static_cast<std::size_t>(row) * width;
    for (uint32_t col = 0; col < width; ++col) {
      const uint16_t texel = GlyphTexel(static_cast<uint8_t>(in[col] & 0xFF));
      // Copying bytes makes no demand on the alignment of texels or pitch.
      std::memcpy(out + col * sizeof texel, &texel, sizeof texel);
    }
  }
}

int32_t LayoutText(const GlyphMetrics& metrics, float x, float y, uint32_t colour, const char* text,
                   FontBatchSink& sink) {
  const float width = static_cast<float>(metrics.TextureWidth);
  const float height = static_cast<float>(metrics.TextureHeight);
  const float spacing = static_cast<float>(metrics.Spacing);
  const float* space = metrics.Rects[0];

  x -= spacing;  // the glyph, not its left margin, starts at the given x
  const float lineStart = x;

  FontVertex* vertices = sink.Lock();
  if (vertices == nullptr) return LayoutFail;
  uint32_t triangles = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    const unsigned c = *p;
    // Must come before the range test, which would skip a newline because its code, 10, is below
    // 32.
    if (c == '\n') {
      x = lineStart;
      y += (space[3] - space[1]) * height;
      continue;
    }
    if (c < GlyphFirst || c > GlyphLast) continue;
    const float* rect = metrics.Rects[c - GlyphFirst];
    const float w = (rect[2] - rect[0]) * width / metrics.TextScale;
    const float h = (rect[3] - rect[1]) * height / metrics.TextScale;
    if (c != ' ') {
      // For pre-transformed vertices Direct3D puts pixel centres at whole coordinates, so the
      // half-pixel shift lines texels up with pixels.
      const float left = x - 0.5f, top = y - 0.5f, right = x + w - 0.5f, bottom = y + h - 0.5f;
      FontVertex* v = vertices + triangles * 3;
      v[0] = {left, bottom, 0.9f, 1.0f, colour, rect[0], rect[3]};
      v[1] = {left, top, 0.9f, 1.0f, colour, rect[0], rect[1]};
      v[2] = {right, bottom, 0.9f, 1.0f, colour, rect[2], rect[3]};
      v[3] = {right, top, 0.9f, 1.0f, colour, rect[2], rect[1]};
      v[4] = {right, bottom, 0.9f, 1.0f, colour, rect[2], rect[3]};
      v[5] = {left, top, 0.9f, 1.0f, colour, rect[0], rect[1]};
      triangles += 2;
      // Each visible character adds six vertices: 49 make 294 and stay, the 50th makes 300, the
      // full capacity, and the batch is drawn. The new Lock then leaves a batch open for the final
      // UnlockAndDraw, even if no text follows.
      if (triangles * 3 > FontBatchVertexLimit) {
        const int32_t drawn = sink.UnlockAndDraw(triangles);
        if (drawn < 0) return drawn;
        vertices = sink.Lock();
        if (vertices == nullptr) return LayoutFail;
        triangles = 0;
      }
    }
    // The quad is two margins wider than the glyph. At scale 1 with spacing 5, a quad 20 wide
    // advances x by 10, so neighbouring quads overlap in their margins.
    x += w - 2.0f * spacing;
  }
  const int32_t drawn = sink.UnlockAndDraw(triangles);
  return drawn < 0 ? drawn : 0;
}
