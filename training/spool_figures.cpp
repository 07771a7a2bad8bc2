#include "training/spool_figures.h"

#include "platform/cp866.h"
#include "training/wheel_figure.h"

namespace talmo {

namespace {

// ---------------------------------------------------------------------------
// Texts

const char* const kGivenData = "Дано^2: R, r, V#<B#=^4=^5u^3."_cp866;

const char* const kStatementA[] = {
    "    Кату^1ш^1ка без^7скольжения^9катит-"_cp866,
    "с^1я^10п^1о^9го^1ризо^1н^1тал^1ьн^1о^1м^1у^10рел^1ьсу.^12В"_cp866,
    "да^1н^1н^1ы^1й^9м^1о^1м^1е^1н^1т^9в^1р^1е^1м^1е^1н^1и^9и^1з^1вест^1на"_cp866,
    "с^1ко^1р^1ост^1ь т^1о^1ч^1к^1и^9В.^14Ради^1у^1сы^10бол^1ь-"_cp866,
    "шого^6и^6малого^6ободов^7соответствен-"_cp866,
    "но ра^1вны^10R и r."_cp866,
    "    ^bТ^^р^1ебу^1ется^D^10о^1п^1р^1едел^1и^1т^1ь с^1ко^1р^1ос-"_cp866,
    "т^1и т^1оч^1е^1к A,^6С,^7D и O^11в^10п^1ол^1ожен^1и^1и,"_cp866,
    "у^1ка^1за^1н^1н^1о^1м на р^1и^1су^1н^1ке;^10на^1йт^1и^7та^1к-"_cp866,
    "же^10у^1гл^1о^1в^1у^1ю ско^1р^1ост^1ь кату^1ш^1ки."_cp866,
};

const char* const kStatementB[] = {
    "    Кату^1ш^1ка без скол^1ьжен^1ия катит-"_cp866,
    "с^1я^11п^1о^11го^1р^1изо^1нтал^1ьн^1о^1м^1у^11рел^1ьсу.^12В"_cp866,
    "да^1н^1н^1ы^1й^12м^1ом^1е^1н^1т^12вре^1ме^1н^1и^12из^1вест^1на"_cp866,
    "скорост^1ь^7точ^1ки^7В.^12Радиусы^7большо-"_cp866,
    "го и мал^1о^1го ободо^1в^9соот^1ветст^1венно"_cp866,
    "равны^10R и r."_cp866,
    "    ^bТ^^р^1ебу^1ется^D^9о^1п^1р^1едел^1и^1т^1ь^5ско^1рост^1и"_cp866,
    "точ^1е^1к^7A,^7С,^6D^7и^7O в^6положении, ука-"_cp866,
    "занном^7на^7рисунке,^7и^7на^1йти^7у^1гловую"_cp866,
    "скорост^1ь кату^1ш^1ки."_cp866,
};

const char* const kStatementC[] = {
    "    Катушка без^7скольжения^7кати-"_cp866,
    "тся по горизонтальному^7рельсу.^12В"_cp866,
    "дан^1н^1ы^1й^9м^1о^1м^1ент^9времен^1и^10изв^1естна"_cp866,
    "скорость^9точ^1ки^9В.^12Радиу^1сы^9боль-"_cp866,
    "ш^1о^1го^9и мало^1го^9ободов^9соответст-"_cp866,
    "венно равны R и r."_cp866,
    "    ^bТ^^р^1ебу^1ется^D^10о^1п^1р^1едел^1и^1т^1ь скоро-"_cp866,
    "сти^10точек^9А,^9С,^9D^10и^10O^11в положе-"_cp866,
    "нии,^7указанном^6на^6рису^1н^1ке,^7и^6на^1й-"_cp866,
    "ти у^1гло^1вую скорость катушки."_cp866,
};

const char* const kStatementD[] = {
    "    Катушка^9без скольжения^9ка-"_cp866,
    "тится^6по^6горизонтальному^6рельсу."_cp866,
    "В данный момент времени извес-"_cp866,
    "тна^10скорост^1ь^9точ^1к^1и^10В.^13Ради^1усы"_cp866,
    "малого и бол^1ьшого ободов соот-"_cp866,
    "ветственно равны^10r и R."_cp866,
    "    ^bТ^^р^1е^1б^1у^1ется^D^12о^1п^1р^1едел^1и^1т^1ь^9ско-"_cp866,
    "рости точек A, С, D и O^10в поло-"_cp866,
    "жен^1и^1и, у^1каза^1н^1н^1ом на рису^1н^1ке, и"_cp866,
    "на^1йти^7у^1гловую^7скорость^6катушки."_cp866,
};

// ---------------------------------------------------------------------------
// Screens

// All four spools share the panels and figure boxes; the statement and the
// strip the spool sweeps are their own.
FigureScreen SpoolScreen(const char* const* statement, int16_t statementX, FigureRect strip) {
  FigureScreen s;
  s.layoutHeight = 240;
  s.left = {{0, 0, 319, 240}, {53, 15}, {15, 43, 300, 180}};
  s.right = {{320, 0, 639, 240}, {373, 15}, {335, 43, 626, 180}};
  s.leftGivenData = kGivenData;
  s.rightGivenData = kGivenData;
  s.statement = statement;
  s.statementCount = 10;
  s.statementStart = {statementX, 44};
  s.sweptStrip = strip;
  return s;
}

int16_t I(int v) { return static_cast<int16_t>(v); }

// ---------------------------------------------------------------------------
// Rails, pulleys and threads

// A guide pulley standing on legs: from 2 pixels either side of the axle,
// 1 pixel below it, down to the feet.
void DrawPulleyLegs(FigurePoint axle, int footLeft, int footRight, int footY) {
  DrawFigureLine(axle.x - 2, axle.y + 1, footLeft, footY, 1);
  DrawFigureLine(axle.x + 2, axle.y + 1, footRight, footY, 1);
}

// Spools A and B: the rail at y = 151 and the guide pulley on it at the right.
void RailAndRightPulley(const WheelSide& side, const WheelRadii& w, bool right) {
  if (right) {
    DrawWheelSupport(340, 619, 151, 153, 160, 8);
  } else {
    DrawWheelSupport(25, 290, 151, 153, 160, 8);
  }
  DrawPulley(side.pulley, w.hub + 1, figureState().figureFillColour);
  if (right) {
    DrawPulleyLegs(side.pulley, 581, 616, 151);
  } else {
    DrawPulleyLegs(side.pulley, 260, 288, 151);
  }
  DrawPulleyAxle(side.pulley);
}

// A: from the bottom of the hub to the bottom of the pulley.
void ThreadA(const WheelSide&, FigurePoint c, const WheelRadii&, bool right) {
  DrawFigureLine(c.x, c.y + kHubHeight, right ? 600 : 273, 136, 1);
}

// B: from the top of the hub to the top of the pulley.
void ThreadB(const WheelSide& side, FigurePoint c, const WheelRadii&, bool) {
  DrawFigureLine(c.x, c.y - kHubHeight, side.pulley.x, side.pulley.y - kHubHeight, 1);
}

// C: the hub rolls on a rail at y = 111; the pulley stands on its own ground
// strip at the left.
void RailAndGroundPulley(const WheelSide& side, const WheelRadii& w, bool right) {
  const int x = right ? 320 : 0;
  DrawWheelSupport(right ? 340 : 25, right ? 619 : 290, 111, 113, 118, 8);
  DrawWheelSupport(22 + x, 62 + x, 159, 161, 166, 6);
  DrawPulley(side.pulley, w.hub, figureState().figureFillColour);
  DrawPulleyLegs(side.pulley, side.pulley.x - 14, side.pulley.x + 14, 158);
  DrawPulleyAxle(side.pulley);
}

// C: from the bottom of the outer rim leftward to the top of the pulley
// (the right pulley stands 2 pixels higher than the left one, so the thread
// rises a little toward it there).
void ThreadC(const WheelSide& side, FigurePoint c, const WheelRadii&, bool) {
  DrawFigureLine(c.x, c.y + kOuterRimHeight, side.pulley.x, side.pulley.y - kHubHeight, 1);
}

// D: the hub rolls on the rail at y = 151; the pulley stands on it.
void RailAndPulleyD(const WheelSide& side, const WheelRadii& w, bool right) {
  DrawWheelSupport(right ? 340 : 25, right ? 619 : 297, 151, 153, 160, 8);
  DrawPulley(side.pulley, w.hub, figureState().figureFillColour);
  DrawPulleyLegs(side.pulley, side.pulley.x - 14, side.pulley.x + 14, 151);
  DrawPulleyAxle(side.pulley);
}

// D: from the top of the outer rim to the top of the pulley.
void ThreadD(const WheelSide& side, FigurePoint c, const WheelRadii&, bool) {
  DrawFigureLine(c.x, c.y - kOuterRimHeight, side.pulley.x, side.pulley.y - kHubHeight, 1);
}

// ---------------------------------------------------------------------------
// The figures

constexpr WheelOffset kCentreX{0, 0, 0};
constexpr WheelOffset kOuterLeft{-1, 0, 0}, kOuterRight{1, 0, 0};
constexpr WheelOffset kHubLeft{0, -1, 0}, kHubRight{0, 1, 0};

// Labels beside their points: below and left of a point, above and left of
// a top point, right of a right end, and the contact point's under the rail
// over a patch.
constexpr FigurePoint kBelowLeft{-10, -6}, kAboveLeft{-9, -16}, kRightOf{3, -6};
constexpr FigurePoint kCentreLabel{-10, -5}, kContactLabel{-9, -4};
// On the spools that roll on their hub the bottom rim mark comes 13 pixels
// under K: the patch keeps a pixel clear of it.
constexpr FigurePoint kHubContactLabel{-10, -4};

const WheelPoint kPointsA[] = {
    {"O", kCentreX, 0, kCentreLabel},
    {"B", kCentreX, kHubHeight, kBelowLeft},
    {"K", kCentreX, 29, kContactLabel, true},
    {"A", kOuterLeft, 0, kBelowLeft},
    {"C", kHubRight, 0, kRightOf},
    {"D", kCentreX, -kOuterRimHeight, kAboveLeft},
};

const WheelPoint kPointsB[] = {
    {"O", kCentreX, 0, kCentreLabel},
    {"B", kCentreX, -kHubHeight, kBelowLeft},
    {"E", kCentreX, kHubHeight, kBelowLeft},
    {"K", kCentreX, 29, kContactLabel, true},
    {"A", kOuterLeft, 0, kBelowLeft},
    {"C", kHubRight, 0, kRightOf},
    {"D", kCentreX, -kOuterRimHeight, kAboveLeft},
};

// C and D roll on the hub: K is where the hub meets the rail, one pixel
// below its bottom.
const WheelPoint kPointsCD[] = {
    {"O", kCentreX, 0, kCentreLabel},
    {"D", kCentreX, -kHubHeight, kAboveLeft},
    {"E", kCentreX, kOuterRimHeight, kBelowLeft},
    {"K", kCentreX, kHubHeight + 1, kHubContactLabel, true},
    {"A", kHubLeft, 0, kBelowLeft},
    {"C", kOuterRight, 0, kRightOf},
    {"B", kCentreX, -kOuterRimHeight, kAboveLeft},
};

// The label of V_B stands right of the arrowhead, above the arrow.
constexpr FigurePoint kVelocityLabel{10, -22};

// A and B roll on the outer rim. A's thread leaves the bottom of the hub,
// one hub radius above the rail, and runs under the pulley: the pulley turns
// as fast as the spool, the other way. B's leaves the top of the hub, three
// hub radii above the rail, and runs over the pulley: three times as fast,
// the same way. The hub's mark stops at C, the hub's right end.
const WheelFigure kSpoolA = {
    28, 1, 0, 2, 0,
    {{72, 122}, {274, 122}}, {{392, 122}, {599, 122}},
    4, 13, 42,
    kPointsA, 6,
    {1, ArrowDirection::Right, kOuterRight, kVelocityLabel},
    RailAndRightPulley, ThreadA,
};

const WheelFigure kSpoolB = {
    28, -3, 0, 2, 0,
    {{72, 122}, {274, 122}}, {{392, 122}, {599, 122}},
    4, 13, 42,
    kPointsB, 7,
    {1, ArrowDirection::Right, kOuterRight, kVelocityLabel},
    RailAndRightPulley, ThreadB,
};

// C and D roll on the hub. C's thread leaves the bottom of the outer rim,
// one hub radius below the rail, going back over the pulley behind it: as
// fast as the spool, the other way. D's leaves the top of the outer rim,
// three hub radii above the rail, over the pulley ahead: three times as
// fast, the same way. The hub's mark stops at A, the hub's left end (its
// right end is not named).
const WheelFigure kSpoolC = {
    14, 1, 180, 2, 0,
    {{102, 96}, {42, 138}}, {{422, 96}, {362, 136}},
    4, 13, 42,
    kPointsCD, 7,
    {6, ArrowDirection::Right, kOuterRight, kVelocityLabel},
    RailAndGroundPulley, ThreadC,
};

const WheelFigure kSpoolD = {
    14, -3, 180, 2, 0,
    {{67, 136}, {271, 122}}, {{392, 136}, {594, 122}},
    4, 13, 42,
    kPointsCD, 7,
    {6, ArrowDirection::Right, kOuterRight, kVelocityLabel},
    RailAndPulleyD, ThreadD,
};

}  // namespace

void SpoolFigureA(int16_t, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  const WheelRadii w = CurrentWheelRadii();
  const FigureScreen s = SpoolScreen(kStatementA, 349, {I(392 - w.outer - 3), 92, 626, 152});
  RunWheelFigure(kSpoolA, s, frame, lastFrame, firstCall);
}

void SpoolFigureB(int16_t, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  const WheelRadii w = CurrentWheelRadii();
  const FigureScreen s = SpoolScreen(kStatementB, 346, {I(392 - w.outer - 3), 92, 626, 152});
  RunWheelFigure(kSpoolB, s, frame, lastFrame, firstCall);
}

// The guide pulley of C stands at the left of the box, behind the spool's
// starting place; its marks turn too, so the strip takes it in, rings and
// all.
void SpoolFigureC(int16_t, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  const WheelRadii w = CurrentWheelRadii();
  const FigureScreen s = SpoolScreen(kStatementC, 352, {I(362 - w.hub - 3), 66, 626, 154});
  RunWheelFigure(kSpoolC, s, frame, lastFrame, firstCall);
}

void SpoolFigureD(int16_t, int16_t frame, int16_t lastFrame, int16_t& firstCall) {
  const WheelRadii w = CurrentWheelRadii();
  const FigureScreen s = SpoolScreen(kStatementD, 358, {I(392 - w.outer - 3), 106, 626, 166});
  RunWheelFigure(kSpoolD, s, frame, lastFrame, firstCall);
}

}  // namespace talmo
