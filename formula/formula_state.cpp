/*
 * Owns the formula layer's single record; a reset assigns into the same object, so references
 * handed out earlier stay valid.
 */
#include "formula/formula_state.h"

#include "ui/ui_state.h"

namespace talmo {

namespace {
FormulaState state;
}

FormulaState& formulaState() { return state; }
VariableTable& variableTable() { return state.variableTable; }
ValueTable& valueTable() { return state.valueTable; }

void ResetFormulaState() {
  state = FormulaState{};
  ResetUiState();
}

}  // namespace talmo
