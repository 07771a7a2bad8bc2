#include "shell/main_driver.h"

#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "shell/config.h"
#include "shell/exit.h"
#include "text/text_engine.h"
#include "ui/colour_roles.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

MainDriverState driver;

void SetInitialValues() {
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

  driver.state = kShowMainMenu;
  driver.mainMenuPending = driver.calcMenuPending = true;
  driver.paletteChanged = false;
}

// Until the menus are built, the program shows its empty screen, waits for
// one key and ends normally.
[[noreturn]] void TemporaryKeyWaitInPlaceOfMenus() {
  WaitKey();
  ExitProgram(0);
}

}  // namespace

MainDriverState& mainDriver() { return driver; }
void ResetMainDriverState() { driver = MainDriverState{}; }

void MainDriver() {
  SetInitialValues();
  TemporaryKeyWaitInPlaceOfMenus();
}

}  // namespace talmo
