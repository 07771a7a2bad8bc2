/*
 * Shows the stored motion record as a full-screen table and waits for a key. It computes no motion
 * itself, so the simulation has to have filled the record first. Each cell is picked by column
 * number, formatted, and set against its column's right edge; a run that failed gets its remark
 * under the last row.
 */
#include <cstdio>
#include <cstring>

#include "manipulator/animation.h"
#include "manipulator/graphs.h"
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

// The order must match the column numbers in CellValue. For the first column the header starts at
// 50 − 4 − 25 = 21, while its values end at 46.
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

// Columns 8 to 11 read control curves 0 to 3 at frame row · kFramesPerRow, the frame at which the
// simulation stored that row.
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

}  // namespace

// The two trailing blanks give an exact zero as many characters as 0.000. Up to 7 characters fit:
// −12.345 is printed, −123.456 needs 8 and becomes asterisks.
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
    // Only the heading changes with the support; the values come from the same control curve.
    if (c == kColumns - 1 && SupportMovesVertically(v.structure.support)) header = "v#<Cy#=";
    DrawTextAt(kTable[c].rightEdge - 4 - kTable[c].headerOffset, kHeaderY, header);
  }
  // A run cut short shows the rows it computed.
  int rows = 0;
  while (rows < kTableRows && rows * kFramesPerRow < r.computedFrames) ++rows;
  // If the run failed at its first step, no row is drawn, although the record holds the starting
  // position in row 0.
  for (int j = 0; j < rows; ++j) {
    for (int c = 0; c < kColumns; ++c) {
      char cell[64];
      FormatTableValue(CellValue(r, j, c), kTable[c].format, cell, sizeof cell);
      DrawTextAt(kTable[c].rightEdge - 4 - TextWidth(cell), kFirstRowY + kRowStep * j, cell);
    }
  }

  char remark[200];
  FormatMotionRemark(r, false, remark, sizeof remark);
  if (remark[0]) {
    // The long remark may hold one line break; cutting the text there gives two lines that are
    // centred separately.
    char* second = std::strchr(remark, '\n');
    if (second) *second++ = 0;
    const int y = kFirstRowY + kRowStep * rows + 14;
    DrawCentred(y, remark);
    if (second) DrawCentred(y + 14, second);
  }
  uint8_t ascii, scan;
  ReadKeyWithHelp(ascii, scan);
}

}  // namespace talmo
