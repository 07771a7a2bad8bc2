#include "ui/menu.h"

#include <cstring>

#include "base/memory.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "ui/boxes.h"
#include "ui/field.h"
#include "ui/keyboard.h"
#include "ui/ui_state.h"

namespace talmo {

namespace {

template <typename T>
T* AllocateArray(int count) {
  T* a = static_cast<T*>(Allocate(sizeof(T) * (count > 0 ? count : 1)));
  std::memset(a, 0, sizeof(T) * (count > 0 ? count : 1));
  return a;
}

template <typename T>
void FreeArray(T*& a) {
  if (a) FreeBlock(a);
  a = nullptr;
}

bool IsItem(const MenuDescriptor& menu, int index) { return index >= 1 && index <= menu.itemCount; }

// One entry at the menu's origin, through the remapping table when highlighted.
void DrawEntry(const MenuDescriptor& menu, int index, bool highlighted) {
  LineHeightGuard height(menu.entryLineHeight[index]);
  RemapGuard remap(highlighted);
  const int x = menu.originX, y = menu.originY;
  EligiKampon(x + menu.x1[index], y + menu.y1[index], x + menu.x2[index], y + menu.y2[index],
              x + menu.textX[index], y + menu.textY[index], menu.text[index],
              menu.frameType[index], menu.textColour[index], menu.fillColour[index],
              menu.frameColour[index]);
}

// The state a menu changes while it is drawn or run: its own monochrome
// mask and colour map, the text window and the line height.
class MenuScope {
 public:
  explicit MenuScope(const MenuDescriptor& menu) : mask_(menu.monoMask) {
    if (menu.colourMap) LoadRemapTable(menu.colourMap);
  }

