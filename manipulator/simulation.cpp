#include "manipulator/simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <span>

#include "formula/evaluator.h"
#include "formula/variables.h"
#include "manipulator/kinematics.h"
#include "manipulator/variant.h"
#include "platform/display.h"
#include "platform/cp866.h"
#include "platform/machine.h"
#include "ui/progress.h"

namespace talmo {

namespace {

constexpr int kScaleX = 122;  // pixels per metre horizontally
// Chosen so that the wheel's horizontal radius on the screen is 18 pixels.
constexpr double kWheelRadius = 18.0 / kScaleX;  // R, metres
constexpr double kSpokeHalf = 0.8 * kWheelRadius;

// The unit direction of angle ψ turned by q quarter turns counter-clockwise.
struct Direction {
  double x, y;
};
// Only the low two bits of q count, so 5 turns like 1 and −1 like 3. Swapping and negating the
// components avoids another sine and cosine.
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

// The clamp must come before the cast, since converting an out-of-range double to an integer is
// undefined. Infinities end at the limits, and Cut has already turned a NaN into 0.
int16_t Held16(double v) { return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)); }

int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

// The state integrated by the Euler steps; φ1 … φ3 live in their value slots.
struct MotionState {
  double xM, yM, xD, yD, theta, t;
};

// What stays fixed over a run.
struct MotionRun {
  bool demonstration = false;
  bool wheel = false;  // C is a wheel: θ turns with vC
  double tau = 0, dt = 0;
  double timeConstant = 0;  // the distance from M to D shrinks by e over it
  double r1 = 0, r2 = 0, r3 = 0;
  MotionState initial{};
  std::array<double, 3> initialPhi{};
  std::span<const int16_t> code;  // the joined formulas
  int firstTemp = 0;
};

// One step as the physics computed it: the moment it starts from (D already
// where it is at that time), the velocity the control law asks of M, and the
// control quantities for it. Everything a watch over the run looks at.
struct MotionStep {
  MotionState at{};
  std::array<double, 3> phi{};
  double vMx = 0, vMy = 0;
  std::array<double, kControlCount> controls{};  // ω1z, ω2z, ω3z, vC
  double thetaRate = 0;
  MotionFailure failure = MotionFailure::kNone;
};

// The classification of the values a step worked with.
MotionFailure Check(std::span<const double> values) {
  // A NaN outranks an infinity: an infinity is only noted and the scan goes on, so {inf, NaN}
  // yields kNotANumber.
  MotionFailure failure = MotionFailure::kNone;
  for (double v : values) {
    if (std::isnan(v)) return MotionFailure::kNotANumber;
    if (std::isinf(v)) failure = MotionFailure::kInfinite;
  }
  return failure;
}

// --- the physics -------------------------------------------------------------

MotionRun RunOf(const VariantState& variant) {
  const ManipulatorData& data = variant.data;
  MotionRun run;
  run.demonstration = variant.currentVariant == 0;
  run.wheel = variant.structure.support == 0 || variant.structure.support == 1;
  run.tau = data.tau;
  run.dt = run.tau / 320;
  run.timeConstant = -run.tau / std::log(data.delta);
  run.r1 = LinkLength(1), run.r2 = LinkLength(2), run.r3 = LinkLength(3);
  run.initial = MotionState{data.xM, data.yM, data.xD, data.yD, data.theta, data.t};
  run.initialPhi = {JointAngle(1), JointAngle(2), JointAngle(3)};
  run.code = variant.merged.mergedCode;
  run.firstTemp = variant.merged.firstTemp;
  return run;
}

// D at the state's time and its velocity (kept in the variant's data).
void MovePart(const MotionRun& run, ManipulatorData& data, MotionState& m) {
  if (run.demonstration) {
    // D circles about (−0.3, 0).
    data.vDx = -4 * m.yD;
    data.vDy = 4 * (m.xD + 0.3);
    return;
  }
  // D runs from D(0) to D(τ); βx = βy = 1 make its path straight.
  const double share = m.t / run.tau;
  const double ax = data.betaX * share, denX = 1 + ax - share;
  const double kx = (data.xDtau - run.initial.xD) / denX;
  m.xD = run.initial.xD + kx * ax;
  data.vDx = kx * data.betaX / run.tau / denX;
  const double ay = data.betaY * share, denY = 1 + ay - share;
  const double ky = (data.yDtau - run.initial.yD) / denY;
  m.yD = run.initial.yD + ky * ay;
  data.vDy = ky * data.betaY / run.tau / denY;
}

