/*
 * Keeps the text layer's one record and hands out references into it, so callers share live state.
 */
#include "text/text_state.h"

#include "base/base_state.h"

namespace talmo {

namespace {
TextState state;
}

TextState& textState() { return state; }
DrawState& drawState() { return state.draw; }
ColourRemap& colourRemap() { return state.remap; }
const std::array<uint8_t, 16>& savedPalette() { return state.savedPalette; }
LineStrip& lineStrip() { return state.strip; }
const TextWindow& textWindow() { return state.textWindow; }
int16_t lineHeight() { return state.lineHeight; }
const char* printBuffer() { return state.printBuffer.data(); }

void ResetTextState() {
  // Assigned in place: references obtained earlier stay valid and now read start-up values, such
  // as a text window ending at 634, 349.
  state = TextState{};
  ResetBaseState();
}

}  // namespace talmo
