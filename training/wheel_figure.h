// The wheel with two rims that the spool and stepped-block figures share:
// the outer rim (radius 28 units) and the hub (14 units) filled in the
// problem's colour, the guide or fixed pulley, the marks that turn with the
// wheel and the pulley, the frame tables they come from, the labelled points
// and the given velocity at B. Each figure is one row of a WheelFigure with
// its supports and ropes drawn by functions of its own.
#pragma once

#include <cstdint>

#include "training/figure_framework.h"

namespace talmo {

// Vertical radii in pixels; the horizontal ones follow the adapter's aspect.
constexpr int kOuterRimHeight = 28;
constexpr int kHubHeight = 14;

// The horizontal radii in pixels on the adapter in use: 28 / aspectFactor and
// 14 / aspectFactor, truncated (39 and 19 on the EGA, 43 and 21 on the
// Hercules adapter).
struct WheelRadii {
  int outer, hub;
};
WheelRadii CurrentWheelRadii();

// A horizontal distance in pixels: outer x Rpx + hub x rpx + pixels.
struct WheelOffset {
  int8_t outer = 0, hub = 0;
  int16_t pixels = 0;
  constexpr int At(const WheelRadii& w) const { return outer * w.outer + hub * w.hub + pixels; }
};

// A labelled point of the wheel, relative to its centre, with the label's
// pen relative to the point.
struct WheelPoint {
  const char* label;
  WheelOffset x;
  int16_t y;  // pixels, down
  FigurePoint text;
  // The contact point: its label stands over a patch of colour 11, 13 x 9
  // pixels around the letter (from (-4, +7) to (+8, +15) of the pen).
  bool patched = false;
};

// The given velocity: from point `from` of the figure's points.
struct WheelVelocity {
  int from;
  ArrowDirection direction;
  WheelOffset length;
  FigurePoint text;  // pen of "V#<B", relative to the arrow's tip
};

// Where a figure stands in one panel: the wheel's centre at frame 0 and the
// pulley's axle.
struct WheelSide {
  FigurePoint centre;
  FigurePoint pulley;
};

struct WheelFigure;
// The fixed parts of a side (rail or ceiling with hatching, the pulley with
// its legs) and the ropes or threads from the wheel at `centre`.
using WheelSupports = void (*)(const WheelSide& side, const WheelRadii& radii, bool right);
using WheelRopes = void (*)(const WheelSide& side, FigurePoint centre, const WheelRadii& radii,
                            bool right);

struct WheelFigure {
  // The wheel rolls without slipping: its instantaneous centre (the point
  // on the rail, or where the rope it hangs on leaves it) lies `rolling`
  // pixels of height from O (28: the outer rim, 14: the hub), that is
  // rolling / aspectFactor units, and it turns clockwise by the centre's
  // travel divided by that distance.
  int rolling;
  // The pulley turns kappa times as fast as the wheel, counter-clockwise for
  // kappa > 0: the thread runs over it at the speed of the wheel's point it
  // leaves, kappa hub radii from the instantaneous centre.
  int kappa;
  // The hub's mark stands at this angle (degrees, counter-clockwise from the
  // right end) at the last frame.
  int16_t hubEnd;
  int8_t stepX, stepY;  // pixels the centre moves per frame
  WheelSide left, right;
  // The axis cross of the still figure: horizontally from (Rpx + rpx) -
  // crossLeft left of O to (Rpx + rpx) - crossRight right of it, vertically
  // crossHalf above and below, each cut at the edge of the figure box.
  int8_t crossLeft, crossRight;
  int16_t crossHalf;
  const WheelPoint* points;
  int pointCount;
  WheelVelocity velocity;
  WheelSupports supports;
  WheelRopes ropes;
};

// The turning marks' tables for frames 0 ... lastFrame, in figureTables:
// horizontal offsets 28 cos phi / aspectFactor and 28 sin phi /
// aspectFactor, vertical 28 cos phi and 28 sin phi for the outer rim, 14 cos
// / aspectFactor and 14 sin of phi + hubEnd for the hub, and the same two
// for the pulley at psi; each truncated toward zero. The wheel turns
// clockwise by w a frame, its centre's travel per frame in units (a
// vertical pixel is 1 / aspectFactor units) over the distance from O to its
// instantaneous centre in units, and the marks are set so that they arrive
// where the statement's points stand when it stops: phi = w (lastFrame - g),
// 0 at the last frame, and psi = -kappa phi. The four rim marks, 90 degrees
// apart, take their offsets from the same four tables with their signs
// swapped, since truncation toward zero is odd.
constexpr int kWheelTables = 8;
void BuildWheelTables(int16_t lastFrame, const WheelFigure& figure);

// The marks that turn with the wheel and the pulley at frame g: on the outer
// rim at phi, phi + 90, phi + 180 and phi + 270 degrees (counter-clockwise,
// y up), on the hub at phi + hubEnd, and on the pulley at psi and psi + 180.
struct WheelMarks {
  FigurePoint rim[4];
  FigurePoint hub;
  FigurePoint pulley[2];
};
WheelMarks WheelMarksAt(int16_t g, int16_t lastFrame, FigurePoint centre, FigurePoint pulley);

// Both rims, outlined in colour 1 and filled in `fill`.
void DrawWheelRims(FigurePoint centre, const WheelRadii& radii, int fill);
// A pulley of horizontal radius rx and vertical radius 14, outlined in
// colour 1 and filled in `fill`.
void DrawPulley(FigurePoint axle, int rx, int fill);
// The pulley's axle over its legs: hingeMark in colour 1, dotMark in 10.
void DrawPulleyAxle(FigurePoint axle);
// A rail or ceiling: a width-3 line in colour 1 with hatching from y1 to y2.
void DrawWheelSupport(int x1, int x2, int y, int hatchY1, int hatchY2, int step);

// One call of a wheel figure's module.
void RunWheelFigure(const WheelFigure& figure, const FigureScreen& screen, int16_t frame,
                    int16_t lastFrame, int16_t& firstCall);

}  // namespace talmo
