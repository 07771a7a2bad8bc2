#include "tools/calculator.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "formula/evaluator.h"
#include "formula/formula_dialog.h"
#include "formula/variables.h"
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

constexpr int kNames = 10;
// The expression's constants start after the calculator's names.
constexpr int kFirstConstant = kNames;

constexpr const char* kNameTexts[kNames] = {
    "#p"_cp866,      "^o"_cp866,      "r#<1#="_cp866,  "r#<2#="_cp866,   "r#<3#="_cp866,
    "#f#<1#="_cp866, "#f#<2#="_cp866, "#f#<3#="_cp866, "v#<Mx#="_cp866, "v#<My#="_cp866,
};

constexpr const char* kTitle = "^rКАЛЬКУЛЯТОР^D приветствует Вас^3!"_cp866;
constexpr const char* kItemTexts[2] = {"^rВ^Dычислить выражение"_cp866,
                                       "^rЗ^Dавершить вычисления"_cp866};
constexpr int kCompute = 1;

constexpr const char* kFirstPrompt = "Введите выражение^2:"_cp866;
constexpr const char* kRetryPrompt = "Исправьте выражение^2:"_cp866;
constexpr const char* kConfirmation = "Вы уверены^2?"_cp866;
constexpr const char* kResultLabel = "Результат^2:"_cp866;

// Value slots 10 to n - 1 belong to the caller's variables while the
// calculator puts its constants there; they go back however it is left.
class CallerSlots {
 public:
  CallerSlots() {
    for (int slot = kFirstConstant; slot <= variableTable().lastIndex && slot < kValueSlots; ++slot)
      saved_.push_back(valueTable()[slot]);
  }
  ~CallerSlots() {
    for (size_t i = 0; i < saved_.size(); ++i) valueTable()[kFirstConstant + i] = saved_[i];
  }
  CallerSlots(const CallerSlots&) = delete;
  CallerSlots& operator=(const CallerSlots&) = delete;

 private:
  std::vector<double> saved_;
};

// The answer dialog of the training questions, in the calculator's panel
// and colours, over the calculator's own names. Left with Esc or confirmed.
FormulaDialogResult AskExpression(VariableTable& names) {
  FormulaDialog dialog;
  dialog.margin = 110;
  dialog.top = display().centreY + 56;
  dialog.firstPrompt = kFirstPrompt;
  dialog.correctionPrompt = kRetryPrompt;
  dialog.names = &names;
  dialog.lastVariable = kNames - 1;
  dialog.firstConstant = kFirstConstant;
  dialog.questionText = [] { return kConfirmation; };
  dialog.help = OpenConsultant;
  dialog.escapeLeadsBack = true;
  return RunFormulaDialog(dialog);
}

// Whether the result with its five decimals, written from x, ends inside
// the result box's frame.
bool FitsTheResultBox(int x, double result) {
  char text[400];
  std::snprintf(text, sizeof text, "%6.5lf", result);
  const int boxRight = display().centreX + 200;
  return x + TextWidth(text) - 1 <= boxRight - FrameOf(FrameStyle::kDouble).textRight;
}

void ShowResult(double result) {
  const int centreX = display().centreX;
  ScopedSaveBuffer buffer;
  ShowMessageBox({{centreX - 200, 10, centreX + 200, 55}, centreX - 180, 22, kResultLabel,
                  {FrameStyle::kDouble, 0, 11, 0}},
                 buffer.image);
  const int x = centreX - 200 + TextWidth(kResultLabel) + 30;
  if (std::isfinite(result)) {
    // From about 10^28 on the digits would run over the box's frame and
    // stay on the screen when the box goes: such a number is written in
    // exponent form, with five decimals of its mantissa.
    if (FitsTheResultBox(x, result))
      PrintTextAt(x, 22, "%6.5lf", result);
    else
      PrintTextAt(x, 22, "%.5le", result);
  } else {
    DrawTextAt(x, 22, kNoNumberDash);
    DrawTextAt(x, 22 + kNoSolutionRemarkDrop, kNoSolutionRemark);
  }
  uint8_t ascii, scan;
  ReadKeyWithHelp(ascii, scan);
  RestoreUnder(centreX - 200, 10, buffer.image);
}

// The first positive result of the menu: Esc brings the highlight back, F1
// opens the consultant with white light edges, other keys do nothing.
int ChooseItem(MenuDescriptor& menu) {
  ColourRoles& roles = colourRoles();
  roles.lightColour = roles.accentColour;
  const MenuWaitScope wait(menu, WaitKind::kMenu, {.help = true});
  int result;
  for (;;) {
    RunMenu(menu, result);
    if (result > 0) break;
    if (result == menu_result::kEscape) {
      RestoreMenuSelection(menu);
    } else if (result == menu_result::kF1) {
      OpenConsultant();
    }
  }
  roles.lightColour = 15;
  return result;
}

}  // namespace

void BuildCalculatorMenu(MenuDescriptor& menu, int w, int h) {
  const ColourRoles& roles = colourRoles();
  CreateMenu(menu, 2, 3);
  for (const int c : {0, 4, 8}) menu.colourMap[c] = static_cast<uint8_t>(c);
  menu.colourMap[roles.panelColour] = static_cast<uint8_t>(roles.accentColour);
  menu.colourMap[roles.accentColour] = static_cast<uint8_t>(roles.panelColour);

  SetMenuEntry(menu, 0, {{0, 0, w, h}, (w - TextWidth(kTitle)) / 2, 1, kTitle,
                         {FrameStyle::kRoundedButton, 0, roles.panelColour, 0}});

  const int width[2] = {TextWidth(kItemTexts[0]) + 40, TextWidth(kItemTexts[1]) + 40};
  const int gap = (w - width[0] - width[1]) / 3;
  int x = gap;
  for (int item = 1; item <= 2; ++item) {
    const int right = x + width[item - 1];
    SetMenuEntry(menu, item, {{x, 22, right, 39}, x + 20, 19, kItemTexts[item - 1],
                              {FrameStyle::kRoundedPressableButton, 0, roles.panelColour, 0}});
    const auto other = static_cast<int8_t>(3 - item), self = static_cast<int8_t>(item);
    menu.links[item - 1] = {.left = other, .up = self, .right = other, .down = self};
    x = right + gap;
  }
}

void OpenCalculator(int x1, int y1, int x2, int y2) {
  const ExtraWaitKeysScope ownKeysOnly({});
  const ServedKeyScope noServedKey({});
  VariableTable names;
  InstallVariables(names, kNameTexts, kNames, -1);
  CallerSlots callerSlots;

  MenuDescriptor menu;
  BuildCalculatorMenu(menu, x2 - x1, y2 - y1);
  ColourRoles& roles = colourRoles();
  roles.lightColour = roles.accentColour;
  roles.shadowColour = 8;
  DrawMenu(menu, x1, y1);

  while (ChooseItem(menu) == kCompute) {
    const FormulaDialogResult expression = AskExpression(names);
    if (expression.end == FormulaDialogEnd::kEscaped) {
      uint8_t ascii, scan;
      ReadKeyWithHelp(ascii, scan);
      continue;
    }
    const int slot = EvaluateCode(expression.code, valueTable(), expression.nextSlot, kValueSlots);
    ShowResult(slot < 0 ? 0.0 : valueTable()[slot]);
  }
}

}  // namespace talmo
