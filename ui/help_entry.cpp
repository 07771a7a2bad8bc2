/*
 * Keeps the installed help handler in the shared UI state and runs it inside a light-colour scope.
 */
#include "ui/help_entry.h"

#include "ui/colour_roles.h"
#include "ui/ui_state.h"

namespace talmo {

void SetHelpSystem(HelpSystem handler) { uiState().helpSystem = handler; }

void OpenHelpSystem() {
  const HelpSystem help = uiState().helpSystem;
  if (!help) return;
  const LightColourScope white(kHelpLightColour);
  help();
}

}  // namespace talmo
