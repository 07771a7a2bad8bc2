// The rod-on-sliders and slider-crank figures: their frame tables at the
// start and the end against the geometry of the mechanisms, the points,
// hinges and given velocities of the opening picture and the final frame
// on both adapters, the final texts, and frames that leave no trails.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/training/figure_fixture.h"
#include "text/direct_video.h"
#include "ui/drawing.h"

namespace talmo {
namespace {

using D = ArrowDirection;

struct Pt {
  int x, y;
};

struct Arrow {
  D direction;
  int length;
};

// One figure variant on one adapter, its numbers worked out apart from the
// code (a separate script from the mechanisms' formulas): the points at
// frame 0 in the left figure and at frame N in the right one, the first
// frame tables at 0 and N, and the given velocity at the start and the end.
// Points: A, B, C (straight rods); the vertical slider, the channel's
// slider, C (bent rods); O, the crank pin, B, C (slider cranks). Tables:
// A.y, B.x, C.x, C.y; the vertical slider's y, the channel slider's x, C.x,
// C.y; A - O and B.x - A.x (slider crank); A - O and B - A (equal cranks);
// for one figure of each kind on the colour adapter the bars' tables too:
// the straight rod's four corners (A and B on one edge, B and A on the
// other), the bent rod's edge offsets of its two legs (3.5 across the leg
// and twice that) and of its outer corner, the crank's and the rod's edge
// offsets. A bar's corners stand at the same offset to either side of its
// centre line. The slider-crank's channel lies h = 60 units below O, on
// row 143 (EGA) or 139 (Hercules), and its rod's bar, from 6 pixels right
// of the crank's end to B, is b long.
struct LinkCase {
  std::string name;
  FigureName figure;
  int16_t variant;
  Adapter adapter;
  int n;
  std::vector<Pt> start, end;
  std::vector<int> tablesStart, tablesEnd;
  int arrowFrom;  // index of the point the given velocity starts at
  Arrow startArrow, endArrow;
  // The colour C's mark is drawn in (straight rods and cranks): 10 or 15,
  // and black (0) on the monochrome adapter where the bar under it is white.
  int markC;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

std::vector<LinkCase> Cases() {
  return {
      {"SliderRodA0Ega", FigureName::SliderRodA, 0, Adapter::Ega, 60, {{90, 83}, {140, 144}, {115, 114}}, {{410, 179}, {496, 144}, {453, 161}}, {-61, 50, 25, -30, 3, -62, 53, -1, 47, 1, -3, -60}, {35, 86, 43, 17, -1, 33, 85, -2, 87, 2, 1, 37}, 1, {D::Right, 55}, {D::Left, 55}, 10},
      {"SliderRodA0Hercules", FigureName::SliderRodA, 0, Adapter::Hercules, 60, {{90, 89}, {140, 144}, {115, 117}}, {{410, 176}, {496, 144}, {453, 160}}, {-55, 50, 25, -27}, {32, 86, 43, 16}, 1, {D::Right, 55}, {D::Left, 55}, 0},
      {"SliderRodB0Ega", FigureName::SliderRodB, 0, Adapter::Ega, 60, {{230, 94}, {181, 155}, {206, 125}}, {{550, 190}, {464, 155}, {507, 172}}, {-61, -49, -24, -30}, {35, -86, -43, 17}, 1, {D::Left, 55}, {D::Right, 55}, 10},
      {"SliderRodB0Hercules", FigureName::SliderRodB, 0, Adapter::Hercules, 60, {{230, 100}, {181, 155}, {206, 128}}, {{550, 187}, {464, 155}, {507, 171}}, {-55, -49, -24, -27}, {32, -86, -43, 16}, 1, {D::Left, 55}, {D::Right, 55}, 0},
      {"BentRodB0Ega", FigureName::BentRodB, 0, Adapter::Ega, 34, {{240, 66}, {240, 130}, {199, 86}}, {{560, 89}, {492, 130}, {512, 79}}, {-64, 0, -41, -44}, {-41, -68, -48, -51}, 1, {D::Left, 35}, {D::Left, 30}, 10},
      {"BentRodB0Hercules", FigureName::BentRodB, 0, Adapter::Hercules, 34, {{240, 73}, {240, 130}, {199, 90}}, {{560, 93}, {492, 130}, {512, 84}}, {-57, 0, -41, -40}, {-37, -68, -48, -46}, 1, {D::Left, 35}, {D::Left, 30}, 10},
      {"BentRodB3Ega", FigureName::BentRodB, 3, Adapter::Ega, 68, {{220, 63}, {166, 118}, {166, 63}}, {{540, 163}, {471, 118}, {547, 125}}, {-55, -54, -54, -55}, {45, -69, 7, 7}, 0, {D::Down, 25}, {D::Down, 25}, 10},
      {"BentRodB3Hercules", FigureName::BentRodB, 3, Adapter::Hercules, 68, {{220, 68}, {166, 118}, {166, 68}}, {{540, 159}, {471, 118}, {547, 124}}, {-50, -54, -54, -50}, {41, -69, 7, 6}, 0, {D::Down, 25}, {D::Down, 25}, 10},
      {"BentRodB4Ega", FigureName::BentRodB, 4, Adapter::Ega, 50, {{220, 71}, {220, 150}, {167, 101}}, {{540, 167}, {432, 150}, {512, 124}}, {-79, 0, -53, -49}, {17, -108, -28, -26}, 1, {D::Left, 30}, {D::Left, 30}, 10},
      {"BentRodB4Hercules", FigureName::BentRodB, 4, Adapter::Hercules, 50, {{220, 79}, {220, 150}, {167, 106}}, {{540, 165}, {432, 150}, {512, 127}}, {-71, 0, -53, -44}, {15, -108, -28, -23}, 1, {D::Left, 30}, {D::Left, 30}, 10},
      {"BentRodB5Ega", FigureName::BentRodB, 5, Adapter::Ega, 24, {{250, 121}, {156, 95}, {201, 72}}, {{570, 155}, {515, 95}, {570, 95}}, {26, -94, -49, -23, 2, -1, 4, -2, -2, -2, -4, -4, 0, -3}, {60, -55, 0, 0, 3, 0, 6, 0, 0, -2, 0, -4, 3, -2}, 0, {D::Down, 25}, {D::Down, 20}, 10},
      {"BentRodB5Hercules", FigureName::BentRodB, 5, Adapter::Hercules, 24, {{250, 118}, {156, 95}, {201, 75}}, {{570, 149}, {515, 95}, {570, 95}}, {23, -94, -49, -20}, {54, -55, 0, 0}, 0, {D::Down, 25}, {D::Down, 20}, 10},
      {"BentRodA1Ega", FigureName::BentRodA, 1, Adapter::Ega, 40, {{80, 63}, {111, 130}, {136, 76}}, {{400, 129}, {499, 130}, {436, 95}}, {-67, 31, 56, -54}, {-1, 99, 36, -35}, 0, {D::Down, 20}, {D::Down, 20}, 10},
      {"BentRodA1Hercules", FigureName::BentRodA, 1, Adapter::Hercules, 40, {{80, 70}, {111, 130}, {136, 82}}, {{400, 129}, {499, 130}, {436, 99}}, {-60, 31, 56, -48}, {-1, 99, 36, -31}, 0, {D::Down, 20}, {D::Down, 20}, 10},
      {"BentRodA2Ega", FigureName::BentRodA, 2, Adapter::Ega, 26, {{80, 130}, {193, 130}, {129, 90}}, {{400, 70}, {475, 130}, {474, 70}}, {0, 113, 49, -40}, {-60, 75, 74, -60}, 0, {D::Up, 30}, {D::Up, 20}, 10},
      {"BentRodA2Hercules", FigureName::BentRodA, 2, Adapter::Hercules, 26, {{80, 130}, {193, 130}, {129, 94}}, {{400, 76}, {475, 130}, {474, 76}}, {0, 113, 49, -36}, {-54, 75, 74, -54}, 0, {D::Up, 30}, {D::Up, 20}, 10},
      {"BentRodA3Ega", FigureName::BentRodA, 3, Adapter::Ega, 68, {{80, 64}, {133, 119}, {134, 64}}, {{400, 164}, {469, 119}, {393, 126}}, {-55, 53, 54, -55}, {45, 69, -7, 7}, 0, {D::Down, 20}, {D::Down, 20}, 10},
      {"BentRodA3Hercules", FigureName::BentRodA, 3, Adapter::Hercules, 68, {{80, 69}, {133, 119}, {134, 69}}, {{400, 160}, {469, 119}, {393, 125}}, {-50, 53, 54, -50}, {41, 69, -7, 6}, 0, {D::Down, 20}, {D::Down, 20}, 10},
      {"SliderCrank0Ega", FigureName::SliderCrank, 0, Adapter::Ega, 34, {{100, 100}, {143, 112}, {223, 143}, {185, 127}}, {{428, 100}, {470, 87}, {513, 143}, {494, 115}}, {40, 12, 83, 1, -2, 2, -4, 1, -2, 2, -4}, {39, -13, 46, -1, -2, -2, -4, 3, -1, 6, -2}, 2, {D::Left, 33}, {D::Left, 23}, 15},
      {"SliderCrank0Hercules", FigureName::SliderCrank, 0, Adapter::Hercules, 34, {{100, 100}, {143, 110}, {222, 139}, {185, 124}}, {{428, 100}, {470, 88}, {511, 139}, {493, 113}}, {40, 10, 82}, {39, -12, 44}, 2, {D::Left, 33}, {D::Left, 23}, 0},
      {"SliderCrank1Ega", FigureName::SliderCrank, 1, Adapter::Ega, 40, {{100, 100}, {123, 124}, {233, 143}, {180, 133}}, {{428, 100}, {471, 100}, {566, 143}, {521, 121}}, {20, 24, 113}, {40, 0, 98}, 2, {D::Right, 23}, {D::Left, 24}, 15},
      {"SliderCrank1Hercules", FigureName::SliderCrank, 1, Adapter::Hercules, 40, {{100, 100}, {123, 122}, {233, 139}, {180, 130}}, {{428, 100}, {471, 100}, {566, 139}, {521, 119}}, {20, 22, 113}, {40, 0, 98}, 2, {D::Right, 23}, {D::Left, 24}, 15},
      {"SliderCrank2Ega", FigureName::SliderCrank, 2, Adapter::Ega, 24, {{100, 100}, {123, 76}, {183, 143}, {155, 109}}, {{428, 100}, {431, 72}, {481, 143}, {458, 107}}, {20, -24, 63}, {0, -28, 53}, 2, {D::Left, 33}, {D::Left, 23}, 15},
      {"SliderCrank2Hercules", FigureName::SliderCrank, 2, Adapter::Hercules, 24, {{100, 100}, {123, 78}, {182, 139}, {155, 108}}, {{428, 100}, {431, 75}, {481, 139}, {458, 107}}, {20, -22, 62}, {0, -25, 53}, 2, {D::Left, 33}, {D::Left, 23}, 0},
      {"SliderCrank4Ega", FigureName::SliderCrank, 4, Adapter::Ega, 36, {{100, 100}, {69, 114}, {174, 143}, {124, 128}}, {{428, 100}, {431, 128}, {542, 143}, {489, 135}}, {-34, 14, 108}, {0, 28, 114}, 2, {D::Right, 23}, {D::Right, 23}, 15},
      {"SliderCrank4Hercules", FigureName::SliderCrank, 4, Adapter::Hercules, 36, {{100, 100}, {69, 112}, {174, 139}, {124, 125}}, {{428, 100}, {431, 125}, {542, 139}, {489, 132}}, {-34, 12, 108}, {0, 25, 114}, 2, {D::Right, 23}, {D::Right, 23}, 15},
      {"EqualCrank0Ega", FigureName::EqualCrank, 0, Adapter::Ega, 58, {{113, 116}, {78, 163}, {43, 116}, {63, 139}}, {{438, 116}, {505, 145}, {572, 116}, {541, 130}}, {-38, 47, -38, -47}, {64, 29, 64, -29}, 2, {D::Right, 30}, {D::Right, 30}, 15},
      {"EqualCrank0Hercules", FigureName::EqualCrank, 0, Adapter::Hercules, 58, {{113, 116}, {78, 158}, {43, 116}, {63, 137}}, {{438, 116}, {505, 142}, {572, 116}, {541, 129}}, {-38, 42, -38, -42}, {64, 26, 64, -26}, 2, {D::Right, 30}, {D::Right, 30}, 15},
      {"EqualCrank1Ega", FigureName::EqualCrank, 1, Adapter::Ega, 60, {{70, 116}, {115, 168}, {160, 116}, {140, 142}}, {{400, 116}, {476, 86}, {552, 116}, {516, 101}}, {42, 52, 42, -52}, {73, -30, 73, 30}, 2, {D::Right, 30}, {D::Left, 30}, 15},
      {"EqualCrank1Hercules", FigureName::EqualCrank, 1, Adapter::Hercules, 60, {{70, 116}, {115, 163}, {160, 116}, {140, 139}}, {{400, 116}, {476, 89}, {552, 116}, {516, 102}}, {42, 47, 42, -47}, {73, -27, 73, 27}, 2, {D::Right, 30}, {D::Left, 30}, 0},
      {"EqualCrank2Ega", FigureName::EqualCrank, 2, Adapter::Ega, 62, {{190, 116}, {231, 69}, {272, 116}, {254, 92}}, {{510, 116}, {445, 92}, {380, 116}, {415, 104}}, {38, -47, 38, 47}, {-68, -24, -68, 24}, 2, {D::Left, 30}, {D::Left, 30}, 15},
      {"EqualCrank2Hercules", FigureName::EqualCrank, 2, Adapter::Hercules, 62, {{190, 116}, {231, 74}, {272, 116}, {254, 95}}, {{510, 116}, {445, 94}, {380, 116}, {415, 105}}, {38, -42, 38, 42}, {-68, -22, -68, 22}, 2, {D::Left, 30}, {D::Left, 30}, 0},
      {"EqualCrank3Ega", FigureName::EqualCrank, 3, Adapter::Ega, 64, {{228, 116}, {190, 65}, {152, 116}, {173, 90}}, {{553, 116}, {489, 151}, {425, 116}, {459, 133}}, {-41, -51, -41, 51}, {-67, 35, -67, -35}, 2, {D::Left, 30}, {D::Right, 30}, 15},
      {"EqualCrank3Hercules", FigureName::EqualCrank, 3, Adapter::Hercules, 64, {{228, 116}, {190, 70}, {152, 116}, {173, 93}}, {{553, 116}, {489, 147}, {425, 116}, {459, 131}}, {-41, -46, -41, 46}, {-67, 31, -67, -31}, 2, {D::Left, 30}, {D::Right, 30}, 0},
  };
}

bool IsCrank(FigureName f) { return f == FigureName::SliderCrank || f == FigureName::EqualCrank; }
bool IsBent(FigureName f) { return f == FigureName::BentRodA || f == FigureName::BentRodB; }

class LinkFigureTest : public FigureTest, public ::testing::WithParamInterface<LinkCase> {
 protected:
  void SetUp() override {
    StartFigures({Key(' ')}, GetParam().adapter);
    colourRoles().panelColour = 6;
  }
  const FigureDriver& Driver() const { return FigureDriverOf(GetParam().figure); }
  int16_t N() const { return static_cast<int16_t>(GetParam().n); }
  void Opening() { DrawOpeningFigure(Driver(), GetParam().variant); }
  int Ink(int colour) const { return display().monoDisplay ? MonoColour(colour, 0x3333) : colour; }

