// The variant of the typical calculation "K-3" and the student who works on
// it: the variant number and titles, the surname and group, the structure of
// each variant's three-link manipulator, the variant's data, and the four
// control-formula slots with their joined code. Everything of the typical
// calculation reads this state; it changes only through the operations
// below, the parameter and formula screens, and the student data file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formula/variables.h"

namespace talmo {

// ---------------------------------------------------------------------------
// Variant structure: the linkage P0 (the pivot O) … P4 (where the gripper M
// must be) of four straight segments S1 … S4, each a piece of one link.
//   S1: P0 → P1, length m1·r1, direction φ1 + q1·90°
//   Si: P(ai) → Pi, length mi·r(ki), direction φ(ki) + qi·90°   (i = 2, 3, 4)
// P3 is the support C. `support`: 0 a wheel on a horizontal rail below C,
// 1 a wheel on a vertical rail right of C, 4 a slider in a horizontal guide,
// 5 a slider in a vertical guide; its lowest bit: C moves vertically, so the
// fourth control quantity is vCy. `strip`: the restriction strip of the
// parameter screen works on xD(0) (1) or yD(0) (0). O stands dx, dy pixels
// from the screen centre (positive dy downwards).
struct VariantStructure {
  int8_t m1, q1, a2, k2, m2, q2, a3, k3, m3, q3, a4, k4, m4, q4, support, strip, dx, dy;
};

constexpr int kStudentVariants = 30;
constexpr int kDemonstrationNumber = 31;  // typed for the demonstration

// Variants 1 … 30, one row each (kVariantStructures[v - 1]).
inline constexpr std::array<VariantStructure, kStudentVariants> kVariantStructures = {{
    //m1 q1 a2 k2 m2 q2 a3 k3 m3 q3 a4 k4 m4 q4 sup str   dx   dy
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 1, 2, 3, 2, 0, 0, 0, 0, 85},     // 1
    {1, 0, 1, 2, 1, 1, 2, 3, 1, 0, 1, 2, 2, 0, 4, 1, 100, 85},   // 2
    {1, 0, 0, 1, 2, 1, 1, 3, 1, 0, 2, 2, 1, 0, 5, 1, 0, 0},      // 3
    {2, 0, 1, 1, 1, 1, 2, 3, 1, 0, 1, 2, 1, 0, 0, 0, 0, 0},      // 4
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 2, 2, 2, 0, 0, 0, 0, 85},     // 5
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 2, 3, 1, 2, 0, 1, 0, -42},    // 6
    {1, 0, 0, 1, 2, 1, 1, 3, 1, 0, 2, 2, 1, 0, 4, 1, 0, 0},      // 7
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 3, 3, 2, 3, 0, 1, 0, 85},     // 8
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 1, 2, 3, 2, 0, 5, 1, 0, 85},     // 9
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 1, 2, 2, 1, 4, 0, 0, 0},      // 10
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 3, 3, 2, 0, 0, 0, 0, 85},     // 11
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 2, 2, 2, 0, 4, 1, 0, -85},    // 12
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 3, 3, 3, 2, 0, 0, 0, 0, 85},     // 13
    {1, 1, 0, 1, 1, 0, 1, 3, 1, 0, 2, 2, 1, 0, 4, 1, 0, 85},     // 14
    {2, 0, 1, 1, 1, 3, 2, 3, 1, 0, 1, 2, 1, 0, 0, 0, 0, 85},     // 15
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 2, 2, 3, 1, 0, 1, 0, 100, 0},    // 16
    {2, 0, 1, 1, 1, 3, 2, 3, 1, 0, 1, 2, 1, 0, 5, 1, 0, 85},     // 17
    {1, 0, 1, 2, 1, 2, 2, 3, 1, 0, 1, 2, 2, 0, 4, 0, 0, 85},     // 18
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 2, 2, 3, 1, 0, 0, 1, 0, 85},     // 19
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 2, 3, 2, 2, 5, 1, 0, -85},    // 20
    {1, 0, 1, 2, 1, 1, 2, 3, 1, 0, 1, 2, 2, 0, 5, 0, 0, 0},      // 21
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 2, 3, 2, 1, 0, 1, 100, 85},   // 22
    {1, 0, 1, 2, 1, 2, 2, 3, 1, 0, 1, 2, 2, 0, 5, 0, 0, 0},      // 23
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 2, 2, 3, 1, 0, 5, 0, 0, 85},     // 24
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 2, 2, 3, 1, 0, 0, 1, 0, 85},     // 25
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 2, 3, 2, 1, 5, 0, 100, -85},  // 26
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 2, 2, 3, 2, 0, 5, 1, -100, 85},  // 27
    {2, 0, 1, 1, 1, 1, 2, 3, 1, 0, 1, 2, 1, 0, 5, 0, 0, 85},     // 28
    {1, 0, 1, 1, 1, 0, 1, 3, 1, 0, 2, 2, 1, 0, 0, 0, 0, 0},      // 29
    {1, 0, 1, 2, 1, 0, 2, 3, 1, 0, 3, 3, 2, 0, 0, 0, -100, -85}, // 30
}};

