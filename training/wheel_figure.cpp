/*
 * Draws a rolling wheel with a hub, its thread and a pulley: a still picture, moving frames and a
 * final labelled one. RunWheelFigure wraps a WheelFigure description in a WheelArtist and hands it
 * to the figure framework. Prepare fills tables of offsets for the turning marks, which DrawMoving
 * reads through WheelMarksAt, so the tables must be built first and with the same lastFrame. The
 * description supplies the functions that draw supports and threads.
 */
#include "training/wheel_figure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display.h"

namespace talmo {

// Pixels need not be square, so the horizontal radii are the heights divided by the aspect factor,
// cut to whole pixels.
WheelRadii CurrentWheelRadii() {
  const double a = display().aspectFactor;
  return {static_cast<int>(kOuterRimHeight / a), static_cast<int>(kHubHeight / a)};
}

namespace {

enum WheelTable : int {
  kRimCosX,   // 28 cos phi / aspectFactor
  kRimSinX,   // 28 sin phi / aspectFactor
  kRimCosY,   // 28 cos phi
  kRimSinY,   // 28 sin phi
  kHubCosX,   // 14 cos (phi + hubEnd) / aspectFactor
  kHubSinY,   // 14 sin (phi + hubEnd)
  kPulleyCosX,  // 14 cos psi / aspectFactor
  kPulleySinY,  // 14 sin psi
};

FigurePoint At(int x, int y) { return {static_cast<int16_t>(x), static_cast<int16_t>(y)}; }

// Radians a frame, clockwise.
double TurnPerFrame(const WheelFigure& f) {
  const double a = display().aspectFactor;
  // Rolling without slipping: one frame's path over the rolling radius, both in horizontal pixels.
  // With a step of 2, a rolling radius of 28 and an aspect factor of 0.7, that is 2 / 40 = 0.05
  // radians.
  return std::hypot(f.stepX, f.stepY / a) / (f.rolling / a);
}

}  // namespace

void BuildWheelTables(int16_t lastFrame, const WheelFigure& f) {
  AllocateFigureTables(kWheelTables, lastFrame);
  const double a = display().aspectFactor;
  const double turn = TurnPerFrame(f), hubEnd = f.hubEnd * std::numbers::pi / 180.0;
  for (int i = 0; i <= lastFrame; ++i) {
    // The angle counts down to 0 at the last frame, so the rim marks end on the axes and the hub's
    // mark at hubEnd. A kappa of 1 turns the pulley as fast the other way, -3 three times as fast
    // the same way.
    const double phi = turn * (lastFrame - i), psi = -f.kappa * phi;
    FigureTable(kRimCosX, lastFrame)[i] = FigureOffset(kOuterRimHeight * std::cos(phi) / a);
    FigureTable(kRimSinX, lastFrame)[i] = FigureOffset(kOuterRimHeight * std::sin(phi) / a);
    FigureTable(kRimCosY, lastFrame)[i] = FigureOffset(kOuterRimHeight * std::cos(phi));
    FigureTable(kRimSinY, lastFrame)[i] = FigureOffset(kOuterRimHeight * std::sin(phi));
    FigureTable(kHubCosX, lastFrame)[i] = FigureOffset(kHubHeight * std::cos(phi + hubEnd) / a);
    FigureTable(kHubSinY, lastFrame)[i] = FigureOffset(kHubHeight * std::sin(phi + hubEnd));
    FigureTable(kPulleyCosX, lastFrame)[i] = FigureOffset(kHubHeight * std::cos(psi) / a);
    FigureTable(kPulleySinY, lastFrame)[i] = FigureOffset(kHubHeight * std::sin(psi));
  }
}

WheelMarks WheelMarksAt(int16_t g, int16_t lastFrame, FigurePoint c, FigurePoint p) {
  const auto t = [&](int k) { return static_cast<int>(FigureTable(k, lastFrame)[g]); };
  // Quarter turns swap sine and cosine, so one angle serves all four rim marks; the x and y scales
  // differ, hence both functions in both scales.
  const int cx = t(kRimCosX), sx = t(kRimSinX), cy = t(kRimCosY), sy = t(kRimSinY);
  WheelMarks m;
  // Screen y grows downward: an angle's sine is subtracted.
  m.rim[0] = At(c.x + cx, c.y - sy);
  m.rim[1] = At(c.x - sx, c.y - cy);
  m.rim[2] = At(c.x - cx, c.y + sy);
  m.rim[3] = At(c.x + sx, c.y + cy);
  m.hub = At(c.x + t(kHubCosX), c.y - t(kHubSinY));
  m.pulley[0] = At(p.x + t(kPulleyCosX), p.y - t(kPulleySinY));
  m.pulley[1] = At(p.x - t(kPulleyCosX), p.y + t(kPulleySinY));
  return m;
}

void DrawWheelRims(FigurePoint c, const WheelRadii& w, int fill) {
  // The shapes are filled: the hub must come second or the outer disc would cover it.
  DrawFilledWheel(c.x, c.y, w.outer, kOuterRimHeight, fill);
  DrawFilledWheel(c.x, c.y, w.hub, kHubHeight, fill);
}

void DrawPulley(FigurePoint axle, int rx, int fill) { DrawFilledWheel(axle.x, axle.y, rx, kHubHeight, fill); }

void DrawPulleyAxle(FigurePoint axle) { DrawHinge(axle.x, axle.y, dotMark, 10); }

void DrawWheelSupport(int x1, int x2, int y, int hatchY1, int hatchY2, int step) {
  DrawFigureLine(x1, y, x2, y, 1, 3);
  DrawHatching(x1, hatchY1, x2, hatchY2, step);
}

namespace {

class WheelArtist final : public FigureArtist {
 public:
  WheelArtist(const WheelFigure& figure, const FigureRect& stillBox)
      : f_(figure), box_(stillBox), radii_(CurrentWheelRadii()) {}

