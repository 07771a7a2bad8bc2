#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/random.h"
#include "tests/training/figure_fixture.h"
#include "training/block_figures.h"
#include "training/spool_figures.h"
#include "training/wheel_figure.h"
#include "ui/drawing.h"
#include "ui/field.h"

namespace talmo {
namespace {

struct Point {
  char letter;
  int x, y;
};

// One wheel figure on one adapter, its numbers worked out by hand from the
// figure's description (R and r: the horizontal radii 28 / aspectFactor and
// 14 / aspectFactor, truncated).
struct WheelCase {
  std::string name;
  FigureName figure;
  Adapter adapter;
  int R, r, n;
  std::vector<Point> left;  // the labelled points of the still figure; 'O' first
  int startX, startY;       // the moving wheel's centre at frame 0
  int finalX, finalY;       // and at frame N
  int pulleyX, pulleyY;     // the right figure's pulley
  ArrowDirection direction;
  int arrowLength;
  // The still wheel's axis lines: x from x1 to x2 through O, y from y1 to y2,
  // cut at the inside of the figure box (15 ... 300 x 43 ... 180 for a
  // spool, 27 ... 288 x 29 ... 295 for a block).
  int crossX1, crossX2, crossY1, crossY2;
  // The eight tables at frames 0, N / 2 and N (worked out by a separate
  // script from the rolling: a spool's centre moves 2 units a frame, a
  // block's 2 pixels up, that is 2 / aspect units; the wheel turns by that
  // over the distance from O to the point that stands still, the pulley as
  // fast as the thread runs over it; every mark ends at its named place):
  // rim 28 cos/sin phi / aspect, 28 cos/sin phi, hub 14 cos (phi + hub end)
  // / aspect and 14 sin (phi + hub end), pulley 14 cos psi / aspect and 14
  // sin psi.
  std::vector<std::vector<int>> tables;
  // Frame 0's turning marks (from the same script): the four on the rim,
  // the hub's, the pulley's two.
  std::vector<std::pair<int, int>> startMarks;
  // The named point of the hub where the hub's mark stops.
  char hubEnd;
  // A frame at which a mark passes the point of the wheel that stands still
  // (found by the script), and that point's place from the centre: the
  // bottom of the outer rim or of the hub for a spool, the end of the hub or
  // of the outer rim that the rope holds for a block.
  int contactFrame;
  int contactX, contactY;
};

void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }

std::vector<WheelCase> Cases() {
  std::vector<WheelCase> cases;
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    const bool ega = adapter == Adapter::Ega;
    const int R = ega ? 39 : 43, r = ega ? 19 : 21;
    const std::string on = ega ? "Ega" : "Hercules";
    // At frame N every mark is at its named place again.
    const std::vector<int> end = {R, 0, 28, 0, r, 0, r, 0};
    const std::vector<int> endAtA = {R, 0, 28, 0, -r, 0, r, 0};
    cases.push_back({"SpoolA" + on, FigureName::SpoolA, adapter, R, r, 44,
                     {{'O', 72, 122}, {'B', 72, 136}, {'K', 72, 151}, {'A', 72 - R, 122},
                      {'C', 72 + r, 122}, {'D', 72, 94}},
                     392, 122, 480, 122, 599, 122, ArrowDirection::Right, R,
                     ega ? 18 : 15, ega ? 117 : 123, 80, 164,
                     {ega ? std::vector<int>{-24, 30, -17, 21, -12, 10, -12, -10}
                          : std::vector<int>{-18, 39, -12, 25, -9, 12, -9, -12},
                      ega ? std::vector<int>{16, 35, 12, 25, 8, 12, 8, -12}
                          : std::vector<int>{23, 36, 14, 23, 11, 11, 11, -11},
                      end},
                     ega ? std::vector<std::pair<int, int>>{{368, 101}, {362, 139}, {416, 143}, {422, 105},
                                                           {380, 112}, {587, 132}, {611, 112}}
                         : std::vector<std::pair<int, int>>{{374, 97}, {353, 134}, {410, 147}, {431, 110},
                                                           {383, 110}, {590, 134}, {608, 110}},
                     'C', ega ? 13 : 10, 0, 28});
    cases.push_back({"SpoolB" + on, FigureName::SpoolB, adapter, R, r, 66,
                     {{'O', 72, 122}, {'B', 72, 108}, {'E', 72, 136}, {'K', 72, 151},
                      {'A', 72 - R, 122}, {'C', 72 + r, 122}, {'D', 72, 94}},
                     392, 122, 524, 122, 599, 122, ArrowDirection::Right, R,
                     ega ? 18 : 15, ega ? 117 : 123, 80, 164,
                     {ega ? std::vector<int>{-38, -8, -27, -6, -19, -3, -15, -8}
                          : std::vector<int>{-43, 4, -27, 3, -21, 1, -20, 4},
                      ega ? std::vector<int>{-4, 38, -3, 27, -2, 13, 6, -13}
                          : std::vector<int>{2, 43, 1, 27, 1, 13, -3, -13},
                      end},
                     ega ? std::vector<std::pair<int, int>>{{354, 128}, {400, 149}, {430, 116}, {384, 95},
                                                           {373, 125}, {584, 130}, {614, 114}}
                         : std::vector<std::pair<int, int>>{{349, 119}, {388, 149}, {435, 125}, {396, 95},
                                                           {371, 121}, {579, 118}, {619, 126}},
                     'C', ega ? 35 : 32, 0, 28});
    cases.push_back({"SpoolC" + on, FigureName::SpoolC, adapter, R, r, 44,
                     {{'O', 102, 96}, {'D', 102, 82}, {'E', 102, 124}, {'K', 102, 111},
                      {'A', 102 - r, 96}, {'C', 102 + R, 96}, {'B', 102, 68}},
                     422, 96, 510, 96, 362, 136, ArrowDirection::Right, R,
                     ega ? 48 : 42, ega ? 147 : 153, 54, 138,
                     {ega ? std::vector<int>{-8, -38, -6, -27, 4, 13, -4, 13}
                          : std::vector<int>{-27, -34, -17, -21, 13, 10, -13, 10},
                      ega ? std::vector<int>{-24, 30, -17, 21, 12, -10, -12, -10}
                          : std::vector<int>{-18, 39, -12, 25, 9, -12, -9, -12},
                      endAtA},
                     ega ? std::vector<std::pair<int, int>>{{414, 123}, {460, 102}, {430, 69}, {384, 90},
                                                           {426, 83}, {358, 123}, {366, 149}}
                         : std::vector<std::pair<int, int>>{{395, 117}, {456, 113}, {449, 75}, {388, 79},
                                                           {435, 86}, {349, 126}, {375, 146}},
                     'A', ega ? 29 : 27, 0, 14});
    cases.push_back({"SpoolD" + on, FigureName::SpoolD, adapter, R, r, 44,
                     {{'O', 67, 136}, {'D', 67, 122}, {'E', 67, 164}, {'K', 67, 151},
                      {'A', 67 - r, 136}, {'C', 67 + R, 136}, {'B', 67, 108}},
                     392, 136, 480, 136, 594, 122, ArrowDirection::Right, R,
                     15, ega ? 112 : 118, 94, 178,
                     {ega ? std::vector<int>{-8, -38, -6, -27, 4, 13, 12, 10}
                          : std::vector<int>{-27, -34, -17, -21, 13, 10, 19, -6},
                      ega ? std::vector<int>{-24, 30, -17, 21, 12, -10, 17, 6}
                          : std::vector<int>{-18, 39, -12, 25, 9, -12, 21, -3},
                      endAtA},
                     ega ? std::vector<std::pair<int, int>>{{384, 163}, {430, 142}, {400, 109}, {354, 130},
                                                           {396, 123}, {606, 112}, {582, 132}}
                         : std::vector<std::pair<int, int>>{{365, 157}, {426, 153}, {419, 115}, {358, 119},
                                                           {405, 126}, {613, 128}, {575, 116}},
                     'A', ega ? 29 : 27, 0, 14});
    // A block turns by a whole number of quarter turns, to within a quarter
    // of a degree: its marks start where they end, at the four ends of the
    // rim, an end of the hub (A: one and a half turns from its top, B: three
    // quarters from its right end) and the pulley's two ends (the pulley
    // turns three times as fast as the block, the other way).
    cases.push_back({"BlockA" + on, FigureName::BlockA, adapter, R, r, 66,
                     {{'O', 200, 247}, {'A', 200, 233}, {'K', 200, 274}, {'B', 200 - R, 247},
                      {'C', 200 + R, 247}, {'D', 200, 219}, {'E', 200 + r, 247}},
                     520, 247, 520, 115, 461, 60, ArrowDirection::Up, 23,
                     ega ? 148 : 142, ega ? 252 : 258, 209, 285,
                     {{-R, 0, -27, 0, 0, -13, -r, 0}, {0, -R, 0, -27, r, 0, 0, -13},
                      {R, 0, 28, 0, 0, 14, r, 0}},
                     {{520 - R, 247}, {520, 274}, {520 + R, 247}, {520, 220}, {520, 260},
                      {461 - r, 60}, {461 + r, 60}},
                     'A', 33, r, 0});
    cases.push_back({"BlockB" + on, FigureName::BlockB, adapter, R, r, 66,
                     {{'O', 200, 261}, {'A', 200, 233}, {'K', 200, 274}, {'B', 200 - r, 261},
                      {'C', 200 + r, 261}, {'D', 200 - R, 261}, {'E', 200 + R, 261}},
                     520, 261, 520, 129, 480, 60, ArrowDirection::Up, 23,
                     ega ? 148 : 142, ega ? 252 : 258, 223, 295,
                     {{0, -R, 0, -27, 0, -13, 0, -13},
                      ega ? std::vector<int>{-27, 27, -19, 19, -13, 9, 13, -9}
                          : std::vector<int>{-30, 30, -19, 19, -15, 9, 15, -9},
                      end},
                     {{520, 288}, {520 + R, 261}, {520, 234}, {520 - R, 261}, {520, 274},
                      {480, 73}, {480, 47}},
                     'C', 44, R, 0});
  }
  return cases;
}