// The demonstration's linkage; O at the screen centre.
inline constexpr VariantStructure kDemonstrationStructure = {1, 0, 1, 2, 1, 0, 2, 3, 1, 1,
                                                             2, 3, 2, 0, 0, 1, 0, 0};

// How the drawing reads the attributes: a length factor other than 1 is 2,
// a link number other than 1 and 2 is link 3.
constexpr int LengthFactor(int m) { return m == 1 ? 1 : 2; }
constexpr int LinkNumber(int k) { return k == 1 || k == 2 ? k : 3; }
// The fourth control quantity is vertical (vCy) for supports 1 and 5.
constexpr bool SupportMovesVertically(int support) { return (support & 1) != 0; }

// ---------------------------------------------------------------------------
// The manipulator's quantities in the value table, where the control
// formulas read and write them by name.
namespace slot {
constexpr int kR1 = 2, kR2 = 3, kR3 = 4;
constexpr int kPhi1 = 5, kPhi2 = 6, kPhi3 = 7;
constexpr int kVMx = 8, kVMy = 9;
constexpr int kOmega1z = 10, kOmega2z = 11, kOmega3z = 12, kVC = 13;
// The first slot after the manipulator's names: the first constant of a
// control formula.
constexpr int kFirstConstant = 14;
}  // namespace slot

constexpr int kManipulatorNames = 14;

// Link length r(k) and joint angle φ(k), k = 1 … 3: they live in value slots
// 2 … 7, so that the control formulas, the calculator and the training's
// save of slots 2 … 9 all see the same numbers.
inline double& LinkLength(int k) { return valueTable()[slot::kR1 + k - 1]; }
inline double& JointAngle(int k) { return valueTable()[slot::kPhi1 + k - 1]; }

// The rest of a variant's data (SI units: metres, radians, seconds).
struct ManipulatorData {
  double xM = 0, yM = 0;          // gripper M at t = 0
  double xD = 0, yD = 0;          // part D at t = 0
  double xDtau = 0, yDtau = 0;    // where D is at t = τ
  double betaX = 0, betaY = 0;    // the shape of D's motion in x and in y
  double delta = 0;               // relative precision of bringing M to D
  double tau = 0;                 // simulation time
  double frameInterval = 0;       // τ/160
  double vDx = 0, vDy = 0;        // velocity of D as the last simulation left it
  double theta = 0;               // wheel angle
  double t = 0;                   // time
};

// ---------------------------------------------------------------------------
// Control formulas, one slot each for ω1z, ω2z, ω3z, vCx (in the order the
// student enters them, whichever variable each defines).
constexpr int kFormulaSlots = 4;

