// Judging an answer: the student's compiled expression is evaluated against
// the set's quantities at ten random samples of the given data; it is right
// when it agrees with the expected value within 0.0001 at every one of them,
// whatever its form.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "training/question_sets.h"

namespace talmo {

constexpr int kJudgingSamples = 10;
constexpr double kJudgingTolerance = 0.0001;
// The value of an answer whose evaluation ran out of slots.
constexpr double kFailedEvaluation = 10000.0;
// No set has more names than this.
constexpr int kMaxSetNames = 28;

// An accepted answer: its code, whose constants stand in the value table from
// the set's last name on, the first slot after them, and the line as typed.
struct Answer {
  std::vector<int16_t> code;
  int firstTemp = 0;
  std::string text = {};
};

// The samples one judging used, kept so that a hint can be worked out from
// them without drawing again: the set's named slots of each sample, in the
// order judged. A wrong answer is judged until its first failing sample,
// which is then the last one kept.
struct JudgedSamples {
  int count = 0;
  std::array<std::array<double, kMaxSetNames>, kJudgingSamples> named{};
};

// One sample into the value table: the variant's draws in their order, then
// the quantities that follow from them (DeriveSample).
void DrawSample(const QuestionSet& set, int variant);

// What follows from the given quantities in `values`: the set's adjustment,
// the given velocity u copied to its point, the derived quantities of the
// variant. Draws nothing.
void DeriveSample(const QuestionSet& set, int variant, ValueTable& values);

// Right when the answer matches the expected value of the question at every
// sample. A value that is not a finite number is wrong; a sample whose
// expected value is not a finite number is drawn again. With `kept`, the
// samples judged are recorded there; the generator is used the same either way.
bool JudgeAnswer(QuestionSetId set, int variant, int question, const Answer& answer,
                 JudgedSamples* kept = nullptr);

}  // namespace talmo
