/*
 * Builds and runs the entry screen on which the nine values are typed. A field's number ties
 * everything together: it is the field's menu entry, leads through ValueEntry to its value box,
 * and less one it indexes the limits and the arrow moves. EnterCheckParameters loops on RunMenu,
 * whose result is either a field to enter or a key's code. EnterField stores a number in the
 * caller's parameters first and then refreshes the box from them, so leaving the screen undoes
 * nothing.
 */
#include <cstdio>

#include "assignment/assignment_check.h"
#include "formula/number_entry.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/text_engine.h"
#include "tools/calculator.h"
#include "tools/consultant.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"

namespace talmo {

namespace {

using namespace check_entry;

// One more than the highest entry, ValueEntry(kFieldR2) = 9 + 17 = 26.
constexpr int kEntries = 27;

// One entry of the screen, relative to the panel's top left, in the panels'
// colours.
struct EntryRow {
  int index;
  const char* text;
  int16_t x1, y1, x2, y2, textX, textY;
  FrameStyle frame;
};

constexpr FrameStyle kPanel = FrameStyle::kRoundedButton;
constexpr FrameStyle kField = FrameStyle::kPressableButton;
constexpr FrameStyle kText = FrameStyle::kNone;

// The footer, entry 17, is not in the table because its box depends on the width of its text,
// which BuildCheckEntryMenu measures.
constexpr EntryRow kRows[] = {
    {0, "", 0, 0, 599, 300, 70, 14, kPanel},
    {kInstructions,
     "\tВыбирая соот^1ветст^1ву^1ющие поля меню, введите параметры\n"
     "для Вашей задачи.^12Если заданное по умолчанию значение Вас\n"
     "устраивает, то заменять его не нужно.\n"_cp866,
     49, 16, 550, 65, 69, 16, kPanel},
    {11, "Группы тел^2:"_cp866, 40, 72, 170, 91, 40, 69, kText},
    {kFieldA, "A =", 50, 92, 97, 112, 60, 90, kField},
    {ValueEntry(kFieldA), "", 105, 92, 155, 112, 105, 89, kText},
    {kFieldB, "B =", 175, 92, 222, 112, 185, 90, kField},
    {ValueEntry(kFieldB), "", 230, 92, 280, 112, 230, 89, kText},
    {12, "Углы^2:"_cp866, 40, 124, 160, 142, 40, 121, kText},
    {kFieldAlpha, "#a =", 50, 143, 97, 163, 60, 141, kField},
    {ValueEntry(kFieldAlpha), "", 105, 143, 155, 163, 105, 140, kText},
    {kFieldBeta, "#b =", 175, 143, 222, 163, 185, 141, kField},
    {ValueEntry(kFieldBeta), "", 230, 143, 280, 163, 230, 140, kText},
    {13, "Угловая скорость^2:"_cp866, 320, 124, 470, 142, 320, 124, kText},
    {kFieldOmega1, "#w#<1#= =", 330, 143, 377, 163, 340, 140, kField},
    {ValueEntry(kFieldOmega1), "", 385, 143, 435, 163, 385, 140, kText},
    {14, "Линейные^6размеры^6стержней^2:"_cp866, 40, 173, 246, 191, 40, 169, kText},
    {kFieldL1, "L#<1#= =", 50, 192, 97, 212, 60, 189, kField},
    {ValueEntry(kFieldL1), "", 105, 192, 155, 212, 105, 189, kText},
    {15, "Радиусы^2:"_cp866, 320, 173, 500, 191, 320, 169, kText},
    {kFieldR1, "R#<1#= =", 330, 192, 377, 212, 340, 189, kField},
    {ValueEntry(kFieldR1), "", 385, 192, 451, 212, 385, 189, kText},
    {kFieldL2, "L#<2#= =", 50, 223, 97, 243, 60, 220, kField},
    {ValueEntry(kFieldL2), "", 105, 223, 155, 243, 105, 220, kText},
    {kFieldR2, "r#<2#= =", 330, 223, 377, 243, 340, 220, kField},
    {ValueEntry(kFieldR2), "", 385, 223, 451, 243, 385, 220, kText},
    {kInputArea, "", 330, 72, 506, 127, 352, 75, kText},
};

constexpr const char* kFooterText = "Если Вы закончили ввод параметров, нажмите клавишу^12^bF10"_cp866;

// The arrows' moves between the fields: left, up, right, down.
constexpr int8_t kMoves[kCheckFields][4] = {
    {1, 1, 2, 3}, {1, 2, 3, 4}, {3, 1, 4, 6}, {3, 2, 5, 6}, {4, 2, 6, 7},
    {6, 3, 7, 8}, {6, 5, 8, 9}, {8, 6, 9, 1}, {8, 7, 1, 2},
};

// Negative, so these codes cannot be mistaken for the field numbers 1 to 9.
constexpr int kF2 = -2, kF10 = -10;

// Half the panel's 600 columns (0 to 599) lie left of the centre: with centreX at 320 the panel
// runs from 20 to 619.
int PanelLeft() { return display().centreX - 300; }

// The screen's own light and dark edges, set again after the tools that
// change them.
void SetScreenEdges() {
  colourRoles().lightColour = colourRoles().accentColour;
  colourRoles().shadowColour = 8;
}

// Enter on a field: the number over the input area, of the field's kind and
// range; the input area is cleared again and the new value shown.
void EnterField(MenuDescriptor& menu, CheckParameters& parameters, int field) {
  const NumberKind kind = field == kFieldA || field == kFieldB ? NumberKind::kInteger : NumberKind::kReal;
  // The limits have to be given here, since StoreCheckValue checks the field number but not the
  // range. SolveCheck relies on them: it divides by cos α, cos β and L2, which the limits 89 and
  // 0.01 keep away from zero.
  const double value = EnterNumber(MenuEntryOnScreen(menu, kInputArea), kind, kCheckLeast[field - 1],
                                   kCheckGreatest[field - 1]);
  RedrawMenuEntry(menu, kInputArea);
  StoreCheckValue(parameters, field, value);
  // Comes after the store, because FormatCheckValue reads the number back from the parameters, and
  // before the redraw, which is to show the new text.
  SetMenuText(menu, ValueEntry(field), FormatCheckValue(parameters, field).c_str());
  RedrawMenuEntry(menu, ValueEntry(field));
}

}  // namespace

std::string FormatCheckValue(const CheckParameters& parameters, int field) {
  char number[64];
  // A and B are printed from their whole-number copies, as %2i takes an int; StoreCheckValue keeps
  // those in step with the array.
  if (field == kFieldA || field == kFieldB)
    std::snprintf(number, sizeof number, "%2i", field == kFieldA ? parameters.groupA : parameters.groupB);
  else
    std::snprintf(number, sizeof number, "%#5.2lf", parameters[field]);
  // One blank at most can lead within the fields' ranges. 1.44 is printed as " 1.44" and becomes "
  // #_1.44#_", while 11 is printed as "11.00" and becomes "#_11.00#_". The blank stays outside the
  // marks, so the underline begins at the first digit.
  const bool blank = number[0] == ' ';
  return std::string(blank ? " " : "") + "#_" + (number + (blank ? 1 : 0)) + "#_";
}

void BuildCheckEntryMenu(MenuDescriptor& menu, const CheckParameters& parameters) {
  const ColourRoles& roles = colourRoles();
  CreateMenu(menu, kCheckFields, kEntries);
  // A chosen field shows the accent colour's checkerboard and keeps its
  // black text, as the buttons of the main menus do.
  menu.colourMap[0] = 0;
  // Together with the next line this exchanges the panel and accent colours.
  menu.colourMap[roles.panelColour] = static_cast<uint8_t>(roles.accentColour);
  menu.colourMap[roles.accentColour] = static_cast<uint8_t>(roles.panelColour);

  for (const EntryRow& row : kRows)
    SetMenuEntry(menu, row.index,
                 {{row.x1, row.y1, row.x2, row.y2}, row.textX, row.textY, row.text, PanelStyle(row.frame)});
  // Must follow the loop over kRows, whose rows for the value boxes carry empty texts and would
  // blank the values again.
  for (int field = 1; field <= kCheckFields; ++field) {
    SetMenuText(menu, ValueEntry(field), FormatCheckValue(parameters, field).c_str());
    const int8_t* moves = kMoves[field - 1];
    // links counts from 0 but its targets are field numbers. For field A the row {1, 1, 2, 3}
    // keeps left and up on A, sends right to B and down to α.
    menu.links[field - 1] = {moves[0], moves[1], moves[2], moves[3]};
  }
  // Text and box are centred on 300, the middle of the panel, with 20 columns to spare at each
  // side: a width of 400 gives text from 100 and a box from 80 to 519.
  const int w = TextWidth(kFooterText);
  SetMenuEntry(menu, kFooter,
               {{300 - w / 2 - 20, 264, 319 + w / 2, 284}, 300 - w / 2, 263, kFooterText, PanelStyle(kPanel)});
}

void EnterCheckParameters(CheckParameters& parameters) {
  MenuDescriptor menu;
  BuildCheckEntryMenu(menu, parameters);
  // The screen may still show the result panel of the pass before, which
  // reaches beyond the entry panel at both sides.
  gfx().ClearDevice();
  SetScreenEdges();
  DrawMenu(menu, PanelLeft(), kPanelTop);

  for (;;) {
    const int result = RunMenu(menu);
    if (result == kF10) break;
    // Escape does not leave the screen; the selection is restored and the menu runs again. F10 is
    // the loop's only break.
    if (result == menu_result::kEscape) {
      RestoreMenuSelection(menu);
    } else if (result == menu_result::kF1) {
      OpenConsultant();
    } else if (result == kF2) {
      // The calculator is given the place of the instructions, so that entry is redrawn
      // afterwards, once the edge colours are set again.
      const Rect r = MenuEntryOnScreen(menu, kInstructions);
      OpenCalculator(r.x1, r.y1, r.x2, r.y2);
      SetScreenEdges();
      RedrawMenuEntry(menu, kInstructions);
    } else if (result >= 1 && result <= kCheckFields) {
      EnterField(menu, parameters, result);
    }
  }
  colourRoles().lightColour = 15;
}

}  // namespace talmo