  void Prepare(int16_t lastFrame) override {
    BuildWheelTables(lastFrame, f_);
    ChooseFigureFillColour();
  }

  void DrawStill() override {
    // Drawn from back to front: supports lie under the wheel's fill, the cross and thread over it,
    // and points and labels come last so that lines do not run over them.
    const FigurePoint c = f_.left.centre;
    f_.supports(f_.left, radii_, false);
    DrawWheelRims(c, radii_, figureState().figureFillColour);
    DrawCross(c);
    f_.ropes(f_.left, c, radii_, false);
    DrawVelocity(c);
    for (int i = 0; i < f_.pointCount; ++i) {
      const FigurePoint p = PointAt(i, c);
      DrawPoint(p.x, p.y);
    }
    DrawLabels(c);
  }

  void DrawMoving(int16_t g, int16_t lastFrame) override {
    const FigurePoint c = CentreAt(g);
    // The supports may include a filled pulley, which would cover its marks if they were drawn
    // earlier.
    f_.supports(f_.right, radii_, true);
    DrawWheelRims(c, radii_, figureState().figureFillColour);
    f_.ropes(f_.right, c, radii_, true);
    const WheelMarks m = WheelMarksAt(g, lastFrame, c, f_.right.pulley);
    for (const FigurePoint& p : m.rim) DrawPoint(p.x, p.y);
    DrawPoint(m.hub.x, m.hub.y);
    for (const FigurePoint& p : m.pulley) DrawPoint(p.x, p.y);
    DrawPoint(c.x, c.y);
  }

  // The moving figure keeps only its turning marks and its centre: the
  // arrow is drawn over them from the new B, and the labels name the points.
  void DrawFinal(int16_t lastFrame) override {
    const FigurePoint c = CentreAt(lastFrame);
    DrawVelocity(c);
    DrawLabels(c);
  }

 private:
  FigurePoint CentreAt(int g) const {
    // Computed from the start, not added up frame by frame: a start of 392 and a step of 2 give
    // 412 at frame 10.
    return At(f_.right.centre.x + f_.stepX * g, f_.right.centre.y + f_.stepY * g);
  }
  FigurePoint PointAt(int i, FigurePoint c) const {
    const WheelPoint& p = f_.points[i];
    return At(c.x + p.x.At(radii_), c.y + p.y);
  }

  // The axis lines of the still wheel, at their lengths from the centre but
  // never past the figure box onto the panel.
  void DrawCross(FigurePoint c) const {
    const int span = radii_.outer + radii_.hub;
    // With the centre at x = 72, a span of 63 and crossLeft 4, the line would start at 13; a box
    // edge at 15 holds it there.
    DrawFigureLine(std::max<int>(c.x - span + f_.crossLeft, box_.x1), c.y,
                   std::min<int>(c.x + span - f_.crossRight, box_.x2), c.y, 1);
    DrawFigureLine(c.x, std::max<int>(c.y - f_.crossHalf, box_.y1), c.x,
                   std::min<int>(c.y + f_.crossHalf, box_.y2), 1);
  }

  void DrawVelocity(FigurePoint c) const {
    const WheelVelocity& v = f_.velocity;
    // The velocity's start is an index into the points table, so reordering a figure's points
    // means changing it too.
    const FigurePoint from = PointAt(v.from, c);
    const FigurePoint tip = DrawGivenVelocity(from.x, from.y, v.direction, v.length.At(radii_));
    DrawFigureLabel(tip.x + v.text.x, tip.y + v.text.y, "V#<B");
  }

  void DrawLabels(FigurePoint c) const {
    for (int i = 0; i < f_.pointCount; ++i) {
      const WheelPoint& w = f_.points[i];
      const FigurePoint p = PointAt(i, c);
      const int x = p.x + w.text.x, y = p.y + w.text.y;
      if (w.patched) {
        // Keeps the letter readable over the rail's hatching: a label at y = 147 gets a patch from
        // 154 to 162.
        const FigureRect patch{static_cast<int16_t>(x - 4), static_cast<int16_t>(y + 7),
                               static_cast<int16_t>(x + 8), static_cast<int16_t>(y + 15)};
        DrawPatchedLabel(x, y, w.label, patch);
      } else {
        DrawFigureLabel(x, y, w.label);
      }
    }
  }

  const WheelFigure& f_;
  FigureRect box_;
  WheelRadii radii_;
};

}  // namespace

void RunWheelFigure(const WheelFigure& figure, const FigureScreen& screen, int16_t frame,
                    int16_t lastFrame, int16_t& firstCall) {
  WheelArtist artist(figure, screen.left.box);
  RunFigureFrame(screen, artist, frame, lastFrame, firstCall);
}

}  // namespace talmo
