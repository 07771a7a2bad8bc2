#include "training/slider_rod_figures.h"

#include <cmath>
#include <numbers>

#include "platform/cp866.h"
#include "training/figure_framework.h"
#include "training/rod_parts.h"

namespace talmo {

namespace {

// ---------------------------------------------------------------------------
// Texts

constexpr const char* kGivenDataA = "Дано^1:^10#a^1,^6AC^3=^3BC^1,^6AB^3=^3b^1,^6V#<B#=^3=^4u^2."_cp866;
constexpr const char* kFinalDataA = "Дано^1:^10#b^1,^6AC^3=^3BC^1,^6AB^3=^3b^1,^6V#<B#=^3=^4u^2."_cp866;
constexpr const char* kGivenDataB = "Дано^2:^10#a^2,^4AC^3=^3BC^2,^4AB^3=^3b^2,^4V#<B#=^3=^4u^2."_cp866;
constexpr const char* kFinalDataB = "Дано^2:^10#b^2,^4AC^3=^3BC^2,^4AB^3=^3b^2,^4V#<B#=^3=^4u^2."_cp866;

constexpr const char* kStatementA[] = {
    "   Cтержень^9AB^10может перемещаться"_cp866,
    "в плоскости^7рисунка; в^7точках^7А и^7В"_cp866,
    "ша^1рн^1и^1рно соеди^1нён^9с п^1олзу^1на^1м^1и.^12В"_cp866,
    "да^1н^1н^1ы^1й^12м^1о^1м^1е^1н^1т^12вре^1м^1е^1н^1и^12и^1з^1вест^1на"_cp866,
    "скорост^1ь п^1олзу^1на В."_cp866,
    "   ^bТ^^р^1ебу^1ется^D^10на^1й^1т^1и ско^1р^1о^1ст^1и точ^1е^1к"_cp866,
    "А^6и^6C в^6п^1оложен^1и^1и,^6указа^1н^1ном^6на^6ри-"_cp866,
    "су^1нке, а^7та^1кже^7о^1п^1р^1едел^1ить^7у^1гл^1о^1в^1у^1ю"_cp866,
    "скорост^1ь стержня."_cp866,
};

constexpr const char* kStatementB[] = {
    "   Cтержен^1ь AB м^1ожет перемещаться"_cp866,
    "в^7плоскости^7рисунка;^9в^7точках^7А^7и^7В"_cp866,
    "он шарн^1и^1рно соединён с п^1олзу^1на^1м^1и."_cp866,
    "В да^1н^1н^1ы^1й м^1о^1м^1ент в^1ре^1м^1ен^1и известна"_cp866,
    "скорост^1ь п^1олзу^1на В."_cp866,
    "   ^bТ^^р^1е^1б^1у^1ется^D^10о^1п^1р^1едел^1и^1т^1ь^9с^1ко^1р^1о^1ст^1и"_cp866,
    "т^1о^1ч^1е^1к^6А^7и^7С в положении, указанном"_cp866,
    "на рисунке, а^7та^1к^1же на^1й^1т^1и у^1гл^1ов^1у^1ю"_cp866,
    "ско^1р^1о^1ст^1ь сте^1ржня."_cp866,
};

// ---------------------------------------------------------------------------
// Geometry

constexpr int kRodLength = 100;
constexpr int kRightShift = 320;  // the right figure is the left one moved this far
constexpr int kBarColour = 3;
constexpr int kHingeDisc = 10;
constexpr int kArrowLength = 55;

// The frame tables: A's vertical offset, B's horizontal offset, C's two
// offsets, then the bar's four corners (A and B on the near edge, B and A
// on the far edge), x and y each, all from the crossing of the guides'
// axes.
enum Table : int { kAy, kBx, kCx, kCy, kCorners };
constexpr int kTables = kCorners + 8;

// The angle at A: a dashed line along A's level, an arc and its letter.
// x offsets and the letter's pen are relative to A.
struct AngleMark {
  int16_t lineFrom, lineTo;
  int16_t centre;
  int16_t start, end, radius;
  const char* letter;
  FigurePoint text;
};

// The pens of the labels, relative to A, B, C and B.
struct RodLabels {
  FigurePoint a, b, c, velocity;
};

// What stands at the rod in one of its two labelled positions.
struct RodPose {
  ArrowDirection arrow;
  AngleMark angle;
  RodLabels labels;
};

struct SliderRod {
  int16_t guideX;    // A runs at this x (left figure)
  int16_t channelY;  // B runs at this y
  double theta0, step;  // degrees: theta = theta0 + g * step
  void (*guides)(int shift);
  RodPose start, final;
};

// A: the wall at x = 78 (hatched behind, on its left), the guide's other
// side at 101 cut by the channel, which runs right between y = 138 and 150.
void GuidesA(int s) {
  DrawFigureLine(s + 78, 75, s + 78, 200, 1, 3);
  DrawHatching(s + 71, 75, s + 77, 200, 8);
  DrawFigureLine(s + 101, 75, s + 101, 137, 1);
  DrawFigureLine(s + 101, 151, s + 101, 200, 1);
  DrawHatching(s + 102, 75, s + 107, 132, 8);
  DrawHatching(s + 102, 156, s + 107, 200, 8);
  DrawFigureLine(s + 102, 138, s + 268, 138, 1);
  DrawFigureLine(s + 102, 150, s + 268, 150, 1);
  DrawHatching(s + 102, 133, s + 268, 138, 8);
  DrawHatching(s + 102, 150, s + 268, 155, 8);
}

// B, the mirror image: the wall at x = 242 hatched on its right, the other
// side at 218, the channel running left between y = 149 and 161.
void GuidesB(int s) {
  DrawFigureLine(s + 242, 85, s + 242, 200, 1, 3);
  DrawHatching(s + 243, 85, s + 249, 200, 8);
  DrawFigureLine(s + 218, 85, s + 218, 148, 1);
  DrawFigureLine(s + 218, 162, s + 218, 200, 1);
  DrawHatching(s + 212, 85, s + 218, 143, 8);
  DrawHatching(s + 212, 167, s + 218, 200, 8);
  DrawFigureLine(s + 30, 149, s + 218, 149, 1);
  DrawFigureLine(s + 30, 161, s + 218, 161, 1);
  DrawHatching(s + 30, 144, s + 218, 149, 8);
  DrawHatching(s + 30, 161, s + 218, 166, 8);
}

constexpr SliderRod kRodA = {
    90, 144, 60.0, -1.5, GuidesA,
    {ArrowDirection::Right,
     {10, 42, 10, 300, 359, 21, "#a", {31, -2}},
     {{-28, -11}, {-4, 0}, {4, -19}, {26, -33}}},
    {ArrowDirection::Left,
     {10, 42, 10, 0, 35, 19, "#b", {36, -18}},
     {{-28, -11}, {-4, 0}, {10, -3}, {-40, -33}}},
};

constexpr SliderRod kRodB = {
    230, 155, 120.0, 1.5, GuidesB,
    {ArrowDirection::Left,
     {-14, -50, -10, 180, 248, 23, "#a", {-40, -2}},
     {{22, -11}, {-4, 0}, {-12, -19}, {-40, -33}}},
    {ArrowDirection::Right,
     {-14, -46, -10, 145, 180, 19, "#b", {-44, -18}},
     {{22, -11}, {-4, 0}, {-18, -3}, {26, -33}}},
};

constexpr FigureScreen RodScreen(const char* given, const char* final, const char* const* statement,
                                 int16_t leftTextX, int16_t rightTextX, int16_t boxTop, FigureRect strip) {
  FigureScreen s;
  s.layoutHeight = 240;
  s.left = {{0, 30, 303, 230}, {leftTextX, 35}, {18, boxTop, 280, 210}};
  s.right = {{320, 30, 638, 230}, {rightTextX, 35}, {338, boxTop, 600, 210}};
  s.leftGivenData = given;
  s.rightGivenData = given;
  s.finalGivenData = final;
  s.statement = statement;
  s.statementCount = 9;
  s.statementStart = {344, 52};
  s.sweptStrip = strip;
  s.menuDrawingAtFrameOne = false;
  return s;
}

constexpr FigureScreen kScreenA = RodScreen(kGivenDataA, kFinalDataA, kStatementA, 43, 357, 65, {380, 66, 530, 200});
constexpr FigureScreen kScreenB = RodScreen(kGivenDataB, kFinalDataB, kStatementB, 37, 363, 75, {430, 76, 585, 200});

void BuildRodTables(const SliderRod& rod, int16_t n) {
  AllocateFigureTables(kTables, n);
  const auto put = [n](int k, int i, int value) { FigureTable(k, n)[i] = static_cast<int8_t>(value); };
  for (int i = 0; i <= n; ++i) {
    const double theta = (rod.theta0 + i * rod.step) * std::numbers::pi / 180.0;
    const double s = std::sin(theta), c = std::cos(theta);
    const int ay = UpwardOffset(kRodLength * s);
    const int bx = FigureOffset(kRodLength * c);
    put(kAy, i, ay);
    put(kBx, i, bx);
    put(kCx, i, FigureOffset(kRodLength / 2 * c));
    put(kCy, i, UpwardOffset(kRodLength / 2 * s));
    // The normal of the rod, from B towards A turned a right angle.
    const BarEdge e = BarEdgeFor(s, c);
    const int corners[8] = {e.halfX,           ay + e.halfY,           bx + e.halfX,           e.halfY,
                            bx + e.halfX - e.wholeX, e.halfY - e.wholeY, e.halfX - e.wholeX, ay + e.halfY - e.wholeY};
    for (int k = 0; k < 8; ++k) put(kCorners + k, i, corners[k]);
  }
}

class SliderRodArtist final : public FigureArtist {
 public:
  SliderRodArtist(const SliderRod& rod, int16_t lastFrame) : rod_(rod), n_(lastFrame) {}

