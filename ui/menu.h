// Menus: a set of fields described by one descriptor. Entry 0 is the
// background, entries 1 to itemCount the selectable items, the rest carry
// text only. The highlighted item is drawn through the menu's colour map;
// the arrows move along the links, Enter chooses, Esc leaves, and the
// function keys leave with codes of their own. Data-entry screens use the
// same machinery with every input field an item.
#pragma once

#include <cstdint>

#include "platform/graphics.h"
#include "platform/key_wait.h"
#include "ui/keyboard.h"

namespace talmo {

struct MenuDescriptor {
  uint8_t lastEntry = 0;   // number of entries - 1
  uint8_t itemCount = 0;   // selectable items (0: the menu only shows)
  int8_t current = 0;      // highlighted item; -k after Esc left item k; 0 none
  int16_t originX = 0, originY = 0;  // set by DrawMenu
  uint16_t monoMask = 0x3333;
  uint8_t* colourMap = nullptr;  // 16 bytes: colour c of the highlighted item is drawn as colourMap[c]
  // Per entry, relative to the origin.
  int16_t* x1 = nullptr;
  int16_t* y1 = nullptr;
  int16_t* x2 = nullptr;
  int16_t* y2 = nullptr;
  int16_t* textX = nullptr;
  int16_t* textY = nullptr;
  // Carried for the builders (by custom y1, x2 and y2 again); nothing draws them.
  int16_t* extraA = nullptr;
  int16_t* extraB = nullptr;
  int16_t* extraC = nullptr;
  uint8_t* entryLineHeight = nullptr;
  char** text = nullptr;  // owned by the descriptor; null draws nothing
  uint8_t* frameType = nullptr;
  uint8_t* textColour = nullptr;
  uint8_t* fillColour = nullptr;
  uint8_t* frameColour = nullptr;
  // Per item (index item - 1): the item reached by each arrow; a negative
  // link makes RunMenu return it. Null when the menu has no items.
  int8_t* linkLeft = nullptr;
  int8_t* linkUp = nullptr;
  int8_t* linkRight = nullptr;
  int8_t* linkDown = nullptr;
};

// Result codes of RunMenu besides the chosen item.
namespace menu_result {
constexpr int kEscape = 0;
constexpr int kTab = -13;
constexpr int kF1 = -1;          // F1..F10: -1..-10
constexpr int kCtrlF1 = -21;     // Ctrl-F1..Ctrl-F10: -21..-30
}  // namespace menu_result

// Allocates every array for `entryCount` entries (links for `itemCount`
// items, each link pointing at its own item until the builder sets it):
// current 1, origin (0, 0), mask 0x3333, line distance 13, empty texts, and
// the colour map c -> 7 - c (0..7), c -> 23 - c (8..15).
void CreateMenu(MenuDescriptor& menu, int itemCount, int entryCount);
void SetMenuEntry(MenuDescriptor& menu, int index, int x1, int y1, int x2, int y2, int textX,
                  int extraA, int extraB, int extraC, int textY);
// The entry's text becomes a copy of `text` (the old one is freed).
void SetMenuText(MenuDescriptor& menu, int index, const char* text);
void SetMenuStyle(MenuDescriptor& menu, int index, int frameType, int textColour, int fillColour,
                  int frameColour);

// Draws every entry at origin (x, y): the background and text-only entries
// first, then the items, the current one highlighted. On the monochrome
// adapter the highlighted item always differs from its plain look, and its
// label always stands out from its fill, whatever the colour map makes of
// them (see EligiKampon).
void DrawMenu(MenuDescriptor& menu, int x, int y);
// Saves the screen under entry 0 (moved by (x, y)) into `buffer`, then draws.
void ShowMenuSaved(MenuDescriptor& menu, int x, int y, ImageBuffer*& buffer);
// Redraws entry 1 to lastEntry, highlighted if it is the current item.
void RedrawMenuEntry(MenuDescriptor& menu, int index);

// The selection loop; returns the result code (also left in `result`).
// Before each key it tells the host of the menu's items on the screen and
// the one highlighted; a click's key for an item ({item, kChooseItemScan})
// highlights that item as the arrows would and chooses it as Enter does.
int RunMenu(MenuDescriptor& menu, int& result);
inline int RunMenu(MenuDescriptor& menu) {
  int result;
  return RunMenu(menu, result);
}
// After an Esc: highlights the remembered item again (a button plays its
// press), so that the caller's next RunMenu waits on it.
void RestoreMenuSelection(MenuDescriptor& menu);
// Frees the texts and every array; the descriptor is empty afterwards.
void FreeMenu(MenuDescriptor& menu);

// What the caller of RunMenu makes of its results, as the host is told it:
// a menu or an entry screen, and the keys the caller serves.
struct MenuWaitNote {
  const MenuDescriptor* menu = nullptr;
  WaitKind kind = WaitKind::kMenu;
  WaitKeys keys;
};

// While the guard lives, RunMenu on `menu` is described with `kind` and
// `keys`; any other menu as a plain menu with no keys of its own.
class MenuWaitScope {
 public:
  MenuWaitScope(const MenuDescriptor& menu, WaitKind kind, const WaitKeys& keys);
  ~MenuWaitScope();
  MenuWaitScope(const MenuWaitScope&) = delete;
  MenuWaitScope& operator=(const MenuWaitScope&) = delete;

 private:
  MenuWaitNote saved_;
};

// The wait RunMenu tells the host of: the note's kind and keys for its menu,
// the items' rectangles on the screen and the highlighted item (0: none).
KeyWait DescribeMenuWait(const MenuDescriptor& menu);

// A menu built for one screen and freed however the screen is left (Ctrl-C
// ends the program from inside any key read).
struct OwnedMenu {
  MenuDescriptor menu;
  OwnedMenu() = default;
  OwnedMenu(const OwnedMenu&) = delete;
  OwnedMenu& operator=(const OwnedMenu&) = delete;
  ~OwnedMenu() { FreeMenu(menu); }
};

}  // namespace talmo
