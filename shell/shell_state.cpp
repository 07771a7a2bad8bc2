#include "shell/shell_state.h"

#include "assignment/assignment_state.h"
#include "manipulator/manipulator_state.h"

namespace talmo {

namespace {

ShellState state;

}  // namespace

ShellState& shellState() { return state; }
const Configuration& configuration() { return state.configuration; }
MainDriverState& mainDriver() { return state.mainDriver; }

void ResetShellState() {
  state = ShellState{};
  // Both layers stand on the training and reset it with all below; the
  // second time finds everything fresh already.
  ResetAssignmentState();
  ResetManipulatorState();
}

}  // namespace talmo
