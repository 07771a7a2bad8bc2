// The student's way into the typical calculation: the variant number, the
// offers to save the old variant's data and to load the new one's, surname
// and group, and the training before a new variant.
#pragma once

#include <string>

namespace talmo {

// The variant number dialog at y0 and all that follows a change of variant.
// Returns variantText, the number as typed.
const std::string& ChooseVariant(int y0);

// Surname with initials, then group, each confirmed; then the full title.
void EnterIdentity(int y0);

// The typed variant number as a decimal integer: leading blanks and a sign
// allowed, reading stops at the first non-digit, no digits give 0. A number
// of more digits than a 16-bit word holds reads as 32768, never as what it
// would wrap round to.
int ReadVariantNumber(const char* text);

// Test seam: the training a new student's variant begins with (nullptr: the
// real one). The layer's reset puts the real one back.
void SetTrainingForTesting(void (*training)());

}  // namespace talmo
