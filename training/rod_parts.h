// The parts the rod-on-sliders and slider-crank figures are built of: bars
// of half-width 3.5 around their centre lines, sliders running in their
// guides with the hinges on them, and the frame tables' offsets of a bar's
// edges. Lengths are horizontal pixels; a vertical length d is drawn
// d x aspectFactor pixels, truncated toward zero, and an upward offset is
// subtracted from screen y.
#pragma once

#include <cstdint>

#include "training/figure_framework.h"

namespace talmo {

// The screen offset of a vertical length `units` upward: -(units x
// aspectFactor), truncated toward zero.
int8_t UpwardOffset(double units);

// A bar's edges at one frame, for the unit normal (nx, ny) of its centre
// line (y upward): `half` is 3.5 times the normal, truncated toward zero in
// screen pixels, and `whole` twice that offset. The bar's edges run at
// +half and at +half - whole = -half from the centre line: its corners are
// its end points shifted by the same offset to either side, so the edges of
// bars that meet (the bent rod's legs at its corner) line up.
struct BarEdge {
  int8_t halfX = 0, halfY = 0, wholeX = 0, wholeY = 0;
};
BarEdge BarEdgeFor(double nx, double ny);

// The four tables of a bar's edge, from table k on.
void StoreBarEdge(int k, int16_t lastFrame, int i, const BarEdge& edge);
BarEdge LoadBarEdge(int k, int16_t lastFrame, int g);

inline FigurePoint Offset(FigurePoint p, int dx, int dy) {
  return {static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy)};
}
// The two corners of a bar's end at p: on its +half edge and its other edge.
inline FigurePoint NearEdge(FigurePoint p, const BarEdge& e) { return Offset(p, e.halfX, e.halfY); }
inline FigurePoint FarEdge(FigurePoint p, const BarEdge& e) {
  return Offset(p, e.halfX - e.wholeX, e.halfY - e.wholeY);
}

// A bar as a filled polygon in `fill`, outlined in colour 1.
void DrawBarPolygon(const FigurePoint corners[], int count, int fill);
// A straight bar from p to q with its edge offsets.
void DrawBar(FigurePoint p, FigurePoint q, const BarEdge& edge, int fill);

// A slider: the rectangle of half-sizes (halfWidth, halfHeight) around
// `centre` in `fill`, in a plain frame in colour 1 one pixel outside it.
void DrawSlider(FigurePoint centre, int halfWidth, int halfHeight, int fill);
// The hinge on a slider or a crank: hingeMark in colour 1, discMark in
// `discColour` on it.
void DrawSliderHinge(FigurePoint p, int discColour);

// The colour of a mark drawn on a bar of `barColour`: `markColour`, except
// on the monochrome adapter where both would come out in the same ink; the
// mark is then drawn in the other ink (black on a white bar), so that it
// shows.
int MarkColourOn(int barColour, int markColour);

}  // namespace talmo
