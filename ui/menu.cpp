/*
 * Builds, draws and runs keyboard-driven menus held in a caller-owned descriptor. CreateMenu must
 * come first, since the setters and drawing calls ignore a descriptor without entries; DrawMenu
 * then fixes the origin that later redraws rely on. RunMenu reads keys, follows the item links and
 * redraws the two items a move changes. The sign of current carries state between calls: positive
 * is the highlighted item, negative the one Esc left.
 */
#include "ui/menu.h"

#include "text/draw_state.h"
#include "text/text_engine.h"
#include "ui/boxes.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

bool IsItem(const MenuDescriptor& menu, int index) { return index >= 1 && index <= menu.itemCount; }

// A default descriptor has lastEntry 0 but an empty vector, so index 0 passes the first test and
// only the size check rejects it.
bool IsEntry(const MenuDescriptor& menu, int index) {
  return index >= 0 && index <= menu.lastEntry && index < static_cast<int>(menu.entries.size());
}

// CreateMenu has made the descriptor's entries.
bool Created(const MenuDescriptor& menu) { return IsEntry(menu, menu.lastEntry); }

// One entry at the menu's origin, through the remapping table when highlighted.
void DrawEntry(const MenuDescriptor& menu, int index, bool highlighted) {
  const MenuEntry& e = menu.entries[index];
  LineHeightGuard height(e.entryLineHeight);
  RemapGuard remap(highlighted);
  EligiKampon({MenuEntryOnScreen(menu, index), menu.originX + e.textX, menu.originY + e.textY,
               e.text.c_str(), e.style()});
}

// The state a menu changes while it is drawn or run: its own monochrome
// mask and colour map, the text window and the line height.
class MenuScope {
 public:
  explicit MenuScope(const MenuDescriptor& menu) : mask_(menu.monoMask) {
    LoadRemapTable(menu.colourMap.data());
  }

 private:
  MonoMaskGuard mask_;
  TextWindowGuard window_;
  LineHeightGuard height_;
};

// The pressed look of a chosen button, in the fill it has while highlighted.
void PressItem(const MenuDescriptor& menu, int item) {
  const MenuEntry& e = menu.entries[item];
  FieldState& field = fieldState();
  FillColours fill;
  {
    // Remapping is on just for this computation; the block ends before DrawFrame, which would
    // otherwise pass frameColour through the table too.
    RemapGuard highlighted(true);
    fill = HighlightedFill(e.fillColour, false);
  }
  field.fieldFill = fill.main;
  field.fieldFillSecond = fill.second;
  field.pressAnimation = true;
  DrawFrame(MenuEntryOnScreen(menu, item), e.style().frame, e.frameColour);
  field.pressAnimation = false;
}

// Scan 61 (F3) gives -(61 - 59 + 1) = -3, and scan 95 (Ctrl-F2) gives -(95 - 94 + 21) = -22. The
// positive 1 means no function key, so the caller tests for a negative code.
int FunctionKeyResult(uint8_t scan) {
  if (scan >= key::kF1 && scan <= key::kF10) return -(scan - key::kF1 + 1);
  if (scan >= key::kCtrlF1 && scan <= key::kCtrlF10) return -(scan - key::kCtrlF1 + 21);
  return 1;
}

}  // namespace

void CreateMenu(MenuDescriptor& menu, int itemCount, int entryCount) {
  if (entryCount < 1) entryCount = 1;
  // Entry 0 is the background, so at most entryCount - 1 entries can be items: 5 items asked of 3
  // entries become 2.
  if (itemCount > entryCount - 1) itemCount = entryCount - 1;
  if (itemCount < 0) itemCount = 0;
  menu = MenuDescriptor{};
  menu.lastEntry = static_cast<uint8_t>(entryCount - 1);
  menu.itemCount = static_cast<uint8_t>(itemCount);
  menu.current = 1;
  menu.entries.resize(entryCount);
  menu.links.resize(itemCount);
  for (int i = 0; i < itemCount; ++i) {
    // Item numbers must fit int8_t, at most 127, because RunMenu takes a negative link as a result
    // code.
    const auto item = static_cast<int8_t>(i + 1);
    menu.links[i] = {item, item, item, item};
  }
}

void SetMenuEntry(MenuDescriptor& menu, int index, const Box& entry) {
  if (!IsEntry(menu, index)) return;
  MenuEntry& e = menu.entries[index];
  const Rect& r = entry.rect;
  e.x1 = static_cast<int16_t>(r.x1);
  e.y1 = static_cast<int16_t>(r.y1);
  e.x2 = static_cast<int16_t>(r.x2);
  e.y2 = static_cast<int16_t>(r.y2);
  e.textX = static_cast<int16_t>(entry.textX);
  e.textY = static_cast<int16_t>(entry.textY);
  e.extraA = e.y1;
  e.extraB = e.x2;
  e.extraC = e.y2;
  SetMenuText(menu, index, entry.text);
  SetMenuStyle(menu, index, entry.style);
}

