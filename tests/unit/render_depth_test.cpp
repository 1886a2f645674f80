#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "render/DepthSort.h"

namespace {

struct Sorted {
  std::vector<float> keys;
  std::vector<std::int32_t> order;
};

Sorted Sort(std::vector<float> keys) {
  std::vector<std::int32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  SortByDepthDescending(order.data(), keys.data(), 0, static_cast<int>(keys.size()) - 1);
  return {keys, order};
}

// Descending keys, order a permutation, and every exchange carried over to order.
void ExpectSortedWithOrder(const std::vector<float>& original, const Sorted& s) {
  ASSERT_EQ(original.size(), s.keys.size());
  for (size_t k = 1; k < s.keys.size(); ++k) EXPECT_GE(s.keys[k - 1], s.keys[k]) << k;
  std::vector<std::int32_t> seen(s.order);
  std::sort(seen.begin(), seen.end());
  for (size_t k = 0; k < seen.size(); ++k) EXPECT_EQ(static_cast<std::int32_t>(k), seen[k]);
  for (size_t k = 0; k < s.keys.size(); ++k) EXPECT_EQ(original[s.order[k]], s.keys[k]) << k;
}

TEST(SortByDepthDescending, OrdersKeysAndCarriesTheIndices) {
  const std::vector<std::vector<float>> cases = {
      {5.0f},
      {1.0f, 2.0f},
      {2.0f, 1.0f},
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
      {18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
      {3, 3, 1, 1, 2, 2, 3, 1, 2, 3, 1, 2, 0, 0, -5, 7, 7, 3},      // ties
      {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},       // all equal
      {-120.5f, 310.25f, 0.0f, -0.0f, 42.0f, 1e6f, -1e6f, 7.5f, 7.5f, 99.0f,
       -3.0f, 250.0f, 12.0f, -77.0f, 0.5f, 640.0f, 5.0f, -0.5f},
  };
  for (const auto& keys : cases) {
    SCOPED_TRACE(keys.size());
    ExpectSortedWithOrder(keys, Sort(keys));
  }
}

TEST(SortByDepthDescending, RandomArraysStayPermutations) {
  std::mt19937 generator(12345);
  std::uniform_int_distribution<int> coarse(-4, 4);  // coarse values, so ties are common
  for (int trial = 0; trial < 200; ++trial) {
    std::vector<float> keys(SchoolFishCount);
    for (float& k : keys) k = static_cast<float>(coarse(generator));
    ExpectSortedWithOrder(keys, Sort(keys));
  }
}

TEST(SortByDepthDescending, EqualKeysAreExchangedNotKeptStable) {
  // Both scans stop on keys equal to the pivot, so equal keys are swapped.
  EXPECT_EQ((std::vector<std::int32_t>{2, 1, 0}), Sort({1, 1, 1}).order);
  EXPECT_EQ((std::vector<std::int32_t>{2, 3, 0, 1}), Sort({1, 1, 1, 1}).order);
}

TEST(SortByDepthDescending, SortsOnlyTheGivenRange) {
  std::vector<float> keys = {1, 9, 2, 8, 3};
  std::vector<std::int32_t> order = {0, 1, 2, 3, 4};
  SortByDepthDescending(order.data(), keys.data(), 1, 3);
  EXPECT_EQ((std::vector<float>{1, 9, 8, 2, 3}), keys);
  EXPECT_EQ((std::vector<std::int32_t>{0, 1, 3, 2, 4}), order);
}

// Fish 1..17 far off to the side at distinct, lesser depths, so that only the
// first two entries of each order are of interest.
void FillFarPositions(Vec3 positions[SchoolFishCount]) {
  for (int i = 0; i < SchoolFishCount; ++i)
    positions[i] = Vec3(500.0f + i, 0.0f, -1000.0f - 10.0f * i);
}

TEST(DrawOrders, FishAndMirrorImagesAreSortedByTheirOwnKeys) {
  // Looking down at 45 degrees: fish 0 is high and near, fish 1 low and a little
  // farther. Fish 1 is drawn first, but fish 0's image lies deeper under the
  // floor, so among the mirror images fish 0 comes first.
  Vec3 positions[SchoolFishCount];
  FillFarPositions(positions);
  positions[0] = Vec3(0, 50, 0);
  positions[1] = Vec3(0, -10, 20);
  FrameDrawOrders orders;
  ComputeDrawOrders(positions, Vec3(0, 100, -100), Vec3(0, 0, 0), -20.0f, orders);
  EXPECT_EQ(1, orders.FishDrawOrder[0]);
  EXPECT_EQ(0, orders.FishDrawOrder[1]);
  EXPECT_EQ(0, orders.MirrorDrawOrder[0]);
  EXPECT_EQ(1, orders.MirrorDrawOrder[1]);
  const float r = 1.0f / std::sqrt(2.0f);
  EXPECT_NEAR(230.0f * r, orders.FishDepthKeys[0], 1e-3f);
  EXPECT_NEAR(150.0f * r, orders.FishDepthKeys[1], 1e-3f);
  EXPECT_NEAR(290.0f * r, orders.MirrorDepthKeys[0], 1e-3f);
  EXPECT_NEAR(250.0f * r, orders.MirrorDepthKeys[1], 1e-3f);
}

TEST(DrawOrders, MirrorImageLiesAsFarBelowTheFloorAsTheFishAbove) {
  // Looking straight down from the origin, a key is the depth below y = 0.
  struct Case {
    float y, fishKey, mirrorKey;
  } cases[] = {
      {-20.0f, 20.0f, 20.0f},  // on the floor: the image is at the same height
      {0.0f, 0.0f, 40.0f},     // the image of y = 0 is at y = -40
      {30.0f, -30.0f, 70.0f},
  };
  for (const Case& c : cases) {
    Vec3 positions[SchoolFishCount];
    for (int i = 0; i < SchoolFishCount; ++i) positions[i] = Vec3(3.0f * i, 100.0f + i, 0.0f);
    positions[5] = Vec3(7.0f, c.y, -3.0f);
    FrameDrawOrders orders;
    ComputeDrawOrders(positions, Vec3(0, 0, 0), Vec3(0, -1, 0), -20.0f, orders);
    const auto at = [](const std::int32_t* order) {
      return static_cast<int>(std::find(order, order + SchoolFishCount, 5) - order);
    };
    EXPECT_FLOAT_EQ(c.fishKey, orders.FishDepthKeys[at(orders.FishDrawOrder)]) << c.y;
    EXPECT_FLOAT_EQ(c.mirrorKey, orders.MirrorDepthKeys[at(orders.MirrorDrawOrder)]) << c.y;
  }
}

}  // namespace
