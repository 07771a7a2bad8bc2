/*
 * Dirties the state of the formula layer and of the layers under it, calls ResetFormulaState once
 * and reads the defaults back. The values set beforehand differ from the defaults expected
 * afterwards, so a check cannot pass merely because nothing was changed. Only the host has to
 * outlive the reset.
 */
#include "formula/formula_state.h"

#include <gtest/gtest.h>

#include "base/base_state.h"
#include "platform/platform_state.h"
#include "platform/random.h"
#include "tests/formula/probe_host.h"
#include "text/text_state.h"
#include "ui/ui_state.h"

namespace talmo {
namespace {

int helpOpened = 0;
void CountHelp() { ++helpOpened; }

class LayerResetTest : public ProbedScreenTest {};

// What a run leaves in every layer below the tools is gone after the formula
// layer's reset, and the program runs on the same host.
TEST_F(LayerResetTest, TheFormulaLayersResetPutsEveryLayerBelowBack) {
  // Starting on another adapter gives the display checks at the end something to detect: the reset
  // has to bring back a colour display 640 pixels wide.
  Start({}, Adapter::Hercules);
  // Slot 0 normally holds pi; clearing it shows that the reset writes the constants anew.
  valueTable()[0] = 0;
  valueTable()[5] = 2.5;
  const char* const names[] = {"a", "b"};
  InstallVariables(variableTable(), names, 2, -1);
  PushKey('q', 0);
  keyboard().cyrillicInput = true;
  colourRoles().lightColour = 3;
  SetHelpSystem(CountHelp);
  SaveUnder(10, 10, 50, 30, boxSaveBuffer());
  fieldState().menuDrawing = true;
  SetFillStyle(2, 5);
  SetTextWindow(5, 6, 100, 200);
  SetLineHeight(17);
  SetColour(4);
  SetWriteMode(kXorMode);
  SetRemapOn(true);
  SeedRandom(99);
  exitState().exitCode = 3;
  SetRuntimeFreeLimitForTesting(10);

  ResetFormulaState();

  EXPECT_EQ(valueTable()[0], kPi);
  EXPECT_EQ(valueTable()[1], kDegree);
  EXPECT_EQ(valueTable()[5], 0);
  EXPECT_EQ(variableTable().lastIndex, -1);
  EXPECT_EQ(variableTable().entries[0].name, nullptr);

  EXPECT_EQ(keyboard().keyStackCount, 0);
  EXPECT_FALSE(keyboard().cyrillicInput);
  EXPECT_EQ(colourRoles().lightColour, 15);
  EXPECT_EQ(boxSaveBuffer(), nullptr);
  EXPECT_FALSE(fieldState().menuDrawing);
  EXPECT_EQ(fillStyle().pattern, 1);
  EXPECT_EQ(fillStyle().colour, 0);
  // The counter is zeroed just before the call, so a CountHelp still installed would raise it to
  // 1.
  helpOpened = 0;
  OpenHelpSystem();
  EXPECT_EQ(helpOpened, 0);

  EXPECT_EQ(textWindow().left, 0);
  EXPECT_EQ(textWindow().right, 634);
  EXPECT_EQ(textWindow().bottom, 349);
  EXPECT_EQ(lineHeight(), 13);
  EXPECT_EQ(drawState().currentColour, 15);
  EXPECT_EQ(drawState().writeMode, kReplaceMode);
  EXPECT_EQ(drawState().clipRect.x1, 639);
  EXPECT_FALSE(colourRemap().on);

  EXPECT_EQ(exitState().exitCode, 0);
  EXPECT_EQ(baseState().runtimeFreeLimit, -1);

  EXPECT_FALSE(display().monoDisplay);
  EXPECT_EQ(display().maxX, 639);
  EXPECT_EQ(display().lineBytes, 80);
  // Drawing a number is the way to see the seed here; had the 99 survived, the sequence would
  // start differently.
  EXPECT_EQ(Random(), 16838);  // the first value after the seed 1
  EXPECT_EQ(machine().host, &headless());
}

}  // namespace
}  // namespace talmo
