// The training: a configured number of test problems with their figures and
// questions, run before the assignment check and a new student's variant.
#pragma once

namespace talmo {

// Runs a whole training: greeting, problems, farewell.
void RunTraining();

}  // namespace talmo