  void Prepare(int16_t lastFrame) override { BuildRodTables(rod_, lastFrame); }
  void DrawStill() override {
    DrawRod(0, 0);
    Annotate(0, 0, rod_.start);
  }
  // The right figure starts as the left one, annotated.
  void DrawMoving(int16_t g, int16_t) override {
    DrawRod(kRightShift, g);
    if (g == 0) Annotate(kRightShift, 0, rod_.start);
  }
  void DrawFinal(int16_t lastFrame) override { Annotate(kRightShift, lastFrame, rod_.final); }

 private:
  int T(int k, int g) const { return FigureTable(k, n_)[g]; }
  FigurePoint Origin(int shift) const {
    return {static_cast<int16_t>(shift + rod_.guideX), rod_.channelY};
  }
  FigurePoint A(int shift, int g) const { return Offset(Origin(shift), 0, T(kAy, g)); }
  FigurePoint B(int shift, int g) const { return Offset(Origin(shift), T(kBx, g), 0); }
  FigurePoint C(int shift, int g) const { return Offset(Origin(shift), T(kCx, g), T(kCy, g)); }

  void DrawRod(int shift, int g) const {
    rod_.guides(shift);
    const FigurePoint a = A(shift, g), b = B(shift, g), o = Origin(shift);
    DrawSlider(a, 6, 6, 15);
    DrawSlider(b, 12, 3, 15);
    FigurePoint corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = Offset(o, T(kCorners + 2 * k, g), T(kCorners + 2 * k + 1, g));
    DrawBarPolygon(corners, 4, kBarColour);
    DrawSliderHinge(a, kHingeDisc);
    DrawSliderHinge(b, kHingeDisc);
    const FigurePoint c = C(shift, g);
    DrawMark(dotMark, c.x, c.y, MarkColourOn(kBarColour, 10));
  }

