// Judging one training answer: ten samples of the set's draws and derived
// quantities, each followed by an evaluation of the answer's code. Goal:
// under 10 µs for a right answer, which runs all ten samples.
#include <benchmark/benchmark.h>

#include "formula/compiler.h"
#include "formula/variables.h"
#include "platform/random.h"
#include "training/judging.h"
#include "training/question_sets.h"
#include "training/questions.h"

namespace talmo {
namespace {

struct Judged {
  QuestionSetId set;
  int variant, question;
  const char* answer;
};

// The spool's first answer; the right-angled rod's last, the longest answer
// with the most trigonometry in its sample; the slider-crank answer that
// uses quantities found before.
constexpr Judged kAnswers[] = {
    {QuestionSetId::kWheel, 0, 0, "u r sqrt2/(R+r)"},
    {QuestionSetId::kBentRodA, 3, 2, "u sqrt(a*a+b*b) sin#a/(b sin#a - a cos#a)"},
    {QuestionSetId::kSliderCrank, 4, 3, "#w#<OA#=a+#w#<AB#=b"},
};

void BM_JudgeRightAnswer(benchmark::State& state) {
  const Judged& j = kAnswers[state.range(0)];
  ResetVariableState();
  InstallQuestionNames(QuestionSetOf(j.set), j.variant, j.question);
  int nextSlot = variableTable.lastIndex + 1;
  CompileResult r = CompileText(j.answer, variableTable, variableTable.lastIndex, valueTable,
                                nextSlot, kValueSlots);
  if (r.status != kCompiled) {
    state.SkipWithError("answer did not compile");
    return;
  }
  const Answer answer{std::move(r.code), nextSlot};
  SeedRandom(1);
  bool allRight = true;
  for (auto _ : state) {
    const bool right = JudgeAnswer(j.set, j.variant, j.question, answer);
    allRight = allRight && right;
    benchmark::DoNotOptimize(right);
  }
  if (!allRight) state.SkipWithError("a right answer was judged wrong");
  state.SetLabel(j.answer);
}
BENCHMARK(BM_JudgeRightAnswer)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo
