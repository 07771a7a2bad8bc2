#include "manipulator/simulation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "formula/evaluator.h"
#include "formula/variables.h"
#include "manipulator/variant.h"
#include "platform/display.h"
#include "platform/cp866.h"
#include "platform/machine.h"
#include "ui/progress.h"

namespace talmo {

namespace {

MotionRecord record;
MotionWindow window;

constexpr int kScaleX = 122;  // pixels per metre horizontally
constexpr double kWheelRadius = 18.0 / kScaleX;  // R, metres
constexpr double kSpokeHalf = 0.8 * kWheelRadius;

// The unit direction of angle ψ turned by q quarter turns counter-clockwise.
struct Direction {
  double x, y;
};
Direction Turned(double cosPsi, double sinPsi, int q) {
  switch (q & 3) {
    case 0: return {cosPsi, sinPsi};
    case 1: return {-sinPsi, cosPsi};
    case 2: return {-cosPsi, -sinPsi};
    default: return {sinPsi, -cosPsi};
  }
}

// A coordinate in pixels: trunc(v + 0.5); no number counts as 0.
double Cut(double v) { return v == v ? std::trunc(v + 0.5) : 0.0; }

int16_t Held16(double v) { return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)); }

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The state integrated by the Euler steps; φ1 … φ3 live in their value slots.
struct MotionState {
  double xM, yM, xD, yD, theta, t;
};

struct Controls {
  double omega1, omega2, omega3, vC;
};

// The classification of the values a step worked with.
MotionFailure Check(std::span<const double> values) {
  MotionFailure failure = MotionFailure::kNone;
  for (double v : values) {
    if (std::isnan(v)) return MotionFailure::kNotANumber;
    if (std::isinf(v)) failure = MotionFailure::kInfinite;
  }
  return failure;
}

}  // namespace

MotionRecord& motionRecord() { return record; }
MotionWindow& motionWindow() { return window; }

void InitMotionWindow() { window = MotionWindow{40, 30, 600, 320}; }

void ResetMotionState() {
  record = MotionRecord{};
  window = MotionWindow{};
}

ScreenPoint ToScreen(double x, double y, int x0, int y0, int sy) {
  return ScreenPoint{Held16(x0 + Cut(kScaleX * x)), Held16(y0 - Cut(sy * y))};
}

void FormatMotionRemark(const MotionRecord& r, bool shortForm, char* out, int size) {
  if (size <= 0) return;
  out[0] = 0;
  if (r.failure == MotionFailure::kNone) return;
  if (r.failure == MotionFailure::kTooLong) {
    std::snprintf(out, size, "%s",
                  shortForm ? "Расчет прерван: формулы слишком длинны"_cp866
                            : "Движение не удалось рассчитать^2: формулы вместе\n"
                              "слишком длинны для вычисления."_cp866);
    return;
  }
  if (shortForm) {
    std::snprintf(out, size, "Расчет прерван на шаге %d (t = %.4f с)"_cp866, r.failedStep, r.failedTime);
    return;
  }
  std::snprintf(out, size, "%s%s%d (t = %.4f с)."_cp866, "Движение не удалось рассчитать до конца^2:\n"_cp866,
                r.failure == MotionFailure::kInfinite ? "формулы дали бесконечное значение на шаге "_cp866
                                                      : "формулы дали значение, не являющееся числом, на шаге "_cp866,
                r.failedStep, r.failedTime);
}

