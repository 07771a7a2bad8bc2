// Start-up and shutdown of the program: the order of main, graphics and the
// display context, the exit hooks with the farewell picture and the alarm.
#pragma once

#include <cstdint>

#include "platform/host.h"

namespace talmo {

// Runs the whole program on `host` in the current directory and returns its
// exit code (the code ExitProgram ended it with).
int RunTalmo(Host& host);

// Puts every subsystem's shared state back to its start-up values, so that a
// run (or a test) starts from a fresh program.
void ResetProgramState();

void StartGraphics();
void ShutdownHook();
void OnCtrlBreak();
void PlayAlarm();
void DrawFarewellPicture(int16_t x, int16_t y);
void CloseGraphics();

}  // namespace talmo
