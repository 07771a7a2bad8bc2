#include "tools/tools_state.h"

#include "base/exit.h"
#include "base/memory.h"
#include "formula/variables.h"
#include "platform/display.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/drawing.h"
#include "ui/field.h"
#include "ui/keyboard.h"
#include "ui/progress.h"

namespace talmo {

namespace {

ToolsState state;

}  // namespace

ToolsState& toolsState() { return state; }

void ResetToolsState() {
  state = ToolsState{};
  // The layers below, each from the resets it has: the formula tables, the
  // toolkit, the text engine, the basic services and the display.
  ResetVariableState();
  ResetExitState();
  ResetMemoryState();
  ResetDisplayContext();
  ResetDrawState();
  ResetTextEngine();
  ResetColourRoles();
  ResetKeyboardState();
  ResetFieldState();
  ResetBoxes();
  ResetProgressBar();
  ResetFillStyle();
}

}  // namespace talmo
