// Start-up of the program on a given host: the order of main, graphics and
// the display context, the configuration file, the exit hooks.
#pragma once

#include "platform/host.h"

namespace talmo {

// Runs the whole program on `host` in the current directory and returns its
// exit code (the code ExitProgram ended it with).
int RunTalmo(Host& host);

}  // namespace talmo
