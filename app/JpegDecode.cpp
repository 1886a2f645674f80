#include "app/JpegDecode.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstring>
#include <limits>
#include <new>

#include <jpeglib.h>
#include <jerror.h>  // the message codes of the warnings

namespace {

// libjpeg reports fatal errors through error_exit, which must not return. Ours
// jumps back into the decoding phase that was running. Warnings that mean part
// of the picture is lost or wrong jump the same way, so a damaged picture is
// refused rather than shown half grey; the others are let through.
struct ErrorTrap {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void TrapError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1);
}

// The warnings that cost nothing of the picture. Users put their own pictures
// in the saver's folder, so a file other viewers show must not stop it.
bool WarningKeepsThePicture(int code) {
  switch (code) {
    case JWRN_JFIF_MAJOR:  // a JFIF version other than 1.x: the segment's fields are read as usual
    case JWRN_EXTRANEOUS_DATA:  // stray bytes before a marker: skipped, every segment and scan is still read
    case JWRN_ADOBE_XFORM:  // an unknown colour transform code: taken for the usual YCbCr or YCCK
    case JWRN_NOT_SEQUENTIAL:  // a baseline scan header with odd (often all zero) spectral fields, which
                               // a sequential scan ignores
      return true;
    default:
      // Refused: the data ran out (JWRN_JPEG_EOF) or a marker cut a scan short
      // (JWRN_HIT_MARKER), the rest grey; a code that is no code (JWRN_HUFF_BAD_CODE,
      // JWRN_ARITH_BAD_CODE), the rest of the segment garbage; a marker where a
      // restart was due (JWRN_MUST_RESYNC), blocks skipped; a progressive scan
      // whose predecessor is missing (JWRN_BOGUS_PROGRESSION), its coefficients
      // lost. Anything else (too many rows asked for, a bad colour profile we never
      // read, a code added later) is refused too, as a failure we cannot judge.
      return false;
  }
}

void TrapWarning(j_common_ptr cinfo, int level) {
  // Level -1 is a warning; 0 and above are traces.
  if (level < 0 && !WarningKeepsThePicture(cinfo->err->msg_code)) TrapError(cinfo);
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
  bool inks;  // rows come as CMYK and are turned into RGB after each read
};

// One channel's light under its black: both as stored, 255 for no ink.
std::uint32_t UnderBlack(std::uint32_t light, std::uint32_t black) { return (light * black + 127) / 255; }

// A row of four-channel pixels, C, M, Y, K bytes stored inverted (255 minus the
// ink, as Adobe's programs write them and print workflows pass them on), into
// X8R8G8B8 in place.
void InksToRgb(std::uint32_t* row, std::uint32_t width) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(row);
  for (std::uint32_t x = 0; x < width; ++x) {
    const unsigned char* p = bytes + 4 * std::size_t(x);
    const std::uint32_t black = p[3];
    row[x] = 0xFF000000u | UnderBlack(p[0], black) << 16 | UnderBlack(p[1], black) << 8 | UnderBlack(p[2], black);
  }
}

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
  // libjpeg turns YCCK into CMYK but neither into RGB; InksToRgb does that.
  s->inks = s->cinfo.jpeg_color_space == JCS_CMYK || s->cinfo.jpeg_color_space == JCS_YCCK;
  s->cinfo.out_color_space = s->inks ? JCS_CMYK : JCS_EXT_BGRX;  // X8R8G8B8 in memory order; grayscale expands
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
    std::uint32_t* target = pixels + std::size_t(s->cinfo.output_scanline) * width;
    JSAMPROW row = reinterpret_cast<JSAMPROW>(target);
    if (jpeg_read_scanlines(&s->cinfo, &row, 1) != 1) return false;
    if (s->inks) InksToRgb(target, width);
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
