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
constexpr int PictureSize = 512;
constexpr int TestPictureSize = 256;
// The sub-folder of the media folder that holds the test pictures, under the
// same file names as the pictures users get.
constexpr const char* TestPicturesFolder = "test-pictures";
constexpr int PreviewWidth = 152;
constexpr int PreviewHeight = 112;

struct AtlasLayout;
// The body atlas of a built fish (the first form builds one at rest).
Canvas PaintBodyAtlas();
Canvas PaintBodyAtlas(const AtlasLayout& layout);
Canvas PaintEyeGloss();
Canvas PaintFloor();
Canvas PaintBlock();
// The picture of block k (0..8) as users get it: a scene with no marks.
Canvas PaintPicture(int k);
// The test set's picture k: its own hue, the letter 'A' + k and an asymmetric mark
// in the top-left quadrant, so a screenshot proves placement, orientation and the
// mirror image.
Canvas PaintTestPicture(int k);
Canvas PaintPreview();
Canvas PaintIcon(int size);

// Writes every file into the folder (which must exist), the test pictures into its
// TestPicturesFolder; false on the first failure, with its file name in failedFile.
bool WriteAllMedia(const std::string& folder, std::string& failedFile);
