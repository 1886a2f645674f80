/*
 * Keeps elements in one contiguous block that starts at 16 slots and doubles when full. Elements
 * are copied and compared as raw bytes, so their type must allow that. An address from At in a
 * ByValue list holds until an Append grows the block, and a ByPointer list does not free what its
 * pointers refer to.
 */
#include "app/GrowList.h"

#include <cstdlib>
#include <cstring>

// Blocks are released with std::free, so a replacement must return memory that free accepts, or
// null to fail.
GrowList::AllocateFunction GrowList::Allocate = [](std::size_t bytes) { return std::malloc(bytes); };

GrowList::GrowList(ListKind kind, uint32_t elementSize)
    : Kind(kind),
      Items(nullptr),
      // A pointer slot must hold a whole pointer, whatever size the caller named.
      ElementSize(kind == ByPointer ? static_cast<uint32_t>(sizeof(void*)) : elementSize),
      Count(0),
      Capacity(0) {}

GrowList::~GrowList() {
  std::free(Items);
  Items = nullptr;
}

int32_t GrowList::Append(const void* element) {
  if (ElementSize == 0) return ResultFail;
  if (Items == nullptr || Capacity < Count + 1) {
    // Keeps the doubling below from wrapping in 32 bits.
    if (Capacity > UINT32_MAX / 2) return ResultOutOfMemory;
    uint32_t newCapacity = Capacity == 0 ? 16 : Capacity * 2;
    void* grown = Allocate(static_cast<std::size_t>(newCapacity) * ElementSize);
    // The old block is still in place here, so a failed growth leaves the list as it was.
    if (grown == nullptr) return ResultOutOfMemory;
    if (Items != nullptr && Count > 0)
      std::memcpy(grown, Items, static_cast<std::size_t>(Count) * ElementSize);
    std::free(Items);
    Items = grown;
    Capacity = newCapacity;
  }
  unsigned char* slot = static_cast<unsigned char*>(Items) + static_cast<std::size_t>(Count) * ElementSize;
  if (Kind == ByPointer)
    std::memcpy(slot, &element, sizeof(void*));
  else
    std::memcpy(slot, element, ElementSize);
  Count += 1;
  return 0;
}

void* GrowList::At(uint32_t index) const {
  unsigned char* slot = static_cast<unsigned char*>(Items) + static_cast<std::size_t>(index) * ElementSize;
  if (Kind == ByPointer) {
    void* stored;
    std::memcpy(&stored, slot, sizeof(void*));
    return stored;
  }
  return slot;
}

bool GrowList::Contains(const void* element) const {
  for (uint32_t i = 0; i < Count; ++i) {
    if (Kind == ByPointer) {
      if (At(i) == element) return true;
    } else if (std::memcmp(At(i), element, ElementSize) == 0) {
      return true;
    }
  }
  return false;
}
