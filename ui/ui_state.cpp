/*
 * Holds the toolkit's one state record and hands out references into it, so callers share the same
 * live data.
 */
#include "ui/ui_state.h"

#include "text/text_state.h"

namespace talmo {

namespace {
UiState state;
}

UiState& uiState() { return state; }
KeyboardState& keyboard() { return state.keyboard; }
FieldState& fieldState() { return state.field; }
ImageBuffer*& boxSaveBuffer() { return state.boxSaveBuffer.image; }
ProgressBar& progressBar() { return state.progressBar; }
FillStyle& fillStyle() { return state.fillStyle; }
ColourRoles& colourRoles() { return state.colourRoles; }

void ResetUiState() {
  // Assigned in place: references handed out earlier stay valid and now read start-up values.
  state = UiState{};
  ResetTextState();
}

}  // namespace talmo
