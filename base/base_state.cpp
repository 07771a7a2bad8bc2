/*
 * Keeps the base layer's single record and hands out references and pointers into it, which stay
 * valid across a reset because the record is overwritten in place.
 */
#include "base/base_state.h"

#include "platform/platform_state.h"

namespace talmo {

namespace {
BaseState state;
}

BaseState& baseState() { return state; }
ExitState& exitState() { return state.exit; }
char* scratchText() { return state.scratchText.data(); }
uint8_t* scratchImage() { return state.scratchImage.data(); }
const StartRecord& startRecord() { return state.start; }
void SetStartRecord(const StartRecord& record) { state.start = record; }

void ResetBaseState() {
  // This also closes an open journal file, through JournalFile's move assignment.
  state = BaseState{};
  ResetPlatformState();
}

}  // namespace talmo
