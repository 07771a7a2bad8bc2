#include "manipulator/choose_variant.h"

#include <algorithm>

#include "formula/variables.h"
#include "manipulator/manipulator_state.h"
#include "manipulator/prompts.h"
#include "manipulator/student_file.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "text/text_engine.h"
#include "training/training.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

// Latin keys give Cyrillic letters while a surname or a group is typed.
class CyrillicInputScope {
 public:
  CyrillicInputScope() : saved_(keyboard().cyrillicInput) { keyboard().cyrillicInput = true; }
  ~CyrillicInputScope() { keyboard().cyrillicInput = saved_; }
  CyrillicInputScope(const CyrillicInputScope&) = delete;
  CyrillicInputScope& operator=(const CyrillicInputScope&) = delete;

 private:
  bool saved_;
};

// The typed number and the text it was typed as, once confirmed.
std::string AskVariantNumber(int y0, int& number) {
  const int cx = display().centreX;
  InputBox box({cx - 176, y0, cx + 176, y0 + 50, cx - 156, y0 + 15, cx + 121, y0 + 12, cx + 161, y0 + 38},
               "Введите номер своего варианта^3:"_cp866);
  // Each try starts from an empty line, and a number outside 1 to kDemonstrationNumber is simply
  // asked for again.
  for (;;) {
    std::string typed = box.Edit("");
    number = ReadVariantNumber(typed.c_str());
    if (number < 1 || number > kDemonstrationNumber) continue;
    if (Confirmed(y0 + 33)) return typed;
  }
}

void ShowVariantTitle() {
  const VariantState& v = variantState();
  const ColourRoles& roles = colourRoles();
  const int x1 = display().centreX - v.variantTitleWidth / 2 - 20;
  EligiKampon({{x1, 54, display().maxX - x1, 89}, x1 + 20, 62, v.variantTitle.c_str(),
               MessageBoxStyle(roles.boxPaperColour)});
}

// A refused text comes back for editing. The inner block ends the Cyrillic input before Confirmed
// reads its answer.
std::string AskNameLine(const InputBox& box, int y0) {
  std::string text;
  for (;;) {
    {
      CyrillicInputScope cyrillic;
      text = box.Edit(text);
    }
    if (Confirmed(y0 - 17)) return text;
  }
}

}  // namespace

int ReadVariantNumber(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long value = 0;
  // Capping at every digit keeps the value from overflowing: 99999 goes 9, 99, 999, 9999, 32768,
  // and further digits leave it there.
  for (; *p >= '0' && *p <= '9'; ++p) value = std::min(value * 10 + (*p - '0'), 32768L);
  return static_cast<int>(negative ? -value : value);
}

void SetTrainingForTesting(void (*training)()) { manipulatorState().trainingForTesting = training; }

const std::string& ChooseVariant(int y0) {
  VariantState& v = variantState();
  int number = 0;
  const std::string typed = AskVariantNumber(y0, number);
  SetVariantTitle(typed.c_str());
  ShowVariantTitle();

  const int16_t previous = v.currentVariant;
  const std::string previousText = v.variantText;
  const int16_t chosen = static_cast<int16_t>(number == kDemonstrationNumber ? 0 : number);
  variableTable().lastIndex = kManipulatorNames - 1;

  const bool sameVariant = previous != 0 && chosen == previous;
  if (sameVariant) {
    v.variantText = typed;
  } else {
    // The old variant stays the one in force while its data are offered, so
    // that a quit request taken during the offer finds them under their own
    // number. Once offered they are let go, saved or not.
    if (previous != 0) {
      OfferSave(previous, &previousText, y0);
      ClearFormulaSlots();
    }
    v.variantText = typed;
    v.currentVariant = chosen;
    SetStudentDataUnsaved(false);
    bool loaded = false;
    if (v.currentVariant != 0) loaded = OfferLoad(y0);
    if (!loaded) MarkFormulaSlotsAbsent();
    if (v.currentVariant != 0) {
      EnterIdentity(y0);
      void (*const training)() = manipulatorState().trainingForTesting;
      (training ? training : RunTraining)();
    }
    InitFormulaVariables();
    SetVariantDefaults(loaded);
    // Taken in full only now: a new variant's defaults are the student's
    // data from here on, and no file has them yet.
    SetStudentDataUnsaved(!loaded);
  }
  if (v.currentVariant != 0) BuildFullTitle();
  return v.variantText;
}

void EnterIdentity(int y0) {
  VariantState& v = variantState();
  {
    InputBox box(WideInputBox(y0), "Пожалуйста, введите Вашу фамилию и инициалы^2:"_cp866);
    v.studentName = AskNameLine(box, y0);
    box.Retitle("Пожалуйста, введите название Вашей группы^2:"_cp866);
    v.studentGroup = AskNameLine(box, y0);
  }
  BuildFullTitle();
}

}  // namespace talmo
