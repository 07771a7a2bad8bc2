// Random lines and random code through the compiler and the evaluator: no
// input may make them reach outside their tables, and what compiles must be
// code the evaluator accepts. Under the sanitizer build this is the fuzz
// target's bounded cousin.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "formula/formula_state.h"
#include "formula/line_editor.h"
#include "formula/variables.h"

namespace talmo {
namespace {

// "#w" comes last, at index 8, because the first test takes the value away from that entry. The
// count below must match this list, since it also sets the last index handed to the compiler and
// the lowest starting slot.
const char* const kNames[] = {"#p", "^o", "r#<1#=", "#f#<1#=", "v#<Mx#=", "x", "y", "v", "#w"};
constexpr int kNameCount = 9;

// Pieces that reach deep into the grammar, mixed with arbitrary bytes.
const char* const kPieces[] = {
    "(", ")", "+", "-", "*", "/", "=", " ", "\t", "#<", "#=", "#>", "#", "^o", "^", ".",
    "0", "12", "3.5", "x", "y", "v", "#w", "#p", "r#<1#=", "#f#<1", "v#<Mx", "sin", "cos",
    "up", "arcsin", "log", "ch", "sqrt", "e", "\n",
};

std::string RandomLine(std::mt19937& rng) {
  std::uniform_int_distribution<int> length(0, kLineLimit);
  // The upper bound is inclusive and one past the last piece; that extra draw stands for one
  // arbitrary byte.
  std::uniform_int_distribution<int> choice(0, std::size(kPieces));
  // Zero is left out because the line is passed on as a C string and would end there.
  std::uniform_int_distribution<int> byte(1, 255);
  const int n = length(rng);
  std::string line;
  while (static_cast<int>(line.size()) < n) {
    const int k = choice(rng);
    if (k == static_cast<int>(std::size(kPieces)))
      line += static_cast<char>(byte(rng));
    else
      line += kPieces[k];
  }
  // The last piece may overshoot n, so it is cut off. This keeps the line within kLineLimit and
  // also yields names broken off in the middle.
  line.resize(n);
  return line;
}

// Negative words are operations, with kUp as the lowest; the others are slots, which must lie
// below the first one still free.
void CheckCompiledCode(const std::vector<int16_t>& code, int nextSlot) {
  ASSERT_LE(code.size(), static_cast<size_t>(kMaxCodeWords));
  for (const int16_t w : code) {
    ASSERT_GE(w, kUp);
    ASSERT_LT(w, nextSlot);
  }
}

TEST(RandomInputTest, RandomLinesCompileOrFailCleanly) {
  std::mt19937 rng(20240611);
  // The top value leaves no free slot at all, so the full table is tried as well.
  std::uniform_int_distribution<int> firstSlot(kNameCount, kValueSlots);
  for (int round = 0; round < 20000; ++round) {
    ResetFormulaState();
    VariableTable table;
    InstallVariables(table, kNames, kNameCount, 7);
    // Lets a random line name a variable that is known but has no value.
    SetHasValue(table.entries[8], false);
    const std::string line = RandomLine(rng);
    const int start = firstSlot(rng);
    int nextSlot = start;
    const CompileResult r = CompileText(line.c_str(), table, kNameCount - 1, valueTable(),
                                        nextSlot, kValueSlots);
    ASSERT_GE(r.status, kCompiled) << line;
    ASSERT_LE(r.status, kRedefinition) << line;
    if (r.status != kCompiled) {
      // A failed line must give back any slot it took and leave no code behind.
      ASSERT_EQ(nextSlot, start) << line;
      ASSERT_TRUE(r.code.empty()) << line;
      continue;
    }
    ASSERT_FALSE(r.code.empty()) << line;
    CheckCompiledCode(r.code, nextSlot);
    const int slot = EvaluateCode(r.code, valueTable(), nextSlot, kValueSlots);
    ASSERT_GE(slot, -1) << line;
    ASSERT_LT(slot, kValueSlots) << line;
    // Only running out of slots may fail a compiled line.
    if (slot == -1) {
      // Counts the negative words as an upper bound on the temporaries needed, since an assignment
      // takes none. With two slots free, a line of two operations has to succeed.
      int operations = 0;
      for (const int16_t w : r.code) operations += w < 0;
      ASSERT_GT(nextSlot + operations, kValueSlots) << line;
    }
  }
}

TEST(RandomInputTest, RandomCodeNeverReachesOutside) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> length(0, 400);
  // Reaches a little past both ends of the slots, so most rounds hold plausible words with some
  // just outside; every fourth round draws from the whole 16-bit range instead.
  std::uniform_int_distribution<int> word(-24, kValueSlots + 2);
  std::uniform_int_distribution<int> anyWord(-32768, 32767);
  // The first temporary may itself lie outside the table, on either side.
  std::uniform_int_distribution<int> temp(-2, kValueSlots + 1);
  for (int round = 0; round < 20000; ++round) {
    std::vector<int16_t> code(length(rng));
    const bool wild = round % 4 == 0;
    for (int16_t& w : code) w = static_cast<int16_t>(wild ? anyWord(rng) : word(rng));
    const int slot = EvaluateCode(code, valueTable(), temp(rng), kValueSlots);
    ASSERT_GE(slot, -1);
    ASSERT_LT(slot, kValueSlots);
  }
}

// A random expression over slots 2 to 9, emitted as postfix code, with its
// value worked out here directly from the operations' definitions.
struct Expression {
  std::vector<int16_t> code;
  double value = 0;
  int operations = 0;
};

// Draws 0 for a slot, 1 to 4 for a binary operation and 5 to 12 for a function; at depth 0 only a
// slot is possible, which ends the recursion. The slots must be filled beforehand, as their values
// are read here.
Expression RandomExpression(std::mt19937& rng, const ValueTable& values, int depth) {
  std::uniform_int_distribution<int> kind(0, depth > 0 ? 12 : 0);
  Expression e;
  const int k = kind(rng);
  if (k == 0) {
    const int16_t slot = static_cast<int16_t>(std::uniform_int_distribution<int>(2, 9)(rng));
    e.code = {slot};
    e.value = values[slot];
    return e;
  }
  Expression a = RandomExpression(rng, values, depth - 1);
  e.code = a.code;
  e.operations = a.operations + 1;
  if (k <= 4) {
    const Expression b = RandomExpression(rng, values, depth - 1);
    e.code.insert(e.code.end(), b.code.begin(), b.code.end());
    e.operations += b.operations;
    const CodeWord ops[] = {kAdd, kSubtract, kMultiply, kDivide};
    // The left operand's code stands first, so slots 4 and 5 with kSubtract mean slot 4 minus slot
    // 5.
    e.code.push_back(ops[k - 1]);
    switch (k) {
      case 1: e.value = a.value + b.value; break;
      case 2: e.value = a.value - b.value; break;
      case 3: e.value = a.value * b.value; break;
      // Division by zero is defined as 0, not as infinity or NaN.
      default: e.value = b.value == 0 ? 0 : a.value / b.value;
    }
    return e;
  }
  const double x = a.value;
  const struct {
    CodeWord word;
    double value;
  } functions[] = {{kNegate, -x}, {kAbs, x < 0 ? -x : x}, {kSqrt, std::sqrt(x)}, {kSin, std::sin(x)},
                   {kCos, std::cos(x)}, {kArctg, std::atan(x)}, {kTh, std::tanh(x)}, {kExp, std::exp(x)}};
  // The table's order is free, but it must keep eight entries to match draws 5 to 12.
  e.code.push_back(functions[k - 5].word);
  e.value = functions[k - 5].value;
  return e;
}

// NaN differs even from itself, yet the root of a negative number must count as a match.
// Everything else is compared exactly, without a tolerance.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

TEST(RandomInputTest, RandomExpressionsAndFormulasGiveTheirValues) {
  std::mt19937 rng(31337);
  std::uniform_real_distribution<double> value(-4, 4);
  // Temporaries from 20 up and the target at 12 stay clear of the operands in 2 to 9, so
  // evaluating cannot overwrite an input.
  constexpr int kFirstTemp = 20;
  constexpr int16_t kTarget = 12;
  for (int round = 0; round < 5000; ++round) {
    // Slot 3 is zero in every seventh round, because a random real would hardly ever bring about a
    // division by zero.
    for (int slot = 2; slot <= 9; ++slot) valueTable()[slot] = round % 7 == 0 && slot == 3 ? 0.0 : value(rng);
    const Expression e = RandomExpression(rng, valueTable(), round % 6);
    const bool formula = round % 3 == 0;
    std::vector<int16_t> code = e.code;
    if (formula) {
      // A formula wraps the expression: the target's slot first, kAssign last, as in 12, 4, 5,
      // kAdd, kAssign.
      code.insert(code.begin(), kTarget);
      code.push_back(kAssign);
      // A marker, so that a target left unwritten shows up.
      valueTable()[kTarget] = 12345;
    }
    // The result slot is the same with or without the assignment: two operations give 21, not the
    // target's 12.
    const int slot = EvaluateCode(code, valueTable(), kFirstTemp, kValueSlots);
    // A lone slot is its own result; else each operation took the next slot
    // and the last one holds the value.
    ASSERT_EQ(slot, e.operations == 0 ? e.code[0] : kFirstTemp + e.operations - 1) << round;
    ASSERT_TRUE(Same(valueTable()[slot], e.value)) << round << ": " << valueTable()[slot] << " vs " << e.value;
    if (formula) {
      ASSERT_TRUE(Same(valueTable()[kTarget], e.value)) << round;
    }
  }
}

}  // namespace
}  // namespace talmo
