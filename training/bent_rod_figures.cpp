#include "training/bent_rod_figures.h"

#include <cmath>
#include <numbers>

#include "platform/cp866.h"
#include "training/figure_framework.h"
#include "training/rod_parts.h"

namespace talmo {

namespace {

// ---------------------------------------------------------------------------
// Texts

constexpr const char* kGivenDataB = "Дано^2: AC^3=^3a,^4BC^3=^3b,^4V#<B#=^3=^3u^1."_cp866;
constexpr const char* kLeftDataA = "Дано^1:^7AC^3=^3a,^7BC^3=^3b,^6V#<A#=^3=^3u^2."_cp866;
constexpr const char* kRightDataA = "Дано^2: AC^3=^3a,^4BC^3=^3b, V#<A#=^3=^4u^3."_cp866;

constexpr const char* kStatementB[] = {
    "    Жест^1к^1и^1й^10стержен^1ь^11A^1B^1C,^10изо-"_cp866,
    "гн^1утый^9под^9прямым^9у^1глом,^9м^1ожет"_cp866,
    "перемещаться в плоскости ри^1су^1н-"_cp866,
    "ка;^11в^9точ^1ках^9А^9и^9В^9он^9ша^1рн^1и^1рно"_cp866,
    "соеди^1нён с^7п^1олзу^1на^1м^1и.^12В да^1н^1ный"_cp866,
    "момент^7времени^7известна^7скорость"_cp866,
    "п^1олзу^1на^10В."_cp866,
    "    ^bТ^^р^1ебу^1ется^D^9о^1п^1р^1едел^1и^1т^1ь^6скоро-"_cp866,
    "сти^6точек А^6и^6С в^6положении, ука-"_cp866,
    "занном^9на рис^1у^1н^1ке, а та^1кже на^1й-"_cp866,
    "ти у^1гло^1вую скорость стержня."_cp866,
};

constexpr const char* kStatementA[] = {
    "   Жестки^1й п^1рямоу^1гол^1ьн^1ы^1й стержен^1ь"_cp866,
    "ABC может перемещат^1ься в^7плоскости"_cp866,
    "р^1ису^1н^1ка; в точках А и В он ша^1рни^1р-"_cp866,
    "но соеди^1нён с п^1олзу^1на^1м^1и.^12В данный"_cp866,
    "м^1ом^1е^1н^1т^10в^1ре^1м^1е^1н^1и^10извест^1на^10с^1ко^1р^1ост^1ь"_cp866,
    "п^1олзу^1на A."_cp866,
    "   ^bТ^^р^1е^1б^1у^1ется^D^11н^1а^1й^1т^1и ско^1р^1о^1ст^1и точ^1е^1к"_cp866,
    "B^6и^6C в положении, у^1каза^1нном на^7ри-"_cp866,
    "с^1у^1н^1ке,^12а^11та^1к^1же^11у^1гл^1о^1в^1у^1ю^11с^1к^1о^1р^1о^1ст^1ь"_cp866,
    "ст^1е^1рж^1ня."_cp866,
};

// ---------------------------------------------------------------------------
// Geometry

constexpr int kRightShift = 320;
constexpr int kHingeDisc = 15;
constexpr int kGuideTop = 55, kGuideBottom = 190;
// The channel's slider is short enough to stand in the crossing of the
// guides, clear of the vertical guide's cut side and of its wall, as it does
// when B is on the vertical guide's axis.
constexpr int kChannelSliderHalf = 8;
constexpr double kDegree = std::numbers::pi / 180.0;

// The frame tables: the slider on the vertical guide (its y offset), the
// slider in the channel (its x offset), the corner C, the edges of the leg
// to the vertical slider and of the leg to the channel's slider, and the
// offset of the bar's outer corner at C; all from the guides' crossing.
enum Table : int { kVy, kHx, kCx, kCy, kLegV, kLegH = kLegV + 4, kCorner = kLegH + 4 };
constexpr int kTables = kCorner + 2;

// Which figure: the side of the vertical guide's continuous wall and of the
// channel, and the sense in which the rod turns.
enum class Family : int8_t { B, A };

enum class Vertex : int8_t { Vertical, Horizontal, Corner };

struct GivenVelocity {
  bool atVertical;  // on the vertical guide's slider, else the channel's
  ArrowDirection direction;
  int16_t length;
  FigurePoint text;  // pen of the label, relative to the arrow's tip
};

// An angle: a dashed line from the vertex (both ends relative to it), and
// unless `radius` is 0 the arc and the letter (pen relative to the vertex).
struct AngleMark {
  Vertex vertex;
  FigurePoint lineFrom, lineTo;
  int16_t start, end, radius;
  FigurePoint text;
};

// The pens of the letters, relative to their points; the corner's letter
// stands out along the bisector of the bar's outer corner, `corner` moving
// it further where a guide is in the way.
struct Letters {
  FigurePoint vertical, horizontal, corner;
};

struct Pose {
  GivenVelocity velocity;
  bool angled;
  AngleMark angle;
  Letters letters;
};

struct BentRod {
  int16_t variant;
  double theta0, step;  // radians; theta = theta0 + g * step
  int a, b;             // the legs to the vertical slider and to the channel's
  int16_t x0, y0;       // the guides' crossing in the left figure
  int barColour;
  bool verticalIsA;     // the letter of the vertical guide's slider
  Pose still, final;
};

constexpr GivenVelocity kLeftAtB(int length, int textX = -4) {
  return {false, ArrowDirection::Left, static_cast<int16_t>(length), {static_cast<int16_t>(textX), 5}};
}
constexpr GivenVelocity kDownAtVertical(int length, int textX) {
  return {true, ArrowDirection::Down, static_cast<int16_t>(length), {static_cast<int16_t>(textX), -12}};
}
constexpr Letters kLettersB = {{24, -11}, {-4, 5}, {0, 0}};
constexpr Letters kLettersA = {{-32, -11}, {-4, 5}, {0, 0}};
constexpr AngleMark kNoAngle = {Vertex::Corner, {}, {}, 0, 0, 0, {}};

// Where a left figure's questions have a velocity 0, the rod starts at the
// configuration that makes it so: variants 0 and 4 of B (V_A = 0) with B
// on the vertical guide's axis, pi - atan(b / a), and A above it (below it
// the corner would stand beyond the wall), so variant 4 stands at y 150;
// variant 2 of A (V_B = 0) with A on the channel's axis, pi - atan(a / b).
// The motions keep their ends, except that variant 3 of both figures stops
// at 90 -/+ 97.92 degrees, before its corner reaches the wall.
constexpr BentRod kRodsB[] = {
    {0, 2.15879893, -0.02530782, 50, 75, 240, 130, 2, true,
     {kLeftAtB(35), false, kNoAngle, kLettersB},
     {kLeftAtB(30), true, {Vertex::Corner, {-4, 0}, {-48, 0}, 180, 255, 36, {-40, 8}}, kLettersB}},
    {3, 90 * kDegree, -1.44 * kDegree, 54, 78, 220, 118, 7, false,
     {kDownAtVertical(25, 24), false, kNoAngle, kLettersB},
     {kDownAtVertical(25, 24), true, {Vertex::Horizontal, {0, 6}, {0, 40}, 270, 344, 32, {16, 13}},
      {{24, -11}, {-14, 5}, {-16, -4}}}},
    {4, 2.22868493, -0.03592172, 68, 88, 220, 150, 2, true,
     {kLeftAtB(30, -7), false, kNoAngle, kLettersB},
     {kLeftAtB(30), true, {Vertex::Corner, {-4, 0}, {-44, 0}, 180, 208, 32, {-48, -6}}, {{24, -11}, {-4, 5}, {0, -1}}}},
    {5, 36 * kDegree, -1.5 * kDegree, 85, 55, 250, 95, 5, false,
     {kDownAtVertical(25, 24), true, {Vertex::Vertical, {-8, 0}, {-46, 0}, 138, 180, 33, {-44, -19}}, kLettersB},
     {kDownAtVertical(20, 24), false, kNoAngle, {{24, -11}, {-4, 5}, {-9, -7}}}},
};

constexpr BentRod kRodsA[] = {
    {1, 1.24979633, 0.03080506, 60, 80, 80, 130, 7, true,
     {kDownAtVertical(20, -38), true, {Vertex::Vertical, {8, 0}, {44, 0}, 344, 360, 31, {46, -8}}, kLettersA},
     {kDownAtVertical(20, -38), true, {Vertex::Vertical, {8, 0}, {44, 0}, 0, 0, 0, {}}, kLettersA}},
    {2, 2.4186133, -0.03253379, 75, 85, 80, 130, 6, true,
     {{true, ArrowDirection::Up, 30, {-38, -8}}, true, {Vertex::Corner, {4, 0}, {40, 0}, 320, 360, 23, {26, -2}}, kLettersA},
     {{true, ArrowDirection::Up, 20, {-38, -8}}, false, kNoAngle, kLettersA}},
    {3, 90 * kDegree, 1.44 * kDegree, 54, 78, 80, 119, 3, true,
     {kDownAtVertical(20, -38), false, kNoAngle, kLettersA},
     {kDownAtVertical(20, -38), true, {Vertex::Horizontal, {0, 6}, {0, 40}, 196, 270, 32, {-13, 3}},
      {{-32, -11}, {6, 5}, {14, -4}}}},
};

template <size_t n>
const BentRod* FindRod(const BentRod (&rods)[n], int16_t variant) {
  for (const BentRod& r : rods)
    if (r.variant == variant) return &r;
  return &rods[0];
}

constexpr FigureScreen BentScreen(Family family) {
  FigureScreen s;
  s.layoutHeight = 240;
  const bool b = family == Family::B;
  s.left = {{0, 0, 319, 240}, {52, 5}, {18, 31, 300, 210}};
  s.right = {{320, 0, 638, 240}, {378, 5}, {338, 31, 620, 210}};
  s.leftGivenData = b ? kGivenDataB : kLeftDataA;
  s.rightGivenData = b ? kGivenDataB : kRightDataA;
  s.statement = b ? kStatementB : kStatementA;
  s.statementCount = b ? 11 : 10;
  s.statementStart = b ? FigurePoint{354, 52} : FigurePoint{344, 44};
  // The strip the rod sweeps: left of the vertical guide for B, whose
  // channel's slider goes out as far as x = 420 (variant 4), around it for
  // A, whose corner passes to the guide's far side and whose channel's
  // slider starts as far out as x = 525 (variant 2).
  s.sweptStrip = b ? FigureRect{418, 51, 610, 190} : FigureRect{366, 51, 610, 190};
  s.menuDrawingAtFrameOne = false;
  return s;
}

constexpr FigureScreen kScreenB = BentScreen(Family::B);
constexpr FigureScreen kScreenA = BentScreen(Family::A);

// The vertical guide around x0 with its continuous wall on the side away
// from the channel (`away` = +1 right, -1 left) and its other side cut by
// the channel; the channel on the other side, between y0 - 6 and y0 + 6,
// from the guide `length` pixels out.
void DrawGuides(int x0, int y0, int away, int length) {
  const int wall = x0 + 12 * away, side = x0 - 12 * away;
  DrawFigureLine(wall, kGuideTop, wall, kGuideBottom, 1, 3);
  DrawHatching(away > 0 ? wall + 1 : wall - 7, kGuideTop, away > 0 ? wall + 7 : wall - 1, kGuideBottom, 8);
  DrawFigureLine(side, kGuideTop, side, y0 - 6, 1);
  DrawFigureLine(side, y0 + 6, side, kGuideBottom, 1);
  const int hx1 = away > 0 ? side - 7 : side + 1, hx2 = hx1 + 6;
  DrawHatching(hx1, kGuideTop, hx2, y0 - 12, 8);
  DrawHatching(hx1, y0 + 12, hx2, kGuideBottom, 8);
  const int end = side - length * away;
  const int x1 = away > 0 ? end : side, x2 = away > 0 ? side : end;
  DrawFigureLine(x1, y0 - 6, x2, y0 - 6, 1);
  DrawFigureLine(x1, y0 + 6, x2, y0 + 6, 1);
  DrawHatching(x1, y0 - 11, x2, y0 - 6, 8);
  DrawHatching(x1, y0 + 6, x2, y0 + 11, 8);
}

void BuildBentTables(const BentRod& rod, Family family, int16_t n) {
  AllocateFigureTables(kTables, n);
  const auto put = [n](int k, int i, int value) { FigureTable(k, n)[i] = static_cast<int8_t>(value); };
  const double a = rod.a, b = rod.b;
  for (int i = 0; i <= n; ++i) {
    const double theta = rod.theta0 + i * rod.step;
    const double s = std::sin(theta), c = std::cos(theta);
    // The points, y upward, and the unit vectors from C along the legs.
    double v, h, cx, cy, u1x, u1y, u2x, u2y;
    if (family == Family::B) {
      v = b * s - a * c, h = -a * s - b * c, cx = -a * s, cy = b * s;
      u1x = s, u1y = -c, u2x = -c, u2y = -s;
    } else {
      v = a * c + b * s, h = a * s - b * c, cx = a * s, cy = b * s;
      u1x = -s, u1y = c, u2x = -c, u2y = -s;
    }
    put(kVy, i, UpwardOffset(v));
    put(kHx, i, FigureOffset(h));
    put(kCx, i, FigureOffset(cx));
    put(kCy, i, UpwardOffset(cy));
    // Each leg's edge on the outer side is the one away from the other leg.
    StoreBarEdge(kLegV, n, i, BarEdgeFor(-u2x, -u2y));
    StoreBarEdge(kLegH, n, i, BarEdgeFor(-u1x, -u1y));
    put(kCorner, i, FigureOffset(-3.5 * (u1x + u2x)));
    put(kCorner + 1, i, UpwardOffset(-3.5 * (u1y + u2y)));
  }
}

class BentRodArtist final : public FigureArtist {
 public:
  BentRodArtist(const BentRod& rod, Family family, int16_t lastFrame)
      : rod_(rod), family_(family), n_(lastFrame) {}

