// The state of the tools' layer. The calculator and the consultant keep
// nothing between their openings, so the record is empty; its reset is the
// one place where the program's reset goes down to the layers below.
#pragma once

namespace talmo {

struct ToolsState {};

ToolsState& toolsState();

// The record at its start-up values, then the formula layer and every layer
// under it.
void ResetToolsState();

}  // namespace talmo
