#include "manipulator/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text/direct_video.h"
#include "text/draw_state.h"
#include "text/text_engine.h"

namespace talmo {

namespace {


constexpr NiceScale kZeroCurveScale{0, 0.2, 10, 5};

// The digits tried at one position of the origin's search: from 5 down to 2
// or up to 8, then 1, 4, 6 or 9, then 3 or 7; 0 ends the position.
constexpr int kSmallerDigit[10] = {0, 0, 1, 0, 3, 2, 0, 0, 6, 0};
constexpr int kLargerDigit[10] = {0, 0, 4, 0, 0, 8, 7, 0, 9, 0};

// The step classes: the step is f/1000 of the power of ten above the range.
constexpr double kStepFactor[5] = {10, 20, 25, 50, 100};

// A round number in [lo2, hi2], both above q = 10^(⌈lg hi2⌉ − 1), found digit
// by digit from the position of q down. Every position subtracts the best
// round number below the range found so far; the search gives up (with the
// middle of the range) when the unit has shrunk below anything the range's
// width can tell apart, which a range of finite numbers reaches only through
// rounding.
double SearchRoundNumber(double lo2, double hi2, double q) {
  const double middle = (lo2 + hi2) / 2;
  double unit = q, best = q, base = 0;
  int digit = 5;
  for (int tries = 0; tries < 2000; ++tries) {
    if (digit == 0) {
      base += best;
      lo2 -= best;
      hi2 -= best;
      best = 0;
      unit /= 10;
      digit = 5;
      if (!(unit > 0)) break;
      continue;
    }
    const double v = digit * unit;
    if (v > hi2) {
      digit = kSmallerDigit[digit];
    } else if (v < lo2) {
      best = v;
      digit = kLargerDigit[digit];
    } else {
      return v + base;
    }
  }
  return middle;
}

double PowerOfTenAbove(double x) { return std::pow(10.0, std::ceil(std::log10(x))); }

void SetupAxis(AxisState& axis, double a, double b, int p1, int p2, bool isX) {
  if (axis.set) return;
  axis.scale = NiceAxis(a, b);
  axis.pixelsPerStep = (p2 - p1 - 1) / axis.scale.count;
  axis.valuePerPixel = axis.scale.step / axis.pixelsPerStep;
  axis.firstPixel = p1;
  axis.lastPixel = p1 + axis.pixelsPerStep * axis.scale.count;
  axis.originOffset = axis.pixelsPerStep * axis.scale.originIndex;
  axis.columns = isX ? axis.pixelsPerStep * axis.scale.count + 1 : 0;
  axis.set = true;
}

// The screen row of value v on the y axis, rounded half away from zero; a
// value far off the axis is held a screen's height or so beyond it.
int RowOf(double v) {
  const AxisState& y = plotState().y;
  const int base = y.lastPixel - y.originOffset;
  double offset = (v - y.scale.origin) / y.valuePerPixel;
  if (!(offset == offset)) offset = 0;
  offset = std::clamp(offset, -4096.0, 4096.0);
  return base - static_cast<int>(std::round(offset));
}

// A vertical run from row `from` to row `to` in the direction `dir`; nothing
// when `from` already lies beyond `to`.
void DrawRun(int x, int from, int to, int dir) {
  if ((to - from) * dir < 0) return;
  DrawVLineFast(x, std::min(from, to), std::max(from, to));
}

// The labels of one axis: value k formatted with the decimals of its step,
// or all in exponent form when any of them needs more than 80 pixels.
struct Labels {
  static constexpr int kMax = 64;
  char text[kMax][32];
  int width[kMax];
  int count = 0;
};

void FormatLabels(const AxisState& axis, Labels& labels) {
  const NiceScale& s = axis.scale;
  const int decimals = LabelDecimals(s.step);
  labels.count = std::min(s.count + 1, Labels::kMax);
  bool tooWide = false;
  for (int k = 0; k < labels.count; ++k) {
    std::snprintf(labels.text[k], sizeof labels.text[k], "%3.*lf", decimals,
                  s.origin + (k - s.originIndex) * s.step);
    labels.width[k] = TextWidth(labels.text[k]);
    tooWide = tooWide || labels.width[k] > 80;
  }
  if (!tooWide) return;
  for (int k = 0; k < labels.count; ++k) {
    std::snprintf(labels.text[k], sizeof labels.text[k], "%3.3le", s.origin + (k - s.originIndex) * s.step);
    labels.width[k] = TextWidth(labels.text[k]);
  }
}

// Whether the x labels z mod p, z mod p + p, … would stand apart, each
// label's left edge more than 6 pixels right of the previous one's right.
bool StandApart(const Labels& labels, int first, int stride, int tickX0, int pixelsPerStep) {
  int previousRight = 0;
  bool any = false;
  for (int k = first; k < labels.count; k += stride) {
    const int left = tickX0 + k * pixelsPerStep - labels.width[k] / 2;
    if (any && left <= previousRight + 6) return false;
    previousRight = left + labels.width[k];
    any = true;
  }
  return true;
}

int DrawnCount(int count, int first, int stride) { return first >= count ? 0 : (count - 1 - first) / stride + 1; }

}  // namespace

NiceScale NiceAxis(double a, double b) {
  double lo = std::min(a, b), hi = std::max(a, b);
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo)) return kZeroCurveScale;

  double origin = 0;
  bool offZero = false, mirrored = false;
  if (lo >= 0) {
    if (lo - 0.2 * (hi - lo) > 0) {
      offZero = true;
    } else if (hi == 0) {
      return kZeroCurveScale;
    } else {
      lo = 0;
    }
  } else if (hi > 0) {
    // The origin is 0.
  } else if (hi + 0.2 * (hi - lo) >= 0) {
    hi = 0;
  } else {
    const double l = lo;
    lo = -hi;
    hi = -l;
    mirrored = true;
    offZero = true;
  }

  if (offZero) {
    const double pad = 0.14 * (hi - lo);
    const double lo2 = lo - pad, hi2 = hi + pad;
    if (!std::isfinite(hi2)) return kZeroCurveScale;
    const double q = PowerOfTenAbove(hi2) / 10;
    if (lo2 <= q) {
      origin = q;
    } else if (lo2 == hi2) {
      return NiceScale{0, q, 10, mirrored ? 10 : 0};
    } else {
      origin = SearchRoundNumber(lo2, hi2, q);
    }
    lo = std::min(lo, origin);
    hi = std::max(hi, origin);
    if (mirrored) {
      const double l = lo;
      lo = -hi;
      hi = -l;
      origin = -origin;
    }
    lo -= origin;
    hi -= origin;
  }

  const double range = hi - lo;
  const double p = PowerOfTenAbove(range);
  const double w = 1000 * range / p;
  int c = w <= 120 ? 0 : w <= 240 ? 1 : w <= 300 ? 2 : w <= 600 ? 3 : 4;
  double step = kStepFactor[c] / 1000 * p;
  double below = std::ceil(-lo / step), above = std::ceil(hi / step);
  if (below + above > 12 && c < 4) {
    ++c;
    step = kStepFactor[c] / 1000 * p;
    below = std::ceil(-lo / step);
    above = std::ceil(hi / step);
  }
  // Past the largest doubles the counts are no longer numbers of steps.
  if (!(below + above >= 1 && below + above <= 13)) return kZeroCurveScale;
  return NiceScale{origin, step, static_cast<int>(below + above), static_cast<int>(below)};
}

