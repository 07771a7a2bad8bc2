#include <cstdio>

#include "assignment/assignment_check.h"
#include "formula/number_entry.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/text_engine.h"
#include "tools/calculator.h"
#include "tools/consultant.h"
#include "ui/colour_roles.h"

namespace talmo {

namespace {

using namespace check_entry;

constexpr int kEntries = 27;

// One entry of the screen, relative to the panel's top left; `frame` is the
// entry's frame type.
struct EntryRow {
  int index;
  const char* text;
  int16_t x1, y1, x2, y2, textX, textY;
  uint8_t frame;
};

constexpr EntryRow kRows[] = {
    {0, "", 0, 0, 599, 300, 70, 14, 7},
    {kInstructions,
     "\tВыбирая соот^1ветст^1ву^1ющие поля меню, введите параметры\n"
     "для Вашей задачи.^12Если заданное по умолчанию значение Вас\n"
     "устраивает, то заменять его не нужно.\n"_cp866,
     49, 16, 550, 65, 69, 16, 7},
    {11, "Группы тел^2:"_cp866, 40, 72, 170, 91, 40, 69, 0},
    {kFieldA, "A =", 50, 92, 97, 112, 60, 90, 8},
    {ValueEntry(kFieldA), "", 105, 92, 155, 112, 105, 89, 0},
    {kFieldB, "B =", 175, 92, 222, 112, 185, 90, 8},
    {ValueEntry(kFieldB), "", 230, 92, 280, 112, 230, 89, 0},
    {12, "Углы^2:"_cp866, 40, 124, 160, 142, 40, 121, 0},
    {kFieldAlpha, "#a =", 50, 143, 97, 163, 60, 141, 8},
    {ValueEntry(kFieldAlpha), "", 105, 143, 155, 163, 105, 140, 0},
    {kFieldBeta, "#b =", 175, 143, 222, 163, 185, 141, 8},
    {ValueEntry(kFieldBeta), "", 230, 143, 280, 163, 230, 140, 0},
    {13, "Угловая скорость^2:"_cp866, 320, 124, 470, 142, 320, 124, 0},
    {kFieldOmega1, "#w#<1#= =", 330, 143, 377, 163, 340, 140, 8},
    {ValueEntry(kFieldOmega1), "", 385, 143, 435, 163, 385, 140, 0},
    {14, "Линейные^6размеры^6стержней^2:"_cp866, 40, 173, 246, 191, 40, 169, 0},
    {kFieldL1, "L#<1#= =", 50, 192, 97, 212, 60, 189, 8},
    {ValueEntry(kFieldL1), "", 105, 192, 155, 212, 105, 189, 0},
    {15, "Радиусы^2:"_cp866, 320, 173, 500, 191, 320, 169, 0},
    {kFieldR1, "R#<1#= =", 330, 192, 377, 212, 340, 189, 8},
    {ValueEntry(kFieldR1), "", 385, 192, 451, 212, 385, 189, 0},
    {kFieldL2, "L#<2#= =", 50, 223, 97, 243, 60, 220, 8},
    {ValueEntry(kFieldL2), "", 105, 223, 155, 243, 105, 220, 0},
    {kFieldR2, "r#<2#= =", 330, 223, 377, 243, 340, 220, 8},
    {ValueEntry(kFieldR2), "", 385, 223, 451, 243, 385, 220, 0},
    {kInputArea, "", 330, 72, 506, 127, 352, 75, 0},
};

constexpr const char* kFooterText = "Если Вы закончили ввод параметров, нажмите клавишу^12^bF10"_cp866;

// The arrows' moves between the fields: left, up, right, down.
constexpr int8_t kMoves[kCheckFields][4] = {
    {1, 1, 2, 3}, {1, 2, 3, 4}, {3, 1, 4, 6}, {3, 2, 5, 6}, {4, 2, 6, 7},
    {6, 3, 7, 8}, {6, 5, 8, 9}, {8, 6, 9, 1}, {8, 7, 1, 2},
};

constexpr int kF2 = -2, kF10 = -10;

int PanelLeft() { return display().centreX - 300; }

void SetEntry(MenuDescriptor& menu, int index, int x1, int y1, int x2, int y2, int textX, int textY,
              const char* text, int frame) {
  SetMenuEntry(menu, index, x1, y1, x2, y2, textX, y1, x2, y2, textY);
  SetMenuText(menu, index, text);
  SetMenuStyle(menu, index, frame, 0, colourRoles().panelColour, 0);
}

// The screen's own light and dark edges, set again after the tools that
// change them.
void SetScreenEdges() {
  colourRoles().lightColour = colourRoles().accentColour;
  colourRoles().shadowColour = 8;
}

// Enter on a field: the number over the input area, of the field's kind and
// range; the input area is cleared again and the new value shown.
void EnterField(MenuDescriptor& menu, CheckParameters& parameters, int field) {
  const int x = PanelLeft() + menu.x1[kInputArea], y = kPanelTop + menu.y1[kInputArea];
  const int right = PanelLeft() + menu.x2[kInputArea], bottom = kPanelTop + menu.y2[kInputArea];
  const NumberKind kind = field == kFieldA || field == kFieldB ? NumberKind::kInteger : NumberKind::kReal;
  const double value = EnterNumber(static_cast<int16_t>(x), static_cast<int16_t>(y),
                                   static_cast<int16_t>(right), static_cast<int16_t>(bottom), kind,
                                   kCheckLeast[field - 1], kCheckGreatest[field - 1]);
  RedrawMenuEntry(menu, kInputArea);
  StoreCheckValue(parameters, field, value);
  SetMenuText(menu, ValueEntry(field), FormatCheckValue(parameters, field).c_str());
  RedrawMenuEntry(menu, ValueEntry(field));
}

}  // namespace

std::string FormatCheckValue(const CheckParameters& parameters, int field) {
  char number[64];
  if (field == kFieldA || field == kFieldB)
    std::snprintf(number, sizeof number, "%2i", field == kFieldA ? parameters.groupA : parameters.groupB);
  else
    std::snprintf(number, sizeof number, "%#5.2lf", parameters[field]);
  const bool blank = number[0] == ' ';
  return std::string(blank ? " " : "") + "#_" + (number + (blank ? 1 : 0)) + "#_";
}

void BuildCheckEntryMenu(MenuDescriptor& menu, const CheckParameters& parameters) {
  const ColourRoles& roles = colourRoles();
  CreateMenu(menu, kCheckFields, kEntries);
  // A chosen field shows the accent colour's checkerboard and keeps its
  // black text, as the buttons of the main menus do.
  menu.colourMap[0] = 0;
  menu.colourMap[roles.panelColour] = static_cast<uint8_t>(roles.accentColour);
  menu.colourMap[roles.accentColour] = static_cast<uint8_t>(roles.panelColour);

  for (const EntryRow& row : kRows)
    SetEntry(menu, row.index, row.x1, row.y1, row.x2, row.y2, row.textX, row.textY, row.text, row.frame);
  for (int field = 1; field <= kCheckFields; ++field) {
    SetMenuText(menu, ValueEntry(field), FormatCheckValue(parameters, field).c_str());
    menu.linkLeft[field - 1] = kMoves[field - 1][0];
    menu.linkUp[field - 1] = kMoves[field - 1][1];
    menu.linkRight[field - 1] = kMoves[field - 1][2];
    menu.linkDown[field - 1] = kMoves[field - 1][3];
  }
  const int w = TextWidth(kFooterText);
  SetEntry(menu, kFooter, 300 - w / 2 - 20, 264, 319 + w / 2, 284, 300 - w / 2, 263, kFooterText, 7);
}

void EnterCheckParameters(CheckParameters& parameters) {
  OwnedMenu owned;
  MenuDescriptor& menu = owned.menu;
  BuildCheckEntryMenu(menu, parameters);
  // The screen may still show the result panel of the pass before, which
  // reaches beyond the entry panel at both sides.
  gfx().ClearDevice();
  SetScreenEdges();
  DrawMenu(menu, PanelLeft(), kPanelTop);

  const MenuWaitScope wait(menu, WaitKind::kEntryScreen, {.help = true, .calculator = true, .finish = true});
  for (;;) {
    const int result = RunMenu(menu);
    if (result == kF10) break;
    if (result == menu_result::kEscape) {
      RestoreMenuSelection(menu);
    } else if (result == menu_result::kF1) {
      OpenConsultant();
    } else if (result == kF2) {
      const int x = PanelLeft();
      OpenCalculator(x + menu.x1[kInstructions], kPanelTop + menu.y1[kInstructions],
                     x + menu.x2[kInstructions], kPanelTop + menu.y2[kInstructions]);
      SetScreenEdges();
      RedrawMenuEntry(menu, kInstructions);
    } else if (result >= 1 && result <= kCheckFields) {
      EnterField(menu, parameters, result);
    }
  }
  colourRoles().lightColour = 15;
}

}  // namespace talmo
