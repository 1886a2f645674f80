// Globals declared from one list each. A list is a macro that takes X and gives
// X(type, name, load value) once per global; the type is written without commas
// (an array through an alias). From that one list come the declarations, the
// definitions with their load values and the reset to them, so no global can
// be left out of the reset or given two different load values.
#pragma once

#include <cstring>
#include <type_traits>

#define DECLARE_LISTED_GLOBAL(type, name, load) extern type name;
#define DEFINE_LISTED_GLOBAL(type, name, load) type name = load;
#define RESET_LISTED_GLOBAL(type, name, load) RestoreLoadValue<type>(name, load);

// Puts a global, also a whole array, back to its load value.
template <typename T>
void RestoreLoadValue(T& global, const T& load) {
  static_assert(std::is_trivially_copyable<T>::value, "a listed global is a plain value");
  std::memcpy(&global, &load, sizeof(T));
}