class WheelFigureTest : public FigureTest, public ::testing::WithParamInterface<WheelCase> {
 protected:
  void SetUp() override {
    StartFigures({Key(' ')}, GetParam().adapter);
    colourRoles().panelColour = 6;
  }
  const FigureDriver& Driver() const { return FigureDriverOf(GetParam().figure); }
  void Opening() { DrawOpeningFigure(Driver(), 0); }

  const Point& PointOf(char letter) const {
    for (const Point& p : GetParam().left)
      if (p.letter == letter) return p;
    ADD_FAILURE() << "no point " << letter;
    return GetParam().left[0];
  }
  int Ink(int colour) const { return display().monoDisplay ? MonoColour(colour, 0x3333) : colour; }

  // A label drawn next to (x, y): its letter's cell within `reach` pixels.
  bool LabelledNear(const std::string& label, int x, int y, size_t fromLine = 0,
                    int reach = 14) const {
    const std::vector<std::string> texts = Texts();
    for (size_t i = fromLine; i < texts.size(); ++i) {
      int tx = 0, ty = 0;
      char text[16] = {};
      if (std::sscanf(texts[i].c_str(), "%d %d: %15s", &tx, &ty, text) != 3) continue;
      if (label == text && std::abs(tx + 4 - x) <= reach && std::abs(ty + 11 - y) <= reach) return true;
    }
    return false;
  }

