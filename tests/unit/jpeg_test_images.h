// JPEG streams made on the spot with libjpeg's encoder, for the loader tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace jpegtest {

enum class Kind { Colour, Grayscale, Progressive, Cmyk, Ycck };

// Colour of pixel (x, y) in the test pattern: a gentle gradient (at most 4 steps
// a pixel), so decoding errors stay small and a swapped channel or a flipped
// row shows.
inline void PatternRgb(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint8_t rgb[3]) {
  rgb[0] = static_cast<std::uint8_t>(255 * x / (w > 64 ? w - 1 : 63));
  rgb[1] = static_cast<std::uint8_t>(255 * y / (h > 64 ? h - 1 : 63));
  rgb[2] = 96;
}

// The four-channel pattern as the file stores it, each byte 255 minus its ink
// (how Adobe's programs write CMYK): cyan, magenta, yellow as the colour
// pattern's red, green, blue and a black that deepens down the picture, so a
// decoder that ignores the black or reads the bytes as ink shows.
inline void PatternInks(std::uint32_t x, std::uint32_t y, std::uint32_t w, std::uint32_t h, std::uint8_t inks[4]) {
  PatternRgb(x, y, w, h, inks);
  inks[3] = static_cast<std::uint8_t>(255 - 191 * y / (h > 64 ? h - 1 : 63));
}

// How a test stream is laid out beyond its pixels.
struct Layout {
  int components = 3;                // 1 gray, 3 RGB, 4 CMYK
  J_COLOR_SPACE file = JCS_UNKNOWN;  // the file's colour space; unknown keeps libjpeg's default
  int quality = 95;
  bool progressive = false;
  int restartRows = 0;  // a restart marker after every this many rows of blocks; 0 none
};

// A w x h JPEG stream laid out as given, whose rows paintRow(y, row) fills.
template <typename PaintRow>
std::vector<std::uint8_t> EncodeLayout(std::uint32_t w, std::uint32_t h, const Layout& layout, PaintRow paintRow) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = layout.components;
  c.in_color_space = layout.components == 1 ? JCS_GRAYSCALE : layout.components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&c);
  if (layout.file != JCS_UNKNOWN) jpeg_set_colorspace(&c, layout.file);
  jpeg_set_quality(&c, layout.quality, TRUE);
  if (layout.progressive) jpeg_simple_progression(&c);
  c.restart_in_rows = layout.restartRows;
  jpeg_start_compress(&c, TRUE);
  std::vector<std::uint8_t> row(std::size_t(w) * layout.components);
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

// A w x h JPEG stream of `components` channels (1 gray, 3 RGB) whose rows
// paintRow(y, row) fills, baseline or progressive.
template <typename PaintRow>
std::vector<std::uint8_t> EncodeRows(std::uint32_t w, std::uint32_t h, int components, int quality, bool progressive,
                                     PaintRow paintRow) {
  Layout layout;
  layout.components = components;
  layout.quality = quality;
  layout.progressive = progressive;
  return EncodeLayout(w, h, layout, paintRow);
}

// The test pattern as a stream of the given kind; CMYK and YCCK carry Adobe's
// marker (libjpeg writes it for them) and store the inks inverted.
inline std::vector<std::uint8_t> Encode(std::uint32_t w, std::uint32_t h, Kind kind, int quality = 95,
                                        int restartRows = 0) {
  Layout layout;
  layout.components = kind == Kind::Grayscale ? 1 : kind == Kind::Cmyk || kind == Kind::Ycck ? 4 : 3;
  layout.file = kind == Kind::Cmyk ? JCS_CMYK : kind == Kind::Ycck ? JCS_YCCK : JCS_UNKNOWN;
  layout.quality = quality;
  layout.progressive = kind == Kind::Progressive;
  layout.restartRows = restartRows;
  const int n = layout.components;
  return EncodeLayout(w, h, layout, [&](std::uint32_t y, std::uint8_t* row) {
    for (std::uint32_t x = 0; x < w; ++x) {
      std::uint8_t px[4];
      if (n == 4) PatternInks(x, y, w, h, px);
      else PatternRgb(x, y, w, h, px);
      for (int k = 0; k < n; ++k) row[n * x + k] = px[k];
    }
  });
}

// Offset of the first marker FF code in the stream, or 0. Before the first
// scan every FF starts a marker; `from` lets a search go on past one.
inline std::size_t MarkerOffset(const std::vector<std::uint8_t>& jpg, std::uint8_t code, std::size_t from = 2) {
  for (std::size_t i = from; i + 1 < jpg.size(); ++i)
    if (jpg[i] == 0xFF && jpg[i + 1] == code) return i;
  return 0;
}

// The stream with bytes put in at offset `at`.
inline std::vector<std::uint8_t> Inserted(std::vector<std::uint8_t> jpg, std::size_t at,
                                          const std::vector<std::uint8_t>& bytes) {
  jpg.insert(jpg.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
  return jpg;
}

// The stream without its first scan: the start-of-scan segment and its
// entropy-coded data up to the next marker that is not a restart.
inline std::vector<std::uint8_t> WithoutFirstScan(std::vector<std::uint8_t> jpg) {
  const std::size_t scan = MarkerOffset(jpg, 0xDA);
  std::size_t next = scan + 2 + (std::size_t(jpg[scan + 2]) << 8 | jpg[scan + 3]);
  while (next + 1 < jpg.size() &&
         !(jpg[next] == 0xFF && jpg[next + 1] != 0 && (jpg[next + 1] < 0xD0 || jpg[next + 1] > 0xD7)))
    ++next;
  jpg.erase(jpg.begin() + static_cast<std::ptrdiff_t>(scan), jpg.begin() + static_cast<std::ptrdiff_t>(next));
  return jpg;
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