void ResetPlot() { plotState() = PlotState{}; }

void SetupXAxis(double a, double b, int p1, int p2) { SetupAxis(plotState().x, a, b, p1, p2, true); }
void SetupYAxis(double a, double b, int p1, int p2) { SetupAxis(plotState().y, a, b, p1, p2, false); }

void EnableCurve(int curve, int colour) {
  if (curve < 0 || curve >= kMaxCurves) return;
  PlotState& plot = plotState();
  plot.curves[curve].enabled = colour >= 0;
  plot.curves[curve].colour = colour;
}

int LabelDecimals(double step) {
  const double l = std::log10(1.1 * step);
  const double whole = std::floor(l);
  const double fraction = l - whole;
  double decimals = -whole + (fraction > 0.35 && fraction < 0.5 ? 1 : 0);
  if (!(decimals >= 1)) decimals = 1;
  return static_cast<int>(std::min(decimals, 9.0));
}

void DrawGridAndLabels(int gridColour, int labelColour, bool dotted) {
  PlotState& plot = plotState();
  if (!plot.x.set || !plot.y.set || plot.gridDrawn) return;
  const AxisState& x = plot.x;
  const AxisState& y = plot.y;
  ColourGuard keep(gridColour);
  for (int k = 0; k <= y.scale.count; ++k) {
    const int row = y.firstPixel + k * y.pixelsPerStep;
    if (!dotted) {
      DrawHLineFast(x.firstPixel, x.lastPixel, row);
      continue;
    }
    for (int px = x.firstPixel; px <= x.lastPixel; px += kGridDotStep) PutPixelFast(px, row);
  }
  for (int k = 0; k <= x.scale.count; ++k) {
    const int column = x.firstPixel + k * x.pixelsPerStep;
    if (!dotted) {
      DrawVLineFast(column, y.firstPixel, y.lastPixel);
      continue;
    }
    for (int py = y.firstPixel; py <= y.lastPixel; py += kGridDotStep) PutPixelFast(column, py);
  }

  SetColour(labelColour);
  Labels labels;
  FormatLabels(y, labels);
  for (int k = 0; k < labels.count; ++k)
    DrawTextAt(x.firstPixel - labels.width[k] - 5, y.lastPixel - 14 - k * y.pixelsPerStep, labels.text[k]);

  FormatLabels(x, labels);
  const int z = x.scale.originIndex;
  int stride = 1;
  while (DrawnCount(labels.count, z % stride, stride) > 1 &&
         !StandApart(labels, z % stride, stride, x.firstPixel, x.pixelsPerStep))
    ++stride;
  for (int k = z % stride; k < labels.count; k += stride)
    DrawTextAt(x.firstPixel + k * x.pixelsPerStep - labels.width[k] / 2, y.lastPixel - 1, labels.text[k]);
  plot.gridDrawn = true;
}