  // A hinge: the hingeMark's outer pixels of its middle row in colour 1 and
  // its centre in `centre` (the disc of a slider's hinge, or a dot).
  void ExpectHinge(Pt p, int centre, int page) const {
    EXPECT_EQ(Pixel(p.x - 4, p.y, page), Ink(1)) << p.x << "," << p.y;
    EXPECT_EQ(Pixel(p.x + 3, p.y, page), Ink(1)) << p.x << "," << p.y;
    for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(Pixel(p.x + dx, p.y, page), Ink(centre)) << p.x << "," << p.y;
  }
  void ExpectDot(Pt p, int colour, int page) const {
    for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(Pixel(p.x + dx, p.y, page), Ink(colour)) << p.x << "," << p.y;
  }

  // The points of the mechanism as each figure marks them.
  void ExpectPoints(const std::vector<Pt>& points, int page) const {
    const FigureName f = GetParam().figure;
    if (IsCrank(f)) {
      for (int i = 0; i < 3; ++i) ExpectHinge(points[i], 15, page);
      ExpectDot(points[3], GetParam().markC, page);
    } else if (IsBent(f)) {
      ExpectHinge(points[0], 15, page);
      ExpectHinge(points[1], 15, page);
      EXPECT_TRUE(MarkedAt(points[2].x, points[2].y, page)) << "C";
    } else {
      ExpectHinge(points[0], 10, page);
      ExpectHinge(points[1], 10, page);
      ExpectDot(points[2], GetParam().markC, page);
    }
  }

