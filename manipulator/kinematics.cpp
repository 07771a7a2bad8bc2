/*
 * Computes the linkage's points, inverts its velocity equations and judges a run by them.
 * SegmentsOf turns a variant's structure into a chain of segments, from which the geometry, the
 * levers and the Jacobian are all derived, so they share one description of the linkage.
 * JointRates solves the Jacobian for the exact rates, and TrackExactly integrates these over a
 * whole run. For a run with given controls, MotionWatch gathers findings sample by sample in order
 * of time, JudgeRun compares them with the limits, and VerdictText puts the result into words.
 */
#include "manipulator/kinematics.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/cp866.h"

namespace talmo {

using namespace std::string_literals;

namespace {

// Segment i = 1 … 4 of a structure: from point `from` to point i, of
// `factor` times the length of link `link`, turned `quarters` quarter turns
// from that link's angle.
struct Segment {
  int from, factor, link, quarters;
};

// Entry 0 is a filler, so that seg[i] is the segment ending in point i. The mask keeps a starting
// point within 0 … 3.
std::array<Segment, 5> SegmentsOf(const VariantStructure& s) {
  return {{{0, 0, 0, 0},
           {0, LengthFactor(s.m1), 1, s.q1},
           {s.a2 & 3, LengthFactor(s.m2), LinkNumber(s.k2), s.q2},
           {s.a3 & 3, LengthFactor(s.m3), LinkNumber(s.k3), s.q3},
           {s.a4 & 3, LengthFactor(s.m4), LinkNumber(s.k4), s.q4}}};
}

// Quarter turns are made by swapping and negating the cosine and sine, which adds no rounding as
// adding π/2 to the angle would. The mask wraps the count: 5 turns act as 1, and −1 as 3.
PlanePoint Direction(double psi, int quarters) {
  const double c = std::cos(psi), s = std::sin(psi);
  switch (quarters & 3) {
    case 0: return {c, s};
    case 1: return {-s, c};
    case 2: return {-c, -s};
    default: return {s, -c};
  }
}

// The direction C moves in along its rail or guide.
PlanePoint RailDirection(const VariantStructure& s) {
  return SupportMovesVertically(s.support) ? PlanePoint{0, 1} : PlanePoint{1, 0};
}

// The links whose angles move point p (bit k for link k).
int LinksMoving(const std::array<Segment, 5>& seg, int p) {
  // Walks from p back to O, at most four segments, so the loop ends even if the starting points
  // form a ring. A way over links 1 and 3 gives 2 | 8 = 10.
  int links = 0;
  for (int guard = 0; p != 0 && guard < 4; ++guard) {
    links |= 1 << seg[p].link;
    p = seg[p].from;
  }
  return links;
}

// The point from which p hangs by pieces of link 3 alone.
int RootOffLink3(const std::array<Segment, 5>& seg, int p) {
  // Gives p itself when the segment ending in p is not of link 3.
  for (int guard = 0; p != 0 && seg[p].link == 3 && guard < 4; ++guard) p = seg[p].from;
  return p;
}

// d p / d φk: the sum over the pieces of link k on the way from O to p of
// the piece turned a quarter turn.
PlanePoint Lever(const std::array<Segment, 5>& seg, const LinkagePoints& pt, int p, int link) {
  // A piece (dx, dy) adds (−dy, dx), so a piece (2, 0) adds (0, 2). The result stays zero when the
  // link has no piece on the way, meaning that its rate does not move p.
  PlanePoint v;
  for (int guard = 0; p != 0 && guard < 4; ++guard) {
    const int from = seg[p].from;
    if (seg[p].link == link) {
      v.x -= pt[p].y - pt[from].y;
      v.y += pt[p].x - pt[from].x;
    }
    p = from;
  }
  return v;
}

double Length(PlanePoint v) { return std::hypot(v.x, v.y); }

// Gaussian elimination with partial pivoting of J·x = b; false where J is
// singular.
bool Solve(Jacobian a, std::array<double, 4>& b) {
  // Works on its own copy of the matrix; b enters as the right side and leaves as the solution.
  // Rows alone are swapped, together with their b, so the unknowns keep their order.
  for (int i = 0; i < 4; ++i) {
    int pivot = i;
    for (int r = i + 1; r < 4; ++r)
      if (std::abs(a[r][i]) > std::abs(a[pivot][i])) pivot = r;
    // Only an exact zero is refused. A nearly singular matrix goes on and yields very large
    // values.
    if (a[pivot][i] == 0) return false;
    std::swap(a[i], a[pivot]);
    std::swap(b[i], b[pivot]);
    for (int r = i + 1; r < 4; ++r) {
      const double f = a[r][i] / a[i][i];
      for (int c = i; c < 4; ++c) a[r][c] -= f * a[i][c];
      b[r] -= f * b[i];
    }
  }
  // Back substitution runs upwards because b[i] needs the entries after it already solved.
  for (int i = 3; i >= 0; --i) {
    for (int c = i + 1; c < 4; ++c) b[i] -= a[i][c] * b[c];
    b[i] /= a[i][i];
  }
  return true;
}

}  // namespace

std::string Metres(double v) {
  char text[32];
  // The choice is made before rounding, so 0.0996 is written 0.100 while 0.1 is written 0.10.
  std::snprintf(text, sizeof text, v < 0.1 ? "%.3f" : "%.2f", v);
  return text;
}

LinkagePoints LinkageGeometry(const VariantStructure& s, const LinkPose& pose) {
  const std::array<Segment, 5> seg = SegmentsOf(s);
  LinkagePoints p{};
  // Points are built in rising order from p[0] at the origin, so a segment has to start from a
  // point with a smaller number than its own.
  for (int i = 1; i <= 4; ++i) {
    const Segment& g = seg[i];
    const double length = g.factor * pose.r[g.link - 1];
    const PlanePoint u = Direction(pose.phi[g.link - 1], g.quarters);
    p[i] = {p[g.from].x + length * u.x, p[g.from].y + length * u.y};
  }
  return p;
}

LinkageKind KindOf(const VariantStructure& s) {
  const std::array<Segment, 5> seg = SegmentsOf(s);
  constexpr int kLink3 = 1 << 3;
  // No piece of link 3 on the way from O to P4 means that ω3z cannot move it.
  if ((LinksMoving(seg, 4) & kLink3) == 0) return LinkageKind::kEndOffLink3;
  const int root = RootOffLink3(seg, 3);
  // Both points must come down to the same root, and link 3 must not occur again above it;
  // otherwise ω3z would also move the root and the pairs would not separate.
  if (RootOffLink3(seg, 4) == root && (LinksMoving(seg, root) & kLink3) == 0) return LinkageKind::kEndOnLink3;
  return LinkageKind::kCoupled;
}

Jacobian JointRateJacobian(const VariantStructure& s, const LinkPose& pose) {
  const std::array<Segment, 5> seg = SegmentsOf(s);
  const LinkagePoints pt = LinkageGeometry(s, pose);
  const PlanePoint e = RailDirection(s);
  Jacobian j{};
  for (int k = 1; k <= 3; ++k) {
    const PlanePoint atP4 = Lever(seg, pt, 4, k), atC = Lever(seg, pt, 3, k);
    j[0][k - 1] = atP4.x;
    j[1][k - 1] = atP4.y;
    j[2][k - 1] = atC.x;
    j[3][k - 1] = atC.y;
  }
  // vC stands on the left side of the equations, hence the minus: C's velocity less vC·e must be
  // zero. P4's two rows keep 0 in this column, as vC does not enter them.
  j[2][3] = -e.x;
  j[3][3] = -e.y;
  return j;
}

// The product of the pivots after elimination. Subtracting a multiple of one row from another
// leaves the determinant alone, but each swap of rows turns its sign, which has to be kept because
// MotionWatch looks for sign changes.
double Determinant(const Jacobian& j) {
  Jacobian a = j;
  double det = 1;
  for (int i = 0; i < 4; ++i) {
    int pivot = i;
    for (int r = i + 1; r < 4; ++r)
      if (std::abs(a[r][i]) > std::abs(a[pivot][i])) pivot = r;
    if (a[pivot][i] == 0) return 0;
    if (pivot != i) {
      std::swap(a[i], a[pivot]);
      det = -det;
    }
    det *= a[i][i];
    for (int r = i + 1; r < 4; ++r) {
      const double f = a[r][i] / a[i][i];
      for (int c = i; c < 4; ++c) a[r][c] -= f * a[i][c];
    }
  }
  return det;
}

// Divides out the lever lengths so that one limit serves linkages of any size. For a pair of
// levers of 1 m and 2 m at 30° the factor is 1 · 2 · sin 30° / (1 · 2) = 0.5.
double NormalisedDeterminant(const VariantStructure& s, const LinkPose& pose) {
  const std::array<Segment, 5> seg = SegmentsOf(s);
  const LinkagePoints pt = LinkageGeometry(s, pose);
  const Jacobian j = JointRateJacobian(s, pose);
  double scale = 1;
  switch (KindOf(s)) {
    case LinkageKind::kEndOffLink3:
      // |e| = 1 is the fourth lever.
      scale = Length(Lever(seg, pt, 4, 1)) * Length(Lever(seg, pt, 4, 2)) * Length(Lever(seg, pt, 3, 3));
      break;
    case LinkageKind::kEndOnLink3: {
      // The pair for ω3z and vC depends on the vector from C to P4, the other pair on the levers
      // of links 1 and 2 at the common root.
      const int root = RootOffLink3(seg, 3);
      scale = Length({pt[4].x - pt[3].x, pt[4].y - pt[3].y}) * Length(Lever(seg, pt, root, 1)) *
              Length(Lever(seg, pt, root, 2));
      break;
    }
    case LinkageKind::kCoupled:
      // By Hadamard's inequality the determinant never exceeds the product of the column lengths,
      // so the quotient stays within [−1, 1] here too.
      for (int c = 0; c < 4; ++c) scale *= std::hypot(j[0][c], j[1][c], std::hypot(j[2][c], j[3][c]));
      break;
  }
  // A lever of zero length makes the scale 0; the result 0 then counts as a dead position instead
  // of dividing by zero.
  return scale > 0 ? Determinant(j) / scale : 0;
}

std::optional<std::array<double, 4>> JointRates(const VariantStructure& s, const LinkPose& pose, double vMx,
                                                double vMy) {
  // The two zeros demand that C has no velocity other than vC along its path. Solve overwrites
  // this array with the rates.
  std::array<double, 4> x = {vMx, vMy, 0, 0};
  if (!Solve(JointRateJacobian(s, pose), x)) return std::nullopt;
  // A tiny pivot can make the division overflow, so such a pose is treated as singular as well.
  for (double v : x)
    if (!std::isfinite(v)) return std::nullopt;
  return x;
}

// Each coordinate covers the part β·s / (1 + (β − 1)·s) of its way, where s = t / τ. It is 0 at
// the start and 1 at τ; β = 1 gives uniform motion, and β = 2 has covered 1 / 1.5 = 2/3 at half
// time. The velocity is the exact derivative, hence the second division by den. τ must not be 0,
// and a positive β keeps den above 0 for t in 0 … τ.
PartMotion PartAt(const ManipulatorData& data, double t) {
  const double share = t / data.tau;
  auto along = [&](double from, double to, double beta, double& position, double& velocity) {
    const double a = beta * share, den = 1 + a - share;
    const double k = (to - from) / den;
    position = from + k * a;
    velocity = k * beta / data.tau / den;
  };
  PartMotion m;
  along(data.xD, data.xDtau, data.betaX, m.position.x, m.velocity.x);
  along(data.yD, data.yDtau, data.betaY, m.position.y, m.velocity.y);
  return m;
}

TrackedMotion TrackExactly(const VariantStructure& s, const LinkPose& start, const ManipulatorData& data) {
  TrackedMotion run;
  LinkPose pose = start;
  // One interval fewer than there are steps, so the last step falls on t = τ.
  const double dt = data.tau / (kMotionSteps - 1);
  // Chosen so that the distance from M to D shrinks by the factor δ over τ: δ = 0.01 gives τ /
  // 4.605. δ has to lie between 0 and 1 for the constant to be positive.
  const double timeConstant = -data.tau / std::log(data.delta);
  PlanePoint m{data.xM, data.yM};
  double t = 0;
  for (int n = 0; n < kMotionSteps; ++n) {
    const PartMotion d = PartAt(data, t);
    // The first term closes the remaining distance, the second carries M along with D; without it
    // M would lag behind a moving part.
    const double vMx = (d.position.x - m.x) / timeConstant + d.velocity.x;
    const double vMy = (d.position.y - m.y) / timeConstant + d.velocity.y;
    const std::optional<std::array<double, 4>> rates = JointRates(s, pose, vMx, vMy);
    // Leaving before the step is stored keeps computedSteps equal to the number of valid entries;
    // the rest stay zero.
    if (!rates) break;
    run.steps[n] = TrackedStep{t, pose.phi, m, d.position, LinkageGeometry(s, pose)[4], NormalisedDeterminant(s, pose)};
    run.computedSteps = n + 1;
    // Euler step: M and the angles both advance with the rates found at the start of the step. M
    // is not taken from P4, so the integration's error shows as a gap between them.
    m.x += vMx * dt;
    m.y += vMy * dt;
    for (int k = 0; k < 3; ++k) pose.phi[k] += (*rates)[k] * dt;
    t += dt;
  }
  return run;
}

MotionWatch::MotionWatch(const VariantStructure& s, const std::array<double, 3>& r) : s_(s), r_(r) {}

void MotionWatch::Observe(const MotionSample& a) {
  const LinkPose pose{r_, a.phi};
  const double det = NormalisedDeterminant(s_, pose);
  const PlanePoint p4 = LinkageGeometry(s_, pose)[4];
  const Jacobian j = JointRateJacobian(s_, pose);
  // Becomes J·controls less the required velocities: what the given controls get wrong at this
  // pose. Exact controls leave only rounding.
  double residual[4] = {-a.vMx, -a.vMy, 0, 0};
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) residual[row] += j[row][c] * a.controls[c];
  const double endRate = std::hypot(residual[0], residual[1]);
  const double supportRate = std::hypot(residual[2], residual[3]);

