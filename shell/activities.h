// The entry points of the activities the menus lead to: the assignment
// check and the typical calculation's variants, parameters, formulas,
// simulation and animation, as the main loop and the menus call them.
#pragma once

#include <cstdint>

namespace talmo {

// The individual assignment check (main-loop state 4).
void RunAssignmentCheck();
// Typical calculation, item 1: the demonstration variant "31" is chosen.
void ChooseDemonstrationVariant(int16_t boxTop);
// Typical calculation, item 2: the student and the variant are identified.
void IdentifyStudentVariant(int16_t boxTop);
// Leaving a student's variant: the offer to save the student's data.
void OfferSaveOfStudentVariant(int16_t boxTop, bool withName);
// Main-loop states 1 and 2: parameters, control formulas, simulation,
// animation and results.
void RunManipulator();
// Whether a student's variant is set.
bool StudentVariantSet();

}  // namespace talmo
