// A training through all 26 kinds of problems, each drawn, animated and
// stated by its figure, with every question answered right at the first try
// by a formula a student would type, on both adapters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random.h"
#include "tests/training/student_formulas.h"
#include "tests/training/training_fixture.h"
#include "training/problem_kinds.h"
#include "training/question_sets.h"

namespace talmo {
namespace {

constexpr uint8_t kEnter = 13;

class AllKindsTest : public TrainingTest, public ::testing::WithParamInterface<Adapter> {};

TEST_P(AllKindsTest, EveryKindComesOnceAndIsAnsweredRight) {
  SeedRandom(2026);
  ShuffleKinds();
  const auto order = trainingRun().kindOrder;
  // The greeting; then per problem: the opening picture, the prompt after
  // the animation's first frame, the panel notice where the kind has one,
  // the answers and the verdict; the farewell.
  Steps steps = Press(kEnter);
  int questions = 0;
  for (const int kind : order) {
    const ProblemKind& k = ProblemKindOf(kind);
    steps = steps + Press(kEnter) + Press(kEnter);
    if (k.notice != PanelNotice::kNone) steps = steps + Press(kEnter);
    const int count = QuestionSetOf(k.set).variants[k.setVariant].questionCount;
    for (int q = 0; q < count; ++q) {
      const char* formula = RightFormula(k.set, k.setVariant, q);
      ASSERT_NE(formula, nullptr) << "kind " << kind << " question " << q;
      steps = steps + Reply(formula);
    }
    questions += count;
    steps = steps + Press(kEnter);
  }
  StartTraining(steps + Press(kEnter), {}, GetParam());
  trainingSettings().trainingProblemCount = kProblemKinds;
  SeedRandom(2026);
  RunTraining();

  int solved = 0, passed = 0, asked = 0, corrected = 0, animated = 0;
  for (const std::string& t : log().texts()) {
    solved += t.rfind("С этой задачей Вы успешно справились.", 0) == 0;
    passed += t.rfind("Вы успешно прошли это испытание.", 0) == 0;
    asked += t == "Введите выражение:";
    corrected += t == "Исправьте выражение:";
    animated += t == "Нажмите какую-либо клавишу";
  }
  EXPECT_EQ(solved, kProblemKinds - 1);
  EXPECT_EQ(passed, 1);
  // One answer box per question, each answer taken at the first try.
  EXPECT_EQ(asked, questions);
  EXPECT_EQ(corrected, 0);
  EXPECT_EQ(headless().stepsLeft(), 0u);
  // Every problem's figure was animated: its prompt after frame 0.
  EXPECT_EQ(animated, kProblemKinds);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, AllKindsTest, ::testing::Values(Adapter::Ega, Adapter::Hercules),
                         [](const auto& info) { return info.param == Adapter::Ega ? "Ega" : "Hercules"; });

}  // namespace
}  // namespace talmo
