// The base layer's state in one record: the exit state, the two shared
// scratch blocks, the run time's free-memory limit of the tests, how the run
// was started and its journal.
#pragma once

#include <array>
#include <cstdint>

#include "base/exit.h"
#include "base/journal.h"
#include "base/memory.h"
#include "base/start_record.h"

namespace talmo {

struct BaseState {
  ExitState exit;
  std::array<char, kScratchSize> scratchText{};
  std::array<uint8_t, kScratchSize> scratchImage{};
  // SetRuntimeFreeLimitForTesting's limit; negative: none.
  long runtimeFreeLimit = -1;
  StartRecord start;
  JournalState journal;
};

BaseState& baseState();

// Puts the whole record back to its start-up values, then the platform's.
void ResetBaseState();

}  // namespace talmo
