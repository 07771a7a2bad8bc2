/*
 * Holds the one set of roles the screens share; StartupColourRoles only computes a set, which
 * takes effect once it is assigned through colourRoles().
 */
#include "ui/colour_roles.h"

namespace talmo {

namespace {
ColourRoles roles;
}

ColourRoles& colourRoles() { return roles; }

ColourRoles StartupColourRoles(bool monoDisplay, int panelColour, int accentColour) {
  ColourRoles r;
  if (monoDisplay) {
    r.panelColour = 6;
    r.accentColour = 4;
    r.boxPaperColour = 11;
    r.answerPaperColour = 11;
  } else {
    r.panelColour = panelColour;
    r.accentColour = accentColour;
  }
  return r;
}

void ResetColourRoles() { roles = ColourRoles{}; }

}  // namespace talmo