 private:
  MonoMaskGuard mask_;
  TextWindowGuard window_;
  LineHeightGuard height_;
};

// The pressed look of a chosen button, in the fill it has while highlighted.
void PressItem(const MenuDescriptor& menu, int item) {
  FieldState& field = fieldState();
  FillColours fill;
  {
    RemapGuard highlighted(true);
    fill = HighlightedFill(menu.fillColour[item], false);
  }
  field.fieldFill = fill.main;
  field.fieldFillSecond = fill.second;
  field.pressAnimation = true;
  const int x = menu.originX, y = menu.originY;
  DrawFrame(x + menu.x1[item], y + menu.y1[item], x + menu.x2[item], y + menu.y2[item],
            menu.frameType[item], menu.frameColour[item]);
  field.pressAnimation = false;
}

void MoveHighlight(MenuDescriptor& menu, int target) {
  if (IsItem(menu, menu.current)) DrawEntry(menu, menu.current, false);
  DrawEntry(menu, target, true);
  menu.current = static_cast<int8_t>(target);
}

// Enter's result: the highlighted item, a chosen button pressed.
int Choose(const MenuDescriptor& menu) {
  if (IsItem(menu, menu.current) && (menu.frameType[menu.current] == 8 || menu.frameType[menu.current] == 9))
    PressItem(menu, menu.current);
  return menu.current;
}

int FunctionKeyResult(uint8_t scan) {
  if (scan >= key::kF1 && scan <= key::kF10) return -(scan - key::kF1 + 1);
  if (scan >= key::kCtrlF1 && scan <= key::kCtrlF10) return -(scan - key::kCtrlF1 + 21);
  return 1;
}

}  // namespace

void CreateMenu(MenuDescriptor& menu, int itemCount, int entryCount) {
  if (entryCount < 1) entryCount = 1;
  if (itemCount > entryCount - 1) itemCount = entryCount - 1;
  if (itemCount < 0) itemCount = 0;
  menu = MenuDescriptor{};
  menu.lastEntry = static_cast<uint8_t>(entryCount - 1);
  menu.itemCount = static_cast<uint8_t>(itemCount);
  menu.current = 1;
  menu.monoMask = 0x3333;
  menu.colourMap = AllocateArray<uint8_t>(16);
  for (int c = 0; c < 16; ++c) menu.colourMap[c] = static_cast<uint8_t>(c < 8 ? 7 - c : 23 - c);
  menu.x1 = AllocateArray<int16_t>(entryCount);
  menu.y1 = AllocateArray<int16_t>(entryCount);
  menu.x2 = AllocateArray<int16_t>(entryCount);
  menu.y2 = AllocateArray<int16_t>(entryCount);
  menu.textX = AllocateArray<int16_t>(entryCount);
  menu.textY = AllocateArray<int16_t>(entryCount);
  menu.extraA = AllocateArray<int16_t>(entryCount);
  menu.extraB = AllocateArray<int16_t>(entryCount);
  menu.extraC = AllocateArray<int16_t>(entryCount);
  menu.entryLineHeight = AllocateArray<uint8_t>(entryCount);
  std::memset(menu.entryLineHeight, 13, entryCount);
  menu.text = AllocateArray<char*>(entryCount);
  menu.frameType = AllocateArray<uint8_t>(entryCount);
  menu.textColour = AllocateArray<uint8_t>(entryCount);
  menu.fillColour = AllocateArray<uint8_t>(entryCount);
  menu.frameColour = AllocateArray<uint8_t>(entryCount);
  if (itemCount > 0) {
    menu.linkLeft = AllocateArray<int8_t>(itemCount);
    menu.linkUp = AllocateArray<int8_t>(itemCount);
    menu.linkRight = AllocateArray<int8_t>(itemCount);
    menu.linkDown = AllocateArray<int8_t>(itemCount);
    for (int i = 0; i < itemCount; ++i)
      menu.linkLeft[i] = menu.linkUp[i] = menu.linkRight[i] = menu.linkDown[i] =
          static_cast<int8_t>(i + 1);
  }
}

void SetMenuEntry(MenuDescriptor& menu, int index, int x1, int y1, int x2, int y2, int textX,
                  int extraA, int extraB, int extraC, int textY) {
  if (index < 0 || index > menu.lastEntry || !menu.x1) return;
  menu.x1[index] = static_cast<int16_t>(x1);
  menu.y1[index] = static_cast<int16_t>(y1);
  menu.x2[index] = static_cast<int16_t>(x2);
  menu.y2[index] = static_cast<int16_t>(y2);
  menu.textX[index] = static_cast<int16_t>(textX);
  menu.extraA[index] = static_cast<int16_t>(extraA);
  menu.extraB[index] = static_cast<int16_t>(extraB);
  menu.extraC[index] = static_cast<int16_t>(extraC);
  menu.textY[index] = static_cast<int16_t>(textY);
}

void SetMenuText(MenuDescriptor& menu, int index, const char* text) {
  if (index < 0 || index > menu.lastEntry || !menu.text) return;
  FreeArray(menu.text[index]);
  menu.text[index] = StrDup(text ? text : "");
}

void SetMenuStyle(MenuDescriptor& menu, int index, int frameType, int textColour, int fillColour,
                  int frameColour) {
  if (index < 0 || index > menu.lastEntry || !menu.frameType) return;
  menu.frameType[index] = static_cast<uint8_t>(frameType);
  menu.textColour[index] = static_cast<uint8_t>(textColour);
  menu.fillColour[index] = static_cast<uint8_t>(fillColour);
  menu.frameColour[index] = static_cast<uint8_t>(frameColour);
}

void DrawMenu(MenuDescriptor& menu, int x, int y) {
  if (!menu.x1) return;
  MenuScope scope(menu);
  menu.originX = static_cast<int16_t>(x);
  menu.originY = static_cast<int16_t>(y);
  fieldState().panelFill = menu.fillColour[0];
  DrawEntry(menu, 0, false);
  for (int i = menu.itemCount + 1; i <= menu.lastEntry; ++i) DrawEntry(menu, i, false);
  for (int i = 1; i <= menu.itemCount; ++i) DrawEntry(menu, i, i == menu.current);
}

void ShowMenuSaved(MenuDescriptor& menu, int x, int y, ImageBuffer*& buffer) {
  if (!menu.x1) return;
  SaveUnder(x + menu.x1[0], y + menu.y1[0], x + menu.x2[0], y + menu.y2[0], buffer);
  DrawMenu(menu, x, y);
}

void RedrawMenuEntry(MenuDescriptor& menu, int index) {
  if (!menu.x1 || index < 1 || index > menu.lastEntry) return;
  MenuScope scope(menu);
  DrawEntry(menu, index, index == menu.current);
}

MenuWaitScope::MenuWaitScope(const MenuDescriptor& menu, WaitKind kind, const WaitKeys& keys)
    : saved_(uiState().menuWait) {
  uiState().menuWait = {&menu, kind, keys};
}

MenuWaitScope::~MenuWaitScope() { uiState().menuWait = saved_; }

KeyWait DescribeMenuWait(const MenuDescriptor& menu) {
  const MenuWaitNote& note = uiState().menuWait;
  KeyWait wait = note.menu == &menu ? KeyWaitOf(note.kind, note.keys) : KeyWaitOf(WaitKind::kMenu, {});
  if (!menu.x1) return wait;
  wait.targets.reserve(menu.itemCount);
  const int x = menu.originX, y = menu.originY;
  for (int item = 1; item <= menu.itemCount; ++item)
    wait.targets.push_back({static_cast<int16_t>(x + menu.x1[item]), static_cast<int16_t>(y + menu.y1[item]),
                            static_cast<int16_t>(x + menu.x2[item]), static_cast<int16_t>(y + menu.y2[item]),
                            item});
  wait.current = menu.current > 0 ? menu.current : 0;
  return wait;
}

int RunMenu(MenuDescriptor& menu, int& result) {
  result = 0;
  if (menu.itemCount == 0 || !menu.x1) return result;
  MenuScope scope(menu);
  for (;;) {
    uint8_t ascii, scan;
    ReadKey(ascii, scan, DescribeMenuWait(menu));
    // A click on an item: the highlight goes there, then Enter.
    if (scan == kChooseItemScan) {
      if (!IsItem(menu, ascii)) continue;
      if (ascii != menu.current) MoveHighlight(menu, ascii);
      result = Choose(menu);
      break;
    }
    if (scan == 0) {
      if (ascii == key::kEnter) {
        result = Choose(menu);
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
    const int item = current - 1;
    int target;
    switch (scan) {
      case key::kHome: target = 1; break;
      case key::kEnd: target = menu.itemCount; break;
      case key::kLeft: target = current > 0 ? menu.linkLeft[item] : -current; break;
      case key::kUp: target = current > 0 ? menu.linkUp[item] : -current; break;
      case key::kRight: target = current > 0 ? menu.linkRight[item] : -current; break;
      case key::kDown: target = current > 0 ? menu.linkDown[item] : -current; break;
      default: continue;
    }
    if (target == current) continue;
    if (target < 0) {
      result = target;
      break;
    }
    // A link to an entry that is no item leads nowhere.
    if (!IsItem(menu, target)) continue;
    MoveHighlight(menu, target);
  }
  if (result == 0 && menu.current > 0) {
    if (IsItem(menu, menu.current)) DrawEntry(menu, menu.current, false);
    menu.current = static_cast<int8_t>(-menu.current);
  }
  return result;
}

void RestoreMenuSelection(MenuDescriptor& menu) {
  if (menu.current > 0 || menu.itemCount == 0) return;
  PushKey(key::kEnter, 0);
  PushKey(0, key::kRight);
  RunMenu(menu);
}

void FreeMenu(MenuDescriptor& menu) {
  if (menu.text)
    for (int i = 0; i <= menu.lastEntry; ++i) FreeArray(menu.text[i]);
  FreeArray(menu.text);
  FreeArray(menu.linkLeft);
  FreeArray(menu.linkUp);
  FreeArray(menu.linkRight);
  FreeArray(menu.linkDown);
  FreeArray(menu.colourMap);
  FreeArray(menu.x1);
  FreeArray(menu.y1);
  FreeArray(menu.x2);
  FreeArray(menu.y2);
  FreeArray(menu.textX);
  FreeArray(menu.textY);
  FreeArray(menu.extraA);
  FreeArray(menu.extraB);
  FreeArray(menu.extraC);
  FreeArray(menu.entryLineHeight);
  FreeArray(menu.frameType);
  FreeArray(menu.textColour);
  FreeArray(menu.fillColour);
  FreeArray(menu.frameColour);
  menu = MenuDescriptor{};
}

}  // namespace talmo
