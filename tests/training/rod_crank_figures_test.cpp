// The rod-on-sliders and slider-crank figures: their frame tables at the
// start and the end against the geometry of the mechanisms, the points,
// hinges and given velocities of the opening picture and the final frame
// on both adapters, the final texts, and frames that leave no trails.
#include <algorithm>
#include <cmath>
#include <cstdlib>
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
// centre line.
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
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

std::vector<LinkCase> Cases() {
  return {
      {"SliderRodA0Ega", FigureName::SliderRodA, 0, Adapter::Ega, 60, {{90, 83}, {140, 144}, {115, 114}}, {{410, 179}, {496, 144}, {453, 161}}, {-61, 50, 25, -30, 3, -62, 53, -1, 47, 1, -3, -60}, {35, 86, 43, 17, -1, 33, 85, -2, 87, 2, 1, 37}, 1, {D::Right, 55}, {D::Left, 55}},
      {"SliderRodA0Hercules", FigureName::SliderRodA, 0, Adapter::Hercules, 60, {{90, 89}, {140, 144}, {115, 117}}, {{410, 176}, {496, 144}, {453, 160}}, {-55, 50, 25, -27}, {32, 86, 43, 16}, 1, {D::Right, 55}, {D::Left, 55}},
      {"SliderRodB0Ega", FigureName::SliderRodB, 0, Adapter::Ega, 60, {{230, 94}, {181, 155}, {206, 125}}, {{550, 190}, {464, 155}, {507, 172}}, {-61, -49, -24, -30}, {35, -86, -43, 17}, 1, {D::Left, 55}, {D::Right, 55}},
      {"SliderRodB0Hercules", FigureName::SliderRodB, 0, Adapter::Hercules, 60, {{230, 100}, {181, 155}, {206, 128}}, {{550, 187}, {464, 155}, {507, 171}}, {-55, -49, -24, -27}, {32, -86, -43, 16}, 1, {D::Left, 55}, {D::Right, 55}},
      {"BentRodB0Ega", FigureName::BentRodB, 0, Adapter::Ega, 34, {{240, 66}, {235, 130}, {197, 84}}, {{560, 89}, {492, 130}, {512, 79}}, {-64, -5, -43, -46}, {-41, -68, -48, -51}, 1, {D::Left, 35}, {D::Left, 30}},
      {"BentRodB0Hercules", FigureName::BentRodB, 0, Adapter::Hercules, 34, {{240, 73}, {235, 130}, {197, 89}}, {{560, 93}, {492, 130}, {512, 84}}, {-57, -5, -43, -41}, {-37, -68, -48, -46}, 1, {D::Left, 35}, {D::Left, 30}},
      {"BentRodB3Ega", FigureName::BentRodB, 3, Adapter::Ega, 68, {{220, 63}, {166, 118}, {166, 63}}, {{540, 174}, {489, 118}, {560, 139}}, {-55, -54, -54, -55}, {56, -51, 20, 21}, 0, {D::Down, 25}, {D::Down, 25}},
      {"BentRodB3Hercules", FigureName::BentRodB, 3, Adapter::Hercules, 68, {{220, 68}, {166, 118}, {166, 68}}, {{540, 169}, {489, 118}, {560, 136}}, {-50, -54, -54, -50}, {51, -51, 20, 18}, 0, {D::Down, 25}, {D::Down, 25}},
      {"BentRodB4Ega", FigureName::BentRodB, 4, Adapter::Ega, 50, {{220, 179}, {216, 100}, {272, 148}}, {{540, 117}, {432, 100}, {512, 74}}, {79, -4, 52, 48}, {17, -108, -28, -26}, 1, {D::Left, 30}, {D::Left, 30}},
      {"BentRodB4Hercules", FigureName::BentRodB, 4, Adapter::Hercules, 50, {{220, 171}, {216, 100}, {272, 143}}, {{540, 115}, {432, 100}, {512, 77}}, {71, -4, 52, 43}, {15, -108, -28, -23}, 1, {D::Left, 30}, {D::Left, 30}},
      {"BentRodB5Ega", FigureName::BentRodB, 5, Adapter::Ega, 24, {{250, 121}, {156, 95}, {201, 72}}, {{570, 155}, {515, 95}, {570, 95}}, {26, -94, -49, -23, 2, -1, 4, -2, -2, -2, -4, -4, 0, -3}, {60, -55, 0, 0, 3, 0, 6, 0, 0, -2, 0, -4, 3, -2}, 0, {D::Down, 25}, {D::Down, 20}},
      {"BentRodB5Hercules", FigureName::BentRodB, 5, Adapter::Hercules, 24, {{250, 118}, {156, 95}, {201, 75}}, {{570, 149}, {515, 95}, {570, 95}}, {23, -94, -49, -20}, {54, -55, 0, 0}, 0, {D::Down, 25}, {D::Down, 20}},
      {"BentRodA1Ega", FigureName::BentRodA, 1, Adapter::Ega, 40, {{80, 63}, {111, 130}, {136, 76}}, {{400, 129}, {499, 130}, {436, 95}}, {-67, 31, 56, -54}, {-1, 99, 36, -35}, 0, {D::Down, 20}, {D::Down, 20}},
      {"BentRodA1Hercules", FigureName::BentRodA, 1, Adapter::Hercules, 40, {{80, 70}, {111, 130}, {136, 82}}, {{400, 129}, {499, 130}, {436, 99}}, {-60, 31, 56, -48}, {-1, 99, 36, -31}, 0, {D::Down, 20}, {D::Down, 20}},
      {"BentRodA2Ega", FigureName::BentRodA, 2, Adapter::Ega, 26, {{80, 124}, {192, 130}, {134, 87}}, {{400, 70}, {475, 130}, {474, 70}}, {-6, 112, 54, -43}, {-60, 75, 74, -60}, 0, {D::Up, 30}, {D::Up, 20}},
      {"BentRodA2Hercules", FigureName::BentRodA, 2, Adapter::Hercules, 26, {{80, 124}, {192, 130}, {134, 91}}, {{400, 76}, {475, 130}, {474, 76}}, {-6, 112, 54, -39}, {-54, 75, 74, -54}, 0, {D::Up, 30}, {D::Up, 20}},
      {"BentRodA3Ega", FigureName::BentRodA, 3, Adapter::Ega, 68, {{80, 64}, {133, 119}, {134, 64}}, {{400, 175}, {451, 119}, {380, 140}}, {-55, 53, 54, -55}, {56, 51, -20, 21}, 0, {D::Down, 20}, {D::Down, 20}},
      {"BentRodA3Hercules", FigureName::BentRodA, 3, Adapter::Hercules, 68, {{80, 69}, {133, 119}, {134, 69}}, {{400, 170}, {451, 119}, {380, 137}}, {-50, 53, 54, -50}, {51, 51, -20, 18}, 0, {D::Down, 20}, {D::Down, 20}},
      {"SliderCrank0Ega", FigureName::SliderCrank, 0, Adapter::Ega, 34, {{100, 100}, {143, 112}, {217, 160}, {182, 136}}, {{428, 100}, {471, 88}, {510, 160}, {493, 124}}, {40, 12, 77, 1, -2, 2, -4, 1, -2, 2, -4}, {40, -12, 42, -1, -2, -2, -4, 3, -1, 6, -2}, 2, {D::Left, 33}, {D::Left, 23}},
      {"SliderCrank0Hercules", FigureName::SliderCrank, 0, Adapter::Hercules, 34, {{100, 100}, {143, 110}, {217, 160}, {182, 135}}, {{428, 100}, {471, 89}, {510, 160}, {493, 124}}, {40, 10, 77}, {40, -11, 42}, 2, {D::Left, 33}, {D::Left, 23}},
      {"SliderCrank1Ega", FigureName::SliderCrank, 1, Adapter::Ega, 40, {{100, 100}, {123, 124}, {227, 160}, {177, 142}}, {{428, 100}, {471, 100}, {560, 160}, {518, 130}}, {20, 24, 107}, {40, 0, 92}, 2, {D::Right, 23}, {D::Left, 24}},
      {"SliderCrank1Hercules", FigureName::SliderCrank, 1, Adapter::Hercules, 40, {{100, 100}, {123, 122}, {227, 160}, {177, 141}}, {{428, 100}, {471, 100}, {560, 160}, {518, 130}}, {20, 22, 107}, {40, 0, 92}, 2, {D::Right, 23}, {D::Left, 24}},
      {"SliderCrank2Ega", FigureName::SliderCrank, 2, Adapter::Ega, 24, {{100, 100}, {123, 76}, {176, 160}, {152, 118}}, {{428, 100}, {431, 72}, {472, 160}, {454, 116}}, {20, -24, 56}, {0, -28, 44}, 2, {D::Left, 33}, {D::Left, 23}},
      {"SliderCrank2Hercules", FigureName::SliderCrank, 2, Adapter::Hercules, 24, {{100, 100}, {123, 78}, {176, 160}, {152, 119}}, {{428, 100}, {431, 75}, {472, 160}, {454, 117}}, {20, -22, 56}, {0, -25, 44}, 2, {D::Left, 33}, {D::Left, 23}},
      {"SliderCrank4Ega", FigureName::SliderCrank, 4, Adapter::Ega, 36, {{100, 100}, {69, 114}, {167, 160}, {120, 137}}, {{428, 100}, {431, 128}, {535, 160}, {485, 144}}, {-34, 14, 101}, {0, 28, 107}, 2, {D::Right, 23}, {D::Right, 23}},
      {"SliderCrank4Hercules", FigureName::SliderCrank, 4, Adapter::Hercules, 36, {{100, 100}, {69, 112}, {167, 160}, {120, 136}}, {{428, 100}, {431, 125}, {535, 160}, {485, 142}}, {-34, 12, 101}, {0, 25, 107}, 2, {D::Right, 23}, {D::Right, 23}},
      {"EqualCrank0Ega", FigureName::EqualCrank, 0, Adapter::Ega, 58, {{113, 116}, {78, 163}, {43, 116}, {63, 139}}, {{438, 116}, {505, 145}, {572, 116}, {541, 130}}, {-38, 47, -38, -47}, {64, 29, 64, -29}, 2, {D::Right, 30}, {D::Right, 30}},
      {"EqualCrank0Hercules", FigureName::EqualCrank, 0, Adapter::Hercules, 58, {{113, 116}, {78, 158}, {43, 116}, {63, 137}}, {{438, 116}, {505, 142}, {572, 116}, {541, 129}}, {-38, 42, -38, -42}, {64, 26, 64, -26}, 2, {D::Right, 30}, {D::Right, 30}},
      {"EqualCrank1Ega", FigureName::EqualCrank, 1, Adapter::Ega, 60, {{70, 116}, {115, 168}, {160, 116}, {140, 142}}, {{400, 116}, {476, 86}, {552, 116}, {516, 101}}, {42, 52, 42, -52}, {73, -30, 73, 30}, 2, {D::Right, 30}, {D::Left, 30}},
      {"EqualCrank1Hercules", FigureName::EqualCrank, 1, Adapter::Hercules, 60, {{70, 116}, {115, 163}, {160, 116}, {140, 139}}, {{400, 116}, {476, 89}, {552, 116}, {516, 102}}, {42, 47, 42, -47}, {73, -27, 73, 27}, 2, {D::Right, 30}, {D::Left, 30}},
      {"EqualCrank2Ega", FigureName::EqualCrank, 2, Adapter::Ega, 62, {{190, 116}, {231, 69}, {272, 116}, {254, 92}}, {{510, 116}, {445, 92}, {380, 116}, {415, 104}}, {38, -47, 38, 47}, {-68, -24, -68, 24}, 2, {D::Left, 30}, {D::Left, 30}},
      {"EqualCrank2Hercules", FigureName::EqualCrank, 2, Adapter::Hercules, 62, {{190, 116}, {231, 74}, {272, 116}, {254, 95}}, {{510, 116}, {445, 94}, {380, 116}, {415, 105}}, {38, -42, 38, 42}, {-68, -22, -68, 22}, 2, {D::Left, 30}, {D::Left, 30}},
      {"EqualCrank3Ega", FigureName::EqualCrank, 3, Adapter::Ega, 64, {{228, 116}, {190, 65}, {152, 116}, {173, 90}}, {{553, 116}, {489, 151}, {425, 116}, {459, 133}}, {-41, -51, -41, 51}, {-67, 35, -67, -35}, 2, {D::Left, 30}, {D::Right, 30}},
      {"EqualCrank3Hercules", FigureName::EqualCrank, 3, Adapter::Hercules, 64, {{228, 116}, {190, 70}, {152, 116}, {173, 93}}, {{553, 116}, {489, 147}, {425, 116}, {459, 131}}, {-41, -46, -41, 46}, {-67, 31, -67, -31}, 2, {D::Left, 30}, {D::Right, 30}},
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
      ExpectDot(points[3], 15, page);
    } else if (IsBent(f)) {
      ExpectHinge(points[0], 15, page);
      ExpectHinge(points[1], 15, page);
      EXPECT_TRUE(MarkedAt(points[2].x, points[2].y, page)) << "C";
    } else {
      ExpectHinge(points[0], 10, page);
      ExpectHinge(points[1], 10, page);
      ExpectDot(points[2], 10, page);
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
  ASSERT_NE(figureTables, nullptr);
  EXPECT_EQ(figureFirstCall, 0);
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
  d.module(c.variant, 1, N(), figureFirstCall);
  d.module(c.variant, N(), N(), figureFirstCall);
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
    ASSERT_NE(figureTables, nullptr);
  }
};

