// The training run: the order of the kinds, the kind table against the
// figures' driver table and the question sets, and whole trainings on the
// headless host (problem count, time-outs, the skip key, the value slots).
#include "training/training.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formula/variables.h"
#include "platform/random.h"
#include "tests/training/student_formulas.h"
#include "tests/training/training_fixture.h"
#include "training/problem_kinds.h"
#include "training/questions.h"

namespace talmo {
namespace {

constexpr uint8_t kEnter = 13, kEsc = 27, kCtrlF7 = 100;

TEST(ShuffleKindsTest, APermutationOfTheKindsInTheGeneratorsOrder) {
  for (const uint32_t seed : {1u, 2u, 12345u, 4235699843u, 2433918595u}) {
    SeedRandom(seed);
    ShuffleKinds();
    std::vector<int> sorted(trainingRun().kindOrder.begin(), trainingRun().kindOrder.end());
    std::sort(sorted.begin(), sorted.end());
    for (int k = 0; k < kProblemKinds; ++k) EXPECT_EQ(sorted[k], k + 1) << "seed " << seed;
  }
  SeedRandom(12345);
  ShuffleKinds();
  const std::array<uint8_t, kProblemKinds> expected = {18, 8,  17, 3,  12, 11, 13, 25, 5,
                                                       7,  14, 23, 26, 9,  10, 21, 20, 16,
                                                       22, 19, 2,  4,  15, 24, 1,  6};
  EXPECT_EQ(trainingRun().kindOrder, expected);
  // The generator's 32767 first picks the last of the 26, not a 27th.
  SeedRandom(2433918595u);
  ShuffleKinds();
  EXPECT_EQ(trainingRun().kindOrder[0], 26);
}

// Which set asks about which kind, as the question sets list it.
TEST(ProblemKindsTest, EveryKindNamesItsSetAndAFigureVariantOfTheRightLength) {
  struct Asked {
    QuestionSetId set;
    int panel, variant;
  };
  using Q = QuestionSetId;
  const Asked asked[kProblemKinds] = {
      {Q::kWheel, 1, 4},       {Q::kWheel, 1, 2},       {Q::kSliderRodA, 0, 0},  {Q::kWheel, 1, 3},
      {Q::kWheel, 1, 1},       {Q::kSliderCrank, 1, 4}, {Q::kBentRodB, 0, 0},    {Q::kBentRodB, 0, 3},
      {Q::kWheel, 1, 0},       {Q::kWheel, 1, 0},       {Q::kSliderCrank, 1, 2}, {Q::kEqualCrank, 0, 0},
      {Q::kEqualCrank, 0, 1},  {Q::kBentRodB, 0, 4},    {Q::kBentRodB, 1, 5},    {Q::kSliderCrank, 1, 1},
      {Q::kSliderCrank, 1, 0}, {Q::kEqualCrank, 0, 2},  {Q::kEqualCrank, 0, 3},  {Q::kSliderRodB, 0, 0},
      {Q::kSliderRodA, 1, 1},  {Q::kSliderRodB, 1, 1},  {Q::kBentRodA, 0, 0},    {Q::kBentRodA, 1, 1},
      {Q::kBentRodA, 1, 2},    {Q::kBentRodA, 1, 3},
  };
  for (int kind = 1; kind <= kProblemKinds; ++kind) {
    SCOPED_TRACE(kind);
    const ProblemKind& k = ProblemKindOf(kind);
    EXPECT_EQ(k.set, asked[kind - 1].set);
    EXPECT_EQ(k.panel, asked[kind - 1].panel);
    EXPECT_EQ(k.setVariant, asked[kind - 1].variant);
    EXPECT_TRUE(QuestionSetOf(k.set).variants[k.setVariant].used);
    EXPECT_EQ(FigureLastFrame(FigureDriverOf(k.figure), k.figureVariant), k.lastFrame);
  }
  // Kinds 23 and 25 show the same figure with different questions.
  EXPECT_EQ(ProblemKindOf(23).figure, ProblemKindOf(25).figure);
  EXPECT_EQ(ProblemKindOf(23).figureVariant, ProblemKindOf(25).figureVariant);
}

class RunTrainingTest : public TrainingTest {
 protected:
  // The kinds of the first `count` problems for a generator seeded with
  // `seed`, as the training gives them: the shuffled order, round and
  // round.
  static std::vector<int> Kinds(uint32_t seed, int count) {
    SeedRandom(seed);
    ShuffleKinds();
    std::vector<int> kinds;
    for (int i = 0; i < count; ++i) kinds.push_back(trainingRun().kindOrder[i % kProblemKinds]);
    return kinds;
  }
  // The keys from the opening picture to the first answer: a key after the
  // opening picture, one for the prompt after frame 0, one for the notice.
  static Steps Opening(int kind) {
    Steps steps = Press(kEnter) + Press(kEnter);
    if (ProblemKindOf(kind).notice != PanelNotice::kNone) steps = steps + Press(kEnter);
    return steps;
  }
  static int Questions(int kind) {
    const ProblemKind& k = ProblemKindOf(kind);
    return QuestionSetOf(k.set).variants[k.setVariant].questionCount;
  }
  // Every question of the kind answered right.
  static Steps Solved(int kind) {
    const ProblemKind& k = ProblemKindOf(kind);
    Steps steps = Opening(kind);
    for (int q = 0; q < Questions(kind); ++q) steps = steps + Reply(RightFormula(k.set, k.setVariant, q));
    return steps + Press(kEnter);
  }
  // With the answer pause on: Ctrl-F7 at the first pause, then Esc for
  // every question.
  static Steps Skipped(int kind) {
    Steps steps = Opening(kind) + PressExt(kCtrlF7);
    for (int q = 0; q < Questions(kind); ++q) steps = steps + Press(kEsc);
    return steps + Press(kEnter);
  }
  static size_t Keys(const Steps& steps) {
    return std::count_if(steps.begin(), steps.end(),
                         [](const ScriptStep& s) { return s.kind == ScriptStep::Kind::Key; });
  }

