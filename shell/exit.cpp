#include "shell/exit.h"

#include "platform/machine.h"

namespace talmo {

namespace {
ExitState state;
}

ExitState& exitState() { return state; }
void ResetExitState() { state = ExitState{}; }

void ExitProgram(int16_t code) {
  state.exitCode = code;
  // The hook runs once: an exit requested from inside it (memory exhausted
  // while the farewell picture is drawn, say) must not run it again.
  if (auto hook = state.exitHook) {
    state.exitHook = nullptr;
    hook();
  }
  if (state.exitMessage && machine().host) {
    host().ConsoleClear();
    host().ConsoleWrite(state.exitMessage);
  }
  throw ProgramExit{code};
}

}  // namespace talmo
