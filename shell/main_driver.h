// The main driver: the shared initial values of all subsystems and the main
// loop from the main menu to the activities and the end of work.
#pragma once

#include <cstdint>

namespace talmo {

// Main-loop states.
enum MainState : int16_t {
  kRunDemonstration = 1,
  kRunStudentVariant = 2,
  kFinish = 3,
  kAssignmentCheck = 4,
  kShowMainMenu = 5,
};

struct MainDriverState {
  int16_t state = kShowMainMenu;
  bool mainMenuPending = true;
  bool calcMenuPending = true;
  bool paletteChanged = false;
  // The box of the confirmation "Вы уверены^3?", centred on the screen.
  int16_t confirmBoxLeft = 0, confirmBoxRight = 0;
  // A quit request's offer to save has begun: the next request ends at once.
  bool quitting = false;
};
// Kept in the shell's record (shell/shell_state.h).
MainDriverState& mainDriver();

// Sets the shared initial values and runs the main loop; never returns.
[[noreturn]] void MainDriver();

// The host's quit handler (the window closed, Alt+F4): the program ends
// through ExitProgram(0) at once, unless a student's variant holds data that
// are not saved. Then the screens the request came in are left, the offer
// to save of the end of work follows, and the program ends after it; a
// request during that offer ends it at once. Never returns.
[[noreturn]] void OnQuitRequest();

}  // namespace talmo
