/*
 * Holds the platform's single record; machine() and display() return references to parts of it.
 */
#include "platform/platform_state.h"

namespace talmo {

namespace {
PlatformState state;
}

PlatformState& platformState() { return state; }
Machine& machine() { return state.machine; }
DisplayContext& display() { return state.display; }

void ResetPlatformState() {
  // Saved first, because the assignment below clears the whole record, host pointer included.
  Host* const host = state.machine.host;
  state = PlatformState{};
  state.machine.host = host;
}

}  // namespace talmo
