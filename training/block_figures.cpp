#include "training/block_figures.h"

#include "platform/cp866.h"
#include "training/wheel_figure.h"

namespace talmo {

namespace {

const char* const kGivenData = "Дано^2: R, r, V#<B#=^4=^5u^3."_cp866;

const char* const kStatementA[] = {
    "    Ради^1у^1сы^11бол^1ьш^1о^1го^12и^11мал^1о^1го"_cp866,
    "о^1бодо^1в ст^1у^1п^1ен^1чато^1го бл^1о^1ка со^1от-"_cp866,
    "в^1етст^1в^1е^1н^1н^1о^9ра^1в^1н^1ы^9R и r.^12В^9да^1н-"_cp866,
    "ный^7момент^7времени известна^7ско-"_cp866,
    "рост^1ь точ^1ки B."_cp866,
    "    ^bТ^^р^1ебу^1ется^D^11о^1п^1р^1едел^1ить^9значе-"_cp866,
    "ния скоростей точек^9A, C, D, К,^7О"_cp866,
    "и у^1гл^1о^1ву^1ю скорост^1ь бл^1о^1ка."_cp866,
};

const char* const kStatementB[] = {
    "    Ради^1усы^11бол^1ьш^1о^1го^11и^11м^1ал^1о^1го"_cp866,
    "о^1бодов ст^1у^1пен^1чато^1го блока ра^1вны"_cp866,
    "со^1от^1ветст^1вен^1но^10R^9и^9r.^12В^9да^1н^1н^1ы^1й"_cp866,
    "момент^7времен^1и известна^7скорость"_cp866,
    "точ^1ки B."_cp866,
    "    ^bТ^^р^1ебу^1ется^D^10о^1п^1р^1едел^1и^1т^1ь з^1нач^1е-"_cp866,
    "н^1ия^9скоростей^9точек^9A,^7C,^7D,^7К,^7О"_cp866,
    "и у^1глову^1ю скорость блока."_cp866,
};

int16_t I(int v) { return static_cast<int16_t>(v); }

// The ceiling line at y = 41 (its lower edge at 42), hatched above from 34.
constexpr int kCeilingY = 41, kCeilingUnderside = 42;
// The free end of the pulled rope hangs down to this y.
constexpr int kFreeEndY = 150;

FigureScreen BlockScreen(const char* const* statement, FigurePoint start, FigureRect strip) {
  FigureScreen s;
  s.layoutHeight = 305;
  s.left = {{0, 0, 319, 305}, {53, 4}, {27, 29, 288, 295}};
  s.right = {{320, 0, 639, 305}, {373, 4}, {347, 29, 614, 295}};
  s.leftGivenData = kGivenData;
  s.rightGivenData = kGivenData;
  s.statement = statement;
  s.statementCount = 8;
  s.statementStart = start;
  s.sweptStrip = strip;
  return s;
}

// The fixed pulley hangs from the ceiling on two legs: from 2 pixels either
// side of its axle, 1 pixel above it, up to the ceiling 10 pixels further
// out.
void DrawCeilingAndPulley(int x1, int x2, const WheelSide& side, const WheelRadii& w) {
  DrawWheelSupport(x1, x2, kCeilingY, 34, 39, 4);
  const FigurePoint p = side.pulley;
  DrawPulley(p, w.hub, figureState().figureFillColour);
  DrawFigureLine(p.x - 2, p.y - 1, p.x - 12, kCeilingUnderside, 1);
  DrawFigureLine(p.x + 2, p.y - 1, p.x + 12, kCeilingUnderside, 1);
  DrawPulleyAxle(p);
}

// The pulled rope: up from the wheel at (x, y) to the right of the pulley,
// over it, and down on its left to the free end.
void DrawPulledRope(int x, int y, FigurePoint pulley, const WheelRadii& w) {
  DrawFigureLine(x, y, pulley.x + w.hub, pulley.y, 1);
  DrawFigureLine(pulley.x - w.hub, pulley.y, pulley.x - w.hub, kFreeEndY, 1);
}

// A: the ceiling from O.x - 84 to O.x + rpx + 16 (O at frame 0).
void SupportsA(const WheelSide& side, const WheelRadii& w, bool) {
  DrawCeilingAndPulley(side.centre.x - 84, side.centre.x + w.hub + 16, side, w);
}

// A hangs on a rope from the right end of its hub and is pulled at the left
// end of its outer rim.
void RopesA(const WheelSide& side, FigurePoint c, const WheelRadii& w, bool) {
  DrawFigureLine(c.x + w.hub, c.y, c.x + w.hub, kCeilingUnderside, 1);
  DrawPulledRope(c.x - w.outer, c.y, side.pulley, w);
}

void SupportsB(const WheelSide& side, const WheelRadii& w, bool) {
  DrawCeilingAndPulley(side.centre.x - 70, side.centre.x + w.outer + 16, side, w);
}

// B hangs on a rope from the right end of its outer rim and is pulled at the
// left end of its hub.
void RopesB(const WheelSide& side, FigurePoint c, const WheelRadii& w, bool) {
  DrawFigureLine(c.x + w.outer, c.y, c.x + w.outer, kCeilingUnderside, 1);
  DrawPulledRope(c.x - w.hub, c.y, side.pulley, w);
}

constexpr WheelOffset kCentreX{0, 0, 0};
constexpr WheelOffset kOuterLeft{-1, 0, 0}, kOuterRight{1, 0, 0};
constexpr WheelOffset kHubLeft{0, -1, 0}, kHubRight{0, 1, 0};
constexpr FigurePoint kBelowLeft{-10, -6}, kAboveLeft{-9, -16}, kRightOf{3, -6};
constexpr FigurePoint kCentreLabel{-10, -5}, kBottomLabel{-9, -4};

// K is the bottom point of the block, at y = 274 for both figures.
const WheelPoint kPointsA[] = {
    {"O", kCentreX, 0, kCentreLabel},
    {"A", kCentreX, -kHubHeight, kAboveLeft},
    {"K", kCentreX, 27, kBottomLabel, true},
    {"B", kOuterLeft, 0, kBelowLeft},
    {"C", kOuterRight, 0, kRightOf},
    {"D", kCentreX, -kOuterRimHeight, kAboveLeft},
    {"E", kHubRight, 0, kRightOf},
};

const WheelPoint kPointsB[] = {
    {"O", kCentreX, 0, kCentreLabel},
    {"A", kCentreX, -kOuterRimHeight, kAboveLeft},
    {"K", kCentreX, 13, kBottomLabel, true},
    {"B", kHubLeft, 0, kBelowLeft},
    {"C", kHubRight, 0, kRightOf},
    {"D", kOuterLeft, 0, kBelowLeft},
    {"E", kOuterRight, 0, kRightOf},
};

// V_B points up 23 pixels; its label stands left of the arrowhead.
constexpr WheelOffset kArrowLength{0, 0, 23};
constexpr FigurePoint kVelocityLabel{-28, -16};

// Each block turns about the point where the rope it hangs on leaves it: A
// about the right end of its hub, B about the right end of its outer rim.
// The pulled rope leaves the block at the left, three hub radii from that
// point, and runs up the right side of the fixed pulley: the pulley turns
// three times as fast as the block, the other way. The hub's mark stops at
// A, the top of A's hub, and at C, the right end of B's.
const WheelFigure kBlockA = {
    14, 3, 90, 0, -2,
    {{200, 247}, {141, 60}}, {{520, 247}, {461, 60}},
    6, 6, 38,
    kPointsA, 7,
    {3, ArrowDirection::Up, kArrowLength, kVelocityLabel},
    SupportsA, RopesA,
};

const WheelFigure kBlockB = {
    28, 3, 0, 0, -2,
    {{200, 261}, {160, 60}}, {{520, 261}, {480, 60}},
    6, 6, 38,
    kPointsB, 7,
    {3, ArrowDirection::Up, kArrowLength, kVelocityLabel},
    SupportsB, RopesB,
};

}  // namespace

// The strip runs from the pulley's free rope to the right of the outer rim,
// and from under the ceiling to under the block's starting place.
void BlockFigureA(int16_t, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  const WheelRadii w = CurrentWheelRadii();
  const FigureScreen s = BlockScreen(kStatementA, {348, 66},
                                     {I(461 - w.hub - 3), 43, I(520 + w.outer + 3), 278});
  RunWheelFigure(kBlockA, s, frame, lastFrame, firstCall);
}

void BlockFigureB(int16_t, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  const WheelRadii w = CurrentWheelRadii();
  const FigureScreen s = BlockScreen(kStatementB, {346, 59},
                                     {I(480 - w.hub - 3), 43, I(520 + w.outer + 3), 292});
  RunWheelFigure(kBlockB, s, frame, lastFrame, firstCall);
}

}  // namespace talmo
