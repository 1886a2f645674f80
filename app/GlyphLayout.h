// The layout rules of the glyph-texture font, free of GDI and Direct3D: the glyph
// texture's size, the cell margins, where each printable character goes in the texture,
// the alpha texels made from the rasterised coverage, and the screen quads of a line of
// text in vertex batches.
#pragma once

#include <cstdint>

// The first and last character the texture holds; GlyphRects are indexed by code - 32.
constexpr int GlyphFirst = 32;
constexpr int GlyphLast = 126;
constexpr int GlyphRectCount = 96;

// A batch is drawn once it holds more than this many vertices, so it never exceeds 300.
constexpr uint32_t FontBatchVertexLimit = 294;
constexpr uint32_t FontBatchVertexCapacity = 300;

// One pre-transformed vertex of text: screen position, depth and rhw, ARGB colour and
// texture coordinate (28 bytes; vertex format XYZRHW | DIFFUSE | TEX1).
struct FontVertex {
  float X, Y, Z, Rhw;
  uint32_t Colour;
  float U, V;
};
static_assert(sizeof(FontVertex) == 28, "FontVertex must match the font's vertex format");

// Side of the square glyph texture for a height in points.
uint32_t GlyphTextureSize(uint32_t points);

// Margin left and right of each glyph, from the height of a space's text extent.
uint32_t GlyphSpacing(int32_t spaceHeight);

struct GlyphExtent {
  int32_t Width;
  int32_t Height;
};

// Where the layout measures and draws glyphs (GDI in the program, a fake in tests).
class GlyphCanvas {
 public:
  virtual ~GlyphCanvas() = default;
  virtual GlyphExtent Measure(char c) = 0;
  virtual void Draw(char c, int32_t x, int32_t y) = 0;
};

// Lays out the characters 32..126 in rows across a texture of the given size, drawing
// each into the canvas, and writes each one's texture rectangle (margins included) to
// rects[c - 32] as left, top, right, bottom in texture units. rects[95] is left alone.
void LayoutGlyphs(GlyphCanvas& canvas, uint32_t textureWidth, uint32_t textureHeight, uint32_t spacing,
                  float rects[GlyphRectCount][4]);

// The A4R4G4B4 texel for a rasterised pixel whose blue byte holds the glyph's coverage:
// white with the top four bits of the coverage as alpha, or fully transparent black.
inline uint16_t GlyphTexel(uint8_t coverage) {
  const uint16_t a = static_cast<uint16_t>(coverage >> 4);
  return a > 0 ? static_cast<uint16_t>((a << 12) | 0x0FFF) : 0;
}

// Converts top-down 32-bit pixels (blue in the low byte) into texel rows `pitch` bytes apart.
void ConvertGlyphPixels(const uint32_t* pixels, uint32_t width, uint32_t height, unsigned char* texels,
                        int32_t pitch);

// What the text layout needs of a font.
struct GlyphMetrics {
  const float (*Rects)[4];  // GlyphRectCount entries
  uint32_t TextureWidth;
  uint32_t TextureHeight;
  float TextScale;
  uint32_t Spacing;
};

// The vertex storage of the text layout: a locked vertex buffer in the program.
class FontBatchSink {
 public:
  virtual ~FontBatchSink() = default;
  // Storage for at least FontBatchVertexCapacity vertices, or null when it cannot be had.
  virtual FontVertex* Lock() = 0;
  // Ends the batch and draws its triangles (none when 0); a negative result stops the text.
  virtual int32_t UnlockAndDraw(uint32_t triangles) = 0;
};

// Lays out 8-bit text ending in 0, its first glyph at (x, y): two triangles per visible
// character, a newline back to the line start one space-height lower, bytes outside
// 32..126 skipped. Returns 0, or a negative code when storage cannot be had or a draw fails.
int32_t LayoutText(const GlyphMetrics& metrics, float x, float y, uint32_t colour, const char* text,
                   FontBatchSink& sink);
