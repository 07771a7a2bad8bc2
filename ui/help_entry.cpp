#include "ui/help_entry.h"

#include "ui/colour_roles.h"

namespace talmo {

namespace {
HelpSystem helpSystem = nullptr;
}

void SetHelpSystem(HelpSystem handler) { helpSystem = handler; }

void OpenHelpSystem() {
  if (!helpSystem) return;
  const LightColourScope white(kHelpLightColour);
  helpSystem();
}

}  // namespace talmo
