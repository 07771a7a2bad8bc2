// The state of the training's layer in one record: what the configuration
// says about the training, the training in hand, the question dialog's flags
// and the figure of the problem in hand. The parts' own accessors
// (trainingSettings(), trainingRun(), questionFlags(), figureState()) reach
// into this record.
#pragma once

#include "training/figure_framework.h"
#include "training/questions.h"
#include "training/training.h"

namespace talmo {

struct TrainingState {
  TrainingSettings settings;
  TrainingRun run;
  QuestionFlags questionFlags;
  FigureState figure;
};

TrainingState& trainingState();

// The record at its start-up values (a figure's tables still held are
// freed), then the tools' layer and every layer under it.
void ResetTrainingState();

}  // namespace talmo
