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

constexpr int kColumns = 12;
constexpr int kHeaderY = 61, kFirstRowY = 86, kRowStep = 14;

struct TableColumn {
  const char* header;
  int rightEdge;
  int headerOffset;  // the header starts this far left of the right edge − 4
  const char* format;
};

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
    default: return r.control[column - 8][row * kFramesPerRow];
  }
}

void DrawCentred(int y, const char* text) { DrawTextAt(display().centreX - TextWidth(text) / 2, y, text); }

// The lines under the table, each in its colour.
struct NoteLine {
  std::string text;
  int colour;
};

// The run's remarks as the screen's width takes them: a line too wide is
// broken at its last blank that lets it fit (and so on).
void AddWrapped(std::vector<NoteLine>& lines, const std::string& text, int colour) {
  const int width = display().maxX - 20;
  size_t from = 0;
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(from, end - from);
    while (TextWidth(line.c_str()) > width) {
      size_t cut = line.rfind(' ');
      while (cut != std::string::npos && cut > 0 && TextWidth(line.substr(0, cut).c_str()) > width)
        cut = line.rfind(' ', cut - 1);
      if (cut == std::string::npos || cut == 0) break;
      lines.push_back({line.substr(0, cut), colour});
      line = line.substr(cut + 1);
    }
    lines.push_back({line, colour});
    from = end + 1;
  }
}

// What the additions say of the run under its table: the dead position the
// linkage passed, and the verdict, its failures in red and its successes in
// green (all white on the monochrome adapter).
void AddVerdict(std::vector<NoteLine>& lines, const MotionRecord& r, const VariantState& v) {
  const bool mono = display().monoDisplay;
  const int good = mono ? 15 : 10, doubtful = mono ? 15 : 14, bad = mono ? 15 : 12;
  if (r.findings.deadPosition) AddWrapped(lines, DeadPositionRemark(r.findings.deadTime), bad);
  const RunVerdict verdict = JudgeRun(r.findings, v.data);
  const char letter = SupportMovesVertically(v.structure.support) ? 'y' : 'x';
  const std::string text = VerdictText(verdict, letter);
  // One sentence a line: M and D, P4 and M (right formulas whose P4 strayed
  // all the same in yellow), and C only when it strays.
  const int colours[3] = {verdict.reached ? good : bad,
                          !verdict.followed ? bad : verdict.gap <= kScreenGapLimit ? good : doubtful, bad};
  size_t from = 0;
  for (int i = 0; from <= text.size() && i < 3; ++i) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    AddWrapped(lines, text.substr(from, end - from), colours[i]);
    from = end + 1;
  }
}

}  // namespace

void FormatTableValue(double value, const char* format, char* out, int size) {
  if (value == 0) {
    std::snprintf(out, size, "0.0  ");
    return;
  }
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
  for (int c = 0; c < kColumns; ++c) {
    const char* header = kTable[c].header;
    if (c == kColumns - 1 && SupportMovesVertically(v.structure.support)) header = "v#<Cy#=";
    DrawTextAt(kTable[c].rightEdge - 4 - kTable[c].headerOffset, kHeaderY, header);
  }
  // A run cut short shows the rows it computed.
  int rows = 0;
  while (rows < kTableRows && rows * kFramesPerRow < r.computedFrames) ++rows;
  for (int j = 0; j < rows; ++j) {
    for (int c = 0; c < kColumns; ++c) {
      char cell[64];
      FormatTableValue(CellValue(r, j, c), kTable[c].format, cell, sizeof cell);
      DrawTextAt(kTable[c].rightEdge - 4 - TextWidth(cell), kFirstRowY + kRowStep * j, cell);
    }
  }

  std::vector<NoteLine> notes;
  char remark[200];
  FormatMotionRemark(r, false, remark, sizeof remark);
  if (remark[0]) AddWrapped(notes, remark, 15);
  if (!startRecord().classic) AddVerdict(notes, r, v);
  // The lines close up where the screen would not hold them 14 apart.
  const int first = kFirstRowY + kRowStep * rows + 14;
  const int last = display().maxY - 18;
  int step = kRowStep;
  if (notes.size() > 1 && first + step * static_cast<int>(notes.size() - 1) > last)
    step = std::max(11, (last - first) / static_cast<int>(notes.size() - 1));
  for (size_t i = 0; i < notes.size(); ++i) {
    SetColour(notes[i].colour);
    DrawCentred(first + step * static_cast<int>(i), notes[i].text.c_str());
  }
  uint8_t ascii, scan;
  ReadKeyWithHelp(ascii, scan);
}

}  // namespace talmo