  // The error rate of the previous sample is held until this one, so samples must come in order of
  // time and the last one's rate is not counted. The rates are magnitudes, so opposite errors do
  // not cancel: 0.01 m/s held for 0.1 s adds 0.001 m.
  if (started_) {
    endDrift_ += lastEndRate_ * (a.t - lastT_);
    supportDrift_ += lastSupportRate_ * (a.t - lastT_);
  }
  // Must run before lastDet_ is replaced. The sign test catches a passage between samples: 0.2
  // followed by −0.3 never comes below the limit, yet the linkage has passed through zero. Only
  // the first time is kept.
  if (!deadTime_ && (std::abs(det) < kDeadPositionLimit || (started_ && (det < 0) != (lastDet_ < 0))))
    deadTime_ = a.t;
  // The first sample sets the value outright, since the initial 0 would win every comparison.
  least_ = started_ ? std::min(least_, std::abs(det)) : std::abs(det);
  gap_ = std::max(gap_, std::hypot(p4.x - a.xM, p4.y - a.yM));
  lastDet_ = det;
  lastT_ = a.t;
  lastEndRate_ = endRate;
  lastSupportRate_ = supportRate;
  lastM_ = {a.xM, a.yM};
  started_ = true;
  ++samples_;
}

MotionFindings MotionWatch::findings(PlanePoint dEnd) const {
  MotionFindings f;
  f.watchedSteps = samples_;
  f.deadPosition = deadTime_.has_value();
  // 0 also stands for no dead position, so deadPosition has to be consulted first.
  f.deadTime = deadTime_.value_or(0);
  f.leastDeterminant = least_;
  f.greatestGap = gap_;
  f.endDrift = endDrift_;
  f.supportDrift = supportDrift_;
  f.lastMx = lastM_.x;
  f.lastMy = lastM_.y;
  f.dEndX = dEnd.x;
  f.dEndY = dEnd.y;
  return f;
}