  // The verdicts shown, in order, by their first words.
  std::vector<std::string> Verdicts() const {
    std::vector<std::string> verdicts;
    for (const std::string& t : log().texts())
      for (const char* v : {"Извините, но", "Эту задачу", "С этой задачей", "Вы успешно прошли"})
        if (t.rfind(v, 0) == 0) verdicts.push_back(v);
    return verdicts;
  }
};

TEST_F(RunTrainingTest, ACountOfZeroIsOneProblemAndTheValueSlotsComeBack) {
  const std::vector<int> kinds = Kinds(77, 1);
  const Steps beforeVerdict = Press(kEnter) + Solved(kinds[0]);
  std::vector<double> during;
  std::vector<std::function<void()>> probes(Keys(beforeVerdict));
  // The verdict's key: the answers were judged over slots 2 to 9.
  probes.back() = [&] { during.assign(valueTable().begin() + 2, valueTable().begin() + 10); };
  StartTraining(beforeVerdict + Press(kEnter), std::move(probes));
  for (int k = 2; k <= 9; ++k) valueTable()[k] = 100 + k;
  SeedRandom(77);
  RunTraining();
  for (int k = 2; k <= 9; ++k) EXPECT_EQ(valueTable()[k], 100 + k) << "slot " << k;
  ASSERT_EQ(during.size(), 8u);
  EXPECT_NE(during[0], 102.0);  // u was drawn there
  EXPECT_EQ(Verdicts(), std::vector<std::string>{"Вы успешно прошли"});
  EXPECT_TRUE(DrewText("Уважаемый коллега!"));
  // The farewell, its last line two line ends below its first.
  const std::vector<std::string> lines = TextLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "text 149 170:     Успехов Вам!");
  EXPECT_EQ(lines.back(), "text 149 196:      Нажмите клавишу Enter");
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

TEST_F(RunTrainingTest, ATimedOutProblemIsReplacedByAnother) {
  // Two problems, 60 s each; the first runs out of time at its first answer.
  const std::vector<int> kinds = Kinds(5, 3);
  StartTraining(Press(kEnter) + Opening(kinds[0]) + Wait(61) + Reply("u") + Press(kEnter) +
                Solved(kinds[1]) + Solved(kinds[2]) + Press(kEnter));
  trainingSettings().trainingProblemCount = 2;
  trainingSettings().problemTimeLimit = 60;
  SeedRandom(5);
  RunTraining();
  EXPECT_EQ(Verdicts(), (std::vector<std::string>{"Извините, но", "С этой задачей", "Вы успешно прошли"}));
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

// With the additions: a problem whose right answers the student asked for
// (three wrong answers, yes to the offer) is replaced by another, as one
// that ran out of time.
TEST_F(RunTrainingTest, AProblemWhoseAnswersWereShownIsReplacedByAnother) {
  const std::vector<int> kinds = Kinds(6, 2);
  ASSERT_EQ(kinds[0], 3);  // u / sin α for V_A = u / tg α calls for no hint
  classic_ = false;
  const Steps again = Press(kEnter) + Press('y');
  StartTraining(Press(kEnter) + Opening(kinds[0]) + Reply("u/sin#a") + again + again + Press('y') +
                Press(kEnter) + Solved(kinds[1]) + Press(kEnter));
  SeedRandom(6);
  RunTraining();
  EXPECT_EQ(Verdicts(), (std::vector<std::string>{"Эту задачу", "Вы успешно прошли"}));
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

TEST_F(RunTrainingTest, TheSkipKeyLastsOneProblem) {
  const std::vector<int> kinds = Kinds(9, 2);
  // The second problem: Esc at its first question (the pause hands it on).
  const ProblemKind& second = ProblemKindOf(kinds[1]);
  Steps secondSteps = Opening(kinds[1]) + Press(kEsc);
  for (int q = 0; q < Questions(kinds[1]); ++q)
    secondSteps = secondSteps + Reply(RightFormula(second.set, second.setVariant, q));
  StartTraining(Press(kEnter) + Skipped(kinds[0]) + secondSteps + Press(kEnter) + Press(kEnter));
  trainingSettings().trainingProblemCount = 2;
  trainingSettings().answerPause = true;
  SeedRandom(9);
  RunTraining();
  int rebukes = 0;
  for (const std::string& t : log().texts()) rebukes += t == "От ответа Вам так просто не уйти!";
  EXPECT_EQ(rebukes, 1);
  EXPECT_EQ(Verdicts(), (std::vector<std::string>{"С этой задачей", "Вы успешно прошли"}));
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

TEST_F(RunTrainingTest, TheOrderOfKindsRepeatsOnceEveryKindHasComeUp) {
  const int round = kProblemKinds;
  const std::vector<int> kinds = Kinds(31, round + 1);
  ASSERT_EQ(kinds.front(), kinds.back());
  Steps steps = Press(kEnter);
  for (const int kind : kinds) steps = steps + Skipped(kind);
  StartTraining(steps + Press(kEnter));
  trainingSettings().trainingProblemCount = static_cast<int16_t>(round + 1);
  trainingSettings().answerPause = true;
  SeedRandom(31);
  RunTraining();
  // What each problem showed up to its two-line verdict.
  std::vector<std::vector<std::string>> problems(1);
  const std::vector<std::string> texts = log().texts();
  for (size_t i = 6; i < texts.size(); ++i) {  // after the greeting's six lines
    if (texts[i].rfind("С этой задачей", 0) == 0 || texts[i].rfind("Вы успешно прошли", 0) == 0) {
      problems.emplace_back();
      ++i;
    } else {
      problems.back().push_back(texts[i]);
    }
  }
  ASSERT_EQ(problems.size(), static_cast<size_t>(round + 2));
  EXPECT_EQ(problems.front(), problems[round]);
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

}  // namespace
}  // namespace talmo
