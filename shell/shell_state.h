// The state of the shell's layer in one record: the configuration read at
// start-up, the main loop's state and its two menus. Its reset is the
// program's: it puts every layer back to its start-up values, so that a run
// (or a test) starts from a fresh program.
#pragma once

#include "shell/config.h"
#include "shell/main_driver.h"
#include "ui/menu.h"

namespace talmo {

struct ShellState {
  Configuration configuration;
  MainDriverState mainDriver;
  // Built on first use and kept for the whole run.
  MenuDescriptor mainMenu, calcMenu;
};

ShellState& shellState();

// The record at its start-up values (the menus with it, however the run
// before ended), then the assignment check's and the typical calculation's
// layers with every layer under them.
void ResetShellState();

}  // namespace talmo
