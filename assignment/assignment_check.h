// The individual assignment check: after a short training the student types
// the data of the homework mechanism (two body groups, two angles, ω1, two
// lengths, two radii) and compares the system's ω2 and vD with the hand
// calculation, as often as wanted, until the work is said to be finished.
#pragma once

#include <string>

#include "assignment/check_answer.h"
#include "ui/menu.h"

namespace talmo {

// The whole activity, entered from the first item of the main menu: the
// training, then CheckVisit.
void AssignmentCheck();
// The activity after its training: the data start from the defaults, then
// entry screen, result panel, a key and the question whether the work is
// finished, until the student says yes.
void CheckVisit();

// The entry screen: a menu of the nine fields with their values; Enter on a
// field asks for a new value, F1 opens the consultant, F2 the calculator,
// F10 leaves. Accepted values are stored in `parameters` at once.
void EnterCheckParameters(CheckParameters& parameters);

// The entry screen's menu for a panel whose top left is the origin.
void BuildCheckEntryMenu(MenuDescriptor& menu, const CheckParameters& parameters);
// A field's value as its value box shows it: "%2i" for A and B, "%#5.2lf"
// for the others, underlined, a leading blank kept in front of the line.
std::string FormatCheckValue(const CheckParameters& parameters, int field);

// Menu entries of the entry screen besides the fields 1 to 9.
namespace check_entry {
constexpr int kInstructions = 10;
constexpr int kInputArea = 16;
constexpr int kFooter = 17;
// Entry of field k's value box.
constexpr int ValueEntry(int field) { return field + 17; }
constexpr int kPanelTop = 20;
}  // namespace check_entry

// Clears the screen and draws the result panel with the data line and the
// answer.
void ShowCheckResult(const CheckParameters& parameters);
// The left edge of the result panel's centred header line.
int CheckResultLeft();

}  // namespace talmo
