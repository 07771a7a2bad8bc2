/*
 * Pins down how a line of text becomes postfix code, which errors stop it and how those errors are
 * worded. A line is resolved against a table of named variables; its numbers go into the value
 * table from nextSlot on, and the code refers to names and constants alike by slot. The value
 * table is shared formula state, while the variable table and nextSlot belong to each test, so
 * state has to be reset before expected slot numbers hold. A formula also marks its target as
 * having a value, which affects later compilations. One test goes on to evaluate the code it
 * compiled.
 */
#include "formula/compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/evaluator.h"
#include "formula/formula_state.h"
#include "formula/variables.h"
#include "platform/cp866.h"

namespace talmo {
namespace {

// Slots 0 … 10 hold the names; v and ω1z have no value yet, so they may be
// targets. Constants start at slot 11.
const char* const kNames[] = {"#p", "^o", "a", "b", "c", "x", "y", "v#<Mx#=", "#f", "v", "#w#<1z#="};
constexpr int kNameCount = 11;
constexpr int kV = 9;
constexpr int kOmega = 10;
constexpr int16_t k0 = 11, k1 = 12;  // the first two constant slots

class CompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetFormulaState();
    // The last argument leaves a single entry, v, without a value; the second target, ω1z,
    // therefore has to be cleared separately.
    InstallVariables(table, kNames, kNameCount, kV);
    SetHasValue(table.entries[kOmega], false);
  }
  // The table is searched up to an index, not a count, hence kNameCount - 1. nextSlot is advanced
  // by a successful compilation, so a second call in one test puts its constants after those of
  // the first.
  CompileResult Compile(const std::string& line, int slotLimit = kValueSlots) {
    return CompileText(line.c_str(), table, kNameCount - 1, valueTable(), nextSlot, slotLimit);
  }
  VariableTable table;
  int nextSlot = kNameCount;
};

// In the expected code a slot number pushes an operand and a named operation works on what stands
// before it.
struct CodeCase {
  const char* line;
  std::vector<int16_t> code;
};

TEST_F(CompilerTest, EmitsPostfixCode) {
  // Factors written side by side bind tighter than a slash: a/2b divides a by the product 2b,
  // while a/2*b divides first and then multiplies. A leading minus covers the whole first term, so
  // in -a*b kNegate comes after kMultiply. A function takes a number with a variable after it, but
  // not two numbers or two variables: sin 2#f is the sine of 2#f, while sin 2 3 is the sine of 2,
  // times 3.
  const CodeCase cases[] = {
      {"x", {5}},
      {"#p", {0}},
      {"^o", {1}},
      {"2x", {k0, 5, kMultiply}},
      {"2.5", {k0}},
      {"a b c", {2, 3, kMultiply, 4, kMultiply}},
      {"2 3", {k0, k1, kMultiply}},
      {"a/2/b", {2, k0, kDivide, 3, kDivide}},
      {"a/(2*b)", {2, k0, 3, kMultiply, kDivide}},
      {"a/2b", {2, k0, 3, kMultiply, kDivide}},
      {"a/2*b", {2, k0, kDivide, 3, kMultiply}},
      {"a*b/c", {2, 3, kMultiply, 4, kDivide}},
      {"a-b-c", {2, 3, kSubtract, 4, kSubtract}},
      {"a+b*c", {2, 3, 4, kMultiply, kAdd}},
      {"-x", {5, kNegate}},
      {"-a*b", {2, 3, kMultiply, kNegate}},
      {"-a+b", {2, kNegate, 3, kAdd}},
      {"-a b", {2, 3, kMultiply, kNegate}},
      {"+a", {2}},
      {"(((x)))", {5}},
      {"a(b+c)", {2, 3, 4, kAdd, kMultiply}},
      {"(-a)", {2, kNegate}},
      // Functions: a number, a number times a variable, or one primary.
      {"sin 30^o", {k0, 1, kMultiply, kSin}},
      {"sin 30 ^o", {k0, 1, kMultiply, kSin}},
      {"sin(30^o)", {k0, 1, kMultiply, kSin}},
      {"cos30^o", {k0, 1, kMultiply, kCos}},
      {"sin 2#f", {k0, 8, kMultiply, kSin}},
      {"sin x y", {5, kSin, 6, kMultiply}},
      {"sin 2 3", {k0, kSin, k1, kMultiply}},
      {"sin 2(x)", {k0, kSin, 5, kMultiply}},
      {"sin cos x", {5, kCos, kSin}},
      {"sin(a+b)", {2, 3, kAdd, kSin}},
      {"2sin x", {k0, 5, kSin, kMultiply}},
      {"a/sin x b", {2, 5, kSin, 3, kMultiply, kDivide}},
      // A name matches whatever follows it.
      {"sinx", {5, kSin}},
      {"chx", {5, kCh}},
      {"arcsinx", {5, kArcsin}},
      {"abs x", {5, kAbs}},
      {"sqrt x", {5, kSqrt}},
      {"exp x", {5, kExp}},
      {"tg x", {5, kTg}},
      {"sh x", {5, kSh}},
      {"th x", {5, kTh}},
      {"ln x", {5, kLn}},
      {"log x", {5, kLn}},
      {"lg x", {5, kLg}},
      {"arccos x", {5, kArccos}},
      {"arctg x", {5, kArctg}},
      {"up x", {5, kUp}},
      // Subscripts are normalised with their closing "#=".
      {"v#<Mx#=", {7}},
      {"v#<Mx  #=", {7}},
      {"v#<Mx", {7}},
      {"2v#<Mx#=a", {k0, 7, kMultiply, 2, kMultiply}},
      {"\ta +\tb ", {2, 3, kAdd}},
      // Formulas: target, expression, −1.
      {"v = a+b", {kV, 2, 3, kAdd, kAssign}},
      {"v=-a*b", {kV, 2, 3, kMultiply, kNegate, kAssign}},
      {"#w#<1z#= = 2", {kOmega, k0, kAssign}},
      {"#w#<1z#=  =x", {kOmega, 5, kAssign}},
  };
  for (const CodeCase& c : cases) {
    // Each row needs a fresh table: the two formulas for v would otherwise clash, the second being
    // refused as a redefinition. Setting nextSlot back makes k0 and k1 name the first constants
    // again.
    SetUp();
    nextSlot = kNameCount;
    const CompileResult r = Compile(c.line);
    EXPECT_EQ(r.status, kCompiled) << c.line;
    EXPECT_EQ(r.code, c.code) << c.line;
    EXPECT_TRUE(r.errorName.empty()) << c.line;
  }
}