  // The given velocity from (x, y): the width-3 line in colour 13, the base
  // of its arrowhead across the tip (13 or 9 pixels) and the head's point.
  void ExpectVelocity(int x, int y, int page) const {
    const WheelCase& c = GetParam();
    const int ink = Ink(13);
    if (c.direction == ArrowDirection::Right) {
      const int tip = x + c.arrowLength;
      for (int dy = -1; dy <= 1; ++dy) EXPECT_EQ(Pixel(x + c.arrowLength / 2, y + dy, page), ink);
      for (int dy = -4; dy <= 4; ++dy) EXPECT_EQ(Pixel(tip, y + dy, page), ink) << dy;
      EXPECT_NE(Pixel(tip, y - 5, page), ink);
      EXPECT_NE(Pixel(tip, y + 5, page), ink);
      EXPECT_EQ(Pixel(tip + 9, y, page), ink);
      EXPECT_NE(Pixel(tip + 9, y - 1, page), ink);
    } else {
      const int tip = y - c.arrowLength;
      for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(Pixel(x + dx, y - c.arrowLength / 2, page), ink);
      for (int dx = -6; dx <= 6; ++dx) EXPECT_EQ(Pixel(x + dx, tip, page), ink) << dx;
      EXPECT_NE(Pixel(x - 7, tip, page), ink);
      EXPECT_NE(Pixel(x + 7, tip, page), ink);
      EXPECT_EQ(Pixel(x, tip - 6, page), ink);
    }
  }
};

