/*
 * Produces random numbers from one shared state, or from a borrowed script that takes precedence
 * while set.
 */
#include "app/Random.h"

#include <cstdint>

namespace {

std::uint32_t State = 1;  // the runtime's start value when nobody seeds
const int* Script = nullptr;
std::size_t ScriptCount = 0;
std::size_t ScriptNext = 0;

}  // namespace

void SeedRand(unsigned seed) { State = static_cast<std::uint32_t>(seed); }

// From state 1 the next state is 2745024, so the first result is 41.
int Rand() {
  if (Script != nullptr) {
    const int value = Script[ScriptNext];
    ScriptNext = (ScriptNext + 1) % ScriptCount;
    return value;
  }
  State = State * 214013u + 2531011u;
  return static_cast<int>((State >> 16) & 0x7FFFu);
}

float RandUnit() { return static_cast<float>(Rand()) / 32767.0f; }

unsigned RandState() { return State; }

void SetRandScript(const int* values, std::size_t count) {
  // Refusing a count of 0 also keeps the modulo in Rand() from dividing by zero.
  if (values == nullptr || count == 0) {
    ClearRandScript();
    return;
  }
  Script = values;
  ScriptCount = count;
  ScriptNext = 0;
}

void ClearRandScript() {
  Script = nullptr;
  ScriptCount = 0;
  ScriptNext = 0;
}