  // The given velocity from p: the width-3 line in colour 13 half-way along
  // and the point of its arrowhead, with nothing of the arrow past it.
  void ExpectArrow(Pt p, Arrow a, int page) const {
    const int ink = Ink(13);
    int dx = 0, dy = 0;
    switch (a.direction) {
      case D::Up: dy = -1; break;
      case D::Right: dx = 1; break;
      case D::Down: dy = 1; break;
      case D::Left: dx = -1; break;
    }
    const int mx = p.x + dx * a.length / 2, my = p.y + dy * a.length / 2;
    for (int k = -1; k <= 1; ++k) EXPECT_EQ(Pixel(mx + k * dy, my + k * dx, page), ink) << "line";
    // Heads reach 9 pixels to the side, 6 up or down.
    const int reach = dx != 0 ? 9 : 6;
    const int hx = p.x + dx * (a.length + reach), hy = p.y + dy * (a.length + reach);
    EXPECT_EQ(Pixel(hx, hy, page), ink) << "head";
    EXPECT_NE(Pixel(hx + dx, hy + dy, page), ink) << "past the head";
  }
};

TEST_P(LinkFigureTest, TablesHoldTheStartAndTheEnd) {
  const LinkCase& c = GetParam();
  Opening();
  ASSERT_NE(figureState().figureTables.get(), nullptr);
  EXPECT_EQ(figureState().figureFirstCall, 0);
  for (size_t k = 0; k < c.tablesStart.size(); ++k) {
    EXPECT_EQ(FigureTable(static_cast<int>(k), N())[0], c.tablesStart[k]) << "table " << k;
    EXPECT_EQ(FigureTable(static_cast<int>(k), N())[c.n], c.tablesEnd[k]) << "table " << k;
  }
}

TEST_P(LinkFigureTest, OpeningPictureMarksThePointsAndTheGivenVelocity) {
  const LinkCase& c = GetParam();
  Opening();
  ExpectPoints(c.start, 0);
  ExpectArrow(c.start[c.arrowFrom], c.startArrow, 0);
  // The right panel holds the statement and no figure box yet.
  if (!display().monoDisplay) {
    EXPECT_EQ(Count(340, 60, 600, 180, 11), 0);
  }
}

TEST_P(LinkFigureTest, FinalFrameShowsTheEndWithItsVelocity) {
  const LinkCase& c = GetParam();
  Opening();
  AnimateFigure(Driver(), c.variant);
  ASSERT_EQ(gfx().visualPage(), 0);
  ExpectPoints(c.end, 0);
  ExpectArrow(c.end[c.arrowFrom], c.endArrow, 0);
}

// Frames 2 ... N clear only the strip the mechanism sweeps: frame N drawn
// over frame N - 2 must look exactly as frame N drawn on a clean box.
TEST_P(LinkFigureTest, TheSweptStripLeavesNoTrails) {
  const LinkCase& c = GetParam();
  Opening();
  AnimateFigure(Driver(), c.variant);
  SetActivePage(0);
  const FigureDriver& d = Driver();
  // Frame 1 draws the whole right panel afresh; frame N then goes over it.
  d.module(c.variant, 1, N(), figureState().figureFirstCall);
  d.module(c.variant, N(), N(), figureState().figureFirstCall);
  int differing = 0, firstX = -1, firstY = -1;
  for (int py = 0; py <= d.layoutHeight; ++py)
    for (int px = 320; px <= 639; ++px)
      if (Pixel(px, py, 0) != Pixel(px, py, 1) && differing++ == 0) firstX = px, firstY = py;
  EXPECT_EQ(differing, 0) << "first at " << firstX << "," << firstY;
}

class LinkGeometryTest : public FigureTest {
 protected:
  // Builds a figure's tables as its opening call does.
  void Open(FigureName figure, int16_t variant, Adapter adapter) {
    StartFigures({}, adapter);
    StartFigureProblem();
    DrawOpeningFigure(FigureDriverOf(figure), variant);
    ASSERT_NE(figureState().figureTables.get(), nullptr);
  }
};

// Every frame of every right-angled rod: the legs keep their lengths a
// (to the vertical guide's slider) and b (to the channel's) and meet at a
// right angle, within the pixels' truncation; the sliders sit on the guides'
// axes by construction of the tables (one offset each). The vertical
// sliders sink, except in variant 2 of the figure with A's velocity given,
// which turns backwards; variant 4 of the other figure starts with A above
// the channel (B in the crossing, where its answers put it) and ends with A
// below it.
TEST_F(LinkGeometryTest, BentRodsKeepTheirRightAngle) {
  struct Bent {
    FigureName figure;
    int16_t variant;
    double a, b;
    bool rises;
  };
  const Bent rods[] = {
      {FigureName::BentRodB, 0, 50, 75, false}, {FigureName::BentRodB, 3, 54, 78, false},
      {FigureName::BentRodB, 4, 68, 88, false}, {FigureName::BentRodB, 5, 85, 55, false},
      {FigureName::BentRodA, 1, 60, 80, false}, {FigureName::BentRodA, 2, 75, 85, true},
      {FigureName::BentRodA, 3, 54, 78, false},
  };
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    for (const Bent& r : rods) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(r.figure) << " variant " << r.variant);
      Open(r.figure, r.variant, adapter);
      const int16_t n = FigureLastFrame(FigureDriverOf(r.figure), r.variant);
      const double aspect = display().aspectFactor;
      for (int g = 0; g <= n; ++g) {
        const auto t = [&](int k) { return static_cast<double>(FigureTable(k, n)[g]); };
        // Units, y upward: the vertical slider (0, v), the channel's (h, 0),
        // the corner (cx, cy).
        const double v = -t(0) / aspect, h = t(1), cx = t(2), cy = -t(3) / aspect;
        const double ux = -cx, uy = v - cy, wx = h - cx, wy = -cy;
        const double la = std::hypot(ux, uy), lb = std::hypot(wx, wy);
        EXPECT_NEAR(la, r.a, 3.0) << "frame " << g;
        EXPECT_NEAR(lb, r.b, 3.0) << "frame " << g;
        EXPECT_LT(std::abs(ux * wx + uy * wy) / (la * lb), 0.06) << "frame " << g;
      }
      // Screen y grows downward.
      EXPECT_EQ(FigureTable(0, n)[n] < FigureTable(0, n)[0], r.rises);
    }
  }
}