struct FormulaSlot {
  bool absent = true;               // no formula in the slot
  std::string text;                 // as typed (marked-up CP866); empty when absent
  std::vector<int16_t> code;        // postfix; code[0] is the target's value slot
  int16_t slotCount = slot::kFirstConstant;  // value-table size after compiling it alone
  std::vector<double> constants = std::vector<double>(1);  // slots 14, 15, …; at least one
  int16_t codeLength() const { return static_cast<int16_t>(code.size()); }
  int constantCount() const { return slotCount - slot::kFirstConstant; }
  bool operator==(const FormulaSlot&) const = default;
};

// The four formulas joined for the simulation: constants moved to follow
// each other from slot 14 on, intermediate results from firstTemp on.
struct MergedCode {
  std::vector<int16_t> mergedCode;
  int firstTemp = slot::kFirstConstant;
  int mergedLength() const { return static_cast<int>(mergedCode.size()); }
};

// ---------------------------------------------------------------------------
struct VariantState {
  // 0 while no student's variant is loaded and for the demonstration; 1 … 30.
  int16_t currentVariant = 0;
  // The number as the student typed it (CP866); empty when released. It is
  // the name under which the variant's data are offered for saving.
  std::string variantText;
  // "Вариант " + variantText, and with ".  " surname and ", гр. " group.
  std::string variantTitle, fullTitle;
  int16_t variantTitleWidth = 0, fullTitleWidth = 0;
  std::string studentName, studentGroup;  // CP866, empty until typed
  // The file that keeps the student's data (CP866, its full name): loaded
  // for this variant or saved from it; empty when there is none.
  std::string studentFile;

  VariantStructure structure = kDemonstrationStructure;  // in force
  int16_t pivotX = 0, pivotY = 0;  // O on the screen

  ManipulatorData data;
  std::array<FormulaSlot, kFormulaSlots> slots;
  MergedCode merged;

  // The manipulator's name of variable 13; its letter x or y follows the
  // variant's support (vcLetterIndex is the position of that letter).
  std::array<char, 8> vcName{'v', '#', '<', 'C', 'x', '#', '=', 0};
  int vcLetterIndex = 4;

  // The student's variant holds data or formulas that no file keeps: see
  // StudentDataUnsaved.
  bool dataUnsaved = false;
};

// Kept in the typical calculation's record (manipulator/manipulator_state.h).
// At start-up: no variant, no identity,
// no titles, all formula slots absent, the demonstration's structure, zero
// data.
VariantState& variantState();

// variantTitle = "Вариант " + text, fullTitle = variantTitle, both
// measured; the restriction strip of the parameter screen goes off.
void SetVariantTitle(const char* text);
// fullTitle from variantTitle, surname and group, and its width.
void BuildFullTitle();
// With loaded false: the variant data take their defaults, for a student's
// variant those of its own linkage (StudentVariantDefaults; the shared ones
// under --classic). With no student's variant (currentVariant 0) the
// demonstration's structure is installed too, with O at the screen centre.
void SetVariantDefaults(bool loaded);
// Column currentVariant of the structure table in force, the letter of the
// fourth control quantity in variable 13's name, O placed.
void ApplyVariantStructure();
// The manipulator's 14 names in the shared variable table: 0 … 9 with a
// value, 10 … 13 without, then each present slot's target with one; π and
// π/180 in value slots 0 and 1.
void InitFormulaVariables();
// Every formula slot emptied (no text, no code, absent).
void ClearFormulaSlots();
// Every formula slot marked absent, its text kept.
void MarkFormulaSlotsAbsent();

// Whether ending now would lose the student's work: a student's variant
// holds data or formulas that no file keeps (a new variant not loaded from a
// file, or a value or formula changed since the last save or load). The
// demonstration's data never count.
bool StudentDataUnsaved();
// Set by the variant's change and the screens' changes, cleared by a save,
// a load and the variant let go; the host hears of every change.
void SetStudentDataUnsaved(bool unsaved);

// The structure row of variant 1 … 30, or the demonstration's for 0.
const VariantStructure& StructureOf(int variant);

}  // namespace talmo