// ω1z, ω2z, ω3z and vC into their value slots for the angles φ and the
// velocity of M in its slots: the demonstration's own controls, or the
// student's joined formulas. False when the formulas need more intermediate
// slots than there are.
bool ComputeControls(const MotionRun& run, const std::array<double, 3>& phi, double& thetaRate) {
  const double vMx = valueTable()[slot::kVMx], vMy = valueTable()[slot::kVMy];
  double& omega1 = valueTable()[slot::kOmega1z];
  double& omega2 = valueTable()[slot::kOmega2z];
  double& omega3 = valueTable()[slot::kOmega3z];
  double& vC = valueTable()[slot::kVC];
  if (run.demonstration) {
    const double phi1 = phi[0], phi2 = phi[1], phi3 = phi[2];
    const double r1 = run.r1, r2 = run.r2, r3 = run.r3;
    omega3 = vMy / ((2 * std::cos(phi3) + std::sin(phi3)) * r3);
    vC = vMx - omega3 * r3 * (std::cos(phi3) - 2 * std::sin(phi3));
    omega1 = (std::cos(phi3 - phi2) * omega3 * r3 + vC * std::cos(phi2)) / (std::sin(phi2 - phi1) * r1);
    omega2 = (std::cos(phi3 - phi1) * omega3 * r3 + vC * std::cos(phi1)) / (std::sin(phi1 - phi2) * r2);
    thetaRate = -vC / kWheelRadius;
    return true;
  }
  const bool evaluated = EvaluateCode(run.code, valueTable(), run.firstTemp, kValueSlots) >= 0;
  thetaRate = run.wheel ? -vC / kWheelRadius : 0;
  return evaluated;
}

// The Euler step of the state and the angles over dt.
void Integrate(const MotionRun& run, const ManipulatorData& data, const MotionStep& step, MotionState& m) {
  const double dt = run.dt;
  m.xM += step.vMx * dt;
  m.yM += step.vMy * dt;
  m.xD += data.vDx * dt;
  m.yD += data.vDy * dt;
  for (int k = 1; k <= 3; ++k) JointAngle(k) += step.controls[k - 1] * dt;
  m.theta += step.thetaRate * dt;
  m.t += dt;
}

// One step of the motion from `m`: D moved, the control law, the controls,
// the check that every value is a finite number, and only then the step
// shown to the watch and the Euler step of `m` and of the angles.
MotionStep PhysicsStep(const MotionRun& run, ManipulatorData& data, MotionState& m, MotionWatch& watch) {
  MotionStep step;
  step.phi = {JointAngle(1), JointAngle(2), JointAngle(3)};
  MovePart(run, data, m);
  // The control law: the distance from M to D shrinks by δ over τ while M
  // follows D's own velocity.
  valueTable()[slot::kVMx] = (m.xD - m.xM) / run.timeConstant + data.vDx;
  valueTable()[slot::kVMy] = (m.yD - m.yM) / run.timeConstant + data.vDy;
  const bool evaluated = ComputeControls(run, step.phi, step.thetaRate);
  step.at = m;
  step.vMx = valueTable()[slot::kVMx];
  step.vMy = valueTable()[slot::kVMy];
  step.controls = {valueTable()[slot::kOmega1z], valueTable()[slot::kOmega2z], valueTable()[slot::kOmega3z],
                   valueTable()[slot::kVC]};
  const std::array<double, 3>& phi = step.phi;
  const double used[] = {step.controls[0], step.controls[1], step.controls[2], step.controls[3],
                         step.thetaRate,   step.vMx,         step.vMy,         data.vDx,
                         data.vDy,         phi[0],           phi[1],           phi[2],
                         m.xM,             m.yM,             m.xD,             m.yD,
                         m.theta,          m.t};
  step.failure = evaluated ? Check(used) : MotionFailure::kTooLong;
  if (step.failure != MotionFailure::kNone) return step;
  watch.Observe(MotionSample{m.t, phi, m.xM, m.yM, step.vMx, step.vMy, step.controls});
  Integrate(run, data, step, m);
  return step;
}

// What the watch found; D's end is D(τ) for a student's variant and where
// the demonstration's circling D was at the last step (`last`). A run that computed no step
// leaves M where it started.
MotionFindings Findings(const MotionRun& run, const ManipulatorData& data, const MotionWatch& watch,
                        const MotionState& last) {
  const PlanePoint dEnd = run.demonstration ? PlanePoint{last.xD, last.yD} : PartAt(data, data.tau).position;
  MotionFindings f = watch.findings(dEnd);
  if (watch.samples() == 0) {
    f.lastMx = run.initial.xM;
    f.lastMy = run.initial.yM;
  }
  return f;
}