TEST_P(WheelFigureTest, TablesFollowTheTurn) {
  const WheelCase& c = GetParam();
  Opening();
  ASSERT_NE(figureState().figureTables.get(), nullptr);
  EXPECT_EQ(figureState().figureFirstCall, 0);
  const int frames[3] = {0, c.n / 2, c.n};
  for (int k = 0; k < kWheelTables; ++k)
    for (int j = 0; j < 3; ++j)
      EXPECT_EQ(FigureTable(k, static_cast<int16_t>(c.n))[frames[j]], c.tables[j][k])
          << "table " << k << " frame " << frames[j];
}

TEST_P(WheelFigureTest, OpeningPictureMarksAndLabelsThePoints) {
  const WheelCase& c = GetParam();
  Opening();
  for (const Point& p : c.left) {
    EXPECT_TRUE(MarkedAt(p.x, p.y)) << p.letter;
    EXPECT_TRUE(LabelledNear(std::string(1, p.letter), p.x, p.y)) << p.letter;
  }
  const Point& b = PointOf('B');
  ExpectVelocity(b.x, b.y, 0);
  // "V#<B" beside the arrowhead: right of it and above the arrow (at
  // (10, -22) from the tip for a spool), or left of an upward one.
  if (c.direction == ArrowDirection::Right) {
    EXPECT_TRUE(LabelledNear("VB", b.x + c.arrowLength + 14, b.y - 11, 0, 4));
  } else {
    EXPECT_TRUE(LabelledNear("VB", b.x - 20, b.y - c.arrowLength, 0, 8));
  }
  // The right panel holds the statement and no figure box yet.
  const std::vector<std::string> texts = Texts();
  int statementLines = 0;
  for (const std::string& t : texts) statementLines += std::atoi(t.c_str()) >= 340;
  EXPECT_EQ(statementLines, c.figure == FigureName::BlockA || c.figure == FigureName::BlockB ? 8 : 10);
  if (!display().monoDisplay) {
    const FigureRect box = c.figure == FigureName::BlockA || c.figure == FigureName::BlockB
                               ? FigureRect{347, 29, 614, 295}
                               : FigureRect{335, 43, 626, 180};
    EXPECT_EQ(Count(box.x1, box.y1, box.x2, box.y2, 11), 0);
  }
}

// The axis lines of the still wheel run their lengths from O but stop at
// the figure box where they would reach past it (spool D's and, on the
// Hercules adapter, spool A's and B's to the left; block B's below).
TEST_P(WheelFigureTest, TheAxisLinesRunTheirLengths) {
  const WheelCase& c = GetParam();
  Opening();
  const Point& o = c.left[0];
  const int ink = Ink(1);
  const bool block = c.figure == FigureName::BlockA || c.figure == FigureName::BlockB;
  const FigureRect box = block ? FigureRect{27, 29, 288, 295} : FigureRect{15, 43, 300, 180};
  EXPECT_EQ(Pixel(c.crossX1, o.y), ink);
  EXPECT_EQ(Pixel(c.crossX2, o.y), ink);
  EXPECT_NE(Pixel(c.crossX2 + 1, o.y), ink);
  EXPECT_EQ(Pixel(o.x, c.crossY1), ink);
  EXPECT_NE(Pixel(o.x, c.crossY1 - 1), ink);
  EXPECT_EQ(Pixel(o.x, c.crossY2), ink);
  // A line cut at the box leaves the panel beyond the box's black edge
  // clear; the edge is the line's colour on the Hercules adapter.
  if (c.crossX1 == box.x1) {
    for (int x = box.x1 - 8; x <= box.x1 - 2; ++x) EXPECT_NE(Pixel(x, o.y), ink) << x;
  } else {
    EXPECT_NE(Pixel(c.crossX1 - 1, o.y), ink);
  }
  if (c.crossY2 == box.y2) {
    for (int y = box.y2 + 2; y <= box.y2 + 5; ++y) EXPECT_NE(Pixel(o.x, y), ink) << y;
  } else {
    EXPECT_NE(Pixel(o.x, c.crossY2 + 1), ink);
  }
}