TEST_F(CompilerTest, StoresConstantsAndAdvancesNextSlot) {
  // Each number takes a slot of its own in reading order, 11 to 14, and leading zeros do not
  // matter: 007 is 7. The values are exact in binary, so they can be compared for equality.
  const CompileResult r = Compile("2.5 + 10 - 0.125 + 007");
  ASSERT_EQ(r.status, kCompiled);
  EXPECT_EQ(nextSlot, kNameCount + 4);
  EXPECT_EQ(valueTable()[11], 2.5);
  EXPECT_EQ(valueTable()[12], 10.0);
  EXPECT_EQ(valueTable()[13], 0.125);
  EXPECT_EQ(valueTable()[14], 7.0);
}

// errorName is filled only where a variable is to blame: unknown, without a value, or defined
// again.
struct ErrorCase {
  const char* line;
  int status;
  const char* errorName;
};

TEST_F(CompilerTest, ReportsTheFirstError) {
  // There is no exponent notation, so 1e5 is the number 1 followed by an unknown name e. Names are
  // reported in normalised form: v#<My comes back with its closing #=. In v = v the right side
  // still finds v without a value, since the target is marked only after the rest has compiled.
  const ErrorCase cases[] = {
      {"", kSyntaxError, ""},
      {"   ", kSyntaxError, ""},
      {"\t \t", kSyntaxError, ""},
      {"2.", kSyntaxError, ""},
      {".5", kSyntaxError, ""},
      {"2.5.3", kSyntaxError, ""},
      {"1e5", kUnknownVariable, "e"},
      {"x#>2", kSyntaxError, ""},
      {"a^2", kSyntaxError, ""},
      {"a*-b", kSyntaxError, ""},
      {"a--b", kSyntaxError, ""},
      {"--a", kSyntaxError, ""},
      {"(a+b", kBracketMissing, ""},
      {"((a+b)", kBracketMissing, ""},
      {"a+b)", kSyntaxError, ""},
      {"()", kSyntaxError, ""},
      {"a#=", kSyntaxError, ""},
      {"#=a", kSyntaxError, ""},
      {"#<a", kSyntaxError, ""},
      {"#", kSyntaxError, ""},
      {"^", kSyntaxError, ""},
      {"^x", kSyntaxError, ""},
      {"a,b", kSyntaxError, ""},
      {"a;b", kSyntaxError, ""},
      {"a?", kSyntaxError, ""},
      {"a_b", kSyntaxError, ""},
      {"a<b", kSyntaxError, ""},
      {"a:b", kSyntaxError, ""},
      {"a\nb", kSyntaxError, ""},
      {"sin", kSyntaxError, ""},
      {"sin-x", kSyntaxError, ""},
      {"a+", kSyntaxError, ""},
      {"*a", kSyntaxError, ""},
      {"2 = a", kSyntaxError, ""},
      {"a b = c", kSyntaxError, ""},
      {"v == a", kSyntaxError, ""},
      {"v = a = b", kSyntaxError, ""},
      {"v#<Mx#>2", kSyntaxError, ""},
      {"v#<My", kUnknownVariable, "v#<My#="},
      {"v#<My  #=+a", kUnknownVariable, "v#<My#="},
      {"c#<h#=", kUnknownVariable, "c#<h#="},
      {"z", kUnknownVariable, "z"},
      {"#a", kUnknownVariable, "#a"},
      {"@", kUnknownVariable, "@"},
      {"a+q", kUnknownVariable, "q"},
      {"a + v", kNoValueYet, "v"},
      {"v = v", kNoValueYet, "v"},
      {"#w#<1z#=", kNoValueYet, "#w#<1z#="},
      {"a = b", kRedefinition, "a"},
      {"v#<Mx#= = 1", kRedefinition, "v#<Mx#="},
      // The first error wins: the "(" is never closed, but q comes first.
      {"(q", kUnknownVariable, "q"},
      {"(a+v", kNoValueYet, "v"},
  };
  for (const ErrorCase& c : cases) {
    SetUp();
    nextSlot = kNameCount;
    const CompileResult r = Compile(c.line);
    EXPECT_EQ(r.status, c.status) << c.line;
    EXPECT_TRUE(r.code.empty()) << c.line;
    EXPECT_EQ(r.errorName, c.errorName) << c.line;
    // A rejected line gives its constant slots back: 1e5 has read a number before e fails, yet
    // nextSlot is still 11.
    EXPECT_EQ(nextSlot, kNameCount) << c.line;
  }
}

