/*
 * Fills the shared value table with random samples and compares a compiled answer with the
 * expected value at each of them. A sample passes through draws, adjustment, the copy of u and
 * derivation in that order, since each stage reads what the earlier ones left in the table.
 * Judging stops at the first mismatch.
 */
#include "training/judging.h"

#include <algorithm>
#include <cmath>

#include "formula/evaluator.h"

namespace talmo {

namespace {

// A sample whose expected value stays undefined this often judges nothing
// more; the answer is then taken as wrong.
constexpr int kRedrawLimit = 100;

}  // namespace

void DrawSample(const QuestionSet& set, int variant) {
  for (const RandomDraw& d : set.draws)
    if (d.DrawnIn(variant)) valueTable()[d.slot] = RandomParameter(d.divisor, d.offset);
  DeriveSample(set, variant, valueTable());
}

void DeriveSample(const QuestionSet& set, int variant, ValueTable& values) {
  if (set.adjust) set.adjust(values, variant);
  values[set.givenSlot] = values[slot::kU];
  set.derive(values, variant);
}

bool JudgeAnswer(QuestionSetId id, int variant, int question, const Answer& answer,
                 JudgedSamples* kept) {
  const QuestionSet& set = QuestionSetOf(id);
  const int answerSlot = set.questions[question].answerSlot;
  const size_t names = std::min(set.names.size(), static_cast<size_t>(kMaxSetNames));
  if (kept) kept->count = 0;
  for (int sample = 0; sample < kJudgingSamples; ++sample) {
    int draws = 0;
    do {
      // Draws 1 to 100 go ahead; the 101st attempt gives up.
      if (draws++ == kRedrawLimit) return false;
      DrawSample(set, variant);
    } while (!std::isfinite(valueTable()[answerSlot]));
    if (kept) {
      std::copy_n(valueTable().begin(), names, kept->named[kept->count].begin());
      ++kept->count;
    }
    const double expected = valueTable()[answerSlot];
    const int result = EvaluateCode(answer.code, valueTable(), answer.firstTemp, kValueSlots);
    const double value = result < 0 ? kFailedEvaluation : valueTable()[result];
    // The finite test is needed beside the comparison: NaN compared with the tolerance yields
    // false, so a NaN answer would otherwise pass.
    if (!std::isfinite(value) || std::fabs(value - expected) > kJudgingTolerance) return false;
  }
  return true;
}

}  // namespace talmo
