/*
 * Steps one shared 32-bit state modulo 2^32; seed 1 first gives 16838.
 */
#include "platform/random.h"

namespace talmo {

namespace {
uint32_t state = 1;
}

void SeedRandom(uint32_t seed) { state = seed; }

int Random() {
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state / 65536u) % 32768u);
}

}  // namespace talmo