  // The given velocity of B (its hinge drawn again over the arrow's start),
  // the angle at A and the letters.
  void Annotate(int shift, int g, const RodPose& pose) const {
    const FigurePoint a = A(shift, g), b = B(shift, g), c = C(shift, g);
    DrawGivenVelocity(b.x, b.y, pose.arrow, kArrowLength);
    DrawSliderHinge(b, kHingeDisc);
    const AngleMark& m = pose.angle;
    DrawDashedLine(a.x + m.lineFrom, a.y, a.x + m.lineTo, a.y);
    DrawAngleArc(a.x + m.centre, a.y, m.start, m.end, m.radius);
    DrawFigureLabel(a.x + m.text.x, a.y + m.text.y, m.letter);
    const RodLabels& l = pose.labels;
    DrawFigureLabel(a.x + l.a.x, a.y + l.a.y, "A");
    // B stands under its channel, over the hatching.
    const int bx = b.x + l.b.x, by = b.y + l.b.y;
    DrawPatchedLabel(bx, by, "B", {static_cast<int16_t>(bx - 1), static_cast<int16_t>(by + 7),
                                   static_cast<int16_t>(bx + 9), static_cast<int16_t>(by + 15)});
    DrawFigureLabel(c.x + l.c.x, c.y + l.c.y, "C");
    DrawFigureLabel(b.x + l.velocity.x, b.y + l.velocity.y, "V#<B");
  }

  const SliderRod& rod_;
  int16_t n_;
};

void RunSliderRod(const SliderRod& rod, const FigureScreen& screen, int16_t frame, int16_t lastFrame,
                  int16_t& firstCall) {
  SliderRodArtist artist(rod, lastFrame);
  RunFigureFrame(screen, artist, frame, lastFrame, firstCall);
}

}  // namespace

void SliderRodFigureA(int16_t, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  RunSliderRod(kRodA, kScreenA, frame, lastFrame, firstCall);
}

void SliderRodFigureB(int16_t, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  RunSliderRod(kRodB, kScreenB, frame, lastFrame, firstCall);
}

}  // namespace talmo