// Every frame of every right-angled rod: the legs keep their lengths a
// (to the vertical guide's slider) and b (to the channel's) and meet at a
// right angle, within the pixels' truncation; the sliders sit on the guides'
// axes by construction of the tables (one offset each). Variant 4 of the
// figure with B's velocity given has a negative step, so its rod turns the
// other way and its vertical slider rises while the other variants' sink;
// variant 2 of the other figure turns backwards and rises too.
TEST_F(LinkGeometryTest, BentRodsKeepTheirRightAngle) {
  struct Bent {
    FigureName figure;
    int16_t variant;
    double a, b;
    bool rises;
  };
  const Bent rods[] = {
      {FigureName::BentRodB, 0, 50, 75, false}, {FigureName::BentRodB, 3, 54, 78, false},
      {FigureName::BentRodB, 4, 68, 88, true},  {FigureName::BentRodB, 5, 85, 55, false},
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
      ResetFigureState();
    }
  }
}

// The slider of either crank figure stays in its channel in every frame:
// for the equal cranks B - A mirrors A - O (B on the axis through O, the
// slider at O.x + 2 L cos phi + 6), for the other the rod's reach across
// the channel stays between its length's shortest and longest projection,
// so the rod's angle was always defined.
TEST_F(LinkGeometryTest, CrankSlidersStayInTheirChannel) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    for (int16_t v : {0, 1, 2, 3}) {
      Open(FigureName::EqualCrank, v, adapter);
      const int16_t n = FigureLastFrame(FigureDriverOf(FigureName::EqualCrank), v);
      for (int g = 0; g <= n; ++g) {
        EXPECT_EQ(FigureTable(2, n)[g], FigureTable(0, n)[g]) << v << " frame " << g;
        EXPECT_EQ(FigureTable(3, n)[g], -FigureTable(1, n)[g]) << v << " frame " << g;
      }
      ResetFigureState();
    }
    // b = 88 with sin psi up to 0.88 (variant 0), b = 110 with up to 0.91.
    for (auto [v, low, high] : {std::tuple{0, 41, 88}, {1, 45, 110}, {2, 44, 110}, {4, 45, 110}}) {
      const int16_t variant = static_cast<int16_t>(v);
      Open(FigureName::SliderCrank, variant, adapter);
      const int16_t n = FigureLastFrame(FigureDriverOf(FigureName::SliderCrank), variant);
      for (int g = 0; g <= n; ++g) {
        EXPECT_GE(FigureTable(2, n)[g], low) << v << " frame " << g;
        EXPECT_LE(FigureTable(2, n)[g], high) << v << " frame " << g;
      }
      ResetFigureState();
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
      d.module(variant, g, n, figureFirstCall);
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
    ResetFigureState();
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
    d.module(variant, 0, n, figureFirstCall);
    expectClear(1, 338, 620, "frame 0");
    AnimateFigure(d, variant);
    expectClear(0, 338, 620, "final frame");
    ResetFigureState();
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
      {FigureName::SliderRodA, 0, {"357 35: Дано:β,AC=BC,AB=b,VB=u."}},
      {FigureName::SliderRodB, 0, {"363 35: Дано:β,AC=BC,AB=b,VB=u."}},
      {FigureName::BentRodB, 4, {"378 5: Дано: AC=a,BC=b,VB=u."}},
      {FigureName::BentRodA, 3, {"378 5: Дано: AC=a,BC=b, VA=u."}},
      {FigureName::SliderCrank, 0,
       {"343 5: Дано:h,OA=a,AB=b,AC=BC,VB=u.", "390 19: Угол OAB-прямой.", "441 76: 1", "509 123: 2"}},
      {FigureName::SliderCrank, 1,
       {"343 5: Дано:h,OA=a,AB=b,AC=BC,VB=u.", "390 19: Угол BAO=π/2+γ.", "446 81: 1", "497 96: 2"}},
      {FigureName::SliderCrank, 4, {"343 5: Дано:h,OA=a,AB=b,AC=BC,VB=u.", "416 103: 1", "466 119: 2"}},
      {FigureName::EqualCrank, 2, {"343 5: Дано: β,OA=AB=b, AC=BC, VB=u.", "193 84: 1", "239 85: 2"}},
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
    ResetFigureState();
  }
}

INSTANTIATE_TEST_SUITE_P(Figures, LinkFigureTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace talmo
