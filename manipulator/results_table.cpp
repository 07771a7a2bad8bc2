/*
 * Shows the numerical results of a run as a table with remarks beneath it, and supplies the same
 * headers, cells and remarks as text for use away from the screen. ShowResultsTable asks
 * ResultRows how many rows were computed, draws each ResultCell against its column's right edge,
 * then wraps and colours what RunNotes returns. Cell values come from the motion record passed in,
 * while the last column's name and the verdict also depend on the current variant, so record and
 * variant must belong together.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/start_record.h"
#include "manipulator/animation.h"
#include "manipulator/graphs.h"
#include "manipulator/kinematics.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

constexpr int kColumns = kResultColumns;
// The row step is also the normal distance between the remarks under the table.
constexpr int kHeaderY = 61, kFirstRowY = 86, kRowStep = 14;

struct TableColumn {
  const char* header;
  // Text ends 4 pixels left of this edge: in the second column a cell ends at 101, and the header
  // starts at 101 - 30 = 71.
  int rightEdge;
  int headerOffset;  // the header starts this far left of the right edge − 4
  // Applied to a double by FormatTableValue; the result may have at most seven characters.
  const char* format;
};

// The order must match the cases in CellValue. The last header is the one for horizontal movement
// of the support; ResultHeader replaces it when the support moves vertically.
const TableColumn kTable[kColumns] = {
    {"t", 50, 25, "%#4.3lf"},
    {"x#<M#=", 105, 30, "%#6.3lf"},
    {"y#<M#=", 160, 30, "%#6.3lf"},
    {"v#<Mx#=", 215, 35, "%#6.3lf"},
    {"v#<My#=", 270, 35, "%#6.3lf"},
    {"#f#<1#=", 320, 30, "%#6.3lf"},
    {"#f#<2#=", 370, 30, "%#6.3lf"},
    {"#f#<3#=", 420, 30, "%#6.3lf"},
    {"#w#<1z#=", 475, 37, "%#6.3lf"},
    {"#w#<2z#=", 530, 37, "%#6.3lf"},
    {"#w#<3z#=", 585, 37, "%#6.3lf"},
    {"v#<Cx#=", 640, 36, "%#6.3lf"},
};

// Expects a row and a column already in range; ResultCell sees to that.
double CellValue(const MotionRecord& r, int row, int column) {
  const TableRow& v = r.rows[row];
  switch (column) {
    case 0: return v.t;
    case 1: return v.xM;
    case 2: return v.yM;
    case 3: return v.vMx;
    case 4: return v.vMy;
    case 5: return v.phi1;
    case 6: return v.phi2;
    case 7: return v.phi3;
    // The last four columns are not stored in the rows but taken from the control curves at the
    // frame the row stands for: column 9 in row 2 reads curve 1 at frame 2 * kFramesPerRow.
    default: return r.control[column - 8][row * kFramesPerRow];
  }
}

void DrawCentred(int y, const char* text) { DrawTextAt(display().centreX - TextWidth(text) / 2, y, text); }

// The lines under the table, each in its colour.
struct NoteLine {
  std::string text;
  int colour;
};

int ToneColour(RunNote::Tone tone) {
  // On a monochrome display all tones share the colour of plain remarks, so the wording alone must
  // carry the verdict.
  if (display().monoDisplay) return 15;
  switch (tone) {
    case RunNote::kGood: return 10;
    case RunNote::kDoubtful: return 14;
    case RunNote::kBad: return 12;
    default: return 15;
  }
}

// The run's remarks as the screen's width takes them: a line too wide is
// broken at its last blank that lets it fit (and so on).
void AddWrapped(std::vector<NoteLine>& lines, const std::string& text, int colour) {
  // Leaves about 10 pixels free on each side, as the lines are drawn centred.
  const int width = display().maxX - 20;
  size_t from = 0;
  // With "<=" an empty text still yields one empty line, and so does a line end at the very end of
  // the text.
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    while (TextWidth(line.c_str()) > width) {
      // Steps back from blank to blank until the part before it fits. The test for cut > 0 keeps
      // cut - 1 from wrapping round.
      size_t cut = line.rfind(' ');
      while (cut != std::string::npos && cut > 0 && TextWidth(line.substr(0, cut).c_str()) > width)
        cut = line.rfind(' ', cut - 1);
      // No blank helps, so the rest stays one line although it is too wide.
      if (cut == std::string::npos || cut == 0) break;
      lines.push_back({line.substr(0, cut), colour});
      // The blank at the break is dropped and the remainder is measured again; it is shorter each
      // time, so the loop ends.
      line = line.substr(cut + 1);
    }
    lines.push_back({line, colour});
    from = end + 1;
  }
}

}  // namespace

std::string ResultHeader(int column) {
  if (column == kColumns - 1 && SupportMovesVertically(variantState().structure.support)) return "v#<Cy#=";
  return kTable[std::clamp(column, 0, kColumns - 1)].header;
}

// A row counts if the frame it stands for was computed. With 16 frames to a row, 40 computed
// frames would give 3 rows, for frames 0, 16 and 32.
int ResultRows(const MotionRecord& r) {
  int rows = 0;
  while (rows < kTableRows && rows * kFramesPerRow < r.computedFrames) ++rows;
  return rows;
}

std::string ResultCell(const MotionRecord& r, int row, int column) {
  char cell[64];
  // Row and column are brought into range, so an index outside the table gives the nearest cell.
  column = std::clamp(column, 0, kColumns - 1);
  FormatTableValue(CellValue(r, std::clamp(row, 0, kTableRows - 1), column), kTable[column].format, cell,
                   sizeof cell);
  return cell;
}

std::vector<RunNote> RunNotes(const MotionRecord& r) {
  std::vector<RunNote> notes;
  char remark[200];
  FormatMotionRemark(r, false, remark, sizeof remark);
  if (remark[0]) notes.push_back({remark, RunNote::kPlain});
  // In classic mode the list ends with the remark on the motion, and no verdict is added.
  if (startRecord().classic) return notes;
  const VariantState& v = variantState();
  if (r.findings.deadPosition) notes.push_back({DeadPositionRemark(r.findings.deadTime), RunNote::kBad});
  const RunVerdict verdict = JudgeRun(r.findings, v.data);
  // The letter names the axis along which the support moves.
  const std::string text = VerdictText(verdict, SupportMovesVertically(v.structure.support) ? 'y' : 'x');
  // One sentence a line: M and D, P4 and M (right formulas whose P4 strayed
  // all the same are doubtful), and C only when it strays.
  const RunNote::Tone tones[3] = {
      verdict.reached ? RunNote::kGood : RunNote::kBad,
      !verdict.followed ? RunNote::kBad : verdict.gap <= kScreenGapLimit ? RunNote::kGood : RunNote::kDoubtful,
      RunNote::kBad};
  // The tones above are matched to the lines of the verdict by position, so they depend on the
  // order of sentences in VerdictText. At most three lines are taken, and a shorter verdict ends
  // the loop early.
  size_t from = 0;
  for (int i = 0; from <= text.size() && i < 3; ++i) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    notes.push_back({text.substr(from, end - from), tones[i]});
    from = end + 1;
  }
  return notes;
}

void FormatTableValue(double value, const char* format, char* out, int size) {
  // Only an exact zero is written this way; 0.0001 still appears as 0.000. The two blanks take the
  // place of the second and third decimals.
  if (value == 0) {
    std::snprintf(out, size, "0.0  ");
    return;
  }
  // The returned length is that of the full text even if it was cut to the buffer. 999.999 has
  // seven characters and stays; 1000.000 has eight and becomes asterisks.
  if (std::snprintf(out, size, format, value) > 7) std::snprintf(out, size, "*******");
}

void ShowResultsTable() {
  const MotionRecord& r = motionRecord();
  const VariantState& v = variantState();
  gfx().ClearDevice();
  RestoreMotionPalette();
  ColourGuard keep(15);

  DrawCentred(20, "Численные результаты моделирования"_cp866);
  DrawCentred(35, v.fullTitle.c_str());
  for (int c = 0; c < kColumns; ++c)
    DrawTextAt(kTable[c].rightEdge - 4 - kTable[c].headerOffset, kHeaderY, ResultHeader(c).c_str());
  // A run cut short shows the rows it computed.
  const int rows = ResultRows(r);
  for (int j = 0; j < rows; ++j) {
    for (int c = 0; c < kColumns; ++c) {
      const std::string cell = ResultCell(r, j, c);
      DrawTextAt(kTable[c].rightEdge - 4 - TextWidth(cell.c_str()), kFirstRowY + kRowStep * j, cell.c_str());
    }
  }

  // Wrapped before the spacing is worked out, because the number of lines on the screen decides
  // it.
  std::vector<NoteLine> notes;
  for (const RunNote& note : RunNotes(r)) AddWrapped(notes, note.text, ToneColour(note.tone));
  // The lines close up where the screen would not hold them 14 apart.
  const int first = kFirstRowY + kRowStep * rows + 14;
  const int last = display().maxY - 18;
  // With the first line at 400, the last allowed at 461 and six lines, 400 + 5 * 14 = 470 is too
  // low, so the step becomes 61 / 5 = 12. It is never less than 11, and a single line skips the
  // division by zero gaps.
  int step = kRowStep;
  if (notes.size() > 1 && first + step * static_cast<int>(notes.size() - 1) > last)
    step = std::max(11, (last - first) / static_cast<int>(notes.size() - 1));
  for (size_t i = 0; i < notes.size(); ++i) {
    SetColour(notes[i].colour);
    DrawCentred(first + step * static_cast<int>(i), notes[i].text.c_str());
  }
  // The key itself is not used; the call keeps the table on the screen until one is pressed.
  uint8_t ascii, scan;
  ReadKeyWithHelp(ascii, scan);
}

}  // namespace talmo