MotionWatch WatchRows(const MotionRecord& record, const VariantStructure& s, const std::array<double, 3>& r) {
  MotionWatch watch(s, r);
  // Reads all rows without regard to computedFrames, so the record should be that of a whole run.
  // Row j is paired with the controls of its own frame.
  for (int j = 0; j < kTableRows; ++j) {
    const TableRow& row = record.rows[j];
    const int k = j * kFramesPerRow;
    watch.Observe(MotionSample{row.t,
                               {row.phi1, row.phi2, row.phi3},
                               row.xM,
                               row.yM,
                               row.vMx,
                               row.vMy,
                               {record.control[0][k], record.control[1][k], record.control[2][k], record.control[3][k]}});
  }
  return watch;
}

RunVerdict JudgeRun(const MotionWatch& watch, const ManipulatorData& data, PlanePoint dEnd) {
  return JudgeRun(watch.findings(dEnd), data);
}

RunVerdict JudgeRun(const MotionFindings& f, const ManipulatorData& data) {
  RunVerdict v;
  v.miss = std::hypot(f.lastMx - f.dEndX, f.lastMy - f.dEndY);
  const double start = std::hypot(data.xM - data.xD, data.yM - data.yD);
  // With δ = 0.01 and a start 2 m away, M may end up to 0.021 m from D.
  v.reached = v.miss <= data.delta * start + kReachSlack;
  v.gap = f.greatestGap;
  // Judged by the drift and not by the gap, so that integration error is not blamed on the
  // formulas.
  v.followed = f.endDrift <= kFormulaDriftLimit;
  v.supportDrift = f.supportDrift;
  v.supportHeld = v.supportDrift <= kFormulaDriftLimit;
  v.deadPosition = f.deadPosition;
  return v;
}

