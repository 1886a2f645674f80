// File formats the saver reads: uncompressed 32-bit DDS, baseline JPEG, a 24-bit
// BMP for the preview and a 32-bit icon. Each returns false when the file cannot
// be written completely.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/mediagen/Canvas.h"

// "DDS " + 124-byte header + A8R8G8B8 rows, top row first, no mip levels.
std::vector<std::uint8_t> EncodeDds(const Canvas& image);
std::vector<std::uint8_t> EncodeJpeg(const Canvas& image, int quality);
std::vector<std::uint8_t> EncodeBmp24(const Canvas& image);
// One icon file holding each of the images (32-bit with alpha, plus the mask).
std::vector<std::uint8_t> EncodeIcon(const std::vector<const Canvas*>& images);

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
