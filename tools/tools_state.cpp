/*
 * Holds the tools layer's one record and resets it before the formula layer.
 */
#include "tools/tools_state.h"

#include "formula/formula_state.h"

namespace talmo {

namespace {

ToolsState state;

}  // namespace

ToolsState& toolsState() { return state; }

void ResetToolsState() {
  state = ToolsState{};
  ResetFormulaState();
}

}  // namespace talmo