// The slider of either crank figure stays in its channel in every frame:
// for the equal cranks B - A mirrors A - O (B on the axis through O, the
// slider at O.x + 2 L cos phi + 6), for the other the rod's reach along
// the channel stays within its length's projections over the variant's
// motion, so the rod's angle was always defined.
TEST_F(LinkGeometryTest, CrankSlidersStayInTheirChannel) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    for (int16_t v : {0, 1, 2, 3}) {
      Open(FigureName::EqualCrank, v, adapter);
      const int16_t n = FigureLastFrame(FigureDriverOf(FigureName::EqualCrank), v);
      for (int g = 0; g <= n; ++g) {
        EXPECT_EQ(FigureTable(2, n)[g], FigureTable(0, n)[g]) << v << " frame " << g;
        EXPECT_EQ(FigureTable(3, n)[g], -FigureTable(1, n)[g]) << v << " frame " << g;
      }
    }
    // B.x - A.x = 6 + b cos psi, over the range of psi of each variant on
    // either adapter.
    for (auto [v, low, high] : {std::tuple{0, 43, 83}, {1, 98, 113}, {2, 53, 63}, {4, 108, 114}}) {
      const int16_t variant = static_cast<int16_t>(v);
      Open(FigureName::SliderCrank, variant, adapter);
      const int16_t n = FigureLastFrame(FigureDriverOf(FigureName::SliderCrank), variant);
      for (int g = 0; g <= n; ++g) {
        EXPECT_GE(FigureTable(2, n)[g], low) << v << " frame " << g;
        EXPECT_LE(FigureTable(2, n)[g], high) << v << " frame " << g;
      }
    }
  }
}

