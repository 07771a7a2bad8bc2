// The plotter of the graphs screen: each axis scaled to a round origin and
// step (NiceAxis), a grid with its labels, and curves drawn one pixel column
// at a time, a steep stretch joined by vertical runs that meet at the middle
// row. The state is reset for each graph; a graph is drawn once.
#pragma once

#include <array>

namespace talmo {

// A scale for the values a … b: ticks origin + (k − originIndex)·step for
// k = 0 … count.
struct NiceScale {
  double origin = 0;
  double step = 0;
  int count = 0;
  int originIndex = 0;
};

// The round scale for a range given in either order. A range that is not a
// finite number (an infinity, a NaN, or ends too far apart to subtract) gets
// the scale of a curve that is zero throughout, −1 … 1 by 0.2.
NiceScale NiceAxis(double a, double b);

struct AxisState {
  NiceScale scale;
  int pixelsPerStep = 0;
  double valuePerPixel = 0;
  int firstPixel = 0, lastPixel = 0;
  int originOffset = 0;  // pixels from the first pixel to the origin's tick
  int columns = 0;       // the x axis only: pixel columns a curve covers
  bool set = false;
};

constexpr int kMaxCurves = 6;

struct CurveState {
  bool enabled = false;
  int colour = 0;
  double previousValue = 0;
  int previousRow = 0;
};

struct PlotState {
  AxisState x, y;
  bool gridDrawn = false;
  std::array<CurveState, kMaxCurves> curves{};
  int nextColumn = 0;
  bool firstColumn = true;
};

// Kept in the typical calculation's record (manipulator/manipulator_state.h).
PlotState& plotState();

// Before each graph: both axes unset, no curve enabled, no grid, the first
// column next.
void ResetPlot();

// The scale of a … b laid over the pixels p1 … p2 (x: left to right, y: top
// to bottom); an axis already set stays as it is until ResetPlot.
void SetupXAxis(double a, double b, int p1, int p2);
void SetupYAxis(double a, double b, int p1, int p2);

// A negative colour disables the curve.
void EnableCurve(int curve, int colour);

// Decimals of the labels of a scale with this step: −⌊lg(1.1·step)⌋, one
// more when the fraction of lg(1.1·step) lies strictly between 0.35 and 0.5,
// held within 1 … 9.
int LabelDecimals(double step);

// A dotted grid line lights every kGridDotStep-th pixel from the axes' first
// pixels on.
constexpr int kGridDotStep = 2;

// The grid and the labels of both axes, once both are set and only once. A
// dotted grid keeps a curve of the grid's own colour in sight where it runs
// along a grid line.
void DrawGridAndLabels(int gridColour, int labelColour, bool dotted = false);

// Column `column` of every enabled curve, `values[i]` being curve i's value
// there; columns at or before one already plotted, and beyond the x axis,
// are ignored.
void PlotColumn(int column, const double values[kMaxCurves]);

}  // namespace talmo
