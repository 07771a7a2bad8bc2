// The one door to the help system. The consultant lives above the dialog
// toolkit, so it installs itself here at start-up; every F1 in the toolkit
// (yes/no questions, key reads with help) comes through OpenHelpSystem.
#pragma once

namespace talmo {

using HelpSystem = void (*)();

// Installs the help system (nullptr: F1 does nothing).
void SetHelpSystem(HelpSystem handler);
// Opens the help system, if one is installed, and returns when it closes.
void OpenHelpSystem();

}  // namespace talmo
