#include "ui/help_entry.h"

#include "ui/ui_state.h"

namespace talmo {

void SetHelpSystem(HelpSystem handler) { uiState().helpSystem = handler; }

void OpenHelpSystem() {
  if (const HelpSystem help = uiState().helpSystem) help();
}

}  // namespace talmo