// The variant's data as they were before the run.
void RestoreInitialData(const MotionRun& run, ManipulatorData& data) {
  data.xM = run.initial.xM;
  data.yM = run.initial.yM;
  data.xD = run.initial.xD;
  data.yD = run.initial.yD;
  data.theta = run.initial.theta;
  data.t = run.initial.t;
  for (int k = 1; k <= 3; ++k) JointAngle(k) = run.initialPhi[k - 1];
}

// --- the screen projection -----------------------------------------------------

// How metres seen from O become pixels, and the lengths of the linkage's
// four segments.
struct ScreenView {
  VariantStructure s;
  double l1, l2, l3, l4;
  int x0, y0, sy;  // O on the screen; the vertical scale, pixels per metre
};

ScreenView ViewOf(const VariantState& variant) {
  const VariantStructure& s = variant.structure;
  ScreenView v{s,
               LengthFactor(s.m1) * LinkLength(1),
               LengthFactor(s.m2) * LinkLength(LinkNumber(s.k2)),
               LengthFactor(s.m3) * LinkLength(LinkNumber(s.k3)),
               LengthFactor(s.m4) * LinkLength(LinkNumber(s.k4)),
               variant.pivotX,
               variant.pivotY,
               kScaleX};
  int xAspect = 0, yAspect = 0;
  gfx().GetAspectRatio(xAspect, yAspect);
  if (yAspect > 0) v.sy = static_cast<int32_t>(kScaleX * xAspect) / static_cast<int32_t>(yAspect);
  return v;
}

// Frame k's points at the step's moment: P1 … P4 segment by segment from O,
// M and D, and the wheel's spokes at θ.
void ProjectFrame(const ScreenView& v, const MotionStep& step, int k, MotionRecord& r) {
  // sin and cos of φ1 … φ3 (index = link number).
  double cosK[4] = {1, 0, 0, 0}, sinK[4] = {0, 0, 0, 0};
  for (int link = 1; link <= 3; ++link) {
    cosK[link] = std::cos(step.phi[link - 1]);
    sinK[link] = std::sin(step.phi[link - 1]);
  }
  double px[5] = {0, 0, 0, 0, 0}, py[5] = {0, 0, 0, 0, 0};
  auto segment = [&](int to, int from, double length, int link, int q) {
    const Direction u = Turned(cosK[link], sinK[link], q);
    px[to] = px[from & 3] + length * u.x;
    py[to] = py[from & 3] + length * u.y;
  };
  const VariantStructure& s = v.s;
  segment(1, 0, v.l1, 1, s.q1);
  segment(2, s.a2, v.l2, LinkNumber(s.k2), s.q2);
  segment(3, s.a3, v.l3, LinkNumber(s.k3), s.q3);
  segment(4, s.a4, v.l4, LinkNumber(s.k4), s.q4);
  const MotionState& m = step.at;
  r.d[k] = ToScreen(m.xD, m.yD, v.x0, v.y0, v.sy);
  r.p1[k] = ToScreen(px[1], py[1], v.x0, v.y0, v.sy);
  r.p2[k] = ToScreen(px[2], py[2], v.x0, v.y0, v.sy);
  r.c[k] = ToScreen(px[3], py[3], v.x0, v.y0, v.sy);
  r.p4[k] = ToScreen(px[4], py[4], v.x0, v.y0, v.sy);
  r.m[k] = ToScreen(m.xM, m.yM, v.x0, v.y0, v.sy);
  const double cosT = std::cos(m.theta), sinT = std::sin(m.theta);
  r.spokes[k] = Spokes{Held16(-Cut(kScaleX * kSpokeHalf * sinT)), Held16(-Cut(v.sy * kSpokeHalf * cosT)),
                       Held16(-Cut(kScaleX * kSpokeHalf * cosT)), Held16(Cut(v.sy * kSpokeHalf * sinT))};
}

// Frame k's values: the step's state, with P4 where the angles put it.
FrameValues ValuesOf(const ScreenView& v, const MotionStep& step, const std::array<double, 3>& lengths) {
  const MotionState& m = step.at;
  const PlanePoint p4 = LinkageGeometry(v.s, LinkPose{lengths, step.phi})[4];
  return FrameValues{m.t,  step.phi[0], step.phi[1], step.phi[2], m.xM, m.yM, step.vMx,
                     step.vMy, m.xD, m.yD, p4.x, p4.y};
}