  void Prepare(int16_t lastFrame) override { BuildBentTables(rod_, family_, lastFrame); }
  void DrawStill() override {
    DrawRod(0, 0);
    Annotate(0, 0, rod_.still);
  }
  void DrawMoving(int16_t g, int16_t) override { DrawRod(kRightShift, g); }
  void DrawFinal(int16_t lastFrame) override { Annotate(kRightShift, lastFrame, rod_.final); }

 private:
  int T(int k, int g) const { return FigureTable(k, n_)[g]; }
  FigurePoint Crossing(int shift) const { return {static_cast<int16_t>(rod_.x0 + shift), rod_.y0}; }
  FigurePoint Vertical(int shift, int g) const { return Offset(Crossing(shift), 0, T(kVy, g)); }
  FigurePoint Horizontal(int shift, int g) const { return Offset(Crossing(shift), T(kHx, g), 0); }
  FigurePoint Corner(int shift, int g) const { return Offset(Crossing(shift), T(kCx, g), T(kCy, g)); }
  FigurePoint At(Vertex v, int shift, int g) const {
    switch (v) {
      case Vertex::Vertical: return Vertical(shift, g);
      case Vertex::Horizontal: return Horizontal(shift, g);
      case Vertex::Corner: break;
    }
    return Corner(shift, g);
  }

