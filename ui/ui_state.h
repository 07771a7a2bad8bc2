// The dialog toolkit's state in one record: the keyboard, the field drawer's
// state shared with the menus, the message boxes' save buffer, the progress
// bar, the fill style, the colour roles and the door to the help system.
// The thin accessors of each part (keyboard(), fieldState(), colourRoles(),
// ...) read it; only the owners' operations write it.
#pragma once

#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/drawing.h"
#include "ui/field.h"
#include "ui/help_entry.h"
#include "ui/keyboard.h"
#include "ui/menu.h"
#include "ui/progress.h"

namespace talmo {

struct UiState {
  KeyboardState keyboard;
  FieldState field;
  ScopedSaveBuffer boxSaveBuffer;
  ProgressBar progressBar;
  FillStyle fillStyle;
  // The colour adapter's start-up values; start-up sets them for the
  // configuration and the adapter found.
  ColourRoles colourRoles;
  HelpSystem helpSystem = nullptr;
  MenuWaitNote menuWait;
};

UiState& uiState();

// Puts the whole record back to its start-up values (an empty key stack, no
// saved box, no help system, ...), freeing what it held, then the text
// layer's.
void ResetUiState();

}  // namespace talmo
