/*
 * Fills the shared value table with one random sample after another and compares two results read
 * from it: the set's own answer slot and the slot that EvaluateCode returns for the student's
 * code. The first disagreement ends the judging.
 */
#include "training/judging.h"

#include <cmath>

#include "formula/evaluator.h"

namespace talmo {

namespace {

// A sample whose expected value stays undefined this often judges nothing
// more; the answer is then taken as wrong.
constexpr int kRedrawLimit = 100;

}  // namespace

void DrawSample(const QuestionSet& set, int variant) {
  for (const RandomDraw& d : set.draws) valueTable[d.slot] = RandomParameter(d.divisor, d.offset);
  if (set.adjust) set.adjust(valueTable, variant);
  valueTable[set.givenSlot] = valueTable[slot::kU];
  set.derive(valueTable, variant);
}

bool JudgeAnswer(QuestionSetId id, int variant, int question, const Answer& answer) {
  const QuestionSet& set = QuestionSetOf(id);
  const int answerSlot = set.questions[question].answerSlot;
  for (int sample = 0; sample < kJudgingSamples; ++sample) {
    int draws = 0;
    do {
      // With the post-increment, 100 draws are made for a sample and the 101st attempt returns
      // false.
      if (draws++ == kRedrawLimit) return false;
      DrawSample(set, variant);
    } while (!std::isfinite(valueTable[answerSlot]));
    // Read out first, because the evaluation below gets the same table to work in.
    const double expected = valueTable[answerSlot];
    const int result = EvaluateCode(answer.code, valueTable, answer.firstTemp, kValueSlots);
    const double value = result < 0 ? kFailedEvaluation : valueTable[result];
    if (!std::isfinite(value) || std::fabs(value - expected) > kJudgingTolerance) return false;
  }
  return true;
}

}  // namespace talmo