void SimulateMotion() {
  VariantState& variant = variantState();
  ManipulatorData& data = variant.data;
  const VariantStructure& s = variant.structure;
  const bool demonstration = variant.currentVariant == 0;
  const bool wheel = s.support == 0 || s.support == 1;
  MotionRecord& r = record;

  const double tau = data.tau;
  const double dt = tau / 320;
  const double timeConstant = -tau / std::log(data.delta);

  const double r1 = LinkLength(1), r2 = LinkLength(2), r3 = LinkLength(3);
  const double l1 = LengthFactor(s.m1) * r1;
  const double l2 = LengthFactor(s.m2) * LinkLength(LinkNumber(s.k2));
  const double l3 = LengthFactor(s.m3) * LinkLength(LinkNumber(s.k3));
  const double l4 = LengthFactor(s.m4) * LinkLength(LinkNumber(s.k4));
  int xAspect = 0, yAspect = 0;
  gfx().GetAspectRatio(xAspect, yAspect);
  const int sy = yAspect > 0 ? static_cast<int32_t>(kScaleX * xAspect) / static_cast<int32_t>(yAspect) : kScaleX;
  const int x0 = variant.pivotX, y0 = variant.pivotY;
  double thetaRate = 0;

  valueTable()[0] = kPi;
  valueTable()[1] = kDegree;
  const MotionState initial{data.xM, data.yM, data.xD, data.yD, data.theta, data.t};
  const double initialPhi[3] = {JointAngle(1), JointAngle(2), JointAngle(3)};
  MotionState m = initial;

  int32_t next = 0;
  ProgressStart(next, kMotionSteps, 10, 160, 0, 15);

  r.failure = MotionFailure::kNone;
  r.failedStep = -1;
  r.computedFrames = 0;
  double& vMx = valueTable()[slot::kVMx];
  double& vMy = valueTable()[slot::kVMy];
  double& omega1 = valueTable()[slot::kOmega1z];
  double& omega2 = valueTable()[slot::kOmega2z];
  double& omega3 = valueTable()[slot::kOmega3z];
  double& vC = valueTable()[slot::kVC];
  const std::span<const int16_t> code(variant.merged.mergedCode);

  // sin and cos of φ1 … φ3 (index = link number) and θ at the current step.
  double cosK[4] = {1, 0, 0, 0}, sinK[4] = {0, 0, 0, 0}, cosT = 1, sinT = 0;
  auto recordPoints = [&](int k) {
    double px[5] = {0, 0, 0, 0, 0}, py[5] = {0, 0, 0, 0, 0};
    auto segment = [&](int to, int from, double length, int link, int q) {
      const Direction u = Turned(cosK[link], sinK[link], q);
      px[to] = px[from & 3] + length * u.x;
      py[to] = py[from & 3] + length * u.y;
    };
    segment(1, 0, l1, 1, s.q1);
    segment(2, s.a2, l2, LinkNumber(s.k2), s.q2);
    segment(3, s.a3, l3, LinkNumber(s.k3), s.q3);
    segment(4, s.a4, l4, LinkNumber(s.k4), s.q4);
    r.d[k] = ToScreen(m.xD, m.yD, x0, y0, sy);
    r.p1[k] = ToScreen(px[1], py[1], x0, y0, sy);
    r.p2[k] = ToScreen(px[2], py[2], x0, y0, sy);
    r.c[k] = ToScreen(px[3], py[3], x0, y0, sy);
    r.p4[k] = ToScreen(px[4], py[4], x0, y0, sy);
    r.m[k] = ToScreen(m.xM, m.yM, x0, y0, sy);
    r.spokes[k] = Spokes{Held16(-Cut(kScaleX * kSpokeHalf * sinT)), Held16(-Cut(sy * kSpokeHalf * cosT)),
                         Held16(-Cut(kScaleX * kSpokeHalf * cosT)), Held16(Cut(sy * kSpokeHalf * sinT))};
  };

  for (int n = 0; n < kMotionSteps; ++n) {
    const double phi1 = JointAngle(1), phi2 = JointAngle(2), phi3 = JointAngle(3);
    cosK[1] = std::cos(phi1), sinK[1] = std::sin(phi1);
    cosK[2] = std::cos(phi2), sinK[2] = std::sin(phi2);
    cosK[3] = std::cos(phi3), sinK[3] = std::sin(phi3);
    cosT = std::cos(m.theta), sinT = std::sin(m.theta);

    if (demonstration) {
      // D circles about (−0.3, 0).
      data.vDx = -4 * m.yD;
      data.vDy = 4 * (m.xD + 0.3);
    } else {
      // D runs from D(0) to D(τ); βx = βy = 1 make its path straight.
      const double share = m.t / tau;
      const double ax = data.betaX * share, denX = 1 + ax - share;
      const double kx = (data.xDtau - initial.xD) / denX;
      m.xD = initial.xD + kx * ax;
      data.vDx = kx * data.betaX / tau / denX;
      const double ay = data.betaY * share, denY = 1 + ay - share;
      const double ky = (data.yDtau - initial.yD) / denY;
      m.yD = initial.yD + ky * ay;
      data.vDy = ky * data.betaY / tau / denY;
    }

    // The control law: the distance from M to D shrinks by δ over τ while M
    // follows D's own velocity.
    vMx = (m.xD - m.xM) / timeConstant + data.vDx;
    vMy = (m.yD - m.yM) / timeConstant + data.vDy;

    bool evaluated = true;
    if (demonstration) {
      omega3 = vMy / ((2 * cosK[3] + sinK[3]) * r3);
      vC = vMx - omega3 * r3 * (cosK[3] - 2 * sinK[3]);
      omega1 = (std::cos(phi3 - phi2) * omega3 * r3 + vC * cosK[2]) / (std::sin(phi2 - phi1) * r1);
      omega2 = (std::cos(phi3 - phi1) * omega3 * r3 + vC * cosK[1]) / (std::sin(phi1 - phi2) * r2);
      thetaRate = -vC / kWheelRadius;
    } else {
      evaluated = EvaluateCode(code, valueTable(), variant.merged.firstTemp, kValueSlots) >= 0;
      if (wheel) thetaRate = -vC / kWheelRadius;
    }

    const double used[] = {omega1, omega2, omega3, vC, thetaRate, vMx, vMy, data.vDx, data.vDy,
                           phi1,   phi2,   phi3,   m.xM, m.yM,    m.xD, m.yD, m.theta, m.t};
    const MotionFailure failure = evaluated ? Check(used) : MotionFailure::kTooLong;
    if (failure != MotionFailure::kNone) {
      r.failure = failure;
      r.failedStep = n;
      r.failedTime = m.t;
      break;
    }

    if (n % 2 == 0) {
      const int k = n / 2;
      r.control[0][k] = omega1;
      r.control[1][k] = omega2;
      r.control[2][k] = omega3;
      r.control[3][k] = vC;
      if (k % kFramesPerRow == 0)
        r.rows[k / kFramesPerRow] = TableRow{m.t, m.xM, m.yM, vMx, vMy, phi1, phi2, phi3};
      recordPoints(k);
      r.computedFrames = k + 1;
    }

    m.xM += vMx * dt;
    m.yM += vMy * dt;
    m.xD += data.vDx * dt;
    m.yD += data.vDy * dt;
    JointAngle(1) += omega1 * dt;
    JointAngle(2) += omega2 * dt;
    JointAngle(3) += omega3 * dt;
    m.theta += thetaRate * dt;
    m.t += dt;

    while (n >= next) ProgressStep(next);
  }

  if (r.computedFrames == 0) {
    // Not even the start could be computed: the linkage stands where the
    // data place it, with no control.
    recordPoints(0);
    for (auto& curve : r.control) curve[0] = 0;
    r.rows[0] = TableRow{initial.t, initial.xM, initial.yM, 0, 0, initialPhi[0], initialPhi[1], initialPhi[2]};
  }
  for (int k = std::max(r.computedFrames, 1); k < kMotionFrames; ++k) {
    r.p1[k] = r.p1[k - 1];
    r.p2[k] = r.p2[k - 1];
    r.c[k] = r.c[k - 1];
    r.p4[k] = r.p4[k - 1];
    r.m[k] = r.m[k - 1];
    r.d[k] = r.d[k - 1];
    r.spokes[k] = r.spokes[k - 1];
    for (auto& curve : r.control) curve[k] = curve[k - 1];
    if (k % kFramesPerRow == 0) r.rows[k / kFramesPerRow] = r.rows[k / kFramesPerRow - 1];
  }

  const ScreenPoint c0 = r.c[0];
  const int wheelRy = display().monoDisplay ? 12 : 13;
  const MotionWindow& w = window;
  switch (s.support) {
    case 0:
      r.railX1 = Clamp16(w.left + 20);
      r.railX2 = Clamp16(w.right - 20);
      r.railY1 = r.railY2 = Clamp16(c0.y + wheelRy + 1);
      break;
    case 1:
      r.railY1 = Clamp16(w.top + 10);
      r.railY2 = Clamp16(w.bottom - 10);
      r.railX1 = r.railX2 = Clamp16(c0.x + 19);
      break;
    case 4:
      r.railX1 = Clamp16(w.left + 20);
      r.railX2 = Clamp16(w.right - 20);
      r.railY1 = Clamp16(c0.y - 13);
      r.railY2 = Clamp16(c0.y + 7);
      break;
    default:
      r.railY1 = Clamp16(w.top + 10);
      r.railY2 = Clamp16(w.bottom - 10);
      r.railX1 = Clamp16(c0.x - 19);
      r.railX2 = Clamp16(c0.x + 10);
      break;
  }

  data.xM = initial.xM;
  data.yM = initial.yM;
  data.xD = initial.xD;
  data.yD = initial.yD;
  data.theta = initial.theta;
  data.t = initial.t;
  for (int k = 1; k <= 3; ++k) JointAngle(k) = initialPhi[k - 1];
  ProgressEnd();
}

}  // namespace talmo
