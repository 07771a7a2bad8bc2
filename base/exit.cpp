#include "base/exit.h"

#include "platform/machine.h"

namespace talmo {

namespace {

[[noreturn]] void EndRun() {
  const ExitState& state = exitState();
  if (state.exitMessage && machine().host) {
    host().ConsoleClear();
    host().ConsoleWrite(state.exitMessage);
  }
  throw ProgramExit{state.exitCode};
}

}  // namespace

void ExitProgram(int16_t code) {
  ExitState& state = exitState();
  // The hook runs once: an exit requested from inside it (memory exhausted
  // while the farewell picture is drawn, say) must not run it again, nor
  // change what the first request ends the run with.
  if (state.ending) {
    if (machine().host) host().ToneOff();  // an alarm cut short falls silent
    if (auto close = state.closeGraphicsHook) {
      state.closeGraphicsHook = nullptr;
      close();
    }
    EndRun();
  }
  state.ending = true;
  state.exitCode = state.breaking ? 5 : code;
  if (auto hook = state.exitHook) {
    state.exitHook = nullptr;
    hook();
  }
  EndRun();
}

}  // namespace talmo
