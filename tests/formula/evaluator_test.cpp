/*
 * Checks that code words, slot numbers for operands and constants such as kAdd for operations, run
 * in postfix order over one shared value table. Each fixture test starts from the table SetUp
 * refills and calls Run, which gives back the slot holding the result, or -1 on failure; the test
 * then reads that slot, or one that must have stayed untouched, from the table. One test feeds the
 * evaluator with the compiler's output, and the tests at the end call Up directly, without the
 * table.
 */
#include "formula/evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "formula/compiler.h"
#include "formula/formula_state.h"
#include "formula/variables.h"

namespace talmo {
namespace {

// Slots: 2 a, 3 b, 4 c, 5 v (the formula target).
class EvaluatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFormulaState();
    // No test computes -99, so a slot that still holds it was not written. The fill has to come
    // before the named slots are set, or it would wipe them.
    valueTable().fill(-99.0);
    valueTable()[0] = kPi;
    valueTable()[1] = kDegree;
    valueTable()[2] = 5.0;
    valueTable()[3] = 3.0;
    valueTable()[4] = 2.0;
  }
  int Run(std::vector<int16_t> code, int firstTemp = 10, int slotLimit = kValueSlots) {
    return EvaluateCode(code, valueTable(), firstTemp, slotLimit);
  }
};

TEST_F(EvaluatorTest, SingleSlotNeedsNoIntermediateSlot) {
  EXPECT_EQ(Run({3}), 3);
  EXPECT_EQ(valueTable()[10], -99.0);
}

TEST_F(EvaluatorTest, ArithmeticTakesOperandsInOrder) {
  struct Case {
    int16_t word;
    double expected;
  };
  // With a = 5 and b = 3, swapped operands would show: the difference would be -2 and the quotient
  // 0.6.
  const Case cases[] = {{kAdd, 8.0}, {kSubtract, 2.0}, {kMultiply, 15.0}, {kDivide, 5.0 / 3.0}};
  for (const Case& c : cases) {
    const int slot = Run({2, 3, c.word});
    ASSERT_EQ(slot, 10) << c.word;
    EXPECT_DOUBLE_EQ(valueTable()[10], c.expected) << c.word;
  }
}

TEST_F(EvaluatorTest, EveryOperationTakesAFreshSlot) {
  // (a − b) × c − a: three operations, three slots.
  EXPECT_EQ(Run({2, 3, kSubtract, 4, kMultiply, 2, kSubtract}, 20), 22);
  EXPECT_EQ(valueTable()[20], 2.0);
  // Slot 20 holds 5 - 3 = 2, slot 21 holds 2 × 2 = 4 and slot 22 holds 4 - 5 = -1; the earlier
  // results stay in place.
  EXPECT_EQ(valueTable()[21], 4.0);
  EXPECT_EQ(valueTable()[22], -1.0);
  EXPECT_EQ(valueTable()[23], -99.0);
}

TEST_F(EvaluatorTest, DivisionByExactlyZeroGivesZero) {
  valueTable()[6] = 0.0;
  valueTable()[7] = -0.0;
  EXPECT_EQ(valueTable()[Run({2, 6, kDivide})], 0.0);
  EXPECT_EQ(valueTable()[Run({6, 6, kDivide})], 0.0);
  EXPECT_EQ(valueTable()[Run({2, 7, kDivide})], 0.0);
  // Only an exact zero is special: 5 / 1e-300 is about 5e300, still finite, and must come out as
  // an ordinary quotient.
  valueTable()[6] = 1e-300;
  EXPECT_GT(valueTable()[Run({2, 6, kDivide})], 1e300);
}

TEST_F(EvaluatorTest, FormulaStoresIntoItsTargetAndReturnsTheExpressionSlot) {
  const int slot = Run({5, 2, 3, kAdd, kAssign}, 30);
  EXPECT_EQ(slot, 30);
  EXPECT_EQ(valueTable()[30], 8.0);
  EXPECT_EQ(valueTable()[5], 8.0);
}

