// Menus: a set of fields described by one descriptor. Entry 0 is the
// background, entries 1 to itemCount the selectable items, the rest carry
// text only. The highlighted item is drawn through the menu's colour map;
// the arrows move along the links, Enter chooses, Esc leaves, and the
// function keys leave with codes of their own. Data-entry screens use the
// same machinery with every input field an item.
//
// A builder creates the descriptor, then sets each entry as a Box relative
// to the menu's origin, and the links of the items:
//   CreateMenu(menu, 2, 3);
//   SetMenuEntry(menu, 0, {{0, 0, 400, 60}, 20, 4, title, {FrameStyle::kRoundedButton, 0, panel, 0}});
//   SetMenuEntry(menu, 1, {{20, 30, 180, 50}, 34, 27, yes, {FrameStyle::kRoundedPressableButton, 0, panel, 0}});
//   SetMenuEntry(menu, 2, {{220, 30, 380, 50}, 234, 27, no, {FrameStyle::kRoundedPressableButton, 0, panel, 0}});
//   menu.links[0] = {.left = 2, .up = 1, .right = 2, .down = 1};
//   menu.links[1] = {.left = 1, .up = 2, .right = 1, .down = 2};
// The descriptor owns everything it holds: it is freed with its owner, and
// a fresh CreateMenu or assigning MenuDescriptor{} empties it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "ui/field.h"

namespace talmo {

// One entry, relative to the menu's origin: the arguments of EligiKampon.
struct MenuEntry {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t textX = 0, textY = 0;
  // Carried for the builders (by custom y1, x2 and y2 again); nothing draws them.
  int16_t extraA = 0, extraB = 0, extraC = 0;
  uint8_t entryLineHeight = 13;  // the line distance of the text
  std::string text;              // marked up; empty draws nothing
  uint8_t frameType = 0;         // a FrameStyle's number
  uint8_t textColour = 0;
  uint8_t fillColour = 0;
  uint8_t frameColour = 0;

  FieldStyle style() const {
    return {static_cast<FrameStyle>(frameType), textColour, fillColour, frameColour};
  }
};

// The items reached from one item by each arrow (the descriptor's linkLeft,
// linkUp, linkRight and linkDown); a negative link makes RunMenu return it.
struct MenuItemLinks {
  int8_t left = 0, up = 0, right = 0, down = 0;
};

// The default colour map: c -> 7 - c (0..7), c -> 23 - c (8..15).
constexpr std::array<uint8_t, 16> kDefaultColourMap{7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8};

struct MenuDescriptor {
  uint8_t lastEntry = 0;   // number of entries - 1
  uint8_t itemCount = 0;   // selectable items (0: the menu only shows)
  int8_t current = 0;      // highlighted item; -k after Esc left item k; 0 none
  int16_t originX = 0, originY = 0;  // set by DrawMenu
  uint16_t monoMask = 0x3333;
  // Colour c of the highlighted item is drawn as colourMap[c].
  std::array<uint8_t, 16> colourMap = kDefaultColourMap;
  std::vector<MenuEntry> entries;    // 0 to lastEntry; empty until CreateMenu
  std::vector<MenuItemLinks> links;  // per item (index item - 1)
};

// Result codes of RunMenu besides the chosen item.
namespace menu_result {
constexpr int kEscape = 0;
constexpr int kTab = -13;
constexpr int kF1 = -1;          // F1..F10: -1..-10
constexpr int kCtrlF1 = -21;     // Ctrl-F1..Ctrl-F10: -21..-30
}  // namespace menu_result

// A fresh descriptor of `entryCount` entries and `itemCount` items (each
// link pointing at its own item until the builder sets it): current 1,
// origin (0, 0), mask 0x3333, line distance 13, empty texts, no frames and
// colour 0 everywhere, and the default colour map.
void CreateMenu(MenuDescriptor& menu, int itemCount, int entryCount);
// Entry `index` as the box gives it, relative to the origin: its rectangle,
// text position, a copy of its text and its style; its carried values
// become y1, x2 and y2. Indices outside the menu are ignored, here and in
// the two below.
void SetMenuEntry(MenuDescriptor& menu, int index, const Box& entry);
void SetMenuText(MenuDescriptor& menu, int index, const char* text);
void SetMenuStyle(MenuDescriptor& menu, int index, const FieldStyle& style);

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
// Entry `index`'s rectangle on the screen, at the origin DrawMenu set.
Rect MenuEntryOnScreen(const MenuDescriptor& menu, int index);

// The selection loop; returns the result code (also left in `result`).
int RunMenu(MenuDescriptor& menu, int& result);
inline int RunMenu(MenuDescriptor& menu) {
  int result;
  return RunMenu(menu, result);
}
// After an Esc: highlights the remembered item again (a button plays its
// press), so that the caller's next RunMenu waits on it.
void RestoreMenuSelection(MenuDescriptor& menu);

}  // namespace talmo
