/*
 * Runs a panel on which sixteen numbers are picked from a menu, entered within a range and written
 * straight into the variant's record. BuildParameterMenu lays the panel out from static tables;
 * EnterManipulatorParameters then loops over RunMenu and takes each chosen field through
 * FieldRange, number entry and StoreParameter before redrawing its value. RestrictionStrip is a
 * second loop opened over the first; it leaves bounds in the shared strip state, where FieldRange
 * picks them up for one coordinate. The field number indexes the ranges, layout and moves and
 * selects the quantity, so these must stay in step.
 */
#include "manipulator/parameters.h"

#include <algorithm>
#include <cstdio>

#include "formula/number_entry.h"
#include "manipulator/prompts.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "text/text_engine.h"
#include "tools/calculator.h"
#include "tools/consultant.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"

namespace talmo {

namespace {


// Entries run from 0 to 43: the background is 0, the selectable fields are 1 to 16, the fixed
// texts 17 to 25, then come the input area, the footer and the sixteen value boxes.
constexpr int kEntries = 44;
constexpr int kInstructions = 17;
constexpr int kInputArea = 26;
constexpr int kFooter = 27;
// The value boxes follow the footer: field 1 shows its value in entry 28 and field 16 in entry 43,
// the last one kEntries allows.
constexpr int ValueEntry(int field) { return field + 27; }

constexpr int kStripMenuLeft = 0;

// The chooser's results for F2, F10 and Ctrl+F10.
constexpr int kF2 = menu_result::kF1 - 1;
constexpr int kF10 = menu_result::kF1 - 9;
constexpr int kCtrlF10 = menu_result::kCtrlF1 - 9;

// One field: its label's box and text position, its value's box and text
// position (relative to the panel's top-left corner), and its label.
struct FieldLayout {
  int lx1, ly1, lx2, ly2, ltx, lty;
  int vx1, vy1, vx2, vy2, vtx, vty;
  const char* label;
};

// Row k belongs to field k; the empty row 0 lets a field number index the table directly.
constexpr FieldLayout kFields[kParameterFields + 1] = {
    {},
    {50, 92, 97, 112, 60, 89, 105, 92, 155, 112, 105, 89, "r#<1#=^5="_cp866},
    {50, 115, 97, 135, 60, 112, 105, 115, 155, 135, 105, 112, "r#<2#=^5="_cp866},
    {50, 138, 97, 158, 60, 135, 105, 138, 155, 158, 105, 135, "r#<3#=^5="_cp866},
    {185, 92, 259, 112, 188, 89, 267, 92, 310, 112, 267, 89, " #f#<1#=(0)^5="_cp866},
    {317, 92, 391, 112, 320, 89, 399, 92, 442, 112, 399, 89, " #f#<2#=(0)^5="_cp866},
    {449, 92, 523, 112, 452, 89, 531, 92, 574, 112, 531, 89, " #f#<3#=(0)^5="_cp866},
    {208, 133, 285, 153, 211, 130, 293, 133, 343, 153, 293, 130, " x#<M#=(0)^5="_cp866},
    {387, 133, 464, 153, 390, 130, 472, 133, 522, 153, 472, 130, " y#<M#=(0)^5="_cp866},
    {208, 174, 285, 194, 211, 171, 293, 174, 343, 194, 293, 171, " x#<D#=(0)^5="_cp866},
    {387, 174, 464, 194, 390, 171, 472, 174, 522, 194, 472, 171, " y#<D#=(0)^5="_cp866},
    {208, 215, 285, 236, 211, 212, 293, 215, 343, 236, 293, 212, " x#<D#=(#t)^5="_cp866},
    {387, 215, 464, 236, 390, 212, 472, 215, 522, 236, 472, 212, " y#<D#=(#t)^5="_cp866},
    {208, 257, 255, 278, 211, 254, 263, 257, 313, 278, 263, 254, " #b#<x#=^5="_cp866},
    {208, 282, 255, 303, 211, 279, 263, 282, 313, 303, 263, 279, " #b#<y#=^5="_cp866},
    {50, 216, 97, 236, 60, 215, 105, 216, 155, 236, 105, 215, "#d ="_cp866},
    {50, 265, 97, 285, 60, 263, 105, 265, 155, 285, 105, 263, "#t ="_cp866},
};

// Left, Up, Right, Down of each field.
constexpr int8_t kMoves[kParameterFields + 1][4] = {
    {},           {1, 1, 4, 2},    {2, 1, 4, 3},    {3, 2, 7, 15},   {1, 4, 5, 7},
    {4, 5, 6, 8}, {5, 6, 7, 8},    {3, 4, 8, 9},    {7, 6, 9, 10},   {15, 7, 10, 11},
    {9, 8, 11, 12}, {15, 9, 12, 13}, {11, 10, 13, 14}, {16, 11, 13, 14}, {16, 13, 14, 14},
    {15, 3, 11, 16}, {16, 15, 13, 4},
};

// The text-only entries: box, text position, text.
struct TextEntry {
  int index, x1, y1, x2, y2, tx, ty;
  const char* text;
};

// Entry 0 is the background, 600 by 348 pixels. It and the input area have no text because only
// their boxes matter.
constexpr TextEntry kTexts[] = {
    {0, 0, 0, 599, 347, 70, 14, ""},
    {kInstructions, 49, 16, 550, 65, 69, 16,
     "\tВыбирая соответствующие поля меню, введите параметры\nвашего^10манипулятора.^12Если^9заданное^10по^9умолчанию^10значение\nВас устраивает, то заменять его не нужно.\n"_cp866},
    {18, 24, 77, 152, 85, 24, 69, "Размеры звеньев^2:"_cp866},
    {19, 210, 77, 544, 85, 210, 69, "Начальные значения углов поворота звеньев^2:"_cp866},
    {20, 210, 119, 514, 127, 210, 111, "Начальные значения координат схвата M^2:"_cp866},
    {21, 210, 160, 513, 168, 210, 152, "Начальные значения координат детали D^2:"_cp866},
    {22, 210, 201, 513, 209, 210, 193, "Конечные значения координат детали D^2:"_cp866},
    {23, 210, 243, 300, 251, 210, 235, "Параметры^2:"_cp866},
    {24, 38, 166, 155, 211, 38, 158, "  Относительная\nточность совме-\nщения схвата M\nи детали D^2:"_cp866},
    {25, 24, 249, 184, 257, 24, 241, "Время моделирования^2:"_cp866},
    {kInputArea, 387, 245, 563, 300, 409, 248, ""},
};

constexpr const char* kFooterText = "Если Вы закончили ввод параметров, нажмите клавишу^12^bF10"_cp866;

// The calculator covers the instructions entry, so that entry has to be drawn again once it
// returns.
void Calculate(MenuDescriptor& parameterMenu, int instructionsEntry) {
  const Rect r = MenuEntryOnScreen(parameterMenu, instructionsEntry);
  OpenCalculator(r.x1, r.y1, r.x2, r.y2);
  RedrawMenuEntry(parameterMenu, instructionsEntry);
}

// Number entry takes place in the box of the input entry and leaves that box for the caller to
// redraw.
double AskValue(const MenuDescriptor& parameterMenu, int inputEntry, double least, double greatest,
                NumberMessageBox messages = {}) {
  return EnterNumber(MenuEntryOnScreen(parameterMenu, inputEntry), NumberKind::kReal, least, greatest,
                     messages);
}

// The buffer holds only the digits; the marks are joined on afterwards. With "%#4.3lf" a value of
// 1.4 becomes 1.400 between the marks.
std::string Wrapped(const char* format, double value) {
  char number[48];
  std::snprintf(number, sizeof number, format, value);
  return std::string("#_") + number + "#_";
}

// --- the strip -------------------------------------------------------------

constexpr int kStripLower = 1, kStripUpper = 2, kStripLeave = 3;
// The two values lie beyond the three selectable entries, so they are shown but cannot be chosen.
constexpr int kStripLowValue = 4, kStripHighValue = 5;

void BuildStripMenu(MenuDescriptor& menu, bool onX) {
  const RestrictionStripState& strip = restrictionStrip();
  const int maxX = display().maxX;
  CreateMenu(menu, 3, 6);
  UsePanelColourMap(menu);
  const FieldStyle button = PanelStyle(FrameStyle::kPressableButton), value = PanelStyle(FrameStyle::kNone);
  SetMenuEntry(menu, 0, {{0, 0, maxX, 51}, 0, 14, "", PanelStyle()});
  SetMenuEntry(menu, kStripLower, {{40, 14, 143, 36}, 51, 13,
                                   onX ? "x#<D#=(0)#>нижн#=^5="_cp866 : "y#<D#=(0)#>нижн#=^5="_cp866, button});
  SetMenuEntry(menu, kStripUpper, {{270, 14, 373, 36}, 281, 13,
                                   onX ? "x#<D#=(0)#>верх#=^5="_cp866 : " y#<D#=(0)#>верх#=^5="_cp866, button});
  SetMenuEntry(menu, kStripLeave, {{500, 14, 582, 36}, 515, 13, "^bВ^d^1ыход"_cp866, button});
  SetMenuEntry(menu, kStripLowValue,
               {{149, 14, 239, 36}, 149, 13, Wrapped("%#6.5lf", strip.stripLow).c_str(), value});
  SetMenuEntry(menu, kStripHighValue,
               {{379, 14, 469, 36}, 379, 13, Wrapped("%#6.5lf", strip.stripHigh).c_str(), value});
  // Left and Right form a ring over the three buttons: Left from 1 goes to 3, and Right from 3
  // goes to 1.
  for (int item = 1; item <= 3; ++item) {
    menu.links[item - 1].left = static_cast<int8_t>(item == 1 ? 3 : item - 1);
    menu.links[item - 1].right = static_cast<int8_t>(item == 3 ? 1 : item + 1);
  }
}

}  // namespace

// The result refers to the stored quantity itself, so assigning to it changes the variant at once,
// without the unsaved mark that StoreParameter sets. Any number outside 1 to 15 yields tau, so
// callers must pass a valid field.
double& ParameterValue(int field) {
  ManipulatorData& m = variantState().data;
  switch (field) {
    case 1: case 2: case 3: return LinkLength(field);
    case 4: case 5: case 6: return JointAngle(field - 3);
    case 7: return m.xM;
    case 8: return m.yM;
    case 9: return m.xD;
    case 10: return m.yD;
    case 11: return m.xDtau;
    case 12: return m.yDtau;
    case 13: return m.betaX;
    case 14: return m.betaY;
    case 15: return m.delta;
    default: return m.tau;
  }
}

void StoreParameter(int field, double value) {
  // The comparison has to come before the assignment, or a change would never be noticed. Entering
  // the same value again leaves the unsaved mark as it was.
  if (ParameterValue(field) != value) SetStudentDataUnsaved(true);
  ParameterValue(field) = value;
  // The frame interval is derived from tau and must follow it: a tau of 1.6 gives 0.01.
  if (field == kFieldTau) variantState().data.frameInterval = value / 160;
}

int StripField() { return variantState().structure.strip == 1 ? kFieldXD0 : kFieldYD0; }

// The field indexes the tables unchecked and must lie within 1 to 16.
void FieldRange(int field, double& least, double& greatest) {
  least = kParameterLeast[field];
  greatest = kParameterGreatest[field];
  const RestrictionStripState& strip = restrictionStrip();
  // The strip's bounds replace the table's range rather than narrow it, so they may also reach
  // past it: with a coordinate of 4 the upper bound can be set as high as 8, though the table
  // stops at 5.
  if (strip.stripOn && field == StripField()) {
    least = strip.stripLow;
    greatest = strip.stripHigh;
  }
}

std::string ParameterValueText(int field) { return Wrapped("%#4.3lf", ParameterValue(field)); }

void BuildParameterMenu(MenuDescriptor& menu) {
  CreateMenu(menu, kParameterFields, kEntries);
  UsePanelColourMap(menu);
  const FieldStyle text = PanelStyle(FrameStyle::kNone), label = PanelStyle(FrameStyle::kPressableButton);
  for (const TextEntry& e : kTexts)
    SetMenuEntry(menu, e.index, {{e.x1, e.y1, e.x2, e.y2}, e.tx, e.ty, e.text, text});
  // The loop above gave every text entry the frameless style; these two get the panel's default
  // style instead, so this must come after it.
  SetMenuStyle(menu, 0, PanelStyle());
  SetMenuStyle(menu, kInstructions, PanelStyle());
  const int w = TextWidth(kFooterText);
  // The footer is centred on x = 300, the middle of the panel, with about 20 pixels of margin on
  // both sides. A text 200 pixels wide starts at 200 in a box from 180 to 419.
  SetMenuEntry(menu, kFooter,
               {{300 - w / 2 - 20, 310, 319 + w / 2, 330}, 300 - w / 2, 309, kFooterText, PanelStyle()});
  for (int k = 1; k <= kParameterFields; ++k) {
    const FieldLayout& f = kFields[k];
    SetMenuEntry(menu, k, {{f.lx1, f.ly1, f.lx2, f.ly2}, f.ltx, f.lty, f.label, label});
    SetMenuEntry(menu, ValueEntry(k),
                 {{f.vx1, f.vy1, f.vx2, f.vy2}, f.vtx, f.vty, ParameterValueText(k).c_str(), text});
    // The links count from 0 and the moves from field 1. A direction with nowhere to go names the
    // field itself, as Left does in field 1.
    menu.links[k - 1] = {kMoves[k][0], kMoves[k][1], kMoves[k][2], kMoves[k][3]};
  }
}

void EnterManipulatorParameters(MenuDescriptor& menu) {
  // The screen's buttons have the menus' edges: light in the accent colour.
  LightColourScope light(colourRoles().accentColour);
  colourRoles().shadowColour = 8;
  BuildParameterMenu(menu);
  // The panel is 600 pixels wide, so starting 300 left of the centre puts it in the middle of the
  // screen.
  DrawMenu(menu, display().centreX - 300, 0);
  for (;;) {
    const int result = RunMenu(menu);
    if (result == menu_result::kF1) {
      OpenConsultant();
    } else if (result == kF2) {
      Calculate(menu, kInstructions);
    } else if (result == menu_result::kEscape) {
      // Escape does not leave the screen; only F10 ends the loop. Values are stored as they are
      // entered, so there is nothing left to write at that point.
      RestoreMenuSelection(menu);
    } else if (result == kCtrlF10) {
      RestrictionStrip(menu, kInstructions, kInputArea);
    } else if (result == kF10) {
      break;
    } else if (result > 0) {
      double least, greatest;
      // The range is worked out anew for each entry, so bounds set on the strip a moment ago
      // already apply.
      FieldRange(result, least, greatest);
      const double value = AskValue(menu, kInputArea, least, greatest);
      RedrawMenuEntry(menu, kInputArea);
      StoreParameter(result, value);
      // The text is formatted from the stored value, so the box shows what the variant now holds,
      // rounded to three decimals.
      SetMenuText(menu, ValueEntry(result), ParameterValueText(result).c_str());
      RedrawMenuEntry(menu, ValueEntry(result));
    }
  }
}

// The strip changes only the bounds, never the coordinate. It borrows the parameter menu's entries
// for the calculator and for number entry, so that menu must already be on the screen.
void RestrictionStrip(MenuDescriptor& parameterMenu, int instructionsEntry, int inputEntry) {
  RestrictionStripState& strip = restrictionStrip();
  const int field = StripField();
  const double coordinate = ParameterValue(field);
  // While the strip is off, each opening starts afresh around the present coordinate. For 1.5 both
  // bounds become 1.5 and the limits -2.5 and 5.5; for 7 the limits are 3 and 9, since 11 is cut
  // to kStripGreatest. While it is on, bounds and limits stay, so reopening cannot widen them step
  // by step.
  if (!strip.stripOn) {
    strip.stripLow = strip.stripHigh = coordinate;
    strip.stripMin = std::max(coordinate - kStripReach, kStripLeast);
    strip.stripMax = std::min(coordinate + kStripReach, kStripGreatest);
  }
  MenuDescriptor menu;
  BuildStripMenu(menu, field == kFieldXD0);
  // The strip is 52 rows high, so this places its last row on the last row of the screen.
  const int top = display().maxY - 51;
  ScopedSaveBuffer saved;
  ShowMenuSaved(menu, kStripMenuLeft, top, saved.image);
  const int centreX = display().centreX;
  for (;;) {
    const int result = RunMenu(menu);
    if (result == menu_result::kF1) {
      OpenConsultant();
    } else if (result == kF2) {
      Calculate(parameterMenu, instructionsEntry);
    } else if (result == menu_result::kEscape) {
      RestoreMenuSelection(menu);
    } else if (result == kStripLower || result == kStripUpper) {
      const bool lower = result == kStripLower;
      const double now = ParameterValue(field);
      // The coordinate separates the two ranges: the lower bound is asked between stripMin and it,
      // the upper between it and stripMax. The bounds therefore cannot cross and the coordinate
      // stays within them.
      const double value = AskValue(parameterMenu, inputEntry, lower ? strip.stripMin : now,
                                    lower ? now : strip.stripMax, {centreX - 160, centreX + 160});
      RedrawMenuEntry(parameterMenu, inputEntry);
      (lower ? strip.stripLow : strip.stripHigh) = value;
      const int entry = lower ? kStripLowValue : kStripHighValue;
      SetMenuText(menu, entry, Wrapped("%#6.5lf", value).c_str());
      RedrawMenuEntry(menu, entry);
    } else if (result == kStripLeave) {
      break;
    }
  }
  // The position must be the one given to ShowMenuSaved, or the saved image would land in the
  // wrong place.
  RestoreUnder(kStripMenuLeft, top, saved.image);
  // Equal bounds mean no restriction. Leaving at once with 1.5 and 1.5 keeps the strip off, while
  // lowering only the lower bound to 1 turns it on for 1 to 1.5.
  strip.stripOn = strip.stripLow < strip.stripHigh;
}

}  // namespace talmo
