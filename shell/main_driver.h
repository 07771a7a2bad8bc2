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
};
MainDriverState& mainDriver();
void ResetMainDriverState();

// Sets the shared initial values and runs the main loop; never returns.
[[noreturn]] void MainDriver();

}  // namespace talmo