TEST_F(CompilerTest, CyrillicLettersAreBadCharacters) {
  // This letter looks like the Latin a, which is a known variable. Cyrillic is refused as a bad
  // character, not reported as an unknown name as z is.
  EXPECT_EQ(Compile("а"_cp866).status, kSyntaxError);
  EXPECT_EQ(Compile("a+Ж"_cp866).status, kSyntaxError);
}

TEST_F(CompilerTest, FormulaMarksItsTargetSoItCannotBeDefinedTwice) {
  // Neither formula for v holds a number, so nextSlot stays at 11 and the 2 in the last line lands
  // in k0.
  ASSERT_EQ(Compile("v = a+b").status, kCompiled);
  EXPECT_TRUE(HasValue(table.entries[kV]));
  const CompileResult again = Compile("v = a+b");
  EXPECT_EQ(again.status, kRedefinition);
  EXPECT_EQ(again.errorName, "v");
  // Once marked, the target may be used.
  EXPECT_EQ(Compile("v*2").code, (std::vector<int16_t>{kV, k0, kMultiply}));
}

TEST_F(CompilerTest, FailedFormulaLeavesItsTargetUnmarked) {
  // One line fails on a name, the next on a bracket at its very end; the mark must wait until the
  // whole line is accepted.
  EXPECT_EQ(Compile("v = a+q").status, kUnknownVariable);
  EXPECT_FALSE(HasValue(table.entries[kV]));
  EXPECT_EQ(Compile("v = (a").status, kBracketMissing);
  EXPECT_FALSE(HasValue(table.entries[kV]));
}

TEST_F(CompilerTest, ExpressionLeavesTheTableAlone) {
  ASSERT_EQ(Compile("a+b").status, kCompiled);
  EXPECT_FALSE(HasValue(table.entries[kV]));
  EXPECT_FALSE(HasValue(table.entries[kOmega]));
}

TEST_F(CompilerTest, OnlyEntriesUpToLastVariableAreSearched) {
  int slot = 20;
  // Index 5 is x, so y at index 6 is out of reach although it is installed.
  const CompileResult r = CompileText("y", table, 5, valueTable(), slot, kValueSlots);
  EXPECT_EQ(r.status, kUnknownVariable);
  EXPECT_EQ(r.errorName, "y");
}

