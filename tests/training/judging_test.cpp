// The question sets judged directly: every question of every variant
// against a formula a student would type, the names each question hides,
// the random draws of a sample for a fixed generator state, and the ways an
// answer can go wrong.
#include "training/judging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "formula/compiler.h"
#include "formula/formula_state.h"
#include "formula/variables.h"
#include "platform/random.h"
#include "training/question_sets.h"
#include "training/questions.h"
#include "training/training_state.h"
#include "tests/training/student_formulas.h"

namespace talmo {
namespace {

using Id = QuestionSetId;

class JudgingTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetTrainingState(); }

  // The question's names installed, then the line compiled as the answer
  // dialog compiles it.
  static CompileResult Compile(Id id, int variant, int question, const std::string& text,
                               Answer& answer) {
    const QuestionSet& set = QuestionSetOf(id);
    InstallQuestionNames(set, variant, question);
    int nextSlot = variableTable().lastIndex + 1;
    CompileResult r = CompileText(text.c_str(), variableTable(), variableTable().lastIndex, valueTable(),
                                  nextSlot, kValueSlots);
    answer = Answer{r.code, nextSlot};
    return r;
  }
  static bool Judge(Id id, int variant, int question, const std::string& text) {
    Answer answer;
    const CompileResult r = Compile(id, variant, question, text, answer);
    EXPECT_EQ(r.status, kCompiled) << text;
    return r.status == kCompiled && JudgeAnswer(id, variant, question, answer);
  }
};

TEST_F(JudgingTest, EveryQuestionAcceptsAStudentsFormulaAndRefusesItOffByMoreThanTheTolerance) {
  for (const Typed& t : kRightFormulas) {
    SCOPED_TRACE(testing::Message() << "set " << static_cast<int>(t.set) << " variant " << t.variant
                                    << " question " << t.question << ": " << t.formula);
    SeedRandom(777u + t.question);
    EXPECT_TRUE(Judge(t.set, t.variant, t.question, t.formula));
    EXPECT_FALSE(Judge(t.set, t.variant, t.question, std::string("(") + t.formula + ")+0.0002"));
  }
}

TEST_F(JudgingTest, VariantsAskAsManyQuestionsAsTheyHaveFormulas) {
  for (int s = 0; s < kQuestionSets; ++s) {
    for (int variant = 0; variant < kSetVariants; ++variant) {
      int listed = 0;
      for (const Typed& t : kRightFormulas)
        listed += static_cast<int>(t.set) == s && t.variant == variant;
      EXPECT_EQ(QuestionSetOf(static_cast<Id>(s)).variants[variant].questionCount, listed)
          << "set " << s << " variant " << variant;
    }
  }
}

// A name that is hidden cannot be typed: the compiler does not know it.
TEST_F(JudgingTest, HiddenNamesAreUnknownToTheCompiler) {
  const Typed kHidden[] = {
      {Id::kWheel, 0, 0, "V#<A#="},       {Id::kWheel, 0, 1, "#w"},
      {Id::kWheel, 3, 1, "V#<C#="},       {Id::kWheel, 3, 4, "V#<D#="},
      {Id::kSliderRodA, 0, 0, "#b"},      {Id::kSliderRodB, 1, 2, "#a"},
      {Id::kSliderRodA, 0, 1, "#w#<AB#="},  {Id::kSliderCrank, 0, 0, "#a"},
      {Id::kSliderCrank, 2, 1, "#w#<AB#="}, {Id::kSliderCrank, 2, 2, "#w#<OA#="},
      {Id::kSliderCrank, 2, 3, "V#<C#="}, {Id::kSliderCrank, 4, 3, "#b"},
      {Id::kBentRodB, 0, 0, "V#<A#="},    {Id::kBentRodA, 0, 1, "V#<B#="},
      {Id::kEqualCrank, 0, 0, "a"},       {Id::kEqualCrank, 1, 1, "a"},
      {Id::kEqualCrank, 3, 2, "a"},       {Id::kEqualCrank, 2, 2, "#b"},
      {Id::kEqualCrank, 0, 2, "#w#<OA#="},
  };
  for (const Typed& t : kHidden) {
    SCOPED_TRACE(t.formula);
    Answer answer;
    const CompileResult r = Compile(t.set, t.variant, t.question, t.formula, answer);
    EXPECT_EQ(r.status, kUnknownVariable);
  }
  // Found quantities become names of the later questions.
  Answer answer;
  EXPECT_EQ(Compile(Id::kWheel, 0, 1, "V#<A#=", answer).status, kCompiled);
  EXPECT_EQ(Compile(Id::kSliderCrank, 2, 3, "#w#<OA#=+#w#<AB#=", answer).status, kCompiled);
}

struct SlotValue {
  int slot;
  double value;
};

