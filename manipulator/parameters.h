// The parameter screen of a student's variant: the sixteen quantities of the
// manipulator and of the part D, each entered in its field with its range,
// and the hidden restriction strip (Ctrl+F10) that sets the range of one
// initial coordinate of D.
#pragma once

#include <array>
#include <string>

#include "ui/menu.h"

namespace talmo {

constexpr int kParameterFields = 16;

// The ranges, inclusive, indexed by field number 1 … 16 (index 0 unused):
// r1 r2 r3, φ1(0) φ2(0) φ3(0), xM(0) yM(0), xD(0) yD(0), xD(τ) yD(τ), βx βy, δ, τ.
inline constexpr std::array<double, kParameterFields + 1> kParameterLeast = {
    0, 0.37, 0.37, 0.37, 0.05, 0.05, 0.05, -5, -5, -5, -5, -5, -5, 0.01, 0.01, 0.009, 1};
inline constexpr std::array<double, kParameterFields + 1> kParameterGreatest = {
    0, 1.4, 1.4, 1.4, 6.2, 6.2, 6.2, 5, 5, 5, 5, 5, 5, 100, 100, 0.059, 2};

constexpr int kFieldXD0 = 9, kFieldYD0 = 10, kFieldTau = 16;

// The strip opens reaching this far either side of its coordinate, and never
// past the coordinate field's own range widened by that reach: the widest
// range the screen gives an initial coordinate of D, whatever was entered on
// earlier visits.
constexpr double kStripReach = 4;
inline constexpr double kStripLeast = kParameterLeast[kFieldXD0] - kStripReach;
inline constexpr double kStripGreatest = kParameterGreatest[kFieldXD0] + kStripReach;

// The quantity field 1 … 16 edits.
double& ParameterValue(int field);
// Stores a value of field 1 … 16; τ also sets the frame interval τ/160.
void StoreParameter(int field, double value);

// The strip's state, kept until the next variant title. Its bounds refer to
// xD(0) when the variant's `strip` is 1 and to yD(0) when it is 0. While
// stripOn, that coordinate is entered within [stripLow, stripHigh].
struct RestrictionStripState {
  bool stripOn = false;
  double stripLow = 0, stripHigh = 0;  // the bounds the student set
  double stripMin = 0, stripMax = 0;   // their limits, fixed at the first opening
};
// Kept in the typical calculation's record (manipulator/manipulator_state.h).
RestrictionStripState& restrictionStrip();

// The field the strip works on (9 or 10) for the structure in force.
int StripField();
// The range of field 1 … 16 as the screen applies it now.
void FieldRange(int field, double& least, double& greatest);

// M(0) farther than this from the linkage's end P4(0) is offered to be put
// there when the screen ends.
constexpr double kStartGapLimit = 0.001;  // metres

// The screen, built into `menu` and run until F10; the menu is released.
// But under --classic, F10 first checks that the gripper M starts on the
// linkage's end P4: farther than kStartGapLimit, a message gives the
// distance and offers to put M(0) at P4(0) (or, where P4(0) lies outside
// the fields' range, says so).
void EnterManipulatorParameters(MenuDescriptor& menu);
void BuildParameterMenu(MenuDescriptor& menu);
// The value of field k as its box shows it ("#_" "%#4.3lf" "#_").
std::string ParameterValueText(int field);

// The strip at the bottom of the screen, over the parameter screen's menu
// (its instructions and input-area entries name where the calculator and
// the number entry go).
void RestrictionStrip(MenuDescriptor& parameterMenu, int instructionsEntry, int inputEntry);

}  // namespace talmo
