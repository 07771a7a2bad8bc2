// The graphs of the four control quantities against time and the table of
// numerical results of the last simulated motion.
#pragma once

#include <string>
#include <vector>

#include "manipulator/simulation.h"

namespace talmo {

// The quantities in curve order: ω1z, ω2z, ω3z, vC.
constexpr int kGraphQuantities = 4;

// The marked-up name of quantity i; vC is vCx or vCy by the variant's
// support.
std::string QuantityName(int quantity);

// The menu of the graphs, until its last item.
void ShowGraphs();

// One graph of quantity i from its 161 frame values, of which the first
// `frames` were computed, until a key (F1 opens the consultant and keeps
// waiting). The time axis runs to τ; the curve of a whole run (161 frames)
// goes on to the axis's end along its last segment, the curve of a run cut
// short ends at the time of its last computed frame (and a run that computed
// none has no curve).
void PlotCurve(int quantity, const double values[], int frames);
// The same graph drawn on the active page, without the wait.
void DrawCurve(int quantity, const double values[], int frames);

// The table of results, until a key (F1 opens the consultant and keeps
// waiting).
void ShowResultsTable();

// The table's columns: t, xM, yM, vMx, vMy, φ1, φ2, φ3, ω1z, ω2z, ω3z, vC.
constexpr int kResultColumns = 12;
// Column c's header (marked up; vC is vCx or vCy by the variant's support).
std::string ResultHeader(int column);
// The rows of the table a run computed (11 for a whole run).
int ResultRows(const MotionRecord& record);
// Row j's value in column c as the table writes it.
std::string ResultCell(const MotionRecord& record, int row, int column);

// What the table says of the run under its rows, one sentence a note: the
// remark on a run cut short; and, but under --classic, the remark on a
// dead position and the verdict (manipulator/kinematics.h).
struct RunNote {
  enum Tone : int8_t { kPlain, kGood, kDoubtful, kBad };
  std::string text;  // marked up; a remark of two lines keeps its line end
  Tone tone = kPlain;
};
std::vector<RunNote> RunNotes(const MotionRecord& record);

// A table value as the table writes it: an exact 0 as "0.0  ", a value
// whose formatted text is longer than 7 characters as seven asterisks.
// `out` holds at least 8 characters and the NUL.
void FormatTableValue(double value, const char* format, char* out, int size);

}  // namespace talmo
