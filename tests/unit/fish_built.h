// One fish built the way the scene builds it: into a zero-filled block.
#pragma once

#include <cstdlib>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "scene/Fish.h"

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using FishBlock = std::unique_ptr<Fish, FreeDeleter>;

inline FishBlock BuildFish(float x = 0, float y = 0, float z = 0, float heading = 0) {
  FishBlock fish(static_cast<Fish*>(std::calloc(1, sizeof(Fish))));
  fish->BuildModel(x, y, z, heading);
  return fish;
}

// A suite's fixture holding one fish at rest, built once for all its tests.
class RestFishSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fish_ = BuildFish(); }
  static void TearDownTestSuite() { fish_.reset(); }
  const Fish& f() const { return *fish_; }

 private:
  inline static FishBlock fish_;
};

// The body's vertex (half, ring, point) by its number in the index list.
inline const SceneVertex& BodyVertex(const Fish& f, int index) {
  return (&f.BodyVertices[0][0][0])[index];
}

inline Vec3 Cross(const Vec3& a, const Vec3& b) {
  Vec3 out;
  D3DXVec3Cross(&out, &a, &b);
  return out;
}

inline float Dot(const Vec3& a, const Vec3& b) { return D3DXVec3Dot(&a, &b); }

inline float Length(const Vec3& v) { return D3DXVec3Length(&v); }

// The face normal of a triangle whose front side is clockwise as the camera
// sees it in the left-handed world.
inline Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) { return Cross(b - a, c - a); }
