/*
 * Encodes canvases as DDS, JPEG, BMP and icon files in memory, and writes finished bytes to disk.
 * Apart from JPEG, which libjpeg produces, the headers are appended field by field, so the order
 * of the Put calls is the file layout and neither struct padding nor the host's byte order affects
 * it. A failed JPEG encoding yields an empty vector, which WriteFileBytes refuses, so the failure
 * still shows up when the result is written.
 */
#include "tools/mediagen/MediaWriters.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace {

// Low byte first, as these formats require; bits above the lowest 16 are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutBgra(std::vector<std::uint8_t>& out, const Rgba& p) {
  out.push_back(ToByte(p.b));
  out.push_back(ToByte(p.g));
  out.push_back(ToByte(p.r));
  out.push_back(ToByte(p.a));
}

// base must stay the first member: JpegErrorExit gets only a pointer to it and casts that back to
// the whole struct.
struct JpegFailure {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};
// libjpeg's standard handler would end the program, and a replacement must not return to the
// library, hence the jump back into EncodeJpeg.
void JpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegFailure*>(info->err)->jump, 1);
}

}  // namespace

std::vector<std::uint8_t> EncodeDds(const Canvas& image) {
  const std::uint32_t w = image.Width(), h = image.Height();
  std::vector<std::uint8_t> out;
  out.reserve(128 + static_cast<size_t>(w) * h * 4);
  out.insert(out.end(), {'D', 'D', 'S', ' '});
  Put32(out, 124);                       // header size
  Put32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // CAPS | HEIGHT | WIDTH | PITCH | PIXELFORMAT
  Put32(out, h);
  Put32(out, w);
  Put32(out, w * 4);                     // pitch
  Put32(out, 0);                         // depth
  Put32(out, 0);                         // mip map count
  for (int i = 0; i < 11; ++i) Put32(out, 0);
  Put32(out, 32);                        // pixel format size
  Put32(out, 0x40 | 0x1);                // RGB | ALPHAPIXELS
  Put32(out, 0);                         // no FourCC
  Put32(out, 32);                        // bits per pixel
  // The masks for red, green, blue and alpha must agree with PutBgra: red is the third byte
  // written, which is 0x00FF0000 in a little-endian word.
  Put32(out, 0x00FF0000);
  Put32(out, 0x0000FF00);
  Put32(out, 0x000000FF);
  Put32(out, 0xFF000000);
  Put32(out, 0x1000);                    // caps: TEXTURE
  for (int i = 0; i < 4; ++i) Put32(out, 0);  // caps 2-4, reserved
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) PutBgra(out, image.At(x, y));
  return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Canvas& image, int quality) {
  const int w = image.Width(), h = image.Height();
  std::vector<std::uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgba& p = image.At(x, y);
      std::uint8_t* d = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      d[0] = ToByte(p.r);
      d[1] = ToByte(p.g);
      d[2] = ToByte(p.b);
    }

  jpeg_compress_struct info;
  JpegFailure failure;
  // The error manager has to be in place before jpeg_create_compress, which can already report
  // errors through it.
  info.err = jpeg_std_error(&failure.base);
  failure.base.error_exit = JpegErrorExit;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<std::uint8_t> out;
  // The direct call returns 0 and goes on; a libjpeg error arrives here a second time with 1 and
  // ends in the empty result.
  if (setjmp(failure.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return {};
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; the quality comes after,
  // since the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &rgb[static_cast<size_t>(info.next_scanline) * w * 3];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // The size is final only after jpeg_finish_compress. The library leaves the memory buffer to the
  // caller, so it is copied and then freed here.
  out.assign(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

std::vector<std::uint8_t> EncodeBmp24(const Canvas& image) {
  const std::uint32_t w = image.Width(), h = image.Height();
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
  const std::uint32_t stride = (w * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = stride * h;
  std::vector<std::uint8_t> out;
  out.insert(out.end(), {'B', 'M'});
  Put32(out, 14 + 40 + pixelBytes);
  Put32(out, 0);
  Put32(out, 14 + 40);
  Put32(out, 40);
  Put32(out, w);
  Put32(out, h);  // positive: bottom row first
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);  // BI_RGB
  Put32(out, pixelBytes);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  for (std::uint32_t row = 0; row < h; ++row) {
    const std::uint32_t y = h - 1 - row;
    for (std::uint32_t x = 0; x < w; ++x) {
      const Rgba& p = image.At(x, y);
      out.push_back(ToByte(p.b));
      out.push_back(ToByte(p.g));
      out.push_back(ToByte(p.r));
    }
    for (std::uint32_t pad = w * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<std::uint8_t> EncodeIcon(const std::vector<const Canvas*>& images) {
  // The bodies are built first because the directory, which precedes them in the file, needs their
  // sizes and offsets.
  std::vector<std::vector<std::uint8_t>> bodies;
  for (const Canvas* image : images) {
    const std::uint32_t w = image->Width(), h = image->Height();
    // The mask has one bit per pixel with rows padded to 32 bits, so a width of 48 takes 8 bytes.
    const std::uint32_t maskStride = ((w + 31) / 32) * 4;
    std::vector<std::uint8_t> body;
    Put32(body, 40);
    Put32(body, w);
    Put32(body, h * 2);  // colour rows and mask rows
    Put16(body, 1);
    Put16(body, 32);
    Put32(body, 0);
    Put32(body, w * h * 4 + maskStride * h);
    for (int i = 0; i < 4; ++i) Put32(body, 0);
    for (std::uint32_t row = 0; row < h; ++row)
      for (std::uint32_t x = 0; x < w; ++x) PutBgra(body, image->At(x, h - 1 - row));
    for (std::uint32_t row = 0; row < h; ++row) {
      std::vector<std::uint8_t> mask(maskStride, 0);
      // A set bit marks a transparent pixel, and the leftmost pixel is the highest bit: x = 10
      // sets 0x20 in byte 1. Rows run bottom up like the colour rows.
      for (std::uint32_t x = 0; x < w; ++x)
        if (ToByte(image->At(x, h - 1 - row).a) < 128) mask[x / 8] |= 0x80 >> (x % 8);
      body.insert(body.end(), mask.begin(), mask.end());
    }
    bodies.push_back(std::move(body));
  }
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, static_cast<std::uint32_t>(images.size()));
  // Image data starts after the 6-byte header and 16 bytes per entry, so with three images the
  // first lies at 54.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<std::uint8_t>(images[i]->Width() & 0xFF));  // 256 is written as 0
    out.push_back(static_cast<std::uint8_t>(images[i]->Height() & 0xFF));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<std::uint32_t>(bodies[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(bodies[i].size());
  }
  for (const auto& body : bodies) out.insert(out.end(), body.begin(), body.end());
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Checked before opening, because mode "wb" would already have emptied an existing file.
  if (bytes.empty()) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the expression so that the file is closed even after a short write; it
  // can also fail itself while flushing buffered data.
  ok = (std::fclose(f) == 0) && ok;
  return ok;
}
