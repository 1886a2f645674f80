/*
 * Projects each fish and its mirror image onto the view direction, then sorts indices and keys
 * together from far to near. The keys are rearranged too, so afterwards key k belongs to fish
 * order[k], not to fish k.
 */
#include "render/DepthSort.h"

void SortByDepthDescending(std::int32_t* order, float* keys, int lo, int hi) {
  int i = lo;
  int j = hi;
  // Copied by value, because the exchanges may move the element it came from.
  const float pivot = keys[(lo + hi) / 2];
  for (;;) {
    while (keys[i] > pivot) ++i;
    while (pivot > keys[j]) --j;
    if (i >= j) break;
    const float key = keys[i];
    keys[i] = keys[j];
    keys[j] = key;
    const std::int32_t index = order[i];
    order[i] = order[j];
    order[j] = index;
    ++i;
    --j;
  }
  // When both scans stop on the same element, it is already in place and both ranges leave it out.
  if (lo < i - 1) SortByDepthDescending(order, keys, lo, i - 1);
  if (j + 1 < hi) SortByDepthDescending(order, keys, j + 1, hi);
}

void ComputeDrawOrders(const Vec3 positions[SchoolFishCount], const Vec3& eye,
                       const Vec3& lookAt, float floorY, FrameDrawOrders& out) {
  Vec3 view = lookAt - eye;
  D3DXVec3Normalize(&view, &view);
  for (int i = 0; i < SchoolFishCount; ++i) {
    const Vec3& p = positions[i];
    const Vec3 fromEye = p - eye;
    out.FishDepthKeys[i] = D3DXVec3Dot(&view, &fromEye);
    out.FishDrawOrder[i] = i;
    const Vec3 mirrored(p.x, 2.0f * floorY - p.y, p.z);
    const Vec3 mirroredFromEye = mirrored - eye;
    out.MirrorDepthKeys[i] = D3DXVec3Dot(&view, &mirroredFromEye);
    out.MirrorDrawOrder[i] = i;
  }
  SortByDepthDescending(out.FishDrawOrder, out.FishDepthKeys, 0, SchoolFishCount - 1);
  SortByDepthDescending(out.MirrorDrawOrder, out.MirrorDepthKeys, 0, SchoolFishCount - 1);
}
