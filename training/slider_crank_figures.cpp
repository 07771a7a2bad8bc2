#include "training/slider_crank_figures.h"

#include <cmath>
#include <numbers>

#include "platform/cp866.h"
#include "platform/display.h"
#include "training/figure_framework.h"
#include "training/rod_parts.h"
#include "ui/colour_roles.h"

namespace talmo {

namespace {

// ---------------------------------------------------------------------------
// Texts

constexpr const char* kGivenData =
    "Дано^2:^5#a^1,^4#b^1,^4h^1,^4OA^3=^3a^1,^4AB^3=^3b^1,^5AC^3=^3BC^1,\n^47V#<B#=^3=^4u^3."_cp866;
constexpr const char* kFinalData = "Дано^2:^4h^1,^4OA^3=^3a^1,^4AB^3=^3b^1,^5AC^3=^3BC^1,^6V#<B#=^3=^4u^3."_cp866;
constexpr const char* kEqualLeftData = "Дано^2: #a^2,^4OA^3=^3AB^3=^3b^2,^4AC^3=^3BC^3,^5V#<B#=^3=^4u^2."_cp866;
constexpr const char* kEqualRightData = "Дано^2: #a^2,^4OA^3=^3AB^3=^3b^2, AC^3=^3BC^3, V#<B#=^3=^4u^3."_cp866;
constexpr const char* kEqualFinalData = "Дано^2: #b^2,^4OA^3=^3AB^3=^3b^2, AC^3=^3BC^3, V#<B#=^3=^4u^3."_cp866;
// Conditions shown with the final pose: in variant 0 the angle OAB is a right angle, in variant 1
// the angle BAO is #p/2 + #g.
constexpr const char* kRightAngle = "^nУгол OAB^5-^5прямой.^D"_cp866;
constexpr const char* kAngleSum = "^nУгол BAO^5=^5#p/2^4+^4#g^2.^D"_cp866;

constexpr const char* kStatement[] = {
    "   В кривошипно-ползу^1нном механиз-"_cp866,
    "ме дл^1и^1на кривошипа равна ^ra^D^2, а пол-"_cp866,
    "зу^1на^6-^6^rb^D^2.^12Кратча^1й^1шее расстоя^1н^1ие от"_cp866,
    "ша^1рн^1и^1ра^10О^11до^10оси^10ка^1нала^10ра^1вно^10^rh^D^2,"_cp866,
    "точ^1ка С находится п^1осреди^1не шату^1на"_cp866,
    "А^1В; для^6да^1н^1ного^7момента^6времени^7по-"_cp866,
    "ложен^1ие^7механизма^7и^7скорость^6п^1олзу-"_cp866,
    "на В^10задан^1ы.^12^bНа^1йти^D^10знач^1е^1н^1ия у^1гл^1о-"_cp866,
    "вых^6скоростей^7кривошипа^7и^7шатуна,^7а"_cp866,
    "также скорость^7точ^1ки С."_cp866,
};

constexpr const char* kEqualStatement[] = {
    "   В кривоши^1пно-п^1олзу^1нном механиз-#>"_cp866,
    "ме длины кривошипа и шатуна совпа-"_cp866,
    "да^1ют.^12Точ^1ка^7С находится п^1осереди^1не"_cp866,
    "шату^1на^7A^1В;^9для^6данного^7момента^7вре-"_cp866,
    "мени^6п^1оложен^1ие^6меха^1низма^7и^6скорост^1ь"_cp866,
    "п^1ол^1зу^1на В^9зада^1ны.^12^bТ^^р^1е^1б^1у^1ется^D^10на^1й^1ти"_cp866,
    "у^1гл^1о^1вые с^1ко^1р^1о^1ст^1и^9к^1р^1и^1в^1ош^1и^1п^1а^9и ш^1а-"_cp866,
    "т^1у^1н^1а, а та^1кже ско^1р^1о^1ст^1ь точ^1ки С."_cp866,
};

// ---------------------------------------------------------------------------
// Geometry

constexpr double kDegree = std::numbers::pi / 180.0;
// The channel's axis lies h = 60 units below O: h x aspectFactor pixel
// rows, rounded to the nearest row (43 on the EGA, 39 on the Hercules
// adapter).
constexpr int kH = 60;

int16_t SliderAxisY(int16_t oy) {
  return static_cast<int16_t>(oy + static_cast<int>(kH * display().aspectFactor + 0.5));
}

// The points an annotation stands at: O, the crank pin at A, the slider B.
enum class At : int8_t { O, A, B };

// A dashed reference line, its ends relative to its point.
struct Dash {
  // A stands for the pin, 3 pixels to the right of the crank's end, so the dashes and arcs at A
  // are measured from there.
  At at;
  FigurePoint from, to;
};

// An angle's arc centred at its point, with its letter (pen relative to
// the point).
struct AngleArc {
  // The angles are in degrees, counterclockwise from the right. The arc at B in variant 4 of
  // kCranks shows it: it starts at 90, along the dashed line that goes straight up from B.
  At at;
  int16_t start, end, radius;
  const char* letter;
  FigurePoint text;
};

// What the figure shows around the mechanism at the start or the end.
struct CrankPose {
  ArrowDirection arrow;
  int16_t arrowLength;
  FigurePoint velocity;  // pen of "V#<B", relative to B
  // At most two dashes and two arcs. Entries beyond the count are only placeholders and are not
  // read.
  int dashCount;
  Dash dashes[2];
  int arcCount;
  AngleArc arcs[2];
  // When false, the pens o and a below are not used.
  bool named;          // the letters O and A stand at their points
  FigurePoint o, a, c;  // pens relative to O, the pin at A and C
  const char* condition;  // the extra line of the final frame, or null
  bool patchedC;          // C's letter stands over the channel's hatching
};

// Where the fixed bearing of O stands: its short wall to the left or the
// right of O (the slider-crank, beside the crank's sweep), or above or
// below O across the channel through it (the equal cranks, on the side the
// crank leaves free).
enum class Bearing : int8_t { Left, Right, Above, Below };

struct Crank {
  int16_t variant;
  double phi0, step;  // radians
  int a, b;           // crank and rod lengths
  int16_t leftX, rightX;  // O.x in the two figures
  int crankColour, rodColour, sliderColour;
  Bearing bearing;
  CrankPose start, final;
};

constexpr Dash kRightOfA = {At::A, {4, 0}, {40, 0}};
constexpr Dash kLeftOfA = {At::A, {-40, 0}, {-6, 0}};
constexpr Dash kFarRightOfA = {At::A, {6, 0}, {50, 0}};
constexpr Dash kEqualLeftOfA = {At::A, {-4, 0}, {-50, 0}};
constexpr Dash kNoDash = {At::A, {}, {}};
constexpr AngleArc kNoArc = {At::A, 0, 0, 0, nullptr, {}};

// SliderCrankFigure: O at y 100, the channel's axis h below it. Variant 0
// ends where its text says the angle OAB is right, at 25.86 degrees
// (b cos phi - a sin phi = h); as drawn, it is 92.0 degrees on the EGA and
// 90.0 on the Hercules adapter (a pixel row of A or of the channel turns the
// rod by about 2 degrees).
constexpr Crank kCranks[] = {
    {0, -std::numbers::pi / 8, 0.02482333, 44, 88, 100, 428, 5, 7, 10, Bearing::Left,
     {ArrowDirection::Left, 33, {-41, 6}, 2, {kRightOfA, {At::O, {4, 0}, {40, 0}}}, 2,
      {{At::O, 348, 360, 23, "#a", {30, -16}}, {At::A, 340, 360, 23, "#b", {42, -6}}}, true,
      {-8, -24}, {-8, -1}, {12, -20}, nullptr, false},
     {ArrowDirection::Left, 23, {-31, 6}, 1, {{At::A, {4, 0}, {44, 0}}, kNoDash}, 1,
      {{At::A, 310, 360, 35, "#g", {36, 2}}, kNoArc}, false, {}, {}, {8, -10}, kRightAngle, false}},
    {1, -60 * kDegree, 1.5 * kDegree, 40, 110, 100, 428, 7, 5, 14, Bearing::Left,
     {ArrowDirection::Right, 23, {6, -33}, 2, {kLeftOfA, {At::A, {6, 0}, {44, 0}}}, 2,
      {{At::A, 130, 180, 23, "#a", {-30, -19}}, {At::A, 342, 360, 43, "#b", {46, -12}}}, true,
      {-8, -24}, {4, -19}, {2, -23}, nullptr, false},
     {ArrowDirection::Left, 24, {-32, 6}, 1, {{At::A, {0, 4}, {0, 26}}, kNoDash}, 1,
      {{At::A, 270, 320, 35, "#g", {7, 3}}, kNoArc}, false, {}, {}, {2, -23}, kAngleSum, false}},
    {2, 60 * kDegree, 0.02270673, 40, 110, 100, 428, 6, 3, 10, Bearing::Left,
     {ArrowDirection::Left, 33, {-41, 6}, 2, {kLeftOfA, kFarRightOfA}, 2,
      {{At::A, 180, 230, 23, "#a", {-31, -3}}, {At::A, 320, 360, 23, "#b", {26, -5}}}, true,
      {4, 4}, {-14, -20}, {6, -15}, nullptr, false},
     {ArrowDirection::Left, 23, {-31, 6}, 0, {kNoDash, kNoDash}, 0, {kNoArc, kNoArc}, false, {}, {}, {6, -14},
      nullptr, false}},
    {4, 7 * std::numbers::pi / 6, 0.02879793, 40, 110, 100, 428, 6, 5, 10, Bearing::Right,
     {ArrowDirection::Right, 23, {6, -33}, 2, {kRightOfA, {At::B, {0, -5}, {0, -40}}}, 2,
      {{At::A, 0, 27, 23, "#a", {30, -16}}, {At::B, 90, 138, 30, "#b", {-19, -35}}}, true,
      {-4, -24}, {-14, -11}, {2, -23}, nullptr, false},
     {ArrowDirection::Right, 23, {6, -33}, 0, {kNoDash, kNoDash}, 0, {kNoArc, kNoArc}, false, {}, {}, {2, -23},
      nullptr, false}},
};

// EqualCrankFigure: O on the channel's axis at y 116; one colour for both
// bars.
constexpr Crank kEqualCranks[] = {
    {0, 240 * kDegree, 1.5 * kDegree, 77, 77, 113, 438, 5, 5, 10, Bearing::Above,
     {ArrowDirection::Right, 30, {10, -33}, 1, {kEqualLeftOfA, kNoDash}, 1,
      {{At::A, 116, 180, 23, "#a", {-30, -23}}, kNoArc}, true, {15, -28}, {-4, 2}, {6, -14}, nullptr, false},
     {ArrowDirection::Right, 30, {10, -33}, 1, {kEqualLeftOfA, kNoDash}, 1,
      {{At::A, 153, 180, 23, "#b", {-44, -18}}, kNoArc}, true, {15, -28}, {-4, 2}, {2, -2}, nullptr, false}},
    {1, -60 * kDegree, 1.5 * kDegree, 85, 85, 70, 400, 7, 7, 14, Bearing::Above,
     {ArrowDirection::Right, 30, {10, -33}, 1, {kEqualLeftOfA, kNoDash}, 1,
      {{At::A, 125, 180, 23, "#a", {-31, -22}}, kNoArc}, true, {15, -28}, {6, -6}, {5, -5}, nullptr, false},
     {ArrowDirection::Left, 30, {-38, 5}, 1, {kEqualLeftOfA, kNoDash}, 1,
      {{At::A, 180, 207, 23, "#b", {-44, -6}}, kNoArc}, true, {-4, 10}, {-4, -24}, {2, -20}, nullptr, false}},
    {2, 60 * kDegree, 1.5 * kDegree, 77, 77, 190, 510, 6, 6, 10, Bearing::Below,
     {ArrowDirection::Left, 30, {-38, 5}, 1, {kEqualLeftOfA, kNoDash}, 1,
      {{At::A, 180, 230, 23, "#a", {-31, -3}}, kNoArc}, true, {15, 12}, {-4, -24}, {5, -17}, nullptr, false},
     {ArrowDirection::Left, 30, {-38, 5}, 1, {kEqualLeftOfA, kNoDash}, 1,
      {{At::A, 180, 207, 23, "#b", {-44, -6}}, kNoArc}, true, {15, 12}, {-4, -24}, {1, -3}, nullptr, true}},
    {3, 120 * kDegree, 1.5 * kDegree, 84, 84, 228, 553, 3, 3, 14, Bearing::Below,
     {ArrowDirection::Left, 30, {-38, 5}, 1, {kEqualLeftOfA, kNoDash}, 1,
      {{At::A, 180, 240, 23, "#a", {-33, -2}}, kNoArc}, true, {15, 12}, {8, -15}, {6, -6}, nullptr, false},
     {ArrowDirection::Right, 30, {10, -33}, 1, {{At::A, {4, 0}, {50, 0}}, kNoDash}, 1,
      {{At::A, 0, 30, 23, "#b", {36, -18}}, kNoArc}, true, {-4, -27}, {-4, 2}, {-10, -2}, nullptr, false}},
};

// Searches by variant number and falls back to the first entry, so 3 among kCranks gives variant
// 0. The reference points into a constant table that lasts as long as the program, which is why
// the artist may keep it.
template <size_t n>
const Crank& FindCrank(const Crank (&cranks)[n], int16_t variant) {
  for (const Crank& c : cranks)
    if (c.variant == variant) return c;
  return cranks[0];
}

// The two families differ in where the channel runs and how B follows A.
enum class Family : int8_t { SliderCrank, EqualCrank };

struct Channel {
  int16_t oy;     // O's y
  int16_t left1, left2, right1, right2;  // its extent in the two figures
};
constexpr Channel kSliderChannel = {100, 30, 278, 350, 608};
constexpr Channel kEqualChannel = {116, 30, 288, 350, 608};

// The channel's axis: h below O, or through O.
int16_t AxisY(Family family, const Channel& channel) {
  return family == Family::SliderCrank ? SliderAxisY(channel.oy) : channel.oy;
}

// The frame tables: A from O, then B from A (SliderCrankFigure: its x
// only; EqualCrankFigure: x and y), then the crank's and the rod's edges.
struct CrankTables {
  int ax, ay, bx, by, crank, rod, count;
};
// The -1 marks a table that does not exist, since B's y is simply the axis. A bar's edge takes
// four tables: 3 to 6 for the crank and 7 to 10 for the rod, which makes the count 11.
constexpr CrankTables kSliderTables = {0, 1, 2, -1, 3, 7, 11};
// B's own y table moves the edges up by one: 4 to 7, 8 to 11, count 12.
constexpr CrankTables kEqualTables = {0, 1, 2, 3, 4, 8, 12};

constexpr FigureScreen CrankScreen(Family family) {
  FigureScreen s;
  s.layoutHeight = 248;
  s.menuDrawingAtFrameOne = false;
  if (family == Family::SliderCrank) {
    s.left = {{0, 0, 319, 248}, {23, 5}, {18, 43, 290, 217}};
    s.right = {{320, 0, 639, 248}, {343, 5}, {338, 43, 620, 217}};
    s.leftGivenData = kGivenData;
    s.rightGivenData = kGivenData;
    s.finalGivenData = kFinalData;
    s.statement = kStatement;
    s.statementCount = 10;
    s.statementStart = {342, 52};
    s.sweptStrip = {350, 63, 611, 190};
  } else {
    s.left = {{0, 0, 319, 248}, {23, 5}, {18, 45, 300, 187}};
    s.right = {{320, 0, 639, 248}, {343, 5}, {338, 45, 620, 187}};
    s.leftGivenData = kEqualLeftData;
    s.rightGivenData = kEqualRightData;
    s.finalGivenData = kEqualFinalData;
    s.statement = kEqualStatement;
    s.statementCount = 8;
    s.statementStart = {342, 43};
    s.sweptStrip = {350, 52, 620, 180};
  }
  return s;
}

constexpr FigureScreen kSliderScreen = CrankScreen(Family::SliderCrank);
constexpr FigureScreen kEqualScreen = CrankScreen(Family::EqualCrank);

// The rod's bar runs from 6 pixels right of the crank's end to B. The
// slider-crank's rod takes its angle psi below the horizontal from the rows
// its ends are drawn on (the crank's end and the channel's axis, `depth`
// rows below O), and B stands where the bar is b long: so the drawn rod
// keeps its length in every frame, whatever the truncation of A.
void BuildCrankTables(const Crank& crank, Family family, int16_t n, int depth) {
  const CrankTables& t = family == Family::SliderCrank ? kSliderTables : kEqualTables;
  AllocateFigureTables(t.count, n);
  const auto put = [n](int k, int i, int value) { FigureTable(k, n)[i] = static_cast<int8_t>(value); };
  for (int i = 0; i <= n; ++i) {
    const double phi = crank.phi0 + i * crank.step;
    const double s = std::sin(phi), c = std::cos(phi);
    const int ax = FigureOffset(crank.a * c);
    const int ay = UpwardOffset(crank.a * s);
    put(t.ax, i, ax);
    put(t.ay, i, ay);
    StoreBarEdge(t.crank, n, i, BarEdgeFor(-s, c));
    if (family == Family::SliderCrank) {
      const double sinPsi = (depth - ay) / display().aspectFactor / crank.b;
      const double cosPsi = std::sqrt(1.0 - sinPsi * sinPsi);
      put(t.bx, i, FigureOffset(6 + crank.b * cosPsi + 0.5));
      StoreBarEdge(t.rod, n, i, BarEdgeFor(sinPsi, cosPsi));
    } else {
      // The rod mirrors the crank, so B stays on the axis through O.
      put(t.bx, i, ax);
      put(t.by, i, -UpwardOffset(crank.a * s));
      StoreBarEdge(t.rod, n, i, BarEdgeFor(s, c));
    }
  }
}

// The fixed bearing of O: two lines from O to a short wall, hatched behind
// it with step 6. Beside O the wall stands 13 pixels to the left, or 17 to
// the right where the crank starts on the left. Across the channel through
// O the wall lies 17 rows above or below O, beyond the channel's hatching;
// the bearing stands in front of the channel, so that the channel's wall
// and hatching between its two lines are covered.
void DrawBearing(FigurePoint o, Bearing side) {
  const int x = o.x, y = o.y;
  switch (side) {
    case Bearing::Left:
      DrawFigureLine(x - 1, y - 1, x - 13, y - 7, 1);
      DrawFigureLine(x - 1, y + 1, x - 13, y + 7, 1);
      DrawFigureLine(x - 13, y - 12, x - 13, y + 12, 1);
      DrawHatching(x - 20, y - 12, x - 14, y + 12, 6);
      break;
    case Bearing::Right:
      DrawFigureLine(x + 1, y - 1, x + 17, y - 9, 1);
      DrawFigureLine(x + 1, y + 1, x + 17, y + 9, 1);
      DrawFigureLine(x + 17, y - 13, x + 17, y + 12, 1);
      DrawHatching(x + 18, y - 13, x + 24, y + 12, 6);
      break;
    case Bearing::Above:
    case Bearing::Below: {
      const int s = side == Bearing::Above ? -1 : 1, wall = y + 17 * s;
      const int legs[8] = {x - 1, y + s, x + 1, y + s, x + 7, wall, x - 7, wall};
      DrawFilledPolygon(4, legs, 11);
      DrawFigureLine(x - 12, wall, x + 12, wall, 1);
      DrawHatching(x - 12, s < 0 ? wall - 7 : wall + 1, x + 12, s < 0 ? wall - 1 : wall + 7, 6);
      break;
    }
  }
}

class CrankArtist final : public FigureArtist {
 public:
  CrankArtist(const Crank& crank, Family family, int16_t lastFrame)
      : crank_(crank),
        family_(family),
        channel_(family == Family::SliderCrank ? kSliderChannel : kEqualChannel),
        tables_(family == Family::SliderCrank ? kSliderTables : kEqualTables),
        axis_(AxisY(family, channel_)),
        n_(lastFrame) {}

