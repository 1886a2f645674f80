/*
 * Checks GrowList in its two modes: ByPointer, where a slot holds the pointer itself, and ByValue,
 * where it holds a copy of the bytes pointed to. Each test appends, then reads back through At,
 * Contains and the public fields. The allocation tests replace GrowList::Allocate, which all lists
 * share, so their fixture puts it back.
 */
#include "app/GrowList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The addresses are made up: the tests may store and compare these pointers but must not
// dereference them.
void* PointerAt(uint64_t address) { return reinterpret_cast<void*>(static_cast<uintptr_t>(address)); }

struct Mode {
  uint32_t Width, Height, Refresh, Format;
};

TEST(GrowList, PointerElementsKeepAllTheirBits) {
  static_assert(sizeof(void*) == 8, "the saver is a 64-bit program");
  GrowList list(GrowList::ByPointer, 4);  // the asked-for size must not narrow the slot
  EXPECT_EQ(list.ElementSize, sizeof(void*));
  const uint64_t addresses[] = {0x1'0000'0000ull, 0x7FFF'1234'5678'9ABCull, 0xFFFF'FFFFull,
                                0x0000'0008'0000'0010ull};
  for (uint64_t a : addresses) ASSERT_EQ(list.Append(PointerAt(a)), 0);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(list.At(i), PointerAt(addresses[i])) << i;
  EXPECT_TRUE(list.Contains(PointerAt(0x7FFF'1234'5678'9ABCull)));
  // Same low 32 bits as a stored pointer, different high bits.
  EXPECT_FALSE(list.Contains(PointerAt(0x2'0000'0000ull)));
  // The stored 0x7FFF'1234'5678'9ABC without its top 16 bits, so a comparison of 48 bits would
  // wrongly match.
  EXPECT_FALSE(list.Contains(PointerAt(0x1234'5678'9ABCull)));
}

TEST(GrowList, GrowsBy16ThenDoublesAndKeepsValues) {
  GrowList list(GrowList::ByValue, sizeof(Mode));
  EXPECT_EQ(list.Items, nullptr);
  // Counts on both sides of each boundary: the 16th element still fits in 16 slots, the 17th takes
  // the capacity to 32.
  const struct {
    uint32_t count, capacity;
  } steps[] = {{1, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 64}, {64, 64}, {65, 128}};
  uint32_t appended = 0;
  for (const auto& step : steps) {
    while (appended < step.count) {
      Mode m{640 + appended, 480, 60, 22};
      ASSERT_EQ(list.Append(&m), 0);
      ++appended;
    }
    EXPECT_EQ(list.Count, step.count);
    EXPECT_EQ(list.Capacity, step.capacity);
  }
  for (uint32_t i = 0; i < appended; ++i) {
    const Mode* m = static_cast<const Mode*>(list.At(i));
    ASSERT_EQ(m->Width, 640 + i);
    ASSERT_EQ(m->Refresh, 60u);
  }
  // Both have the Width of element 40, so only a comparison that reaches Refresh tells them apart.
  Mode present{640 + 40, 480, 60, 22}, absent{640 + 40, 480, 61, 22};
  EXPECT_TRUE(list.Contains(&present));
  EXPECT_FALSE(list.Contains(&absent));
}

TEST(GrowList, ZeroElementSizeFails) {
  GrowList list(GrowList::ByValue, 0);
  int value = 1;
  EXPECT_EQ(list.Append(&value), GrowList::ResultFail);
  EXPECT_EQ(list.Count, 0u);
  EXPECT_FALSE(list.Contains(&value));
}

// TearDown runs even when a failed ASSERT leaves the test body early, so the failing allocator
// can't leak into later tests.
struct FailingAllocation : ::testing::Test {
  void SetUp() override { saved = GrowList::Allocate; }
  void TearDown() override { GrowList::Allocate = saved; }
  GrowList::AllocateFunction saved;
};

TEST_F(FailingAllocation, LeavesTheListUnchanged) {
  GrowList list(GrowList::ByValue, sizeof(uint32_t));
  // Fills all 16 slots, so the next Append has to allocate.
  for (uint32_t i = 0; i < 16; ++i) ASSERT_EQ(list.Append(&i), 0);
  void* storage = list.Items;
  GrowList::Allocate = [](std::size_t) -> void* { return nullptr; };
  uint32_t extra = 99;
  EXPECT_EQ(list.Append(&extra), GrowList::ResultOutOfMemory);
  EXPECT_EQ(list.Items, storage);
  EXPECT_EQ(list.Count, 16u);
  EXPECT_EQ(list.Capacity, 16u);
  for (uint32_t i = 0; i < 16; ++i) EXPECT_EQ(*static_cast<uint32_t*>(list.At(i)), i);

  GrowList empty(GrowList::ByPointer, 0);
  EXPECT_EQ(empty.Append(PointerAt(0x1'0000'0000ull)), GrowList::ResultOutOfMemory);
  EXPECT_EQ(empty.Items, nullptr);
  EXPECT_EQ(empty.Count, 0u);
}

}  // namespace
