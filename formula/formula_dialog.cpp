/*
 * Runs the dialog in which a line is typed, compiled and confirmed. RunFormulaDialog draws the
 * panel and loops: EditAndCompile returns a status, a failure puts up a message and starts another
 * round, and a success goes to Confirmed. Text and nextSlot live in the result record through all
 * rounds, while the code is handed over only after a yes. Each box saves what it covers, so boxes
 * must be removed before another is saved over the same place.
 */
#include "formula/formula_dialog.h"

#include <optional>
#include <utility>

#include "formula/evaluator.h"
#include "formula/line_editor.h"
#include "platform/display.h"
#include "text/text_engine.h"
#include "ui/boxes.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

FieldStyle DoubleFramed(const BoxColours& c) { return {FrameStyle::kDouble, c.ink, c.paper, c.frame}; }

bool Confirmed(const FormulaDialog& dialog) {
  const DisplayContext& d = display();
  const char* question = dialog.questionText();
  const int w = TextWidth(question);
  const int x1 = d.centreX - w / 2 - 20;
  ScopedSaveBuffer buffer;
  ShowMessageBox({{x1, 50, d.maxX - x1, 85}, d.centreX - w / 2, 58, question, DoubleFramed(dialog.question)},
                 buffer.image);
  bool yes;
  {
    // Esc stands for no only inside this block; the optional ends the scope as soon as the answer
    // is in.
    std::optional<EscapeMeansNoScope> escape;
    if (dialog.escapeMeansNo) escape.emplace(true);
    yes = AskYesNo() == 1;
  }
  RestoreUnder(x1, 50, buffer.image);
  return yes;
}

// One attempt: the line edited in the panel, F1 served with the line kept,
// then compiled; a formula that assigns nothing is refused.
CompileLineResult EditAndCompile(const FormulaDialog& dialog, FormulaDialogResult& result) {
  const int t = dialog.margin + 20, y = dialog.top;
  CompileLineResult compiled;
  for (;;) {
    // Each attempt starts at the first constant slot again: if a declined line took slots 70 and
    // 71, the next one reuses them instead of starting at 72.
    result.nextSlot = dialog.firstConstant;
    std::optional<ServedKeyScope> served;
    if (dialog.lineKey.serve) served.emplace(dialog.lineKey);
    compiled = CompileLine({t, y + 24, display().maxX - t, y + 52}, result.text.c_str(), *dialog.names,
                           dialog.lastVariable, valueTable(), result.nextSlot, kValueSlots);
    result.text = compiled.editedText;
    if (compiled.status != kF1Pressed) break;
    dialog.help();
  }
  // A plain expression compiles too, but its code does not end in kAssign; the empty check keeps
  // back() off an empty vector.
  if (dialog.mode == CompileMode::kFormula && compiled.status == kCompiled &&
      (compiled.code.empty() || compiled.code.back() != kAssign))
    compiled.status = kNotAFormula;
  return compiled;
}

}  // namespace

FormulaDialogResult RunFormulaDialog(const FormulaDialog& dialog) {
  const DisplayContext& d = display();
  const int m = dialog.margin, y = dialog.top, t = m + 20;
  ScopedSaveBuffer panel, message;
  bool messageShown = false;
  FormulaDialogResult result;
  result.text = dialog.text;
  bool correcting = dialog.correcting;
  const LineWaitScope line(WaitKind::kFormulaLine, {.help = true, .escape = dialog.escapeLeadsBack});
  for (bool first = true;; first = false) {
    const char* prompt = correcting ? dialog.correctionPrompt : dialog.firstPrompt;
    const Box box{{m, y, d.maxX - m, y + 66}, t, y + 4, prompt, DoubleFramed(dialog.panel)};
    if (first) {
      ShowMessageBox(box, panel.image);
      if (dialog.beforeFirstEdit) dialog.beforeFirstEdit();
    } else {
      // Later rounds pass no save buffer, so panel.image still holds the screen from before the
      // dialog.
      EligiKampon(box);
    }

    CompileLineResult compiled = EditAndCompile(dialog, result);
    // The message stays readable during the correction and goes before the next box, since the
    // question and a new message use the same rows, 50 … 85.
    if (messageShown) {
      RestoreUnder(20, 50, message.image);
      messageShown = false;
    }
    // The end is still kEscaped from its initial value, and EditAndCompile has already stored the
    // text.
    if (compiled.status == kEscPressed) break;
    correcting = true;
    if (compiled.status != kCompiled) {
      if (dialog.onCompileError) dialog.onCompileError(result.text);
      const std::string text = ComposeCompileMessage(compiled.status, dialog.mode, compiled.errorName);
      ShowMessageBox({{20, 50, d.maxX - 20, 85}, 40, 57, text.c_str(), DoubleFramed(dialog.message)},
                     message.image);
      messageShown = true;
      continue;
    }
    if (Confirmed(dialog)) {
      result.end = FormulaDialogEnd::kConfirmed;
      result.code = std::move(compiled.code);
      break;
    }
    // The first code word of a formula is its target's entry. Left marked, the target would count
    // as having a value although its formula was declined.
    if (dialog.mode == CompileMode::kFormula) SetHasValue(dialog.names->entries[compiled.code[0]], false);
  }
  RestoreUnder(m, y, panel.image);
  return result;
}

}  // namespace talmo
