#include "shell/activities.h"

#include "manipulator/animation.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"
#include "platform/machine.h"
#include "shell/main_driver.h"

namespace talmo {

// Placeholders until the activities are built: each returns at once and no
// student's variant is ever set.
void RunAssignmentCheck() {}
void ChooseDemonstrationVariant(int16_t) {
  variantState().currentVariant = 0;
  SetVariantTitle("31");
  SetVariantDefaults(false);
}
void IdentifyStudentVariant(int16_t) {}
void OfferSaveOfStudentVariant(int16_t, bool) {}
bool StudentVariantSet() { return false; }

void RunManipulator() {
  SimulateMotion();
  ShowMotion();
  // The menus put the saved palette back when the animation left its own.
  if (motionPaletteChanged()) mainDriver().paletteChanged = true;
}

}  // namespace talmo