// The slider-crank's rod keeps its length b in every frame on both
// adapters: its bar runs from 6 pixels right of the crank's end A to B on
// the channel's axis, h = 60 units below O (row 143 on the EGA, 139 on the
// Hercules adapter: 100 + 60 x aspect rounded), and the channel is drawn
// there. Each variant ends as its text says: variant 0 with the angle OAB
// right (92.01 degrees as drawn on the EGA, 90.01 on the Hercules adapter,
// from the script that worked out the tables), variant 1 with the crank
// horizontal, variants 2 and 4 with it vertical above and below O.
TEST_F(LinkGeometryTest, SliderCrankRodKeepsItsLength) {
  struct Crank {
    int16_t variant;
    double b;
  };
  for (auto [adapter, axis, rightAngle] : {std::tuple{Adapter::Ega, 143, 92.01}, {Adapter::Hercules, 139, 90.01}}) {
    for (Crank k : {Crank{0, 88}, Crank{1, 110}, Crank{2, 110}, Crank{4, 110}}) {
      SCOPED_TRACE(::testing::Message() << "variant " << k.variant << (adapter == Adapter::Ega ? " EGA" : " Hercules"));
      Open(FigureName::SliderCrank, k.variant, adapter);
      const int ink = display().monoDisplay ? MonoColour(colourRoles().boxInkColour, 0x3333) : colourRoles().boxInkColour;
      EXPECT_EQ(Pixel(270, axis - 6), ink);
      EXPECT_EQ(Pixel(270, axis + 6), ink);
      const int16_t n = FigureLastFrame(FigureDriverOf(FigureName::SliderCrank), k.variant);
      const double aspect = display().aspectFactor;
      for (int g = 0; g <= n; ++g) {
        const int ay = FigureTable(1, n)[g], reach = FigureTable(2, n)[g];
        EXPECT_NEAR(std::hypot(reach - 6, (axis - 100 - ay) / aspect), k.b, 0.5) << "frame " << g;
      }
      const int ax = FigureTable(0, n)[n], ay = FigureTable(1, n)[n], reach = FigureTable(2, n)[n];
      switch (k.variant) {
        case 0: {
          // From A, in units with y upward: to O, and along the rod to B.
          const double ox = -ax, oy = ay / aspect, rx = reach - 6, ry = -(axis - 100 - ay) / aspect;
          const double angle = std::acos((ox * rx + oy * ry) / std::hypot(ox, oy) / std::hypot(rx, ry)) * 180 / std::numbers::pi;
          EXPECT_NEAR(angle, rightAngle, 0.01);
          // A pixel row of A or of the channel turns the rod by about 2
          // degrees.
          EXPECT_NEAR(angle, 90, 2.5);
          break;
        }
        case 1: EXPECT_EQ(ay, 0); EXPECT_EQ(ax, 40); break;
        case 2: EXPECT_EQ(ax, 0); EXPECT_LT(ay, 0); break;
        default: EXPECT_EQ(ax, 0); EXPECT_GT(ay, 0); break;
      }
    }
  }
}

