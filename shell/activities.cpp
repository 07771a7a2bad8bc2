#include "shell/activities.h"

#include "training/training.h"

namespace talmo {

// The assignment check starts with the training; until the check itself is
// built, the training is all of it.
void RunAssignmentCheck() { RunTraining(); }

// Placeholders until the activities are built: each returns at once and no
// student's variant is ever set.
void ChooseDemonstrationVariant(int16_t) {}
void IdentifyStudentVariant(int16_t) {}
void OfferSaveOfStudentVariant(int16_t, bool) {}
void RunManipulator() {}
bool StudentVariantSet() { return false; }

}  // namespace talmo
