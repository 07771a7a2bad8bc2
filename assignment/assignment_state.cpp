/*
 * Holds the check's state record and passes a reset on to the training's layer.
 */
#include "assignment/assignment_state.h"

#include "training/training_state.h"

namespace talmo {

namespace {

AssignmentState state;

}  // namespace

AssignmentState& assignmentState() { return state; }

void ResetAssignmentState() {
  state = AssignmentState{};
  ResetTrainingState();
}

}  // namespace talmo