void PlotColumn(int column, const double values[kMaxCurves]) {
  PlotState& plot = plotState();
  if (!plot.x.set || !plot.y.set) return;
  if (column < plot.nextColumn || column >= plot.x.columns) return;
  plot.nextColumn = column + 1;
  const int sx = plot.x.firstPixel + column;
  ColourGuard keep;
  for (int i = 0; i < kMaxCurves; ++i) {
    CurveState& curve = plot.curves[i];
    if (!curve.enabled) continue;
    SetColour(curve.colour);
    const double v = values[i];
    const int row = RowOf(v);
    if (!plot.firstColumn && std::abs(row - curve.previousRow) > 1) {
      const double mean = (curve.previousValue + v) / 2;
      const int middle = RowOf(mean);
      const double middleValue =
          plot.y.scale.origin + (plot.y.lastPixel - plot.y.originOffset - middle) * plot.y.valuePerPixel;
      const int previousSide = (curve.previousValue > middleValue) - (curve.previousValue < middleValue);
      const int meanSide = (mean > middleValue) - (mean < middleValue);
      const bool middleToPrevious = meanSide != 0 && meanSide == previousSide;
      const int dir = row > curve.previousRow ? 1 : -1;
      DrawRun(sx - 1, curve.previousRow + dir, middleToPrevious ? middle : middle - dir, dir);
      DrawRun(sx, middleToPrevious ? middle + dir : middle, row, dir);
    } else {
      DrawVLineFast(sx, row, row);
    }
    curve.previousValue = v;
    curve.previousRow = row;
  }
  plot.firstColumn = false;
}

}  // namespace talmo
