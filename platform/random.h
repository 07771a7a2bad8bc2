// The program's pseudo-random generator: the classic linear congruential
// rule, values 0 to 32767, reproducible on every platform for a given seed.
#pragma once

#include <cstdint>

namespace talmo {

constexpr int kRandomMax = 32767;

void SeedRandom(uint32_t seed);
int Random();

}  // namespace talmo
