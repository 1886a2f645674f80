// The scene's random numbers. The scene was tuned against the C runtime of its
// original build tools, so it uses that generator's formula on every platform
// (glibc's rand() is a different generator):
//   seed = seed * 214013 + 2531011 (32-bit), result = (seed >> 16) & 0x7FFF.
// Tests can replace the stream with a scripted sequence.
#pragma once

#include <cstddef>

constexpr int RandMax = 0x7FFF;

// Sets the generator's state, as srand() does.
void SeedRand(unsigned seed);

// Next number in 0..RandMax, as rand() does.
int Rand();

// Rand() / 32767 as a float in [0, 1], the way the scene draws its numbers.
float RandUnit();

// The generator's current state (for tests).
unsigned RandState();

// While a script is set, Rand() returns its values in order, starting over after
// the last one, and the generator's state is left alone. The array must outlive
// the script. A null array or a count of 0 ends the script.
void SetRandScript(const int* values, std::size_t count);
void ClearRandScript();
