// The control formulas of a student's variant: the screen on which the four
// formulas for ω1z, ω2z, ω3z and vCx (vCy) are typed, corrected and
// confirmed, and their join into one code for the simulation.
#pragma once

#include <string>

#include "ui/menu.h"

namespace talmo {

// The screen, built into `menu`; true (abandoned) when the student finished
// with a slot absent, or when the four formulas could not be joined. The
// menu is released either way.
bool EnterControlFormulas(MenuDescriptor& menu);
void BuildFormulaMenu(MenuDescriptor& menu);
// The instructions for the variant's fourth quantity, vCx or vCy.
std::string FormulaInstructions(char letter);

// Edits, compiles and stores formula slot s (0 … 3) starting from `text`,
// with the prompt box at promptY; form 0 asks to enter, 1 to correct.
void EditFormulaSlot(MenuDescriptor& menu, int s, const std::string& text, int promptY, int form);

// The four slots' codes joined into the variant's merged code, their
// constants moved into value slots 14 on one after the other. False, with
// nothing joined, when the constants together do not fit the value table.
bool JoinFormulas();

}  // namespace talmo
