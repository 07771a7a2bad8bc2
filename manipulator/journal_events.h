// The typical calculation's part of the journal: the student at the
// keyboard (the name and group typed for a variant), each run of a
// student's variant, and the student file saved or loaded.
#pragma once

#include <string>
#include <string_view>

#include "base/journal.h"

namespace talmo {

// The surname and group last typed, and the student's variant while one is
// chosen.
JournalStudent StudentForJournal();

// After the motion of a student's variant has been computed: the variant,
// its sixteen parameters and four formulas as the screens show them,
// completed or cut at its step, and |M − D| and |P4 − M| at the last table
// row computed. The demonstration is nobody's work and is not journalled.
void JournalTypicalRun();

// A student file saved or loaded under `fullName` (CP866).
void JournalStudentFile(std::string_view event, const std::string& fullName);

}  // namespace talmo
