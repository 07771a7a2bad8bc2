// The formula layer's state in one record: the shared variable table, the
// one value table, and what the line being typed is.
#pragma once

#include "formula/line_editor.h"
#include "formula/variables.h"

namespace talmo {

struct FormulaState {
  VariableTable variableTable;
  // Zero, except for π and the degree in slots 0 and 1.
  ValueTable valueTable{kPi, kDegree};
  LineWaitNote lineWait;
};

FormulaState& formulaState();

// Puts the whole record back to its start-up values (the shared variable
// table empty, the value table zero but for π and the degree), then the
// dialog toolkit's.
void ResetFormulaState();

}  // namespace talmo
