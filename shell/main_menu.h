// The two menu screens that lead to everything the program does: the main
// menu under its title strip, and the menu of the typical calculation "K-3".
// Both are built on first use and kept for the whole run.
#pragma once

#include <cstdint>

#include "ui/menu.h"

namespace talmo {

void BuildMainMenu(MenuDescriptor& menu, int a = 185, int b = 92);
void BuildCalcMenu(MenuDescriptor& menu, int a = 196, int b = 46);

// The main menu's screen: the title panels with their screws, the two big
// panels and the menu over them.
void DrawMainMenuScreen(MenuDescriptor& mainMenu);
// The typical-calculation menu's screen: its two panels and the menu.
void DrawCalcMenuScreen(MenuDescriptor& calcMenu);

// With state 5 shows the main menu, otherwise goes straight to the menu of
// the typical calculation; leaves the next main-loop state in `state`.
void ShowMainMenu(MenuDescriptor& mainMenu, MenuDescriptor& calcMenu, int16_t& state);
void ShowCalcMenu(MenuDescriptor& calcMenu, int16_t& state);

// A quit request while the student's data are not saved: the screen of the
// typical-calculation menu and the offer to save that its end of work makes.
void OfferSaveBeforeQuitting(MenuDescriptor& calcMenu);

}  // namespace talmo
