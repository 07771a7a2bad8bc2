/*
 * Computes the edge offsets of a figure's bars, keeps them per frame in the figure tables and
 * paints bars, sliders and hinges from them. Offsets from BarEdgeFor go through StoreBarEdge into
 * the tables; LoadBarEdge reads them back for DrawBar, which turns two end points into four
 * corners.
 */
#include "training/rod_parts.h"

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "text/direct_video.h"
#include "text/draw_state.h"
#include "ui/drawing.h"
#include "ui/field.h"

namespace talmo {

int8_t UpwardOffset(double units) { return FigureOffset(-static_cast<int>(units * display().aspectFactor)); }

BarEdge BarEdgeFor(double nx, double ny) {
  BarEdge e;
  e.halfX = FigureOffset(3.5 * nx);
  e.halfY = UpwardOffset(3.5 * ny);
  // Doubling the truncated half keeps both edges equally far from the centre line: nx = 0.8 gives
  // 2.8, cut to 2, whole 4, far edge 2 - 4 = -2.
  e.wholeX = static_cast<int8_t>(2 * e.halfX);
  e.wholeY = static_cast<int8_t>(2 * e.halfY);
  return e;
}

// Takes four consecutive tables from k; LoadBarEdge must read them in this same order.
void StoreBarEdge(int k, int16_t lastFrame, int i, const BarEdge& e) {
  FigureTable(k, lastFrame)[i] = e.halfX;
  FigureTable(k + 1, lastFrame)[i] = e.halfY;
  FigureTable(k + 2, lastFrame)[i] = e.wholeX;
  FigureTable(k + 3, lastFrame)[i] = e.wholeY;
}

BarEdge LoadBarEdge(int k, int16_t lastFrame, int g) {
  BarEdge e;
  e.halfX = FigureTable(k, lastFrame)[g];
  e.halfY = FigureTable(k + 1, lastFrame)[g];
  e.wholeX = FigureTable(k + 2, lastFrame)[g];
  e.wholeY = FigureTable(k + 3, lastFrame)[g];
  return e;
}

// Corners past the eighth are ignored, as the point array holds eight pairs.
void DrawBarPolygon(const FigurePoint corners[], int count, int fill) {
  int points[2 * 8];
  for (int i = 0; i < count && i < 8; ++i) {
    points[2 * i] = corners[i].x;
    points[2 * i + 1] = corners[i].y;
  }
  const FillStyle saved = fillStyle();
  ColourGuard colour(1);
  SetFillStyle(kSolidFill, fill);
  gfx().SetLineStyle(kSolidLine, 0xFFFF, 1);
  gfx().FillPoly(count < 8 ? count : 8, points);
  SetFillStyle(saved.pattern, saved.colour);
}

void DrawBar(FigurePoint p, FigurePoint q, const BarEdge& e, int fill) {
  // The order walks round the outline; swapping the last two would make the sides cross.
  const FigurePoint corners[4] = {NearEdge(p, e), NearEdge(q, e), FarEdge(q, e), FarEdge(p, e)};
  DrawBarPolygon(corners, 4, fill);
}

void DrawSlider(FigurePoint c, int halfWidth, int halfHeight, int fill) {
  FillBoxFast(c.x - halfWidth, c.y - halfHeight, c.x + halfWidth, c.y + halfHeight, fill);
  DrawFrame({c.x - halfWidth - 1, c.y - halfHeight - 1, c.x + halfWidth + 1, c.y + halfHeight + 1},
            FrameStyle::kOutline, 1);
}

void DrawSliderHinge(FigurePoint p, int discColour) { DrawHinge(p.x, p.y, discMark, discColour); }

int MarkColourOn(int barColour, int markColour) {
  const DisplayContext& d = display();
  if (!d.monoDisplay) return markColour;
  const int bar = MonoColour(barColour, d.monoMask);
  if (MonoColour(markColour, d.monoMask) != bar) return markColour;
  // Both share one ink here: a nonzero bar ink gives a mark of 0, a zero one gives 15.
  return bar ? 0 : 15;
}

}  // namespace talmo