TEST_F(JudgingTest, ASampleDrawsInTheSetsOrder) {
  struct Case {
    Id set;
    int variant;
    uint32_t seed;
    std::vector<SlotValue> values;
    int nextRandom;  // the generator's value after the sample
  };
  const Case cases[] = {
      {Id::kWheel, 0, 12345,
       {{18, 0.75509999999999999}, {19, 0.40480000000000005}, {2, 0.67490000000000006}, {15, 0.67490000000000006}},
       3498},
      // The crank with the slider at its dead point draws h last.
      {Id::kSliderCrank, 2, 12345,
       {{8, 0.85509999999999997}, {9, 0.90959999999999996}, {3, 0.67490000000000006}, {4, 0.1067},
        {5, 0.51649999999999996}, {2, 0.48959999999999998}, {15, 0.48959999999999998},
        {10, 0.70240000000000002}},
       12122},
      {Id::kBentRodB, 0, 12345,
       {{8, 1.4102000000000001}, {9, 0.8096000000000001}, {2, 0.9749000000000001},
        {15, 0.9749000000000001}, {3, 0.20669999999999999}, {4, 0.71649999999999991},
        {5, 0.78959999999999997}},
       19741},
      // |b sin α − a cos α| = 0.0004 at first: b is moved on once by 0.01.
      {Id::kBentRodB, 0, 13, {{8, 1.4604000000000001}, {9, 1.0554000000000001}, {3, 0.9494}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    SeedRandom(c.seed);
    DrawSample(QuestionSetOf(c.set), c.variant);
    for (const SlotValue& v : c.values) EXPECT_DOUBLE_EQ(valueTable()[v.slot], v.value) << "slot " << v.slot;
    if (c.nextRandom >= 0) {
      EXPECT_EQ(Random(), c.nextRandom);
    }
  }
}

TEST_F(JudgingTest, AnAnswerRightForSomeValuesFailsAtTheFirstSampleThatTellsThemApart) {
  SeedRandom(12345);
  EXPECT_FALSE(Judge(Id::kEqualCrank, 0, 1, "u/(2b cos#a)"));
  EXPECT_EQ(Random(), 16927);  // one sample of four draws, then no more
}

TEST_F(JudgingTest, AValueThatIsNotANumberIsWrong) {
  const Typed kCases[] = {
      {Id::kWheel, 0, 0, "sqrt(0-1)"},
      {Id::kBentRodB, 0, 1, "sqrt(0-1)"},  // whatever it is compared with, even 0
      {Id::kEqualCrank, 2, 1, "ln(0)"},
      {Id::kSliderCrank, 2, 1, "exp(1000)-exp(1000)"},
      {Id::kSliderRodA, 0, 2, "exp(1000)"},
  };
  for (const Typed& t : kCases) {
    SCOPED_TRACE(t.formula);
    SeedRandom(99);
    EXPECT_FALSE(Judge(t.set, t.variant, t.question, t.formula));
  }
}

TEST_F(JudgingTest, ASampleWithAnUndefinedExpectedValueIsDrawnAgain) {
  // Seed 1390 draws R = r first: ω = u / (R − r) is infinite in that sample.
  SeedRandom(1390);
  DrawSample(QuestionSetOf(Id::kWheel), 4);
  ASSERT_EQ(valueTable()[18], valueTable()[19]);
  ASSERT_FALSE(std::isfinite(valueTable()[13]));

  SeedRandom(1390);
  EXPECT_TRUE(Judge(Id::kWheel, 4, 0, "uR sqrt2/(R-r)"));
  EXPECT_EQ(Random(), 24556);  // eleven samples of three draws
}

TEST_F(JudgingTest, DivisionByZeroInTheAnswerGivesZero) {
  SeedRandom(5);
  EXPECT_TRUE(Judge(Id::kBentRodB, 0, 1, "u/(a-a)"));
  EXPECT_TRUE(Judge(Id::kSliderCrank, 4, 1, "1/(u-u)"));
  EXPECT_FALSE(Judge(Id::kBentRodB, 3, 0, "u/(b-b)"));
}

TEST_F(JudgingTest, AnAnswerWhoseEvaluationRunsOutOfSlotsCountsAsTenThousand) {
  Answer answer;
  ASSERT_EQ(Compile(Id::kWheel, 1, 1, "u/(R+r)", answer).status, kCompiled);
  SeedRandom(3);
  answer.firstTemp = kValueSlots - 1;  // room for the sum, not for the quotient
  EXPECT_FALSE(JudgeAnswer(Id::kWheel, 1, 1, answer));
  answer.firstTemp = kValueSlots - 2;
  EXPECT_TRUE(JudgeAnswer(Id::kWheel, 1, 1, answer));
}

// The names a question leaves visible hold this sample's values, whatever
// an earlier problem left in their slots.
TEST_F(JudgingTest, VisibleNamesAreFilledByEverySample) {
  for (int s = 0; s < kQuestionSets; ++s) {
    const QuestionSet& set = QuestionSetOf(static_cast<Id>(s));
    for (int variant = 0; variant < kSetVariants; ++variant) {
      const SetVariant& v = set.variants[variant];
      for (int q = 0; q < v.questionCount; ++q) {
        InstallQuestionNames(set, variant, q);
        for (int k = 2; k <= variableTable().lastIndex; ++k) valueTable()[k] = -12345.0;
        SeedRandom(21);
        DrawSample(set, variant);
        for (int k = 2; k <= variableTable().lastIndex; ++k) {
          if (variableTable().entries[k].name == kHiddenName) continue;
          EXPECT_NE(valueTable()[k], -12345.0) << "set " << s << " variant " << variant << " question "
                                             << q << " slot " << k;
        }
      }
    }
  }
}

}  // namespace
}  // namespace talmo