void SetMenuText(MenuDescriptor& menu, int index, const char* text) {
  if (IsEntry(menu, index)) menu.entries[index].text = text ? text : "";
}

void SetMenuStyle(MenuDescriptor& menu, int index, const FieldStyle& style) {
  if (!IsEntry(menu, index)) return;
  MenuEntry& e = menu.entries[index];
  e.frameType = static_cast<uint8_t>(style.frame);
  e.textColour = static_cast<uint8_t>(style.textColour);
  e.fillColour = static_cast<uint8_t>(style.fillColour);
  e.frameColour = static_cast<uint8_t>(style.frameColour);
}

void DrawMenu(MenuDescriptor& menu, int x, int y) {
  if (!Created(menu)) return;
  MenuScope scope(menu);
  menu.originX = static_cast<int16_t>(x);
  menu.originY = static_cast<int16_t>(y);
  fieldState().panelFill = menu.entries[0].fillColour;
  // The background goes first because its fill would cover entries drawn earlier.
  DrawEntry(menu, 0, false);
  for (int i = menu.itemCount + 1; i <= menu.lastEntry; ++i) DrawEntry(menu, i, false);
  for (int i = 1; i <= menu.itemCount; ++i) DrawEntry(menu, i, i == menu.current);
}

void ShowMenuSaved(MenuDescriptor& menu, int x, int y, ImageBuffer*& buffer) {
  if (!Created(menu)) return;
  const MenuEntry& background = menu.entries[0];
  // This runs before DrawMenu sets the origin, so the rectangle is worked out from x and y.
  SaveUnder(x + background.x1, y + background.y1, x + background.x2, y + background.y2, buffer);
  DrawMenu(menu, x, y);
}

void RedrawMenuEntry(MenuDescriptor& menu, int index) {
  // Entry 0 is refused, as redrawing the background would paint over the other entries.
  if (index < 1 || !IsEntry(menu, index)) return;
  MenuScope scope(menu);
  DrawEntry(menu, index, index == menu.current);
}

Rect MenuEntryOnScreen(const MenuDescriptor& menu, int index) {
  const MenuEntry& e = menu.entries[index];
  const int x = menu.originX, y = menu.originY;
  return {x + e.x1, y + e.y1, x + e.x2, y + e.y2};
}

int RunMenu(MenuDescriptor& menu, int& result) {
  result = 0;
  if (menu.itemCount == 0 || !Created(menu)) return result;
  MenuScope scope(menu);
  for (;;) {
    uint8_t ascii, scan;
    ReadKey(ascii, scan);
    if (scan == 0) {
      if (ascii == key::kEnter) {
        result = menu.current;
        if (IsItem(menu, menu.current) && IsPressableButton(menu.entries[menu.current].style().frame))
          PressItem(menu, menu.current);
        break;
      }
      if (ascii == key::kTab) {
        result = menu_result::kTab;
        break;
      }
      if (ascii == key::kEsc) {
        result = menu_result::kEscape;
        break;
      }
      continue;
    }
    if (const int code = FunctionKeyResult(scan); code < 0) {
      result = code;
      break;
    }
    const int current = menu.current;
    // Links are indexed from 0, items from 1. With current negative, each of the four arrows
    // targets -current, so -3 leads back to item 3; with current 0 the target equals it and
    // nothing happens.
    const int item = current - 1;
    int target;
    switch (scan) {
      case key::kHome: target = 1; break;
      case key::kEnd: target = menu.itemCount; break;
      case key::kLeft: target = current > 0 ? menu.links[item].left : -current; break;
      case key::kUp: target = current > 0 ? menu.links[item].up : -current; break;
      case key::kRight: target = current > 0 ? menu.links[item].right : -current; break;
      case key::kDown: target = current > 0 ? menu.links[item].down : -current; break;
      default: continue;
    }
    if (target == current) continue;
    if (target < 0) {
      result = target;
      break;
    }
    // A link to an entry that is no item leads nowhere.
    if (!IsItem(menu, target)) continue;
    if (IsItem(menu, current)) DrawEntry(menu, current, false);
    DrawEntry(menu, target, true);
    menu.current = static_cast<int8_t>(target);
  }
  // Esc on item 3 draws it plain and stores -3. Tab, function keys and negative links give a
  // nonzero result, so they leave the highlight standing.
  if (result == 0 && menu.current > 0) {
    if (IsItem(menu, menu.current)) DrawEntry(menu, menu.current, false);
    menu.current = static_cast<int8_t>(-menu.current);
  }
  return result;
}

// The key stack returns the last key pushed first, so RunMenu reads Right, which turns -3 into 3,
// then Enter, which ends the loop with the item highlighted. Without items RunMenu would return
// before reading and leave both keys on the stack.
void RestoreMenuSelection(MenuDescriptor& menu) {
  if (menu.current > 0 || menu.itemCount == 0) return;
  PushKey(key::kEnter, 0);
  PushKey(0, key::kRight);
  RunMenu(menu);
}

}  // namespace talmo
