// JPEG streams made on the spot with libjpeg's encoder, for the loader tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace jpegtest {

enum class Kind { Colour, Grayscale, Progressive };

// Colour of pixel (x, y) in the test pattern: a gentle gradient (at most 4 steps
// a pixel), so decoding errors stay small and a swapped channel or a flipped
// row shows.
inline void PatternRgb(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint8_t rgb[3]) {
  rgb[0] = static_cast<std::uint8_t>(255 * x / (w > 64 ? w - 1 : 63));
  rgb[1] = static_cast<std::uint8_t>(255 * y / (h > 64 ? h - 1 : 63));
  rgb[2] = 96;
}

// A w x h JPEG stream of `components` channels (1 gray, 3 RGB) whose rows
// paintRow(y, row) fills, baseline or progressive.
template <typename PaintRow>
std::vector<std::uint8_t> EncodeRows(std::uint32_t w, std::uint32_t h, int components, int quality, bool progressive,
                                     PaintRow paintRow) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = components;
  c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<std::uint8_t> row(std::size_t(w) * components);
  while (c.next_scanline < h) {
    paintRow(c.next_scanline, row.data());
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

inline std::vector<std::uint8_t> Encode(std::uint32_t w, std::uint32_t h, Kind kind, int quality = 95) {
  const bool gray = kind == Kind::Grayscale;
  return EncodeRows(w, h, gray ? 1 : 3, quality, kind == Kind::Progressive, [&](std::uint32_t y, std::uint8_t* row) {
    for (std::uint32_t x = 0; x < w; ++x) {
      std::uint8_t rgb[3];
      PatternRgb(x, y, w, h, rgb);
      if (gray) row[x] = rgb[0];
      else for (int k = 0; k < 3; ++k) row[3 * x + k] = rgb[k];
    }
  });
}

// Offset of the first start-of-frame marker's height field, or 0.
inline std::size_t FrameHeaderOffset(const std::vector<std::uint8_t>& jpg) {
  for (std::size_t i = 2; i + 9 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && (jpg[i + 1] == 0xC0 || jpg[i + 1] == 0xC2)) return i + 5;
  return 0;
}

// The stream with the frame header's sides replaced.
inline std::vector<std::uint8_t> WithSides(std::vector<std::uint8_t> jpg, std::uint16_t w, std::uint16_t h) {
  const std::size_t at = FrameHeaderOffset(jpg);
  jpg[at] = static_cast<std::uint8_t>(h >> 8);
  jpg[at + 1] = static_cast<std::uint8_t>(h);
  jpg[at + 2] = static_cast<std::uint8_t>(w >> 8);
  jpg[at + 3] = static_cast<std::uint8_t>(w);
  return jpg;
}

}  // namespace jpegtest
