// The state of the assignment check's layer. The check keeps its data in
// the activity while it runs and nothing between visits, so the record is
// empty; its reset hands the program's reset down to the training.
#pragma once

namespace talmo {

struct AssignmentState {};

AssignmentState& assignmentState();

// The record at its start-up values, then the training's layer and every
// layer under it.
void ResetAssignmentState();

}  // namespace talmo
