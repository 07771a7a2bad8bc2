#include "shell/activities.h"

#include "assignment/assignment_check.h"
#include "manipulator/animation.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"
#include "shell/main_driver.h"

namespace talmo {

void RunAssignmentCheck() { AssignmentCheck(); }

// The demonstration: variant "31" with the default data and its own
// structure.
void ChooseDemonstrationVariant(int16_t) {
  variantState().currentVariant = 0;
  SetVariantTitle("31");
  SetVariantDefaults(false);
}

// Placeholders until the student's variant is built: each returns at once
// and no student's variant is ever set.
void IdentifyStudentVariant(int16_t) {}
void OfferSaveOfStudentVariant(int16_t, bool) {}
bool StudentVariantSet() { return false; }

void RunManipulator() {
  // Nothing to run before a variant has been chosen.
  if (variantState().variantTitle.empty()) return;
  SimulateMotion();
  ShowMotion();
  // The menus put the saved palette back when the animation left its own.
  if (motionPaletteChanged()) mainDriver().paletteChanged = true;
}

}  // namespace talmo