  void Prepare(int16_t lastFrame) override { BuildCrankTables(crank_, family_, lastFrame, axis_ - channel_.oy); }
  void DrawStill() override {
    DrawMechanism(false, 0);
    Annotate(false, 0, crank_.start);
  }
  void DrawMoving(int16_t g, int16_t) override {
    DrawMechanism(true, g);
    if (g == 0) Annotate(true, 0, crank_.start);
  }
  void DrawFinal(int16_t lastFrame) override { Annotate(true, lastFrame, crank_.final); }

 private:
  int T(int k, int g) const { return FigureTable(k, n_)[g]; }
  bool slider() const { return family_ == Family::SliderCrank; }
  FigurePoint O(bool right) const { return {right ? crank_.rightX : crank_.leftX, channel_.oy}; }
  FigurePoint A(bool right, int g) const { return Offset(O(right), T(tables_.ax, g), T(tables_.ay, g)); }
  FigurePoint Pin(bool right, int g) const { return Offset(A(right, g), 3, 0); }
  // The rod starts 6 pixels right of the crank's end, the pin between them.
  FigurePoint RodStart(bool right, int g) const { return Offset(A(right, g), 6, 0); }
  FigurePoint B(bool right, int g) const {
    const FigurePoint a = A(right, g);
    if (slider()) return {static_cast<int16_t>(a.x + T(tables_.bx, g)), axis_};
    return Offset(RodStart(right, g), T(tables_.bx, g), T(tables_.by, g));
  }
  FigurePoint C(bool right, int g) const {
    const FigurePoint a = A(right, g), b = B(right, g);
    return {static_cast<int16_t>((b.x + a.x + 6) / 2 + 1), static_cast<int16_t>((axis_ + a.y) / 2)};
  }
  FigurePoint PointAt(At at, bool right, int g) const {
    switch (at) {
      case At::O: return O(right);
      case At::A: return Pin(right, g);
      case At::B: break;
    }
    return B(right, g);
  }