TEST_F(EvaluatorTest, JoinedFormulasRunInOrder) {
  // v = a + b; then c = v × 2 reads the new v.
  valueTable()[12] = 2.0;
  // The sum goes to slot 20 and the product 8 × 2 to slot 21. An assignment uses up no
  // intermediate slot, and the slot returned belongs to the last formula.
  const int slot = Run({5, 2, 3, kAdd, kAssign, 4, 5, 12, kMultiply, kAssign}, 20);
  EXPECT_EQ(slot, 21);
  EXPECT_EQ(valueTable()[5], 8.0);
  EXPECT_EQ(valueTable()[4], 16.0);
}

TEST_F(EvaluatorTest, RunsOutOfIntermediateSlots) {
  // a + b + c from slot 363: the second addition has no slot left.
  EXPECT_EQ(Run({2, 3, kAdd, 4, kAdd}, 363, 364), -1);
  // The first sum was stored before the failure, so a result of -1 does not mean that the table is
  // unchanged.
  EXPECT_EQ(valueTable()[363], 8.0);
  // One slot earlier the same code just fits: 8 goes to 362 and 10 to 363, the last slot below the
  // limit.
  EXPECT_EQ(Run({2, 3, kAdd, 4, kAdd}, 362, 364), 363);
  EXPECT_EQ(Run({2, 3, kAdd}, 10, 10), -1);
  // The assignment is checked too, though it writes no new slot.
  EXPECT_EQ(Run({5, 2, kAssign}, 364, 364), -1);
  EXPECT_EQ(valueTable()[5], -99.0);
  // A caller's limit beyond the table is held to the table.
  EXPECT_EQ(Run({2, kNegate}, 364, 1000), -1);
}

TEST_F(EvaluatorTest, MalformedCodeFails) {
  // In turn: no code, an operand past the table alone and inside an operation, operations short of
  // one or both operands, and two negative words that are no operation.
  const std::vector<int16_t> cases[] = {
      {},
      {364},
      {2, 400, kAdd},
      {kAdd},
      {2, kAdd},
      {kNegate},
      {2, kAssign},
      {2, -22},
      {2, -32768},
  };
  for (const auto& code : cases) EXPECT_EQ(Run(code), -1) << code.size();
  EXPECT_EQ(Run({2, kNegate}, -1), -1);
  // Operands left over are no error, and the result is then an operand's slot. The pending
  // operands may number 364; one more fails.
  std::vector<int16_t> deep(364, 2);
  EXPECT_EQ(Run(deep), 2);
  deep.push_back(2);
  EXPECT_EQ(Run(deep), -1);
}

