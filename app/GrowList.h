// A small growable array list: the storage behind the device catalog's records.
// ByValue lists copy ElementSize bytes per element; ByPointer lists store the pointer
// itself, in a slot as wide as a pointer on this platform.
#pragma once

#include <cstddef>
#include <cstdint>

class GrowList {
 public:
  enum ListKind : int32_t { ByValue = 0, ByPointer = 1 };

  // Result codes of Append (HRESULT values, kept here so that the list stays portable).
  static constexpr int32_t ResultFail = static_cast<int32_t>(0x80004005);         // E_FAIL
  static constexpr int32_t ResultOutOfMemory = static_cast<int32_t>(0x8007000E);  // E_OUTOFMEMORY

  // The allocator the list grows with; tests replace it to reach the out-of-memory path.
  using AllocateFunction = void* (*)(std::size_t bytes);
  static AllocateFunction Allocate;

  GrowList(ListKind kind, uint32_t elementSize);
  ~GrowList();
  GrowList(const GrowList&) = delete;
  GrowList& operator=(const GrowList&) = delete;

  // ByValue: copies ElementSize bytes from element. ByPointer: stores element itself.
  int32_t Append(const void* element);
  // ByValue: the address of the element. ByPointer: the stored pointer. No bounds check.
  void* At(uint32_t index) const;
  // ByValue: compares ElementSize bytes. ByPointer: compares the pointers.
  bool Contains(const void* element) const;

  int32_t Kind;
  void* Items;
  uint32_t ElementSize;
  uint32_t Count;
  uint32_t Capacity;
};