// The marks start where the rolling that brings them to their named places
// at frame N begins.
TEST_P(WheelFigureTest, FrameZeroPutsTheTurningMarksWhereTheRollingStarts) {
  const WheelCase& c = GetParam();
  Opening();
  const size_t before = Texts().size();
  SetActivePage(1);
  DrawProblemLayout(Driver().layoutHeight);
  // As after the main menu, whose panel has the panel colour: the panels
  // still get their fill on the monochrome adapter's black screen.
  fieldState().panelFill = colourRoles().panelColour;
  Driver().module(0, 0, static_cast<int16_t>(c.n), figureState().figureFirstCall);
  EXPECT_EQ(Pixel(10, 100, 1), Ink(colourRoles().panelColour));
  EXPECT_EQ(Pixel(330, 100, 1), Ink(colourRoles().panelColour));
  EXPECT_TRUE(MarkedAt(c.startX, c.startY, 1));
  for (auto [px, py] : c.startMarks) EXPECT_TRUE(MarkedAt(px, py, 1)) << px << "," << py;
  // The left panel is drawn again with the page; the right figure has its
  // labels only at the final frame.
  for (const Point& p : c.left) EXPECT_TRUE(MarkedAt(p.x, p.y, 1)) << p.letter;
  const std::vector<std::string> texts = Texts();
  for (size_t i = before; i < texts.size(); ++i)
    if (std::atoi(texts[i].c_str()) >= 335) {
      EXPECT_EQ(texts[i].rfind("373 ", 0), 0u) << texts[i];
    }
}

TEST_P(WheelFigureTest, FinalFrameShowsTheArrowAndTheLabelsAtTheNewPlace) {
  const WheelCase& c = GetParam();
  Opening();
  const size_t before = Texts().size();
  AnimateFigure(Driver(), 0);
  ASSERT_EQ(gfx().visualPage(), 0);
  const int x = c.finalX, y = c.finalY;
  // At frame N the four rim marks are on the ends of the rim and the hub's
  // mark on the named point of the hub. B gets no mark of its own: its
  // arrow starts there, over a rim mark where there is one.
  const int dx = x - c.left[0].x, dy = y - c.left[0].y;
  const Point& b = PointOf('B');
  const Point& hub = PointOf(c.hubEnd);
  EXPECT_EQ(Pixel(b.x + dx, b.y + dy), Ink(13));
  for (auto [px, py] : {std::pair{x, y}, {x + c.R, y}, {x - c.R, y}, {x, y - 28}, {x, y + 28},
                        {hub.x + dx, hub.y + dy}})
    if (std::abs(px - b.x - dx) + std::abs(py - b.y - dy) > 1) {
      EXPECT_TRUE(MarkedAt(px, py)) << px << "," << py;
    }
  // The given data is back in the right panel, and the labels stand around
  // the new centre after it.
  const std::vector<std::string> texts = Texts();
  const std::string given = texts[0].substr(texts[0].find(": "));
  const int givenY = c.figure == FigureName::BlockA || c.figure == FigureName::BlockB ? 4 : 15;
  ASSERT_EQ(texts[0], (givenY == 4 ? "53 4" : "53 15") + given);
  size_t last = 0;
  for (size_t i = before; i < texts.size(); ++i)
    if (texts[i] == "373 " + std::to_string(givenY) + given) last = i;
  ASSERT_GT(last, before);
  for (const Point& p : c.left)
    EXPECT_TRUE(LabelledNear(std::string(1, p.letter), p.x + dx, p.y + dy, last + 1)) << p.letter;
  ExpectVelocity(b.x + dx, b.y + dy, 0);
}

// Rolling without slipping: the point of the wheel at the rail, or where
// the rope it hangs on leaves it, stands still. The mark that passes it
// stays within a pixel of it for two frames either side, as far as the
// truncation of its offsets lets it.
TEST_P(WheelFigureTest, ThePointThatHoldsTheWheelStandsStill) {
  const WheelCase& c = GetParam();
  Opening();
  SetActivePage(1);
  DrawProblemLayout(Driver().layoutHeight);
  const int16_t n = static_cast<int16_t>(c.n);
  Driver().module(0, 0, n, figureState().figureFirstCall);
  const int g0 = c.contactFrame;
  const int stepX = (c.finalX - c.startX) / c.n, stepY = (c.finalY - c.startY) / c.n;
  const int x = c.startX + stepX * g0 + c.contactX, y = c.startY + stepY * g0 + c.contactY;
  for (int g = g0 - 2; g <= g0 + 2; ++g) {
    Driver().module(0, static_cast<int16_t>(g), n, figureState().figureFirstCall);
    bool found = false;
    for (int py = y - 1; py <= y + 1; ++py)
      for (int px = x - 1; px <= x + 1; ++px) found = found || MarkedAt(px, py, 1);
    EXPECT_TRUE(found) << "frame " << g << ": no mark at " << x << "," << y;
  }
}

