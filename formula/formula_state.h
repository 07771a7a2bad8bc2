// The formula layer's state in one record: the shared variable table and
// the one value table.
#pragma once

#include "formula/variables.h"

namespace talmo {

struct FormulaState {
  VariableTable variableTable;
  // Zero, except for π and the degree in slots 0 and 1.
  ValueTable valueTable{kPi, kDegree};
};

FormulaState& formulaState();

// Puts the whole record back to its start-up values (the shared variable
// table empty, the value table zero but for π and the degree), then the
// dialog toolkit's.
void ResetFormulaState();

}  // namespace talmo