TEST_F(CompilerTest, FirstEqualEntryWins) {
  // The name stands at 2 and 3; code with slot 3 would mean that the search had gone on past its
  // first match.
  const char* const twice[] = {"#p", "^o", "a", "a"};
  InstallVariables(table, twice, 4, -1);
  EXPECT_EQ(Compile("a").code, std::vector<int16_t>{2});
}

TEST_F(CompilerTest, ConstantsNeedASlotBelowTheLimit) {
  // Only slots 362 and 363 are left, so the third number finds no room. The failure puts nextSlot
  // back, but the two values already written are not erased.
  nextSlot = 362;
  const CompileResult r = Compile("1+2+3");
  EXPECT_EQ(r.status, kTooManyConstants);
  EXPECT_EQ(nextSlot, 362);
  // The constants already stored stay where they are.
  EXPECT_EQ(valueTable()[362], 1.0);
  EXPECT_EQ(valueTable()[363], 2.0);

  nextSlot = 362;
  // Two constants fill the table exactly; nextSlot then stands at 364, one past the last slot,
  // which is a valid end state.
  EXPECT_EQ(Compile("1+2").status, kCompiled);
  EXPECT_EQ(nextSlot, 364);

  nextSlot = 20;
  // The limit is exclusive: with 21, slot 20 takes the 1 and nothing is left for the 2.
  EXPECT_EQ(Compile("1+2", 21).status, kTooManyConstants);
  EXPECT_EQ(nextSlot, 20);
  // A caller's limit beyond the table is held to the table.
  nextSlot = 363;
  EXPECT_EQ(Compile("1+2", 1000).status, kTooManyConstants);
}

TEST_F(CompilerTest, CodeHoldsAtMost364Words) {
  // n juxtaposed names make 2n − 1 words.
  const CompileResult full = Compile("-" + std::string(182, 'x'));
  // 182 names give 182 operands and 181 multiplications, 363 words, and the minus makes 364. One
  // name more gives 365 and is refused.
  ASSERT_EQ(full.status, kCompiled);
  EXPECT_EQ(full.code.size(), 364u);
  EXPECT_EQ(full.code.back(), kNegate);
  EXPECT_EQ(Compile(std::string(183, 'x')).status, kCodeTooLong);
  // A formula adds its target and the assignment.
  EXPECT_EQ(Compile("v=" + std::string(182, 'x')).status, kCodeTooLong);
  // 181 names make 361 words; the minus, the target and the assignment bring them to 364 again.
  const CompileResult formula = Compile("v=-" + std::string(181, 'x'));
  ASSERT_EQ(formula.status, kCompiled);
  EXPECT_EQ(formula.code.size(), 364u);
}

TEST_F(CompilerTest, DeepNestingAtTheLineLimit) {
  // Lines of up to 363 characters must get through the nesting and end with an ordinary status.
  // Brackets leave no trace in the code, so x inside 181 pairs is still one word.
  EXPECT_EQ(Compile(std::string(363, '(')).status, kSyntaxError);
  EXPECT_EQ(Compile(std::string(362, '(') + "x").status, kBracketMissing);
  EXPECT_EQ(Compile(std::string(181, '(') + "x" + std::string(181, ')')).code,
            std::vector<int16_t>{5});
  std::string sines;
  // Each sin applies to the next one, so the code is x followed by 120 operations, 121 words.
  for (int i = 0; i < 120; ++i) sines += "sin";
  const CompileResult r = Compile(sines + "x");
  ASSERT_EQ(r.status, kCompiled);
  EXPECT_EQ(r.code.size(), 121u);
  EXPECT_EQ(Compile(std::string(363, '-')).status, kSyntaxError);
}

TEST_F(CompilerTest, SubscriptRunsToTheEndOfALongLine) {
  // The subscript is never closed, so it swallows all 360 letters; the reported name is the full
  // 363-character line plus the added #=.
  const std::string line = "v#<" + std::string(360, 'M');
  const CompileResult r = Compile(line);
  EXPECT_EQ(r.status, kUnknownVariable);
  EXPECT_EQ(r.errorName, line + "#=");
  // A "#" just before the end is taken as it stands, never past the NUL.
  EXPECT_EQ(Compile("v#<Mx#").errorName, "v#<Mx##=");
}