  void DrawChannel(bool right) const {
    const int x1 = right ? channel_.right1 : channel_.left1, x2 = right ? channel_.right2 : channel_.left2;
    const int y = axis_;
    const int ink = colourRoles().boxInkColour;
    DrawFigureLine(x1, y - 6, x2, y - 6, ink);
    DrawFigureLine(x1, y + 6, x2, y + 6, ink);
    DrawHatching(x1, y - 11, x2, y - 6, 8);
    DrawHatching(x1, y + 6, x2, y + 11, 8);
  }

  void DrawMechanism(bool right, int g) const {
    DrawChannel(right);
    const FigurePoint o = O(right), a = A(right, g), b = B(right, g), r = RodStart(right, g);
    DrawSlider(b, 12, 3, crank_.sliderColour);
    DrawBearing(o, crank_.bearing);
    DrawBar(o, a, LoadBarEdge(tables_.crank, n_, g), crank_.crankColour);
    DrawBar(r, b, LoadBarEdge(tables_.rod, n_, g), crank_.rodColour);
    const FigurePoint pin = Pin(right, g), c = C(right, g);
    DrawMark(hingeMark, o.x, o.y, 1);
    DrawMark(hingeMark, pin.x, pin.y, 1);
    DrawMark(hingeMark, b.x, b.y, 1);
    for (const FigurePoint& p : {o, pin, b}) DrawMark(dotMark, p.x, p.y, 15);
    DrawMark(dotMark, c.x, c.y, MarkColourOn(crank_.rodColour, 15));
  }

