/*
 * Maps a picture index to its scene function and paints that scene as an opaque square of
 * PictureSize.
 */
#include "tools/mediagen/Painters.h"
#include "tools/mediagen/PictureKit.h"
#include "tools/mediagen/ScenePictures.h"

namespace {

constexpr PictureFunction SceneFunctions[PictureCount] = {
    PaintCoralReef, PaintTropicalBeach, PaintEveningSea, PaintJellyfish, PaintAlpineLake,
    PaintMorningForest, PaintAurora, PaintCloudSea, PaintMarbledInk};

}  // namespace

// k indexes the table directly, so it must lie in 0 to PictureCount - 1.
Canvas PaintPicture(int k) {
  return PaintOpaqueSquare(SceneFunctions[k], PictureSize);
}
