#include "shell/main_driver.h"

#include "manipulator/animation.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "shell/config.h"
#include "base/exit.h"
#include "text/text_engine.h"
#include "ui/colour_roles.h"
#include "ui/boxes.h"
#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "shell/activities.h"
#include "shell/main_menu.h"
#include "shell/shell_state.h"

namespace talmo {

namespace {

void SetInitialValues() {
  MainDriverState& driver = mainDriver();
  keyboard().helpInYesNo = true;

  DisplayContext& d = display();
  d.centreX = static_cast<int16_t>(d.maxX / 2);
  d.centreY = static_cast<int16_t>(d.maxY / 2);

  driver.confirmBoxLeft = static_cast<int16_t>(d.centreX - TextWidth("Вы уверены^3?"_cp866) / 2 - 20);
  driver.confirmBoxRight = static_cast<int16_t>(d.maxX - driver.confirmBoxLeft);

  const Configuration& c = configuration();
  colourRoles() = StartupColourRoles(d.monoDisplay, c.panelColour, c.accentColour);
  if (!d.monoDisplay) {
    gfx().SetPalette(11, 31);
    gfx().SetPalette(6, 6);
  }

  int xAspect = 0, yAspect = 0;
  gfx().GetAspectRatio(xAspect, yAspect);
  d.aspectFactor = xAspect / static_cast<double>(yAspect);
  InitMotionWindow();
  InitAnimationLayout();

  driver.state = kShowMainMenu;
  driver.mainMenuPending = driver.calcMenuPending = true;
  driver.paletteChanged = false;
}

// The end of work: the shared box buffer still held is freed (the menus go
// with the shell's record).
[[noreturn]] void EndOfWork() {
  FreeSaveBuffer(boxSaveBuffer());
  ExitProgram(0);
}

// A quit request that must first offer to save: it unwinds the screens it
// came in (each puts back the drawing state it changed as it goes) to the
// main loop. Only a student's variant can hold data that are not saved, and
// it lives inside the loop.
struct QuitWithOffer {};

// The place where the offer is sound: whatever screen the request came in
// is gone, the student's data stand as those screens keep them, and the
// program is where the typical-calculation menu is. The offer is the one
// its end of work makes; then the work ends.
[[noreturn]] void QuitAfterOffer() {
  MainDriverState& driver = mainDriver();
  driver.quitting = true;
  ResetKeyboardState();
  SetActivePage(0);
  gfx().SetVisualPage(0);
  if (motionPaletteChanged()) driver.paletteChanged = true;
  OfferSaveBeforeQuitting(shellState().calcMenu);
  EndOfWork();
}

void RunPass() {
  ShellState& shell = shellState();
  MainDriverState& driver = shell.mainDriver;
  ShowMainMenu(shell.mainMenu, shell.calcMenu, driver.state);
  switch (driver.state) {
    case kRunDemonstration:
    case kRunStudentVariant:
      host().Delay(500);
      gfx().ClearDevice();
      RunManipulator();
      break;
    case kFinish:
      if (!driver.mainMenuPending) EndOfWork();
      break;
    case kAssignmentCheck:
      RunAssignmentCheck();
      driver.state = kShowMainMenu;
      break;
    default:
      break;
  }
}

}  // namespace

void OnQuitRequest() {
  const ExitState& e = exitState();
  if (e.ending || e.breaking || mainDriver().quitting || !StudentDataUnsaved()) ExitProgram(0);
  throw QuitWithOffer{};
}

void MainDriver() {
  SetInitialValues();
  for (;;) {
    try {
      RunPass();
    } catch (const QuitWithOffer&) {
      QuitAfterOffer();
    }
  }
}

}  // namespace talmo
