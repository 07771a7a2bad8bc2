/*
 * Keeps a single callback; each SetHelpSystem call replaces the one before.
 */
#include "ui/help_entry.h"

namespace talmo {

namespace {
HelpSystem helpSystem = nullptr;
}

void SetHelpSystem(HelpSystem handler) { helpSystem = handler; }

void OpenHelpSystem() {
  if (helpSystem) helpSystem();
}

}  // namespace talmo
