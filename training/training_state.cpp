/*
 * One file-level record holds the whole training state; the accessors return references into it,
 * so a reset also changes what earlier references see.
 */
#include "training/training_state.h"

#include "tools/tools_state.h"

namespace talmo {

namespace {

TrainingState state;

}  // namespace

TrainingState& trainingState() { return state; }
TrainingSettings& trainingSettings() { return state.settings; }
TrainingRun& trainingRun() { return state.run; }
QuestionFlags& questionFlags() { return state.questionFlags; }
FigureState& figureState() { return state.figure; }

void ResetTrainingState() {
  state = TrainingState{};
  ResetToolsState();
}

}  // namespace talmo