// Frames 2 ... N clear only the strip the mechanism sweeps: every frame f
// drawn over frame f - 2 (on the same page) must look exactly as frame f
// drawn on a clean box.
TEST_P(WheelFigureTest, TheSweptStripLeavesNoTrails) {
  const WheelCase& c = GetParam();
  Opening();
  const bool block = c.figure == FigureName::BlockA || c.figure == FigureName::BlockB;
  const FigureRect box = block ? FigureRect{347, 29, 614, 295} : FigureRect{335, 43, 626, 180};
  const int16_t n = static_cast<int16_t>(c.n);
  for (int16_t f = 2; f <= n; ++f) {
    for (int page : {0, 1}) {
      SetActivePage(page);
      DrawFigureBox(box.x1, box.y1, box.x2, box.y2, 11, colourRoles().accentColour);
      if (page == 0) Driver().module(0, static_cast<int16_t>(f - 2), n, figureState().figureFirstCall);
      Driver().module(0, f, n, figureState().figureFirstCall);
    }
    int differing = 0, firstX = -1, firstY = -1;
    for (int py = box.y1 - 1; py <= box.y2 + 1; ++py)
      for (int px = box.x1 - 1; px <= box.x2 + 2; ++px)
        if (Pixel(px, py, 0) != Pixel(px, py, 1) && differing++ == 0) firstX = px, firstY = py;
    ASSERT_EQ(differing, 0) << "frame " << f << ": first at " << firstX << "," << firstY;
  }
}

// Frame 1 goes to the page of the opening picture: the statement must give
// way to the given data and the box, whatever panel the last menu drew.
TEST_P(WheelFigureTest, FrameOneCoversTheStatement) {
  const WheelCase& c = GetParam();
  for (int panelFill : {0, 6, 0x1A}) {
    StartFigureProblem();
    SetActivePage(0);
    gfx().ClearDevice();
    fieldState().panelFill = panelFill;
    Opening();
    Driver().module(0, 1, static_cast<int16_t>(c.n), figureState().figureFirstCall);
    SetActivePage(1);
    gfx().ClearDevice();
    DrawProblemLayout(Driver().layoutHeight);
    Driver().module(0, 1, static_cast<int16_t>(c.n), figureState().figureFirstCall);
    int differing = 0, firstX = -1, firstY = -1;
    for (int py = 0; py <= Driver().layoutHeight; ++py)
      for (int px = 320; px <= 639; ++px)
        if (Pixel(px, py, 0) != Pixel(px, py, 1) && differing++ == 0) firstX = px, firstY = py;
    EXPECT_EQ(differing, 0) << panelFill << ": first at " << firstX << "," << firstY;
    EXPECT_EQ(fieldState().panelFill, panelFill);
  }
}

