/*
 * Loads a variable table with names and restores the two constants in the value table.
 */
#include "formula/variables.h"

#include <cassert>

namespace talmo {

void InstallVariables(VariableTable& table, const char* const* names, int count, int withoutValue) {
  assert(count >= 0 && count <= kMaxVariables);
  for (int i = 0; i < count; ++i) {
    table.entries[i].name = names[i];
    table.entries[i].flags = i == withoutValue ? 0 : kHasValue;
  }
  // Later entries keep their old contents; a count of 0 gives −1, as in a new table.
  table.lastIndex = count - 1;
  ValueTable& values = valueTable();
  values[0] = kPi;
  values[1] = kDegree;
}

}  // namespace talmo