// The right-angled rods in every frame of every variant on both adapters,
// in the left figure and the right one: nothing of the rod or its sliders
// is drawn over the vertical guide's continuous wall (its three columns keep
// the wall's colour over the guide's length, 55 to 190); the vertical
// slider (8 rows to either side of its hinge, frame included) stays within
// the guide's length; the channel's slider (9 pixels to either side) stays
// in the channel, whose end is the crossing of the guides up to the wall,
// and never meets the vertical slider there.
TEST_F(LinkGeometryTest, RightAngledRodsStayClearOfTheWall) {
  struct Bent {
    FigureName figure;
    int16_t variant;
    int x0, y0;  // the guides' crossing in the left figure
  };
  const Bent rods[] = {
      {FigureName::BentRodB, 0, 240, 130}, {FigureName::BentRodB, 3, 220, 118}, {FigureName::BentRodB, 4, 220, 150},
      {FigureName::BentRodB, 5, 250, 95},  {FigureName::BentRodA, 1, 80, 130},  {FigureName::BentRodA, 2, 80, 130},
      {FigureName::BentRodA, 3, 80, 119},
  };
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    for (const Bent& r : rods) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(r.figure) << " variant " << r.variant
                                        << (adapter == Adapter::Ega ? " EGA" : " Hercules"));
      Open(r.figure, r.variant, adapter);
      const FigureDriver& d = FigureDriverOf(r.figure);
      const int16_t n = FigureLastFrame(d, r.variant);
      // The wall stands 12 pixels from the crossing away from the channel.
      const int away = r.figure == FigureName::BentRodB ? 1 : -1;
      const int wallInk = display().monoDisplay ? MonoColour(1, 0x3333) : 1;
      const auto expectWall = [&](int x0, int page, int frame) {
        for (int x = x0 + 11 * away; x != x0 + 14 * away; x += away)
          for (int y = 55; y <= 190; ++y)
            if (Pixel(x, y, page) != wallInk) {
              ADD_FAILURE() << "frame " << frame << ": the wall at " << x << "," << y << " is drawn over";
              return;
            }
      };
      expectWall(r.x0, 0, 0);
      SetActivePage(1);
      for (int16_t g = 1; g <= n; ++g) {
        d.module(r.variant, g, n, figureState().figureFirstCall);
        expectWall(r.x0 + 320, 1, g);
      }
      for (int g = 0; g <= n; ++g) {
        const int vy = FigureTable(0, n)[g], hx = FigureTable(1, n)[g] * away;
        EXPECT_GE(r.y0 + vy - 8, 55) << "frame " << g;
        EXPECT_LE(r.y0 + vy + 8, 190) << "frame " << g;
        EXPECT_LE(hx + 9, 10) << "frame " << g;
        EXPECT_GE(hx - 9, away > 0 ? -160 : -178) << "frame " << g;
        // The vertical slider in the crossing leaves no room for the other.
        if (std::abs(vy) < 12) {
          EXPECT_LT(hx + 9, -7) << "frame " << g;
        }
      }
    }
  }
}

// The left-panel questions of kinds 7 and 14 (the figure with B's velocity
// given, variants 0 and 4) have V_A = 0: the instantaneous centre is A, so B
// stands on the vertical guide's axis and A straight above it at the
// distance AB = sqrt(a^2 + b^2) (90.14 and 111.21 units: 64 and 79 rows on
// the EGA, 57 and 71 on the Hercules adapter). Those of kind 23 (the figure
// with A's velocity given, variant 2) have V_B = 0: A stands on the
// channel's axis and B along it at AB = 113.36.
TEST_F(LinkGeometryTest, ZeroVelocitiesWhereTheAnswersSayThem) {
  for (auto [adapter, above0, above4] : {std::tuple{Adapter::Ega, -64, -79}, {Adapter::Hercules, -57, -71}}) {
    for (auto [variant, above] : {std::pair<int16_t, int>{0, above0}, {4, above4}}) {
      SCOPED_TRACE(::testing::Message() << "variant " << variant);
      Open(FigureName::BentRodB, variant, adapter);
      const int16_t n = FigureLastFrame(FigureDriverOf(FigureName::BentRodB), variant);
      EXPECT_EQ(FigureTable(1, n)[0], 0);
      EXPECT_EQ(FigureTable(0, n)[0], above);
    }
    Open(FigureName::BentRodA, 2, adapter);
    const int16_t n = FigureLastFrame(FigureDriverOf(FigureName::BentRodA), 2);
    EXPECT_EQ(FigureTable(0, n)[0], 0);
    EXPECT_EQ(FigureTable(1, n)[0], 113);
  }
}