std::string DeadPositionRemark(double t) {
  char text[200];
  std::snprintf(text, sizeof text,
                "При t ~ %.2f с манипулятор проходит особое положение: требуемые угловые скорости "
                "неограниченно растут."_cp866,
                t);
  return text;
}

std::string DeadPositionNote(double t) {
  char text[80];
  std::snprintf(text, sizeof text, "Особое положение при t ~ %.2f с"_cp866, t);
  return text;
}

std::string VerdictText(const RunVerdict& v, char supportLetter) {
  std::string text = v.reached ? "Захват M достиг детали D: расхождение "_cp866
                               : "Захват M не достиг детали D: расхождение "_cp866;
  text += Metres(v.miss) + " м."_cp866;
  // The order of the cases matters: a small gap is praised only when the formulas hold, and a
  // large one is put down to the dead position or to integration error only then. Wrong formulas
  // reach the last case whatever the gap.
  if (v.followed && v.gap <= kScreenGapLimit)
    text += "\n"s + "Конец манипулятора P4 следовал за захватом M: отклонение не более "_cp866 + Metres(v.gap) +
            " м."_cp866;
  else if (v.followed)
    text += "\n"s + "Формулы верны; конец манипулятора P4 отошел от захвата M на "_cp866 + Metres(v.gap) +
            (v.deadPosition ? " м из-за особого положения."_cp866 : " м из-за погрешности расчёта."_cp866);
  else
    text += "\n"s + "Конец манипулятора P4 отстоит от захвата M на "_cp866 + Metres(v.gap) +
            " м: проверьте формулы."_cp866;
  // Added only on failure, so a run whose support held gives two sentences.
  if (!v.supportHeld)
    text += "\n"s + "Опора C не следует своей направляющей и скорости v#<C"_cp866 + supportLetter + "#=: расхождение "_cp866 +
            Metres(v.supportDrift) + " м, проверьте формулы."_cp866;
  return text;
}

}  // namespace talmo