TEST_F(EvaluatorTest, Functions) {
  struct Case {
    int16_t word;
    double x;
    double expected;
  };
  const Case cases[] = {
      {kNegate, 2.5, -2.5},
      {kAbs, -3.0, 3.0},
      {kAbs, 4.0, 4.0},
      {kSqrt, 2.0, 1.4142135623730951},
      {kExp, 1.0, 2.718281828459045},
      {kSin, kPi / 6, 0.5},
      {kCos, kPi / 3, 0.5},
      {kTg, kPi / 4, 1.0},
      {kSh, 1.0, 1.1752011936438014},
      {kCh, 1.0, 1.5430806348152437},
      {kTh, 1.0, 0.7615941559557649},
      {kLn, 2.718281828459045, 1.0},
      {kLg, 1000.0, 3.0},
      {kArcsin, 0.5, kPi / 6},
      {kArccos, 0.5, kPi / 3},
      {kArctg, 1.0, kPi / 4},
      {kUp, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    valueTable()[6] = c.x;
    const int slot = Run({6, c.word}, 40);
    ASSERT_EQ(slot, 40) << c.word;
    EXPECT_NEAR(valueTable()[40], c.expected, 1e-15) << c.word;
  }
  // Outside its domain a function gives the library's answer and the
  // evaluation goes on.
  valueTable()[6] = -1.0;
  EXPECT_TRUE(std::isnan(valueTable()[Run({6, kSqrt})]));
  EXPECT_TRUE(std::isnan(valueTable()[Run({6, kLn})]));
  valueTable()[6] = 2.0;
  EXPECT_TRUE(std::isnan(valueTable()[Run({6, kArcsin})]));
}

TEST_F(EvaluatorTest, CompiledExpressionsEvaluate) {
  const char* const names[] = {"#p", "^o", "a", "b", "c"};
  VariableTable table;
  InstallVariables(table, names, 5, -1);
  // The slot numbers follow the order of the names, so a, b and c land on slots 2 to 4, which
  // SetUp has filled. The rows pin the precedence: a/2b is 5 / (2 × 3), since a product without a
  // sign binds tighter than the division, while a/2*b is 2.5 × 3 = 7.5.
  struct Case {
    const char* line;
    double expected;
  };
  // a = 5, b = 3, c = 2.
  const Case cases[] = {
      {"a/2/b", 5.0 / 6.0},  {"a/(2*b)", 5.0 / 6.0}, {"a/2b", 5.0 / 6.0},
      {"a/2*b", 7.5},        {"-a+b", -2.0},          {"-a*b", -15.0},
      {"2#p", 2 * kPi},      {"sin30^o", 0.5},         {"sin 30 ^o", 0.5},
      {"1/0", 0.0},          {"0/0", 0.0},             {"a-b-c", 0.0},
      {"sqrt(a b+1)", 4.0},  {"up(1/2)", 0.5},         {"ch 0 + sh 0", 1.0},
  };
  for (const Case& c : cases) {
    int nextSlot = 5;
    const CompileResult r = CompileText(c.line, table, 4, valueTable(), nextSlot, kValueSlots);
    ASSERT_EQ(r.status, kCompiled) << c.line;
    // The compiler has moved nextSlot past the constants it stored from slot 5 on. Starting the
    // intermediate results there keeps them from overwriting a constant the code has yet to read.
    const int slot = EvaluateCode(r.code, valueTable(), nextSlot, kValueSlots);
    ASSERT_GE(slot, 0) << c.line;
    EXPECT_NEAR(valueTable()[slot], c.expected, 1e-14) << c.line;
  }
}

TEST(UpTest, CheckValues) {
  EXPECT_NEAR(Up(0.25), 67.0 / 72.0, 1e-15);
  EXPECT_NEAR(Up(0.5), 0.5, 1e-15);
  EXPECT_NEAR(Up(0.75), 5.0 / 72.0, 1e-15);
  EXPECT_NEAR(Up(0.9), 0.0010834356195554, 1e-15);
  // up(1 − 2⁻ᵏ) for k = 3, 4, 5.
  EXPECT_NEAR(Up(0.875), 1.0 / 288.0, 1e-17);
  EXPECT_NEAR(Up(0.9375), 143.0 / 2073600.0, 1e-18);
  // The tolerance shrinks along with the values, here about 5.7e-7, so that some fourteen
  // significant digits are still checked; 1e-15 would let a far coarser result pass.
  EXPECT_NEAR(Up(0.96875), 19.0 / 33177600.0, 1e-20);
}

TEST(UpTest, EvenOneAtZeroAndZeroFromOne) {
  EXPECT_EQ(Up(0.0), 1.0);
  EXPECT_EQ(Up(-0.0), 1.0);
  EXPECT_EQ(Up(1.0), 0.0);
  EXPECT_EQ(Up(-1.0), 0.0);
  EXPECT_EQ(Up(5.0), 0.0);
  EXPECT_EQ(Up(-INFINITY), 0.0);
  // Compared exactly, not within a tolerance: both signs must give the same bits.
  for (double x : {0.1, 0.25, 0.3, 0.5, 0.61, 0.9, 0.999})
    EXPECT_EQ(Up(-x), Up(x)) << x;
}

TEST(UpTest, ShiftsAddUpToOne) {
  // up(x) + up(x − 1) = 1 on [0, 1], so with evenness up(x) + up(1 − x) = 1.
  for (double x : {0.0625, 0.1, 0.2, 0.3, 0.37, 0.4, 0.45})
    EXPECT_NEAR(Up(x) + Up(1.0 - x), 1.0, 1e-14) << x;
}

TEST(UpTest, FallsMonotonicallyOnTheUnitInterval) {
  // Near 0, where up is flat to far below double precision, the last bit
  // may wobble.
  double previous = Up(0.0);
  // Each value is compared with the one 0.001 before it, and the last step reaches Up(1) = 0.
  for (int i = 1; i <= 1000; ++i) {
    const double value = Up(i / 1000.0);
    EXPECT_LE(value, previous + 4e-16) << i;
    EXPECT_GE(value, 0.0) << i;
    previous = value;
  }
}

}  // namespace
}  // namespace talmo