// The equal cranks' O is a fixed bearing: two lines from O to a short wall
// 17 rows above O (variants 0 and 1, whose crank starts below the channel)
// or below it (variants 2 and 3), hatched beyond; it stands in front of the
// channel, whose wall is covered between the bearing's lines and goes on
// beside it.
TEST_F(LinkGeometryTest, EqualCranksHaveABearingAtO) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    for (auto [variant, ox, side] : {std::tuple<int16_t, int, int>{0, 113, -1}, {1, 70, -1}, {2, 190, 1}, {3, 228, 1}}) {
      SCOPED_TRACE(::testing::Message() << "variant " << variant);
      Open(FigureName::EqualCrank, variant, adapter);
      const bool mono = display().monoDisplay;
      const int line = mono ? MonoColour(1, 0x3333) : 1, box = mono ? MonoColour(11, 0x3333) : 11;
      const int wall = 116 + 17 * side, channel = 116 + 6 * side;
      for (int x = ox - 12; x <= ox + 12; ++x) EXPECT_EQ(Pixel(x, wall), line) << x;
      EXPECT_GT(side < 0 ? Count(ox - 12, wall - 7, ox + 12, wall - 1, line) : Count(ox - 12, wall + 1, ox + 12, wall + 7, line), 8);
      EXPECT_EQ(Pixel(ox, channel), box);
      EXPECT_EQ(Pixel(ox - 20, channel), line);
      EXPECT_EQ(Pixel(ox + 20, channel), line);
    }
  }
}

// The link digits stand by the links the questions number: "1" nearer the
// crank OA, "2" nearer the rod AB (the slider cranks' digits in the right
// figure at its end, the equal cranks' in the left figure at its start).
TEST_F(LinkGeometryTest, LinkDigitsStandByTheirLinks) {
  const auto distance = [](double px, double py, Pt p, Pt q) {
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double t = std::clamp(((px - p.x) * dx + (py - p.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - p.x - t * dx, py - p.y - t * dy);
  };
  for (FigureName figure : {FigureName::SliderCrank, FigureName::EqualCrank}) {
    const FigureDriver& d = FigureDriverOf(figure);
    for (int i = 0; i < d.variantCount; ++i) {
      const FigureVariant& v = d.variants[i];
      SCOPED_TRACE(::testing::Message() << static_cast<int>(figure) << " variant " << v.variant);
      Open(figure, v.variant, Adapter::Ega);
      const bool slider = figure == FigureName::SliderCrank;
      const int g = slider ? v.lastFrame : 0;
      const auto t = [&](int k) { return static_cast<int>(FigureTable(k, v.lastFrame)[g]); };
      // O, A, the rod's start and B as drawn.
      const Pt o = slider ? Pt{428, 100} : Pt{v.variant == 0 ? 113 : v.variant == 1 ? 70 : v.variant == 2 ? 190 : 228, 116};
      const Pt a{o.x + t(0), o.y + t(1)}, r{a.x + 6, a.y};
      const Pt b = slider ? Pt{a.x + t(2), 143} : Pt{r.x + t(2), r.y + t(3)};
      // A digit's middle: 3 pixels right of its pen, 11 rows below.
      for (auto [pen, crankDigit] : {std::pair{v.digitOne, true}, {v.digitTwo, false}}) {
        const double x = pen.x + 3, y = pen.y + 11;
        EXPECT_EQ(distance(x, y, o, a) < distance(x, y, r, b), crankDigit) << pen.x << "," << pen.y;
      }
    }
  }
}

// Every variant of the six figures.
std::vector<std::pair<FigureName, int16_t>> LinkVariants() {
  std::vector<std::pair<FigureName, int16_t>> out;
  for (FigureName f : {FigureName::SliderRodA, FigureName::SliderRodB, FigureName::BentRodB,
                       FigureName::BentRodA, FigureName::SliderCrank, FigureName::EqualCrank}) {
    const FigureDriver& d = FigureDriverOf(f);
    for (int i = 0; i < d.variantCount; ++i) out.emplace_back(f, d.variants[i].variant);
  }
  return out;
}

// Frames 2 ... N clear only the strip the mechanism sweeps before drawing
// it again, so whatever a frame draws outside that strip stays on its page
// unless every later frame on that page draws over it. Each frame is drawn
// over a right panel of a colour no figure uses, which shows the pixels it
// touches (the strip, the given data line it hides, the guides, the
// mechanism); every pixel a frame touches must be touched again by the
// frames after it on the same page (frames 2 and 3 stand for frames 0 and
// 1, which redraw the whole panel).
TEST_F(LinkGeometryTest, FramesLeaveNothingOutsideTheSweptStrip) {
  constexpr int kUnused = 12;
  for (auto [figure, variant] : LinkVariants()) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(figure) << " variant " << variant);
    Open(figure, variant, Adapter::Ega);
    const FigureDriver& d = FigureDriverOf(figure);
    const int16_t n = FigureLastFrame(d, variant);
    SetActivePage(0);
    std::vector<bool> earlier[2];  // what the frames so far touched on each page
    bool ok = true;
    for (int16_t g = 2; g <= n && ok; ++g) {
      FillBoxFast(321, 1, 638, d.layoutHeight - 1, kUnused);
      d.module(variant, g, n, figureState().figureFirstCall);
      std::vector<bool>& before = earlier[g % 2];
      if (before.empty()) before.assign(static_cast<size_t>(318) * d.layoutHeight, false);
      size_t i = 0;
      for (int y = 1; y < d.layoutHeight; ++y)
        for (int x = 321; x <= 638; ++x, ++i) {
          const bool touched = Pixel(x, y) != kUnused;
          if (before[i] && !touched && ok) {
            ADD_FAILURE() << "frame " << g << " leaves " << x << "," << y << " as an earlier frame drew it";
            ok = false;
          }
          before[i] = before[i] || touched;
        }
    }
  }
}

