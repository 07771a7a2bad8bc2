// Judging one training answer: ten samples of the set's draws and derived
// quantities, each followed by an evaluation of the answer's code. Goal:
// under 10 µs for a right answer, which runs all ten samples.
//
// Working out the hint for a wrong answer from the samples its judging kept.
// Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "formula/compiler.h"
#include "formula/formula_state.h"
#include "formula/variables.h"
#include "platform/random.h"
#include "training/hints.h"
#include "training/judging.h"
#include "training/question_sets.h"
#include "training/questions.h"
#include "training/training_state.h"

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
  ResetTrainingState();
  InstallQuestionNames(QuestionSetOf(j.set), j.variant, j.question);
  int nextSlot = variableTable().lastIndex + 1;
  CompileResult r = CompileText(j.answer, variableTable(), variableTable().lastIndex, valueTable(),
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

struct Hinted {
  Judged wrong;
  const char* right;  // judged first when the samples of all ten are wanted, else null
};

// A factor found at the first rule from the one sample a wrong answer
// leaves; a dependence found late among six given quantities; and the most
// work there is: ten samples kept, as when an answer fails only at the last
// one, the longest answer, six given quantities, and every rule looked at
// before none applies.
constexpr Hinted kHinted[] = {
    {{QuestionSetId::kWheel, 0, 0, "2u r sqrt2/(R+r)"}, nullptr},
    {{QuestionSetId::kBentRodA, 3, 0, "u/(b sin#a)"}, nullptr},
    {{QuestionSetId::kBentRodA, 3, 2, "u sqrt(a*a+b*b) sin#a/(b cos#a - a sin#a)"},
     "u sqrt(a*a+b*b) sin#a/(b sin#a - a cos#a)"},
};

Answer CompiledAnswer(const Judged& j, const char* text) {
  InstallQuestionNames(QuestionSetOf(j.set), j.variant, j.question);
  int nextSlot = variableTable().lastIndex + 1;
  CompileResult r = CompileText(text, variableTable(), variableTable().lastIndex, valueTable(), nextSlot,
                                kValueSlots);
  return Answer{std::move(r.code), r.status == kCompiled ? nextSlot : -1};
}

void BM_WorkOutHint(benchmark::State& state) {
  const Hinted& h = kHinted[state.range(0)];
  const Judged& j = h.wrong;
  ResetTrainingState();
  JudgedSamples samples;
  SeedRandom(1);
  if (h.right) {
    const Answer right = CompiledAnswer(j, h.right);
    if (right.firstTemp < 0 || !JudgeAnswer(j.set, j.variant, j.question, right, &samples)) {
      state.SkipWithError("the right answer was not judged right");
      return;
    }
  }
  const Answer wrong = CompiledAnswer(j, j.answer);
  if (wrong.firstTemp < 0) {
    state.SkipWithError("answer did not compile");
    return;
  }
  if (!h.right && JudgeAnswer(j.set, j.variant, j.question, wrong, &samples)) {
    state.SkipWithError("a wrong answer was judged right");
    return;
  }
  HintKind kind = HintKind::kNone;
  for (auto _ : state) {
    const Hint hint = WorkOutHint(j.set, j.variant, j.question, wrong, samples);
    kind = hint.kind;
    benchmark::DoNotOptimize(hint);
  }
  state.SetLabel(std::string(j.answer) + ", samples " + std::to_string(samples.count) + ", hint " +
                 std::to_string(static_cast<int>(kind)));
}
BENCHMARK(BM_WorkOutHint)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace talmo
