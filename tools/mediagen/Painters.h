// The painters of every picture the saver uses. Each is deterministic: the same
// build always writes the same files.
#pragma once

#include <string>

#include "scene/SceneLayout.h"  // PictureCount
#include "tools/mediagen/Canvas.h"

constexpr int BodyAtlasWidth = 1024;
constexpr int BodyAtlasHeight = 512;
constexpr int EyeGlossSize = 64;
constexpr int FloorSize = 256;
constexpr int BlockSize = 256;
constexpr int PictureSize = 256;
constexpr int PreviewWidth = 152;
constexpr int PreviewHeight = 112;

struct AtlasLayout;
// The body atlas of a built fish (the first form builds one at rest).
Canvas PaintBodyAtlas();
Canvas PaintBodyAtlas(const AtlasLayout& layout);
Canvas PaintEyeGloss();
Canvas PaintFloor();
Canvas PaintBlock();
// Picture k (0..8) shows letter 'A' + k.
Canvas PaintPicture(int k);
Canvas PaintPreview();
Canvas PaintIcon(int size);

// Writes every file into the folder (which must exist); false on the first failure,
// with its file name in failedFile.
bool WriteAllMedia(const std::string& folder, std::string& failedFile);