// The letters, the angles' Greek letters, the velocity labels and the link
// digits stand clear of every line, bar and mark of the figure (or over a
// patch of the box colour where they cross one): drawn in an ink no figure
// uses otherwise, no pixel of them touches anything but the box colour and
// other letters. The slider-crank channels' lines are drawn in the labels'
// ink and are left out. Looked at in the left figure, the right one at
// frame 0 and the final frame.
TEST_F(LinkGeometryTest, LabelsStandClearOfTheDrawing) {
  constexpr int kInk = 12, kLetterC = 9;  // boxInkColour replaced; "^BC^D" is colour 9
  for (auto [figure, variant] : LinkVariants()) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(figure) << " variant " << variant);
    StartFigures({Key(' ')});
    colourRoles().panelColour = 6;
    colourRoles().boxInkColour = kInk;
    StartFigureProblem();
    const FigureDriver& d = FigureDriverOf(figure);
    const int16_t n = FigureLastFrame(d, variant);
    const bool crank = IsCrank(figure);
    const int channel = figure == FigureName::SliderCrank ? 143 : 116;
    // The figure boxes leave the panels' texts out.
    const int top = figure == FigureName::SliderRodA ? 65 : figure == FigureName::SliderRodB ? 75 : crank ? 43 : 31;
    const auto expectClear = [&](int page, int x1, int x2, const char* picture) {
      for (int y = top; y < d.layoutHeight - 30; ++y)
        for (int x = x1; x <= x2; ++x) {
          const int c = Pixel(x, y, page);
          if ((c != kInk && c != kLetterC) || (crank && (y == channel - 6 || y == channel + 6))) continue;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
              const int near = Pixel(x + dx, y + dy, page);
              const bool line = crank && (y + dy == channel - 6 || y + dy == channel + 6) && near == kInk;
              if (near != 11 && near != kInk && near != kLetterC && !line) {
                ADD_FAILURE() << picture << ": label at " << x << "," << y << " touches colour " << near << " at "
                              << x + dx << "," << y + dy;
                return;
              }
            }
        }
    };
    DrawOpeningFigure(d, variant);
    expectClear(0, 18, 300, "left figure");
    SetActivePage(1);
    DrawProblemLayout(d.layoutHeight);
    d.module(variant, 0, n, figureState().figureFirstCall);
    expectClear(1, 338, 620, "frame 0");
    AnimateFigure(d, variant);
    expectClear(0, 338, 620, "final frame");
  }
}

// The final frame's texts: the changed given data, the condition line of
// two slider-crank variants, and the link digits the driver writes.
TEST_F(LinkGeometryTest, FinalFramesWriteTheirTexts) {
  struct Final {
    FigureName figure;
    int16_t variant;
    std::vector<std::string> lines;  // "X Y: text" as the log shows them
  };
  const std::vector<Final> finals = {
      {FigureName::SliderRodA, 0, {"357 35: Дано: β, AC = BC, AB = b, VB = u."}},
      {FigureName::SliderRodB, 0, {"363 35: Дано: β, AC = BC, AB = b, VB = u."}},
      {FigureName::BentRodB, 4, {"378 5: Дано: AC = a, BC = b, VB = u."}},
      {FigureName::BentRodA, 3, {"378 5: Дано: AC = a, BC = b, VA = u."}},
      {FigureName::SliderCrank, 0,
       {"343 5: Дано: h, OA = a, AB = b, AC = BC, VB = u.", "390 19: Угол OAB - прямой.", "441 73: 1", "474 102: 2"}},
      {FigureName::SliderCrank, 1,
       {"343 5: Дано: h, OA = a, AB = b, AC = BC, VB = u.", "390 19: Угол BAO = π/2 + γ.", "446 81: 1", "505 92: 2"}},
      {FigureName::SliderCrank, 4, {"343 5: Дано: h, OA = a, AB = b, AC = BC, VB = u.", "416 103: 1", "466 110: 2"}},
      {FigureName::EqualCrank, 0, {"343 5: Дано: β, OA = AB = b, AC = BC, VB = u.", "104 127: 1", "46 127: 2"}},
      {FigureName::EqualCrank, 2, {"343 5: Дано: β, OA = AB = b, AC = BC, VB = u.", "193 84: 1", "239 85: 2"}},
  };
  for (const Final& f : finals) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(f.figure) << " variant " << f.variant);
    log.clear();
    StartFigures({Key(' ')});
    DrawOpeningFigure(FigureDriverOf(f.figure), f.variant);
    const size_t opening = Texts().size();
    AnimateFigure(FigureDriverOf(f.figure), f.variant);
    const std::vector<std::string> texts = Texts();
    for (const std::string& line : f.lines)
      EXPECT_NE(std::find(texts.begin() + static_cast<long>(opening), texts.end(), line), texts.end()) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Figures, LinkFigureTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace talmo
