// The two tables every formula works on. A variable table says which names
// the user may write and whether each already has a value; the value table
// holds the values, one double per slot: the variables at their indexes,
// then the constants of compiled lines, then the evaluator's intermediate
// results.
#pragma once

#include <array>
#include <cstdint>

namespace talmo {

constexpr int kValueSlots = 364;
constexpr int kMaxVariables = 64;

constexpr uint8_t kHasValue = 1;  // VariableEntry::flags bit 0

constexpr double kPi = 3.141592653589793;
constexpr double kDegree = 0.017453292519943295;  // π/180, the value of "^o"

struct VariableEntry {
  uint8_t flags = 0;
  const char* name = nullptr;  // marked-up: "#p", "^o", "r#<1#=", "v#<Mx#="
};

// An entry's index is also the slot of its value in the value table.
struct VariableTable {
  std::array<VariableEntry, kMaxVariables> entries{};
  int lastIndex = -1;
};

using ValueTable = std::array<double, kValueSlots>;

// The shared variable table of the training questions and the control
// formulas (the calculator keeps its own), and the one value table, in the
// formula layer's record.
VariableTable& variableTable();
ValueTable& valueTable();

// Entries 0 … count − 1 of `table` name `names`; all have a value except
// entry `withoutValue` (−1 for none). Also puts π and π/180 back into slots
// 0 and 1 of the value table. `count` is at most kMaxVariables.
void InstallVariables(VariableTable& table, const char* const* names, int count, int withoutValue);

inline bool HasValue(const VariableEntry& entry) { return (entry.flags & kHasValue) != 0; }
inline void SetHasValue(VariableEntry& entry, bool on) {
  entry.flags = on ? static_cast<uint8_t>(entry.flags | kHasValue)
                   : static_cast<uint8_t>(entry.flags & ~kHasValue);
}

}  // namespace talmo
