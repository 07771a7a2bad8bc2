#include "shell/activities.h"

#include "assignment/assignment_check.h"

namespace talmo {

void RunAssignmentCheck() { AssignmentCheck(); }

// Placeholders until the activities are built: each returns at once and no
// student's variant is ever set.
void ChooseDemonstrationVariant(int16_t) {}
void IdentifyStudentVariant(int16_t) {}
void OfferSaveOfStudentVariant(int16_t, bool) {}
void RunManipulator() {}
bool StudentVariantSet() { return false; }

}  // namespace talmo
