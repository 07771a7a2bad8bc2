// Start-up and shutdown of the program: the order of main, graphics and the
// display context, the exit hooks with the farewell picture and the alarm.
#pragma once

#include <cstdint>
#include <string>

#include "base/start_record.h"
#include "platform/host.h"

namespace talmo {

// Runs the whole program on `host` in the current directory, from every
// layer's state at its start-up values (ResetShellState) and the start
// record `start`, and returns its exit code (the code ExitProgram ended it
// with). `setUp`, when given, runs once the state is fresh and before
// anything else: where a test sets the seams of the run.
int RunTalmo(Host& host, const StartRecord& start, void (*setUp)() = nullptr);
inline int RunTalmo(Host& host, void (*setUp)() = nullptr) { return RunTalmo(host, StartRecord{}, setUp); }

// Four random hexadecimal digits, for the run ids of the mains whose runs
// may start in the same second on many machines.
std::string RandomRunTag();

void StartGraphics();
void ShutdownHook();
void OnCtrlBreak();
void PlayAlarm();
void DrawFarewellPicture(int16_t x, int16_t y);
void CloseGraphics();

}  // namespace talmo
