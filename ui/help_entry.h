// The one door to the help system. The consultant lives above the dialog
// toolkit, so it installs itself here at start-up; every F1 in the toolkit
// (yes/no questions, key reads with help) comes through OpenHelpSystem.
#pragma once

namespace talmo {

using HelpSystem = void (*)();

// The help system is shown with white light edges: lightColour is this
// while it is open, and the caller's comes back when it closes.
constexpr int kHelpLightColour = 15;

// Installs the help system (nullptr: F1 does nothing).
void SetHelpSystem(HelpSystem handler);
// Opens the help system, if one is installed, in its light colour, and
// returns when it closes.
void OpenHelpSystem();

}  // namespace talmo
