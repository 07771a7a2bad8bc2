/*
 * Lets the student enter and correct the control formulas and joins their compiled code into one
 * program. EnterControlFormulas runs the menu and passes each choice to EditFormulaSlot, which
 * runs the formula dialog and stores text, code and constants in a slot of the shared variant
 * state, while a SlotEdit watches over that slot. Only when no slot is absent does JoinFormulas
 * merge them. The slots are ordered: while one is edited, the variables set by later ones count as
 * having no value.
 */
#include "manipulator/control_formulas.h"

#include <algorithm>
#include <exception>

#include "formula/evaluator.h"
#include "formula/formula_dialog.h"
#include "formula/variables.h"
#include "manipulator/prompts.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "text/text_engine.h"
#include "tools/consultant.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

// These are both the menu's entry numbers and the results of RunMenu. Entries 0 and 4 are the two
// panels, 5 to 8 the formula lines and 9 the instructions, which makes ten.
constexpr int kEnterNext = 1, kCorrect = 2, kFinish = 3;
constexpr int kEntries = 10;
constexpr int kInstructions = 9;
constexpr int ListEntry(int s) { return 5 + s; }
constexpr int kScreenTop = 5;

constexpr const char* kPrefixes[kFormulaSlots] = {"^b1. ^D"_cp866, "^b2. ^D"_cp866, "^b3. ^D"_cp866,
                                                  "^b4. ^D"_cp866};

// An absent slot shows its number alone, even when it still holds text kept for a later
// correction.
std::string ListText(int s) {
  const FormulaSlot& slot = variantState().slots[s];
  return std::string(kPrefixes[s]) + (slot.absent ? "" : slot.text);
}

void RedrawListEntry(MenuDescriptor& menu, int s) {
  SetMenuText(menu, ListEntry(s), ListText(s).c_str());
  RedrawMenuEntry(menu, ListEntry(s));
}

// One formula entered or corrected. A correction leaves the slot absent
// until the formula compiles again: when a quit request cuts the editing
// short, the slot gets back what it held, so that the offer to save finds
// the student's formula. A change that a file would keep (an absent slot's
// text is not kept) marks the student's data as not saved.
class SlotEdit {
 public:
  // Must be created before the slot is changed, since before_ is the copy that is put back or
  // compared.
  explicit SlotEdit(FormulaSlot& slot)
      : slot_(slot), before_(slot), unwinding_(std::uncaught_exceptions()) {}
  ~SlotEdit() {
    // A count higher than at the start means that an exception is ending this edit. Comparing
    // counts, not testing for zero, keeps this right even if the edit began while another
    // exception was being handled.
    if (std::uncaught_exceptions() > unwinding_)
      slot_ = before_;
    else if (!(slot_.absent && before_.absent) && !(slot_ == before_))
      SetStudentDataUnsaved(true);
  }
  SlotEdit(const SlotEdit&) = delete;
  SlotEdit& operator=(const SlotEdit&) = delete;

 private:
  FormulaSlot& slot_;
  const FormulaSlot before_;
  const int unwinding_;
};

// The first word of the compiled code is the number of the variable the formula sets. An absent
// slot or one without code has no target, and the table is left alone.
void MarkTarget(const FormulaSlot& slot, bool hasValue) {
  if (slot.absent || slot.code.empty()) return;
  const int target = slot.code[0];
  if (target >= 0 && target <= variableTable().lastIndex) SetHasValue(variableTable().entries[target], hasValue);
}

// The compiler's message that the formulas together have more constants
// than the value table holds, over the screen until a key.
void ShowTooManyConstants() {
  const std::string message = ComposeCompileMessage(kTooManyConstants, CompileMode::kFormula, "");
  ScopedSaveBuffer saved;
  ShowMessageBox({{20, 50, display().maxX - 20, 85}, 40, 57, message.c_str(), {FrameStyle::kDouble, 0, 10, 0}},
                 saved.image);
  uint8_t ascii, scan;
  ReadKeyWithHelp(ascii, scan);
  // The corner must be that of the box above, where the saved picture was taken.
  RestoreUnder(20, 50, saved.image);
}

