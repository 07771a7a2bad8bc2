#include "formula/formula_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formula/evaluator.h"
#include "tests/formula/probe_host.h"
#include "text/direct_video.h"

namespace talmo {
namespace {

constexpr const char* kNames[2] = {"a", "b"};  // a has a value, b not yet
constexpr int kFirstConstant = 2;

int helpCalls = 0;
void CountingHelp() { ++helpCalls; }

class FormulaDialogTest : public ProbedScreenTest {
 protected:
  FormulaDialog Dialog(CompileMode mode = CompileMode::kExpression) {
    FormulaDialog dialog;
    dialog.margin = 110;
    dialog.firstPrompt = "Type:";
    dialog.correctionPrompt = "Correct:";
    dialog.names = &names_;
    dialog.lastVariable = 1;
    dialog.firstConstant = kFirstConstant;
    dialog.mode = mode;
    dialog.questionText = [] { return "Sure?"; };
    dialog.help = CountingHelp;
    return dialog;
  }
  // The dialog opens on a fresh program, over the test's two names.
  FormulaDialogResult Run(FormulaDialog dialog, const std::vector<KeyPair>& keys) {
    StartProbed(keys, {});
    InstallVariables(names_, kNames, 2, 1);
    dialog.top = display().centreY + 56;
    const int maxX = display().maxX, maxY = display().maxY;
    FillBoxFast(0, 0, maxX, maxY, 6);
    FormulaDialogResult result = RunFormulaDialog(dialog);
    EXPECT_EQ(headless().stepsLeft(), 0u) << "keys left unread";
    EXPECT_EQ(Count(0, 0, maxX, maxY, 6), (maxX + 1) * (maxY + 1)) << "a box is left on the screen";
    return result;
  }
  // How many lines drawn contain `text`.
  int TimesShown(const std::string& text) const {
    const std::vector<std::string> texts = runLog().texts();
    return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                          [&](const std::string& t) { return t.find(text) != std::string::npos; }));
  }
  static std::vector<KeyPair> Join(std::vector<std::vector<KeyPair>> parts) {
    std::vector<KeyPair> keys;
    for (auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
    return keys;
  }

  VariableTable names_;
};

const std::vector<KeyPair> kEnter = {Key(key::kEnter)};
const std::vector<KeyPair> kYes = {Key('y')}, kNo = {Key('n')};

// Refused by the question, a formula's line comes back to be corrected and
// compiles again: its target lost the mark the first compilation gave it,
// or the second would be a redefinition.
TEST_F(FormulaDialogTest, NoTakesBackTheFormulasTargetMarkAndKeepsTheLine) {
  const FormulaDialogResult r = Run(Dialog(CompileMode::kFormula), Join({Typed("b=a"), kEnter, kNo, kEnter, kYes}));
  ASSERT_EQ(r.end, FormulaDialogEnd::kConfirmed);
  EXPECT_EQ(r.code, (std::vector<int16_t>{1, 0, kAssign}));
  EXPECT_EQ(r.text, "b=a");
  EXPECT_TRUE(HasValue(names_.entries[1]));
  EXPECT_EQ(TimesShown("Sure?"), 2);
  EXPECT_EQ(TimesShown("Correct:"), 1);
}

// Each attempt puts its constants from the first constant slot on, whatever
// an attempt before it stored.
TEST_F(FormulaDialogTest, EveryAttemptStartsItsConstantsAtTheFirstConstantSlot) {
  const std::vector<KeyPair> keys =
      Join({Typed("a+2"), kEnter, kNo, {Key(key::kBackspace)}, Typed("3"), kEnter, kYes});
  const FormulaDialogResult r = Run(Dialog(), keys);
  ASSERT_EQ(r.end, FormulaDialogEnd::kConfirmed);
  EXPECT_EQ(r.code, (std::vector<int16_t>{0, kFirstConstant, kAdd}));
  EXPECT_EQ(r.nextSlot, kFirstConstant + 1);
  EXPECT_EQ(valueTable()[kFirstConstant], 3.0);
  EXPECT_EQ(r.text, "a+3");
}

TEST_F(FormulaDialogTest, AnExpressionWhereAFormulaIsAskedForIsRefused) {
  const FormulaDialogResult r =
      Run(Dialog(CompileMode::kFormula), Join({Typed("a"), kEnter, {Key(key::kEsc)}}));
  EXPECT_EQ(r.end, FormulaDialogEnd::kEscaped);
  EXPECT_EQ(r.text, "a");
  EXPECT_EQ(TimesShown("Формула должна иметь вид : < переменная > = < выражение >"), 1);
  EXPECT_EQ(TimesShown("Sure?"), 0);
}

// Esc at the question: no when the dialog asks for it, else not an answer.
TEST_F(FormulaDialogTest, EscAtTheQuestionAnswersNoOnlyWhenAskedTo) {
  for (const bool escapeMeansNo : {true, false}) {
    SCOPED_TRACE(escapeMeansNo);
    FormulaDialog dialog = Dialog();
    dialog.escapeMeansNo = escapeMeansNo;
    const std::vector<KeyPair> keys = escapeMeansNo ? Join({Typed("a"), kEnter, {Key(key::kEsc)}, kEnter, kYes})
                                                    : Join({Typed("a"), kEnter, {Key(key::kEsc)}, kYes});
    const FormulaDialogResult r = Run(dialog, keys);
    EXPECT_EQ(r.end, FormulaDialogEnd::kConfirmed);
    EXPECT_EQ(TimesShown("Sure?"), escapeMeansNo ? 2 : 1);
    EXPECT_FALSE(keyboard().escapeMeansNo);
    TearDown();
  }
}

// A line given to correct is asked for with the correction prompt at once;
// F1 opens the given help and the line comes back as it was; the hook
// before the first edit runs once, not again after a compile error.
TEST_F(FormulaDialogTest, AGivenLineTheHelpAndTheHookBeforeTheFirstEdit) {
  FormulaDialog dialog = Dialog();
  dialog.text = "a+";
  dialog.correcting = true;
  int hookRuns = 0;
  dialog.beforeFirstEdit = [&] { ++hookRuns; };
  helpCalls = 0;
  const std::vector<KeyPair> keys =
      Join({kEnter, {Key(key::kBackspace), Ext(key::kF1)}, Typed("*a"), kEnter, kYes});
  const FormulaDialogResult r = Run(dialog, keys);
  ASSERT_EQ(r.end, FormulaDialogEnd::kConfirmed);
  EXPECT_EQ(r.text, "a*a");
  EXPECT_EQ(helpCalls, 1);
  EXPECT_EQ(hookRuns, 1);
  EXPECT_EQ(TimesShown("Type:"), 0);
  EXPECT_EQ(TimesShown("Correct:"), 2);
  EXPECT_EQ(TimesShown("Синтаксическая ошибка в выражении"), 1);
}

// Each line that does not compile reaches the hook as typed; the line's own
// key is served only while the line is edited, not at the question.
TEST_F(FormulaDialogTest, TheCompileErrorHookAndTheLinesOwnKey) {
  FormulaDialog dialog = Dialog();
  std::vector<std::string> refused;
  int served = 0;
  dialog.onCompileError = [&](const std::string& text) { refused.push_back(text); };
  dialog.lineKey = {key::kF9, [&served] { ++served; }};
  const std::vector<KeyPair> keys = Join({Typed("a+"), {Ext(key::kF9)}, kEnter, Typed("("), kEnter,
                                          {Key(key::kBackspace), Key(key::kBackspace)}, Typed("*a"), kEnter,
                                          {Ext(key::kF9)}, kYes});
  const FormulaDialogResult r = Run(dialog, keys);
  ASSERT_EQ(r.end, FormulaDialogEnd::kConfirmed);
  EXPECT_EQ(r.text, "a*a");
  EXPECT_EQ(refused, (std::vector<std::string>{"a+", "a+("}));
  EXPECT_EQ(served, 1);
}

}  // namespace
}  // namespace talmo
