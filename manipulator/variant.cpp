/*
 * Fills and updates the shared variant state: titles, link lengths and angles, motion data,
 * linkage structure, formula slots and the unsaved mark. Lengths and angles go into the value
 * table, the rest into the state record, so the formulas read the former by slot number. Both the
 * defaults and the structure are chosen by currentVariant, which therefore has to be set before
 * they are requested. The variable table is then built from the state, taking its last name from
 * the structure's support and its value marks from the formula slots.
 */
#include "manipulator/variant.h"

#include "base/start_record.h"
#include "manipulator/parameters.h"
#include "manipulator/variant_defaults.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/text_engine.h"

namespace talmo {

namespace {

void PlacePivot() {
  VariantState& state = variantState();
  const DisplayContext& d = display();
  state.pivotX = static_cast<int16_t>(d.centreX + state.structure.dx);
  state.pivotY = static_cast<int16_t>(d.centreY + state.structure.dy);
}

// The constants keep one zero element although slotCount gives a constantCount() of 0, so a
// released slot matches a default-constructed one in these fields.
void ReleaseCode(FormulaSlot& s) {
  s.code.clear();
  s.slotCount = slot::kFirstConstant;
  s.constants.assign(1, 0.0);
}

}  // namespace

bool StudentDataUnsaved() {
  const VariantState& state = variantState();
  return state.dataUnsaved && state.currentVariant != 0;
}

// The host is told only when the combined answer changes, not the raw flag: with currentVariant 0
// the flag is stored but nothing is reported.
void SetStudentDataUnsaved(bool unsaved) {
  const bool was = StudentDataUnsaved();
  variantState().dataUnsaved = unsaved;
  const bool now = StudentDataUnsaved();
  if (now != was && machine().host) host().NoteUnsavedWork(now);
}

void SetVariantTitle(const char* text) {
  VariantState& state = variantState();
  state.variantTitle = std::string("Вариант "_cp866) + text;
  state.fullTitle = state.variantTitle;
  state.variantTitleWidth = TextWidth(state.variantTitle.c_str());
  state.fullTitleWidth = state.variantTitleWidth;
  restrictionStrip().stripOn = false;
}

// Starts again from variantTitle, so repeated calls do not pile up names. A group without a
// surname is left out.
void BuildFullTitle() {
  VariantState& state = variantState();
  state.fullTitle = state.variantTitle;
  if (!state.studentName.empty()) {
    state.fullTitle += ".  ";
    state.fullTitle += state.studentName;
    if (!state.studentGroup.empty()) {
      state.fullTitle += ", гр. "_cp866;
      state.fullTitle += state.studentGroup;
    }
  }
  state.fullTitleWidth = TextWidth(state.fullTitle.c_str());
}

namespace {

// A student's variant starts from data that fit its own linkage: M on the
// end P4, D moving where tracking it keeps clear of dead positions.
void SetStudentVariantDefaults(int variant) {
  const StudentStart start = StudentVariantDefaults(variant);
  for (int k = 1; k <= 3; ++k) {
    LinkLength(k) = start.pose.r[k - 1];
    JointAngle(k) = start.pose.phi[k - 1];
  }
  // Replaces the whole record, wheel angle and time included, so nothing of the previous variant's
  // motion remains.
  variantState().data = start.data;
}

}  // namespace

void SetVariantDefaults(bool loaded) {
  VariantState& state = variantState();
  const bool ownStart = state.currentVariant >= 1 && state.currentVariant <= kStudentVariants;
  if (!loaded && ownStart && !startRecord().classic) {
    SetStudentVariantDefaults(state.currentVariant);
  } else if (!loaded) {
    LinkLength(1) = 0.953;
    LinkLength(2) = 0.847;
    LinkLength(3) = 0.457;
    JointAngle(1) = 0.9;
    JointAngle(2) = 3.37;
    JointAngle(3) = 2.87;
    ManipulatorData& m = state.data;
    m.theta = 0;
    m.xM = -1.113;
    m.yM = 0.8;
    m.xD = -0.748;
    m.yD = -0.5;
    m.xDtau = 1;
    m.yDtau = 0.2;
    m.betaX = 1;
    m.betaY = 1;
    m.vDx = 0.232;
    m.vDy = -0.154;
    m.delta = 0.022;
    m.tau = 1.2;
    // Derived from tau, here 1.2 / 160 = 0.0075 s; a change of tau needs this recomputed.
    m.frameInterval = m.tau / 160;
    m.t = 0;
  }
  // Runs for loaded data too, since it depends on the variant number alone.
  if (state.currentVariant == 0) {
    state.structure = kDemonstrationStructure;
    const DisplayContext& d = display();
    state.pivotX = d.centreX;
    state.pivotY = d.centreY;
  }
}

const VariantStructure& StructureOf(int variant) {
  if (variant >= 1 && variant <= kStudentVariants) return kVariantStructures[variant - 1];
  return kDemonstrationStructure;
}

void ApplyVariantStructure() {
  VariantState& state = variantState();
  state.structure = StructureOf(state.currentVariant);
  // Support 4 has lowest bit 0 and gives x, support 5 gives y. PlacePivot follows because it reads
  // the offsets of the structure just installed.
  state.vcName[state.vcLetterIndex] = SupportMovesVertically(state.structure.support) ? 'y' : 'x';
  PlacePivot();
}

void InitFormulaVariables() {
  static constexpr const char* kFixedNames[kManipulatorNames - 1] = {
      "#p"_cp866,      "^o"_cp866,      "r#<1#="_cp866,   "r#<2#="_cp866,   "r#<3#="_cp866,
      "#f#<1#="_cp866, "#f#<2#="_cp866, "#f#<3#="_cp866,  "v#<Mx#="_cp866,  "v#<My#="_cp866,
      "#w#<1z#="_cp866, "#w#<2z#="_cp866, "#w#<3z#="_cp866};
  VariantState& state = variantState();
  const char* names[kManipulatorNames];
  for (int i = 0; i < kManipulatorNames - 1; ++i) names[i] = kFixedNames[i];
  // This name comes from the state, not the fixed list, because its letter varies with the
  // support.
  names[slot::kVC] = state.vcName.data();
  InstallVariables(variableTable(), names, kManipulatorNames, -1);
  for (int i = slot::kOmega1z; i <= slot::kVC; ++i) SetHasValue(variableTable().entries[i], false);
  for (const FormulaSlot& s : state.slots) {
    // Guards the read of code[0], which an empty formula does not have.
    if (s.absent || s.code.empty()) continue;
    const int target = s.code[0];
    // A formula whose code[0] is 11 marks entry 11 as having a value, whichever of the four slots
    // holds it.
    if (target >= slot::kOmega1z && target <= slot::kVC) SetHasValue(variableTable().entries[target], true);
  }
}

void ClearFormulaSlots() {
  VariantState& state = variantState();
  for (FormulaSlot& s : state.slots) {
    s.absent = true;
    s.text.clear();
    ReleaseCode(s);
  }
}

void MarkFormulaSlotsAbsent() {
  VariantState& state = variantState();
  for (FormulaSlot& s : state.slots) {
    s.absent = true;
    ReleaseCode(s);
  }
}

}  // namespace talmo
