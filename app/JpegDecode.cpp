#include "app/JpegDecode.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstring>
#include <limits>
#include <new>

#include <jpeglib.h>

namespace {

// libjpeg reports fatal errors through error_exit, which must not return. Ours
// jumps back into the decoding phase that was running; warnings (a truncated
// stream, corrupt data that libjpeg would paper over) jump the same way, so a
// damaged picture is refused rather than shown half grey.
struct ErrorTrap {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void TrapError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1);
}

void TrapWarning(j_common_ptr cinfo, int level) {
  if (level < 0) TrapError(cinfo);  // level -1 is a warning; 0 and above are traces
}

void Silent(j_common_ptr) {}

// Big buffers that libjpeg may request for one picture (a progressive image
// keeps all its coefficients); beyond this it fails instead of allocating.
constexpr long DecoderMemoryLimit = 512L * 1024 * 1024;

// The decoder state. Plain data only: the phases below may be left by a jump,
// which must not skip any destructor.
struct Session {
  jpeg_decompress_struct cinfo;
  ErrorTrap trap;
  bool created;
};

bool StartSession(Session* s, const unsigned char* data, unsigned long size, std::uint32_t maxSide,
                  std::uint32_t* width, std::uint32_t* height) {
  s->cinfo.err = jpeg_std_error(&s->trap.base);
  s->trap.base.error_exit = TrapError;
  s->trap.base.emit_message = TrapWarning;
  s->trap.base.output_message = Silent;
  if (setjmp(s->trap.jump)) return false;
  s->created = true;
  jpeg_create_decompress(&s->cinfo);
  s->cinfo.mem->max_memory_to_use = DecoderMemoryLimit;
  jpeg_mem_src(&s->cinfo, data, size);
  if (jpeg_read_header(&s->cinfo, TRUE) != JPEG_HEADER_OK) return false;
  const JDIMENSION w = s->cinfo.image_width;
  const JDIMENSION h = s->cinfo.image_height;
  if (w == 0 || h == 0 || w > maxSide || h > maxSide) return false;
  s->cinfo.out_color_space = JCS_EXT_BGRX;  // X8R8G8B8 in memory order; grayscale expands
  jpeg_start_decompress(&s->cinfo);
  if (s->cinfo.output_width != w || s->cinfo.output_height != h || s->cinfo.output_components != 4)
    return false;
  *width = w;
  *height = h;
  return true;
}

bool ReadPixels(Session* s, std::uint32_t* pixels, std::uint32_t width, std::uint32_t height) {
  if (setjmp(s->trap.jump)) return false;
  while (s->cinfo.output_scanline < height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + std::size_t(s->cinfo.output_scanline) * width);
    if (jpeg_read_scanlines(&s->cinfo, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(&s->cinfo);
  return true;
}

void EndSession(Session* s) {
  if (s->created) jpeg_destroy_decompress(&s->cinfo);
}

}  // namespace

bool LooksLikeJpeg(const void* data, std::size_t size) {
  const unsigned char* p = static_cast<const unsigned char*>(data);
  return data != nullptr && size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
}

std::int32_t DecodeJpeg(const void* data, std::size_t size, std::uint32_t maxSide, PixelImage* out) {
  *out = PixelImage();
  if (!LooksLikeJpeg(data, size) || size > std::numeric_limits<unsigned long>::max())
    return JpegErrNotJpeg;
  if (maxSide > JpegMaxSide) maxSide = JpegMaxSide;

  Session s;
  std::memset(&s, 0, sizeof s);
  std::uint32_t width = 0, height = 0;
  if (!StartSession(&s, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size), maxSide,
                    &width, &height)) {
    const bool tooLarge = s.created && (s.cinfo.image_width > maxSide || s.cinfo.image_height > maxSide);
    EndSession(&s);
    return tooLarge ? JpegErrTooLarge : JpegErrNotJpeg;
  }

  // Both sides are at most JpegMaxSide, so the pixel count cannot overflow.
  PixelImage image;
  try {
    image.Pixels.resize(std::size_t(width) * height);
  } catch (const std::bad_alloc&) {
    EndSession(&s);
    return JpegErrOutOfMemory;
  }
  const bool ok = ReadPixels(&s, image.Pixels.data(), width, height);
  EndSession(&s);
  if (!ok) return JpegErrNotJpeg;
  image.Width = width;
  image.Height = height;
  *out = std::move(image);
  return JpegOk;
}