// --- the number menu of the formula to correct -----------------------------

constexpr const char* kNumberTitle = "Выберите номер исправляемой формулы^2:"_cp866;

// The title starts 30 pixels in, so adding 60 leaves the same margin on its right when the title
// sets the width.
int NumberMenuWidth() { return std::max(display().maxX - 320, TextWidth(kNumberTitle) + 60); }

void BuildNumberMenu(MenuDescriptor& menu) {
  const int w = NumberMenuWidth();
  CreateMenu(menu, 4, 5);
  UsePanelColourMap(menu);
  SetMenuEntry(menu, 0, {{0, 0, w, 81}, 30, 11, kNumberTitle, PanelStyle()});
  static constexpr const char* kNumbers[4] = {"1.", "2.", "3.", "4."};
  // Spreads four buttons 32 pixels wide over the panel. For w = 319 the step is 131 / 3 + 32 = 75,
  // which puts them at 28, 103, 178 and 253.
  const int step = (w - 188) / 3 + 32;
  for (int item = 1; item <= 4; ++item) {
    const int x = 28 + (item - 1) * step;
    SetMenuEntry(menu, item, {{x, 39, x + 32, 62}, x + 11, 39, kNumbers[item - 1],
                              PanelStyle(FrameStyle::kPressableButton)});
    menu.links[item - 1].left = static_cast<int8_t>(item == 1 ? 4 : item - 1);
    menu.links[item - 1].right = static_cast<int8_t>(item == 4 ? 1 : item + 1);
  }
}

// Returns 1 to 4. Escape does not leave the menu, so the caller can subtract 1 and index the slots
// without a check.
int ChooseFormulaNumber() {
  MenuDescriptor menu;
  BuildNumberMenu(menu);
  // Moves left by half of any extra width, so the panel stays centred: one 40 pixels wider than
  // usual starts at 140 instead of 160.
  const int x = 160 - (NumberMenuWidth() - (display().maxX - 320)) / 2;
  ScopedSaveBuffer saved;
  ShowMenuSaved(menu, x, 140, saved.image);
  int chosen;
  for (;;) {
    chosen = RunMenu(menu);
    if (chosen > 0) break;
    if (chosen == menu_result::kF1) OpenConsultant();
    else if (chosen == menu_result::kEscape) RestoreMenuSelection(menu);
  }
  RestoreUnder(x, 140, saved.image);
  return chosen;
}

// The panels use screen rows while the menu's entries count from kScreenTop. The lower panel's 231
// to 339 in the menu is therefore 236 to 344 here, and the two must be changed together.
void DrawFormulaScreen(MenuDescriptor& menu) {
  const int maxX = display().maxX;
  DrawPanel({0, kScreenTop, maxX, 235}, PanelStyle(), 13, 9, PanelScrews());
  DrawPanel({0, 236, maxX, 344}, PanelStyle(), 13, 9, PanelScrews());
  MenuDrawingScope drawing;
  DrawMenu(menu, 0, kScreenTop);
}

}  // namespace

std::string FormulaInstructions(char letter) {
  std::string text =
      "\tВведите формулы^9для вычисления^13^b#w#<1z#=^D^1,^11^b#w#<2z#=^D^1,^11^b#w#<3z#=^D^1,^10^bv#<C"_cp866;
  text += letter;
  text +=
      "#=^D^1,\nзаписав их в нужном^7порядке. В правой части формулы могут\nфигурировать переменные^9^br#<1#=^D, ^br#<2#=^D, ^br#<3#=^D,^9^b#f#<1#=^D,^9^b#f#<2#=^D,^9^b#f#<3#=^D, ^bv#<Mx#=^D, ^bv#<My#=^D,\nа также^9пе^1ре^1ме^1н^1н^1ые,^9уже определе^1н^1н^1ые Ва^1м^1и^9в п^1редыду^1щих\nформулах.\n\tПример правильной записи формулы:\n^96^b#w#<1z#==(v#<Mx#=cos#f#<2#=+v#<My#=sin#f#<2#=)/2r#<1#=sin(#f#<2#=-#f#<1#=)"_cp866;
  return text;
}

