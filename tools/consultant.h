// "КОНСУЛЬТАНТ", the help system: a menu of nine help pages and the way
// out, drawn on the second video page so that the screen it was called from
// stays as it was. Start-up installs OpenConsultant as the toolkit's help
// system, so every F1 of the program ends up here.
#pragma once

#include "ui/menu.h"

namespace talmo {

// Shows the consultant until the user chooses its last item, then shows the
// caller's page again with the drawing colour as it was. The function keys
// do nothing inside it, and Esc does not leave it. Whoever opens it, its
// light edges are the help system's (kHelpLightColour) while it is open,
// and the caller's when it closes.
void OpenConsultant();

// The consultant's menu: 10 items stepped diagonally down the screen, each
// with a halftone shade behind it, over a white background with the
// greeting. Built anew at every opening (first item highlighted).
void BuildConsultantMenu(MenuDescriptor& menu);

}  // namespace talmo
