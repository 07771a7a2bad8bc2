/*
 * Builds journal entries from the shared variantState() and motionRecord(). Both are read at the
 * moment of the call, so a run has to be journalled while they still describe it. Parameters and
 * formulas are taken as text, passed through PlainText and trimmed, while the two closing
 * distances are computed afresh from a table row by the kinematics functions. JournalTypicalRun
 * and JournalStudentFile hand over a finished line; StudentForJournal only returns its record.
 */
#include "manipulator/journal_events.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "manipulator/kinematics.h"
#include "manipulator/parameters.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "text/text_engine.h"

namespace talmo {

namespace {

// The parameter screen's names of fields 1 … 16.
constexpr const char* kParameterNames[kParameterFields] = {
    "r1", "r2", "r3", "φ1(0)", "φ2(0)", "φ3(0)", "xM(0)", "yM(0)",
    "xD(0)", "yD(0)", "xD(τ)", "yD(τ)", "βx", "βy", "δ", "τ"};

std::string Trimmed(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  // A text of spaces alone has to leave here, since substr from npos would throw.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string ParametersAsShown() {
  std::string data;
  for (int field = 1; field <= kParameterFields; ++field) {
    if (field > 1) data += ", ";
    data += kParameterNames[field - 1];
    data += " = " + Trimmed(PlainText(ParameterValueText(field).c_str()));
  }
  return data;
}

std::string FormulasAsShown() {
  std::string formulas;
  const VariantState& v = variantState();
  for (int k = 0; k < kFormulaSlots; ++k) {
    if (k > 0) formulas += '\n';
    // An absent slot still keeps its line, so line k + 1 belongs to slot k: with slot 1 absent the
    // second line is empty.
    if (!v.slots[k].absent) formulas += Trimmed(PlainText(v.slots[k].text.c_str()));
  }
  return formulas;
}

std::string FourDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", value);
  return text;
}

}  // namespace

JournalStudent StudentForJournal() {
  const VariantState& v = variantState();
  JournalStudent student;
  student.surname = Trimmed(PlainText(v.studentName.c_str()));
  student.group = Trimmed(PlainText(v.studentGroup.c_str()));
  if (v.currentVariant != 0) student.variant = std::to_string(v.currentVariant);
  return student;
}

void JournalTypicalRun() {
  const VariantState& v = variantState();
  if (v.currentVariant == 0) return;
  const MotionRecord& record = motionRecord();
  JournalLine line(journal::kTypicalRun);
  line.Set(JournalColumn::kData, ParametersAsShown()).Set(JournalColumn::kFormulas, FormulasAsShown());
  if (record.failure == MotionFailure::kNone) {
    line.Set(JournalColumn::kResult, journal::kCompleted);
  } else {
    line.Set(JournalColumn::kResult, journal::kCut).Set(JournalColumn::kStep, record.failedStep);
  }
  if (record.computedFrames > 0) {
    // The last row whose frame was computed: with 16 frames to a row, 40 computed frames give 39 /
    // 16 = 2, the row of frame 32, and a whole run of 161 gives row 10.
    const TableRow& row = record.rows[std::min((record.computedFrames - 1) / kFramesPerRow, kTableRows - 1)];
    // The row holds no D and no P4, so D is found again from the row's time and P4 from its
    // angles.
    const PlanePoint d = PartAt(v.data, row.t).position;
    LinkPose pose;
    for (int k = 0; k < 3; ++k) pose.r[k] = LinkLength(k + 1);
    pose.phi = {row.phi1, row.phi2, row.phi3};
    const PlanePoint p4 = LinkageGeometry(v.structure, pose)[4];
    line.Set(JournalColumn::kMD, FourDecimals(std::hypot(row.xM - d.x, row.yM - d.y)))
        .Set(JournalColumn::kP4M, FourDecimals(std::hypot(p4.x - row.xM, p4.y - row.yM)));
  }
  Journal(line);
}

void JournalStudentFile(std::string_view event, const std::string& fullName) {
  Journal(JournalLine(event).Set(JournalColumn::kFile, Cp866ToUtf8(fullName)));
}

}  // namespace talmo
