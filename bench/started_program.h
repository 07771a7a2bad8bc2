// A program started on the headless host as main starts it (graphics, the
// display context, the colour roles of the adapter), for the benchmarks.
#pragma once

#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "shell/shell_state.h"
#include "shell/startup.h"
#include "ui/colour_roles.h"

namespace talmo {

class StartedProgram {
 public:
  explicit StartedProgram(bool mono) : host_(std::vector<KeyPair>{}, Options(mono)) {
    InstallMachine(&host_);
    ResetShellState();
    StartGraphics();
    colourRoles() = StartupColourRoles(mono);
  }
  ~StartedProgram() { InstallMachine(nullptr); }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

 private:
  static HeadlessOptions Options(bool mono) {
    HeadlessOptions o;
    o.adapter = mono ? Adapter::Hercules : Adapter::Ega;
    return o;
  }
  HeadlessHost host_;
};

}  // namespace talmo
