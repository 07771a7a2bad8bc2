// Judging an answer: the student's compiled expression is evaluated against
// the set's quantities at ten random samples of the given data; it is right
// when it agrees with the expected value within 0.0001 at every one of them,
// whatever its form.
#pragma once

#include <cstdint>
#include <vector>

#include "training/question_sets.h"

namespace talmo {

constexpr int kJudgingSamples = 10;
constexpr double kJudgingTolerance = 0.0001;
// The value of an answer whose evaluation ran out of slots.
constexpr double kFailedEvaluation = 10000.0;

// An accepted answer: its code, whose constants stand in the value table from
// the set's last name on, and the first slot after them.
struct Answer {
  std::vector<int16_t> code;
  int firstTemp = 0;
};

// One sample into the value table: the set's draws in their order, its
// adjustment, the given velocity u copied to its point, the derived
// quantities of the variant.
void DrawSample(const QuestionSet& set, int variant);

// Right when the answer matches the expected value of the question at every
// sample. A value that is not a finite number is wrong; a sample whose
// expected value is not a finite number is drawn again.
bool JudgeAnswer(QuestionSetId set, int variant, int question, const Answer& answer);

}  // namespace talmo