TEST(CompilerManipulatorTest, ExampleControlFormula) {
  ResetFormulaState();
  const char* const names[] = {"#p",      "^o",      "r#<1#=",  "r#<2#=",   "r#<3#=",
                               "#f#<1#=", "#f#<2#=", "#f#<3#=", "v#<Mx#=",  "v#<My#=",
                               "#w#<1z#=", "#w#<2z#=", "#w#<3z#=", "v#<Cx#="};
  VariableTable table;
  InstallVariables(table, names, 14, -1);
  // Only the quantities from slot 10 on may be targets here; those before them keep their values
  // and can be read.
  for (int i = 10; i < 14; ++i) SetHasValue(table.entries[i], false);
  int nextSlot = 14;
  const CompileResult r = CompileText(
      "#w#<1z#==(v#<Mx#=cos#f#<2#=+v#<My#=sin#f#<2#=)/2r#<1#=sin(#f#<2#=-#f#<1#=)", table, 13,
      valueTable(), nextSlot, kValueSlots);
  ASSERT_EQ(r.status, kCompiled);
  const std::vector<int16_t> expected = {10, 8, 6, kCos, kMultiply, 9, 6, kSin, kMultiply, kAdd,
                                         14, 2, kMultiply, 6, 5, kSubtract, kSin, kMultiply,
                                         kDivide, kAssign};
  EXPECT_EQ(r.code, expected);
  EXPECT_EQ(nextSlot, 15);
  EXPECT_EQ(valueTable()[14], 2.0);
  EXPECT_TRUE(HasValue(table.entries[10]));
  // Only the target of this formula is marked; the other unknowns stay open for formulas of their
  // own.
  EXPECT_FALSE(HasValue(table.entries[11]));

  // ω1z = (vMx cos φ2 + vMy sin φ2) / (2 r1 sin(φ2 − φ1)).
  valueTable()[2] = 0.5;                    // r1
  valueTable()[5] = 0.0;                    // φ1
  valueTable()[6] = kPi / 2;                // φ2
  valueTable()[8] = 3.0;                    // vMx
  valueTable()[9] = 4.0;                    // vMy
  // With φ2 a right angle the numerator is 3·0 + 4·1 = 4 and the denominator 2·0.5·1 = 1, so the
  // result is 4. It must be found both in the returned slot and in slot 10, where the assignment
  // stores it. The tolerance covers the cosine of kPi / 2, which is not exactly zero.
  const int slot = EvaluateCode(r.code, valueTable(), nextSlot, kValueSlots);
  ASSERT_GE(slot, 0);
  EXPECT_NEAR(valueTable()[slot], 4.0, 1e-12);
  EXPECT_NEAR(valueTable()[10], 4.0, 1e-12);
}

// The status is a plain number here, so that values no compilation returns can be tried as well.
struct MessageCase {
  int status;
  CompileMode mode;
  const char* name;
  const char* expected;
};

TEST(ComposeCompileMessageTest, WordsEveryStatusInBothModes) {
  const CompileMode e = CompileMode::kExpression;
  const CompileMode f = CompileMode::kFormula;
  // The mode changes the wording only for 1, 9 and 10, and the name is quoted only for 5, 11 and
  // 12. Status 7 gives an empty text, while 3 and numbers outside the known range, such as 0, 13
  // and -4, give three dots, even when a name is passed.
  const MessageCase cases[] = {
      {1, e, "", "Синтаксическая ошибка в выражении"_cp866},
      {1, f, "", "Синтаксическая ошибка в формуле"_cp866},
      {2, e, "", "Закрывающая скобка не обнаружена в ожидаемом месте"_cp866},
      {3, f, "", "..."},
      {4, e, "", "Нажата клавиша ESC во время ввода"_cp866},
      {5, f, "#w#<2z#=", "Еще не определено значение переменной \"#w#<2z#=\""_cp866},
      {6, e, "", "Нажата клавиша F1 во время ввода"_cp866},
      {7, e, "", ""},
      {8, f, "", "Формула должна иметь вид : < переменная > = < выражение >"_cp866},
      {9, e, "", "Слишком длинное выражение в правой части выражения"_cp866},
      {9, f, "", "Слишком длинное выражение в правой части формулы"_cp866},
      {10, e, "", "Слишком много констант в выражении"_cp866},
      {10, f, "", "Слишком много констант в формуле"_cp866},
      {11, e, "v#<My#=", "Неизвестная переменная : \"v#<My#=\""_cp866},
      {12, f, "#w#<1z#=", "Попытка переопределить переменную \"#w#<1z#=\""_cp866},
      {13, e, "x", "..."},
      {0, e, "", "..."},
      {-4, f, "", "..."},
  };
  for (const MessageCase& c : cases)
    EXPECT_EQ(ComposeCompileMessage(c.status, c.mode, c.name), c.expected) << c.status;
}

}  // namespace
}  // namespace talmo
