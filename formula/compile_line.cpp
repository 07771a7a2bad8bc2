/*
 * Chains the line editor to the compiler and carries the edited text back beside the compile
 * status.
 */
#include "formula/compiler.h"
#include "formula/line_editor.h"

namespace talmo {

CompileLineResult CompileLine(int16_t left, int16_t top, int16_t right, int16_t bottom,
                              const char* initialText, VariableTable& variables,
                              int lastVariable, ValueTable& values, int& nextSlot,
                              int slotLimit) {
  EditLineResult edited = EditLine(left, top, right, bottom, initialText);
  CompileLineResult result;
  if (edited.result == kEditEsc) {
    result.status = kEscPressed;
  } else if (edited.result == kEditHelp) {
    result.status = kF1Pressed;
  } else {
    // The cast assigns only the base part, leaving editedText for later: the text may be moved out
    // only once CompileText has read it.
    static_cast<CompileResult&>(result) =
        CompileText(edited.text.c_str(), variables, lastVariable, values, nextSlot, slotLimit);
  }
  result.editedText = std::move(edited.text);
  return result;
}

}  // namespace talmo