  // The dashed lines through O and along the channel's axis, and the
  // distance h between them: arrows from the letter to either line, the
  // letter (its rows 8 to 14 below its pen) half-way.
  void DrawDistanceH(bool right) const {
    const int x = right ? 350 : 30, hx = right ? 369 : 49, end = O(right).x - 25;
    const int oy = channel_.oy, top = oy + (axis_ - oy - 7) / 2;
    DrawDashedLine(x, oy, end, oy);
    DrawDashedLine(x, axis_, end, axis_);
    DrawFigureLine(hx, oy, hx, top - 3, 1);
    DrawMark(smallUpHead, hx, oy + 4, 1);
    DrawFigureLine(hx, top + 9, hx, axis_, 1);
    DrawMark(smallDownHead, hx, axis_ - 4, 1);
    DrawFigureLabel(hx, top - 8, "h");
  }

  // Everything but the distance h and the condition is placed relative to the mechanism's points
  // at frame g, so one start pose serves both the left and the right figure.
  void Annotate(bool right, int g, const CrankPose& pose) const {
    if (slider()) DrawDistanceH(right);
    const FigurePoint o = O(right), pin = Pin(right, g), b = B(right, g), c = C(right, g);
    for (int i = 0; i < pose.dashCount; ++i) {
      const Dash& d = pose.dashes[i];
      const FigurePoint p = PointAt(d.at, right, g);
      DrawDashedLine(p.x + d.from.x, p.y + d.from.y, p.x + d.to.x, p.y + d.to.y);
    }
    for (int i = 0; i < pose.arcCount; ++i) {
      const AngleArc& arc = pose.arcs[i];
      const FigurePoint p = PointAt(arc.at, right, g);
      DrawAngleArc(p.x, p.y, arc.start, arc.end, arc.radius);
      DrawFigureLabel(p.x + arc.text.x, p.y + arc.text.y, arc.letter);
    }
    // The arrow is drawn at B, so the hinge mark and its dot are drawn once more after it to stay
    // on top.
    DrawGivenVelocity(b.x, b.y, pose.arrow, pose.arrowLength);
    DrawMark(hingeMark, b.x, b.y, 1);
    DrawMark(dotMark, b.x, b.y, 15);
    DrawFigureLabel(b.x + pose.velocity.x, b.y + pose.velocity.y, "V#<B");
    if (pose.named) {
      DrawFigureLabel(o.x + pose.o.x, o.y + pose.o.y, "O");
      DrawFigureLabel(pin.x + pose.a.x, pin.y + pose.a.y, "A");
    }
    // B stands under the channel, over its hatching.
    const int bx = b.x - 4, by = b.y;
    // The rectangle begins 7 pixels below the axis, just under the wall at 6, so it takes in the
    // hatching behind the letter and leaves the wall line alone.
    DrawPatchedLabel(bx, by, "B", {static_cast<int16_t>(bx - 1), static_cast<int16_t>(by + 7),
                                   static_cast<int16_t>(bx + 9), static_cast<int16_t>(by + 15)});
    const int cx = c.x + pose.c.x, cy = c.y + pose.c.y;
    if (pose.patchedC) {
      DrawPatchedLabel(cx, cy, "^BC^D", {static_cast<int16_t>(cx), static_cast<int16_t>(cy + 7),
                                         static_cast<int16_t>(cx + 7), static_cast<int16_t>(cy + 15)});
    } else {
      DrawFigureLabel(cx, cy, "^BC^D");
    }
    // The place is fixed in the right half of the screen. That suffices because only final poses
    // carry a condition, and those are drawn on the right.
    if (pose.condition) DrawFigureLabel(390, 19, pose.condition);
  }

  const Crank& crank_;
  Family family_;
  const Channel& channel_;
  const CrankTables& tables_;
  int16_t axis_;
  int16_t n_;
};

}  // namespace

// Builds a new artist on every call, so all frames of a run need the same variant and lastFrame to
// match the tables already stored. The variants are 0, 1, 2 and 4.
void SliderCrankFigure(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  CrankArtist artist(FindCrank(kCranks, variant), Family::SliderCrank, lastFrame);
  RunFigureFrame(kSliderScreen, artist, frame, lastFrame, firstCall);
}

// Works like SliderCrankFigure, with variants 0 to 3.
void EqualCrankFigure(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  CrankArtist artist(FindCrank(kEqualCranks, variant), Family::EqualCrank, lastFrame);
  RunFigureFrame(kEqualScreen, artist, frame, lastFrame, firstCall);
}

}  // namespace talmo
