// The single way out of the program. It sits below every layer but the
// emulated PC, so it reaches the shutdown picture only through `exitHook`,
// which start-up installs.
#pragma once

#include <cstdint>

namespace talmo {

// Thrown by ExitProgram; only main and test fixtures catch it.
struct ProgramExit {
  int code;
};

struct ExitState {
  int16_t exitCode = 0;
  void (*exitHook)() = nullptr;
  const char* exitMessage = nullptr;  // CP866, printed on the text screen
  void (*closeGraphicsHook)() = nullptr;
  bool ending = false;  // ExitProgram has begun
  // Ctrl-Break's handler has begun the shutdown picture: whatever exit is
  // requested now (the window closed meanwhile) ends with code 5.
  bool breaking = false;
};
// The exit state of the base layer's record.
ExitState& exitState();

// Runs the exit hook, prints the exit message, and ends the run with `code`.
// An exit requested while the program is already ending (the window closed
// while the alarm plays) cuts the shutdown short: the speaker falls silent,
// graphics close, the message is printed, and the run ends with the code of
// the first request.
[[noreturn]] void ExitProgram(int16_t code);

}  // namespace talmo
