/*
 * Starts from the struct's defaults and overrides only some roles; the others, such as
 * boxInkColour, keep their defaults.
 */
#include "ui/colour_roles.h"

namespace talmo {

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

}  // namespace talmo
