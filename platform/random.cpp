/*
 * Steps the shared generator state, wrapping at 32 bits; seed 1 gives 16838 first.
 */
#include "platform/random.h"

#include "platform/platform_state.h"

namespace talmo {

void SeedRandom(uint32_t seed) { platformState().randomState = seed; }

int Random() {
  uint32_t& state = platformState().randomState;
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state / 65536u) % 32768u);
}

}  // namespace talmo
