/*
 * Joins the line editor to the compiler: a line ended with Enter is compiled, while Esc and F1
 * only set their status.
 */
#include "formula/compiler.h"
#include "formula/line_editor.h"

namespace talmo {

CompileLineResult CompileLine(const Rect& line, const char* initialText, VariableTable& variables,
                              int lastVariable, ValueTable& values, int& nextSlot, int slotLimit) {
  EditLineResult edited = EditLine(static_cast<int16_t>(line.x1), static_cast<int16_t>(line.y1),
                                   static_cast<int16_t>(line.x2), static_cast<int16_t>(line.y2),
                                   initialText);
  CompileLineResult result;
  if (edited.result == kEditEsc) {
    result.status = kEscPressed;
  } else if (edited.result == kEditHelp) {
    result.status = kF1Pressed;
  } else {
    // Assigning through the base fills status, code and errorName and leaves editedText alone,
    // which is set below for all three endings.
    static_cast<CompileResult&>(result) =
        CompileText(edited.text.c_str(), variables, lastVariable, values, nextSlot, slotLimit);
  }
  result.editedText = std::move(edited.text);
  return result;
}

}  // namespace talmo