void BuildFormulaMenu(MenuDescriptor& menu) {
  const int maxX = display().maxX;
  const VariantState& v = variantState();
  CreateMenu(menu, 3, kEntries);
  UsePanelColourMap(menu);
  const FieldStyle button = PanelStyle(FrameStyle::kPressableButton);
  SetMenuEntry(menu, 0, {{0, 0, maxX, 230}, 79, 10, "", PanelStyle()});
  SetMenuEntry(menu, kInstructions, {{59, 12, maxX - 59, 125}, 90, 12,
                                     FormulaInstructions(v.vcName[v.vcLetterIndex]).c_str(), PanelStyle()});
  SetMenuEntry(menu, kEnterNext,
               {{160, 135, maxX - 160, 156}, 180, 135, "^bВ^Dвод очередной формулы"_cp866, button});
  SetMenuEntry(menu, kCorrect,
               {{160, 165, maxX - 160, 186}, 180, 165, "^bИ^Dсправление ранее введенной формулы"_cp866, button});
  SetMenuEntry(menu, kFinish,
               {{160, 195, maxX - 160, 216}, 180, 195, "^bЗ^Dавершение ввода формул"_cp866, button});
  SetMenuEntry(menu, 4, {{0, 231, maxX, 339}, 79, 231, "", PanelStyle()});
  for (int s = 0; s < kFormulaSlots; ++s) {
    // Lines are 22 rows high at a pitch of 23, which leaves one row free between them: the first
    // takes 237 to 258, the next starts at 260.
    const int h = 237 + 23 * s;
    SetMenuEntry(menu, ListEntry(s),
                 {{60, h, maxX - 60, h + 21}, 78, h, ListText(s).c_str(), PanelStyle(FrameStyle::kNone)});
  }
  for (int item = 1; item <= 3; ++item) {
    menu.links[item - 1].up = static_cast<int8_t>(item == 1 ? 3 : item - 1);
    menu.links[item - 1].down = static_cast<int8_t>(item == 3 ? 1 : item + 1);
  }
}

void EditFormulaSlot(MenuDescriptor& menu, int s, const std::string& text, int promptY, int form) {
  VariantState& v = variantState();
  // A formula may use what the formulas before it compute, not what comes after. While slot 1 is
  // edited, the targets of slots 2 and 3 are therefore marked as having no value.
  for (int later = s + 1; later < kFormulaSlots; ++later) MarkTarget(v.slots[later], false);

  const ColourRoles& roles = colourRoles();
  FormulaDialog dialog;
  dialog.top = promptY;
  dialog.question = {roles.boxInkColour, roles.boxPaperColour, roles.boxInkColour};
  dialog.firstPrompt = "Введите формулу^2:"_cp866;
  dialog.correctionPrompt = "Исправьте формулу^2:"_cp866;
  dialog.text = text;
  dialog.correcting = form != 0;
  dialog.names = &variableTable();
  dialog.lastVariable = slot::kVC;
  dialog.firstConstant = slot::kFirstConstant;
  dialog.mode = CompileMode::kFormula;
  dialog.questionText = [] { return "Вы уверены^3?"_cp866; };
  dialog.escapeMeansNo = true;
  dialog.help = OpenConsultant;
  FormulaDialogResult entered = RunFormulaDialog(dialog);

  FormulaSlot& slot = v.slots[s];
  // The text is kept even if the dialog ends without confirmation. The slot then stays absent, and
  // the next entry offers that text for correction.
  slot = FormulaSlot{};
  slot.text = entered.text;
  if (entered.end == FormulaDialogEnd::kConfirmed) {
    slot.absent = false;
    slot.code = std::move(entered.code);
    slot.slotCount = static_cast<int16_t>(entered.nextSlot);
    // The constants are copied out because each formula is compiled with its constants from the
    // same first place in the shared value table, so the next one would overwrite them.
    slot.constants.assign(valueTable().begin() + slot::kFirstConstant, valueTable().begin() + entered.nextSlot);
    if (slot.constants.empty()) slot.constants.push_back(0);
    SetMenuText(menu, ListEntry(s), ListText(s).c_str());
  }
  // Without confirmation the old menu text is still right, as both callers come here with the line
  // already showing the bare number.
  RedrawMenuEntry(menu, ListEntry(s));

  for (int later = s + 1; later < kFormulaSlots; ++later) MarkTarget(v.slots[later], true);
}

