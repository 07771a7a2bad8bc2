// The formula-entry dialog: a panel with a prompt over the edit line, in
// which the user types an expression or a formula until it compiles and the
// confirmation question is answered yes. A line that does not compile gets
// the compiler's message above the panel and comes back to be corrected;
// no to the question keeps the line for correcting too. The calculator, the
// training's answers and the control formulas each ask through it, with
// their own panel, texts, names and question.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/variables.h"
#include "ui/help_entry.h"
#include "ui/keyboard.h"

namespace talmo {

// The colours of one of the dialog's boxes (all with the double frame).
struct BoxColours {
  int ink = 0, paper = 10, frame = 0;
};

struct FormulaDialog {
  // The panel spans x margin … maxX − margin and y top … top + 66; the
  // prompt and the edit line stand 20 pixels inside its sides.
  int margin = 20;
  int top = 0;
  BoxColours panel;
  // The compiler's message, in the box (20, 50)-(maxX − 20, 85).
  BoxColours message;
  // The question, in a box at y 50 … 85 centred around its text.
  BoxColours question;

  const char* firstPrompt = "";
  const char* correctionPrompt = "";
  // The line to begin with; `correcting` asks for it with the correction
  // prompt from the start.
  std::string text;
  bool correcting = false;

  // The line may name entries 0 … lastVariable of `names`; its constants go
  // into the value table from slot firstConstant on.
  VariableTable* names = nullptr;
  int lastVariable = -1;
  int firstConstant = 0;
  // A formula must end in its assignment, its messages are worded for
  // formulas, and no to the question takes back the value mark the
  // compiler gave its target.
  CompileMode mode = CompileMode::kExpression;

  // The question's text, chosen anew each time a line has compiled.
  std::function<const char*()> questionText;
  // Esc answers the question no; otherwise Esc counts as the keyboard has it.
  bool escapeMeansNo = false;
  // What F1 in the line opens; the line comes back as it was left.
  HelpSystem help = OpenHelpSystem;
  // Esc in the line leads back to the caller's screen (the host names it).
  bool escapeLeadsBack = false;
  // Runs once, with the panel drawn, before the line is first edited.
  std::function<void()> beforeFirstEdit;
  // A key the dialog's screen serves itself while the line is edited.
  ServedKey lineKey;
  // Runs after each line that did not compile, with the line as typed.
  std::function<void(const std::string& text)> onCompileError;
};

enum class FormulaDialogEnd { kConfirmed, kEscaped };

struct FormulaDialogResult {
  FormulaDialogEnd end = FormulaDialogEnd::kEscaped;
  std::vector<int16_t> code;  // the confirmed line's code
  int nextSlot = 0;           // for a confirmed line: the first slot after its constants
  std::string text;           // the line as the user left it, however it ended
};

// Asks until a line compiles and is confirmed, or Esc in the line; every box
// it showed is gone when it returns.
FormulaDialogResult RunFormulaDialog(const FormulaDialog& dialog);

}  // namespace talmo
