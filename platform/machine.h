// The emulated PC as the program sees it: one host and one graphics layer
// (which owns the video memory). Installed by start-up or a test fixture.
#pragma once

#include "platform/graphics.h"
#include "platform/host.h"

namespace talmo {

struct Machine {
  Host* host = nullptr;
  Graphics graphics;
};

// The machine in force, kept in the platform's record. InstallMachine resets
// the graphics layer.
Machine& machine();
inline Host& host() { return *machine().host; }
inline Graphics& gfx() { return machine().graphics; }
inline VideoMemory& video() { return machine().graphics.video(); }
void InstallMachine(Host* host);

}  // namespace talmo