bool JoinFormulas() {
  VariantState& v = variantState();
  int constants = 0;
  for (const FormulaSlot& s : v.slots) constants += std::max(0, s.constantCount());
  // Checked before anything is written, so on failure the merged code and the value table are as
  // they were.
  if (slot::kFirstConstant + constants > kValueSlots) return false;

  MergedCode& merged = v.merged;
  merged.mergedCode.clear();
  int count = slot::kFirstConstant;
  for (const FormulaSlot& s : v.slots) {
    // Each formula was compiled as if its constants began at kFirstConstant. If slot 0 has two
    // constants, the offset for slot 1 is 2, and its first constant is found at kFirstConstant +
    // 2. Words below kFirstConstant do not refer to constants and are copied unchanged.
    const int offset = count - slot::kFirstConstant;
    for (int i = 0; i < s.constantCount(); ++i) valueTable()[count++] = s.constants[i];
    for (const int16_t w : s.code)
      merged.mergedCode.push_back(w >= slot::kFirstConstant ? static_cast<int16_t>(w + offset) : w);
  }
  // The first place after the last constant.
  merged.firstTemp = count;
  return true;
}

// Returns false when all formulas are entered and joined, and true when the student finished with
// a slot still absent or the constants did not fit.
bool EnterControlFormulas(MenuDescriptor& menu) {
  InitFormulaVariables();
  VariantState& v = variantState();
  LightColourScope light(colourRoles().accentColour);
  colourRoles().shadowColour = 8;
  BuildFormulaMenu(menu);
  DrawFormulaScreen(menu);
  const int promptY = display().centreY - 39;
  for (bool finished = false; !finished;) {
    const int choice = RunMenu(menu);
    if (choice == menu_result::kF1) {
      OpenConsultant();
    } else if (choice == menu_result::kEscape) {
      RestoreMenuSelection(menu);
    } else if (choice == kEnterNext) {
      // The first gap in slot order is filled, so after a broken-off correction of formula 2 the
      // next entry goes back to formula 2.
      const auto absent = std::find_if(v.slots.begin(), v.slots.end(), [](const FormulaSlot& s) { return s.absent; });
      if (absent == v.slots.end()) {
        ShowCentredNote("Вы же все формулы уже ввели^2!  Выберите другой пункт меню"_cp866, promptY);
      } else {
        const int s = static_cast<int>(absent - v.slots.begin());
        const SlotEdit edit(*absent);
        EditFormulaSlot(menu, s, absent->text, promptY, absent->text.empty() ? 0 : 1);
      }
    } else if (choice == kCorrect) {
      const int s = ChooseFormulaNumber() - 1;
      FormulaSlot& slot = v.slots[s];
      const SlotEdit edit(slot);
      if (!slot.absent) {
        // Has to come before the slot is cleared, since the target is read from its code. Without
        // it the formula could use its own old result as a known value.
        MarkTarget(slot, false);
        // A copy, because the next line wipes the slot that holds the text.
        const std::string text = slot.text;
        slot = FormulaSlot{};
        slot.text = text;
        RedrawListEntry(menu, s);
      }
      EditFormulaSlot(menu, s, slot.text, promptY, 1);
    } else if (choice == kFinish) {
      finished = true;
    }
  }
  const bool abandoned = std::any_of(v.slots.begin(), v.slots.end(), [](const FormulaSlot& s) { return s.absent; });
  if (abandoned) return true;
  if (!JoinFormulas()) {
    ShowTooManyConstants();
    return true;
  }
  return false;
}

}  // namespace talmo