INSTANTIATE_TEST_SUITE_P(Figures, WheelFigureTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

class SpoolFigureTest : public FigureTest {};

// The random colour is drawn once per problem and fills both rims in both
// panels; the next problem draws again.
TEST_F(SpoolFigureTest, ColourChosenOncePerProblem) {
  StartFigures({Key(' ')});
  SeedRandom(4242);
  const int first = FigureFillColourFor(Random());
  SeedRandom(4242);
  const FigureDriver& d = FigureDriverOf(FigureName::SpoolA);
  DrawOpeningFigure(d, 0);
  // Between hub and outer rim, off the axis lines.
  EXPECT_EQ(Pixel(72 - 29, 117), first);
  EXPECT_EQ(Pixel(274 + 10, 122 - 5), first);  // the guide pulley
  AnimateFigure(d, 0);
  EXPECT_EQ(Pixel(480 - 29, 117), first);
  EXPECT_EQ(Pixel(72 - 29, 117), first);
  SeedRandom(1);
  const int second = FigureFillColourFor(Random());
  SeedRandom(1);
  StartFigureProblem();
  SetActivePage(0);
  DrawOpeningFigure(d, 0);
  EXPECT_EQ(Pixel(72 - 29, 117), second);
}

// The labels of the first spool stand where its description puts them.
TEST_F(SpoolFigureTest, FirstSpoolLabelsAtTheirPlaces) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    log.clear();
    StartFigures({}, adapter);
    const int R = adapter == Adapter::Ega ? 39 : 43, r = adapter == Adapter::Ega ? 19 : 21;
    DrawOpeningFigure(FigureDriverOf(FigureName::SpoolA), 0);
    const std::vector<std::string> expected = {
        "62 117: O", "62 130: B", "63 147: K", std::to_string(62 - R) + " 116: A",
        std::to_string(75 + r) + " 116: C", "63 78: D", std::to_string(82 + R) + " 114: VB"};
    std::vector<std::string> labels;
    for (const std::string& t : Texts())
      if (std::atoi(t.c_str()) < 320 && t.find("Дано") == std::string::npos) labels.push_back(t);
    std::sort(labels.begin(), labels.end());
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(labels, sorted);
    if (adapter == Adapter::Ega) {
      // The patch under K hides the hatching but not the letter.
      EXPECT_EQ(Count(59, 154, 71, 162, 11) + Count(59, 154, 71, 162, 1), 13 * 9);
      EXPECT_GT(Count(63, 155, 70, 161, 1), 8);
      EXPECT_EQ(Count(59, 154, 62, 162, 1), 0);
    }
  }
}

// Spool C's thread runs from the bottom of the outer rim to the top of the
// guide pulley: level in the still figure, rising two pixels to the right
// figure's pulley, which stands higher; it does not cut into the pulley.
TEST_F(SpoolFigureTest, ThirdSpoolThreadEndsOnTopOfThePulley) {
  StartFigures();
  const FigureDriver& d = FigureDriverOf(FigureName::SpoolC);
  DrawOpeningFigure(d, 0);
  EXPECT_EQ(Pixel(60, 124), 1);
  EXPECT_EQ(Pixel(80, 124), 1);
  SetActivePage(1);
  DrawProblemLayout(240);
  d.module(0, 0, 44, figureState().figureFirstCall);
  EXPECT_EQ(Pixel(412, 124, 1), 1);
  EXPECT_EQ(Pixel(362, 122, 1), 1);
  EXPECT_EQ(Pixel(366, 124, 1), figureState().figureFillColour);
  EXPECT_EQ(Count(363, 124, 368, 124, 1, 1), 0);
}

// Half-way through the second spool (frame 33 of 66 on the EGA, the places
// from the script): the rim's marks, the hub's and the pulley's. From there
// to frame 34 the marks near the top and the bottom move as the rolling on
// the outer rim moves them, the centre going 2 pixels right: the rim's top
// 4 pixels (twice the centre), its bottom at the rail not at all, the hub's
// top 3 (one and a half times); the thread from the hub's top runs over the
// pulley at those 3 pixels, so the pulley turns clockwise, its top 3 pixels
// right and its bottom 3 left.
TEST_F(SpoolFigureTest, MarksMoveAsTheRollingCarriesThem) {
  StartFigures();
  const FigureDriver& d = FigureDriverOf(FigureName::SpoolB);
  DrawOpeningFigure(d, 0);
  SetActivePage(1);
  DrawProblemLayout(240);
  d.module(0, 0, 66, figureState().figureFirstCall);
  d.module(0, 33, 66, figureState().figureFirstCall);
  for (auto [x, y] : {std::pair{458, 122}, {454, 95}, {420, 125}, {462, 149}, {496, 119},
                      {456, 109}, {605, 135}, {593, 109}})
    EXPECT_TRUE(MarkedAt(x, y, 1)) << x << "," << y;
  d.module(0, 34, 66, figureState().figureFirstCall);
  for (auto [x, y] : {std::pair{460, 122}, {454 + 4, 95}, {462, 149}, {456 + 3, 109},
                      {593 + 3, 109}, {605 - 3, 135}})
    EXPECT_TRUE(MarkedAt(x, y, 1)) << x << "," << y;
}

}  // namespace
}  // namespace talmo