  void DrawRod(int shift, int g) const {
    const FigurePoint o = Crossing(shift);
    if (family_ == Family::B) {
      DrawGuides(o.x, o.y, +1, 148);
    } else {
      DrawGuides(o.x, o.y, -1, 166);
    }
    const FigurePoint v = Vertical(shift, g), h = Horizontal(shift, g), c = Corner(shift, g);
    DrawSlider(v, 6, 7, 15);
    DrawSlider(h, kChannelSliderHalf, 3, 15);
    const BarEdge legV = LoadBarEdge(kLegV, n_, g), legH = LoadBarEdge(kLegH, n_, g);
    const int ex = T(kCorner, g), ey = T(kCorner + 1, g);
    const FigurePoint hexagon[6] = {NearEdge(v, legV), Offset(c, ex, ey), NearEdge(h, legH),
                                    FarEdge(h, legH),  Offset(c, -ex, -ey), FarEdge(v, legV)};
    DrawBarPolygon(hexagon, 6, rod_.barColour);
    DrawSliderHinge(v, kHingeDisc);
    DrawSliderHinge(h, kHingeDisc);
    DrawPoint(c.x, c.y);
  }

  // The given velocity (its slider's hinge drawn again over the arrow's
  // start), the angle where the pose has one, and the letters; the letter
  // of the corner stands out along the bisector of its outer corner.
  void Annotate(int shift, int g, const Pose& pose) const {
    const FigurePoint v = Vertical(shift, g), h = Horizontal(shift, g), c = Corner(shift, g);
    const GivenVelocity& gv = pose.velocity;
    const FigurePoint from = gv.atVertical ? v : h;
    const FigurePoint tip = DrawGivenVelocity(from.x, from.y, gv.direction, gv.length);
    DrawSliderHinge(from, kHingeDisc);
    DrawFigureLabel(tip.x + gv.text.x, tip.y + gv.text.y, gv.atVertical == rod_.verticalIsA ? "V#<A" : "V#<B");
    if (pose.angled) {
      const AngleMark& m = pose.angle;
      const FigurePoint p = At(m.vertex, shift, g);
      DrawDashedLine(p.x + m.lineFrom.x, p.y + m.lineFrom.y, p.x + m.lineTo.x, p.y + m.lineTo.y);
      if (m.radius > 0) {
        DrawAngleArc(p.x, p.y, m.start, m.end, m.radius);
        DrawFigureLabel(p.x + m.text.x, p.y + m.text.y, "#a");
      }
    }
    const Letters& l = pose.letters;
    DrawFigureLabel(v.x + l.vertical.x, v.y + l.vertical.y, rod_.verticalIsA ? "A" : "B");
    DrawFigureLabel(h.x + l.horizontal.x, h.y + l.horizontal.y, rod_.verticalIsA ? "B" : "A");
    const int ex = T(kCorner, g), ey = T(kCorner + 1, g);
    DrawFigureLabel(c.x + 3 * ex - 4 + l.corner.x, c.y + 3 * ey - 11 + l.corner.y, "C");
  }

  const BentRod& rod_;
  Family family_;
  int16_t n_;
};

}  // namespace

void BentRodFigureB(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  BentRodArtist artist(*FindRod(kRodsB, variant), Family::B, lastFrame);
  RunFigureFrame(kScreenB, artist, frame, lastFrame, firstCall);
}

void BentRodFigureA(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  BentRodArtist artist(*FindRod(kRodsA, variant), Family::A, lastFrame);
  RunFigureFrame(kScreenA, artist, frame, lastFrame, firstCall);
}

}  // namespace talmo
