// The platform layer's state in one record: the machine the program runs on
// (its host and graphics layer), the display context, and the random
// generator. Everything above reaches it through platformState() or the thin
// accessors machine(), display().
#pragma once

#include <cstdint>

#include "platform/display.h"
#include "platform/machine.h"

namespace talmo {

struct PlatformState {
  Machine machine;
  DisplayContext display;
  uint32_t randomState = 1;  // the generator's last value, its seed at first
};

PlatformState& platformState();

// Puts the whole record back to its start-up values: the graphics layer not
// yet started, the display context of the EGA, the generator seeded with 1.
// The installed host stays: it is the world the program runs in, installed
// by main or a test, not something the program keeps.
void ResetPlatformState();

}  // namespace talmo