// Frame k of the record from the step that starts it: the controls, the
// values, the table's row on every 16th frame, and the points.
void RecordFrame(const ScreenView& v, const MotionRun& run, const MotionStep& step, int k, MotionRecord& r) {
  for (int i = 0; i < kControlCount; ++i) r.control[i][k] = step.controls[i];
  r.values[k] = ValuesOf(v, step, {run.r1, run.r2, run.r3});
  if (k % kFramesPerRow == 0) {
    const MotionState& m = step.at;
    r.rows[k / kFramesPerRow] = TableRow{m.t, m.xM, m.yM, step.vMx, step.vMy, step.phi[0], step.phi[1], step.phi[2]};
  }
  ProjectFrame(v, step, k, r);
  r.computedFrames = k + 1;
}

// A run that could not compute even its start: the linkage stands where the
// data place it, with no control.
void RecordStandingStart(const ScreenView& v, const MotionStep& failed, const MotionRun& run, MotionRecord& r) {
  ProjectFrame(v, failed, 0, r);
  for (auto& curve : r.control) curve[0] = 0;
  const MotionState& m = run.initial;
  r.rows[0] = TableRow{m.t, m.xM, m.yM, 0, 0, run.initialPhi[0], run.initialPhi[1], run.initialPhi[2]};
  MotionStep standing = failed;
  standing.at = m;
  standing.phi = run.initialPhi;
  standing.vMx = standing.vMy = 0;
  r.values[0] = ValuesOf(v, standing, {run.r1, run.r2, run.r3});
}

// The frames after the last computed one hold it.
void HoldLastFrame(MotionRecord& r) {
  for (int k = std::max(r.computedFrames, 1); k < kMotionFrames; ++k) {
    r.p1[k] = r.p1[k - 1];
    r.p2[k] = r.p2[k - 1];
    r.c[k] = r.c[k - 1];
    r.p4[k] = r.p4[k - 1];
    r.m[k] = r.m[k - 1];
    r.d[k] = r.d[k - 1];
    r.spokes[k] = r.spokes[k - 1];
    r.values[k] = r.values[k - 1];
    for (auto& curve : r.control) curve[k] = curve[k - 1];
    if (k % kFramesPerRow == 0) r.rows[k / kFramesPerRow] = r.rows[k / kFramesPerRow - 1];
  }
}

// The rail or guide of C where frame 0 has C, across the window.
void LayRail(int support, const MotionWindow& w, MotionRecord& r) {
  const ScreenPoint c0 = r.c[0];
  const int wheelRy = display().monoDisplay ? 12 : 13;
  switch (support) {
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
}

// --- the progress display --------------------------------------------------------

// "Пожалуйста, немного подождите" with its bar of ten parts, filled as the
// steps go by.
class MotionProgress {
 public:
  void Start() { ProgressStart(next_, kMotionSteps, 10, 160, 0, 15); }
  void After(int step) {
    while (step >= next_) ProgressStep(next_);
  }
  void End() { ProgressEnd(); }

 private:
  int32_t next_ = 0;
};

}  // namespace

void InitMotionWindow() { motionWindow() = MotionWindow{40, 30, 600, 320}; }

// Screen rows grow downwards, hence the minus for y. At 122 pixels per metre, x = 0.5 lands at x0
// + 61.
ScreenPoint ToScreen(double x, double y, int x0, int y0, int sy) {
  return ScreenPoint{Held16(x0 + Cut(kScaleX * x)), Held16(y0 - Cut(sy * y))};
}

// Without a failure the result is an empty string, which callers can test by its first character.
// The long form carries a line break for them to split at; the short form is a single line.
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
  MotionRecord& r = motionRecord();
  const MotionRun run = RunOf(variant);
  const ScreenView view = ViewOf(variant);
  valueTable()[0] = kPi;
  valueTable()[1] = kDegree;

  MotionProgress progress;
  progress.Start();
  r.failure = MotionFailure::kNone;
  r.failedStep = -1;
  r.computedFrames = 0;
  MotionState m = run.initial;
  MotionStep step;
  MotionWatch watch(variant.structure, {run.r1, run.r2, run.r3});
  for (int n = 0; n < kMotionSteps; ++n) {
    step = PhysicsStep(run, data, m, watch);
    if (step.failure != MotionFailure::kNone) {
      r.failure = step.failure;
      r.failedStep = n;
      r.failedTime = step.at.t;
      break;
    }
    if (n % 2 == 0) RecordFrame(view, run, step, n / 2, r);
    progress.After(n);
  }
  if (r.computedFrames == 0) RecordStandingStart(view, step, run, r);
  HoldLastFrame(r);
  LayRail(variant.structure.support, motionWindow(), r);
  r.findings = Findings(run, data, watch, step.at);

  RestoreInitialData(run, data);
  progress.End();
}

}  // namespace talmo
