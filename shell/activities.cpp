#include "shell/activities.h"

#include "assignment/assignment_check.h"
#include "manipulator/animation.h"
#include "manipulator/choose_variant.h"
#include "manipulator/control_formulas.h"
#include "manipulator/journal_events.h"
#include "manipulator/parameters.h"
#include "manipulator/simulation.h"
#include "manipulator/student_file.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/machine.h"
#include "shell/main_driver.h"
#include "ui/menu.h"

namespace talmo {

void RunAssignmentCheck() { AssignmentCheck(); }

void ChooseDemonstrationVariant(int16_t) {
  variantState().currentVariant = 0;
  SetStudentDataUnsaved(false);
  SetVariantTitle("31");
  SetVariantDefaults(false);
}

void IdentifyStudentVariant(int16_t boxTop) { ChooseVariant(boxTop); }

void OfferSaveOfStudentVariant(int16_t boxTop, bool withName) {
  VariantState& v = variantState();
  const std::string name = v.variantText;
  OfferSave(v.currentVariant, withName ? &name : nullptr, boxTop);
  v.variantText.clear();
  v.currentVariant = 0;
  SetStudentDataUnsaved(false);
}

bool StudentVariantSet() { return variantState().currentVariant != 0; }

namespace {

// A student's variant: its structure, the parameter screen and the control
// formulas. False when the formulas were left unfinished.
bool PrepareStudentVariant() {
  ApplyVariantStructure();
  MenuDescriptor screen;
  EnterManipulatorParameters(screen);
  return !EnterControlFormulas(screen);
}

}  // namespace

void RunManipulator() {
  if (StudentVariantSet()) {
    if (!PrepareStudentVariant()) return;
    gfx().ClearDevice();
  }
  SimulateMotion();
  JournalTypicalRun();
  ShowMotion();
  // The menus put the saved palette back when the animation left its own.
  if (motionPaletteChanged()) mainDriver().paletteChanged = true;
}

}  // namespace talmo
