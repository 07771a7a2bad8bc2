// The manipulator's kinematics for a variant's structure: where the points
// of the linkage stand for given lengths and angles, the joint-rate
// Jacobian that the student's control formulas must invert, how near the
// linkage is to a dead position, the exact tracking of D that chooses the
// variants' starting data, and the watch over a run that yields the remark
// on a dead position and the verdict on the run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "manipulator/simulation.h"
#include "manipulator/variant.h"

namespace talmo {

// Link lengths r1 … r3 and joint angles φ1 … φ3 (index = link number − 1).
struct LinkPose {
  std::array<double, 3> r{}, phi{};
};

struct PlanePoint {
  double x = 0, y = 0;
};

// P0 (the pivot O, at the origin) … P4; P3 is the support C.
using LinkagePoints = std::array<PlanePoint, 5>;

LinkagePoints LinkageGeometry(const VariantStructure& s, const LinkPose& pose);

// How the four velocity equations of a structure fall apart into two pairs.
enum class LinkageKind : int8_t {
  // P4 and C hang from one point of the chain by pieces of link 3 alone:
  // vM − vC·e = ω3z × (P4 − C) gives ω3z and vC, then the chain of links 1
  // and 2 up to that point gives ω1z and ω2z.
  kEndOnLink3,
  // P4 moves with links 1 and 2 alone: vM gives ω1z and ω2z, then C's keeping
  // to its rail or guide gives ω3z and vC.
  kEndOffLink3,
  // Neither (no structure of the table is so built).
  kCoupled,
};

LinkageKind KindOf(const VariantStructure& s);

// The velocity equations J·(ω1z, ω2z, ω3z, vC) = (vMx, vMy, 0, 0): rows are
// the velocity of P4 (x, y) and that of C less vC along its rail or guide
// (x, y); columns the rates ω1z, ω2z, ω3z and the support's vC.
using Jacobian = std::array<std::array<double, 4>, 4>;

Jacobian JointRateJacobian(const VariantStructure& s, const LinkPose& pose);
double Determinant(const Jacobian& j);

// det J divided by the lengths of the four lever vectors of its two pairs
// of equations, so that it is the product of the sines of the two angles
// whose vanishing makes a pair singular (for the two links of a chain, the
// sine of the angle between them; for C on its rail, the sine of the angle
// between the rail and the lever of ω3z). Its magnitude lies in [0, 1]
// whatever the lengths; its sign flips where the linkage passes a dead
// position. A coupled structure is normalised by its four column lengths.
double NormalisedDeterminant(const VariantStructure& s, const LinkPose& pose);

// The exact inverse velocity kinematics: (ω1z, ω2z, ω3z, vC) that move P4
// with the velocity (vMx, vMy) and keep C on its rail or guide; none where
// J is singular.
std::optional<std::array<double, 4>> JointRates(const VariantStructure& s, const LinkPose& pose, double vMx,
                                                double vMy);

// Where the part D of a student's variant stands at time t and how fast it
// moves: from D(0) = (data.xD, data.yD) to D(τ) along the shape βx, βy.
struct PartMotion {
  PlanePoint position, velocity;
};
PartMotion PartAt(const ManipulatorData& data, double t);

// A run of a student's variant whose controls are the exact inverse
// kinematics, with the control law and the Euler steps of the simulation.
struct TrackedStep {
  double t = 0;
  std::array<double, 3> phi{};
  PlanePoint m, d, p4;
  double determinant = 0;  // normalised
};
struct TrackedMotion {
  std::array<TrackedStep, kMotionSteps> steps{};
  int computedSteps = 0;  // fewer than kMotionSteps where J became singular
};
TrackedMotion TrackExactly(const VariantStructure& s, const LinkPose& start, const ManipulatorData& data);

// |det| below which the linkage counts as passing a dead position.
constexpr double kDeadPositionLimit = 0.05;
// The formulas are judged by how far their rates alone, without the
// integration's own error, would carry P4 away from M and C off its path
// (its rail or guide, at the speed vC along it): correct formulas give
// 1e-15 m, any one slip in them millimetres at least.
constexpr double kFormulaDriftLimit = 0.001;  // metres
// M reached D when it ended within δ·|M(0) − D(0)| of D, and this beside.
constexpr double kReachSlack = 0.001;  // metres
// Correct formulas keep P4 this near M on the screen (six pixels), but for
// the integration's error near a dead position or with large rates: the
// variants' own starting data stay within 1.2 cm, the demonstration within
// 2.1 cm.
constexpr double kScreenGapLimit = 0.05;  // metres

// One moment of a run: the angles, M and the velocity the control law asked
// of it, and the control quantities ω1z, ω2z, ω3z, vC computed for it.
struct MotionSample {
  double t = 0;
  std::array<double, 3> phi{};
  double xM = 0, yM = 0, vMx = 0, vMy = 0;
  std::array<double, 4> controls{};
};

// Follows a run step by step (or at the rows of the table): the first time
// the linkage passes a dead position (|det| below the limit, or its sign
// flipping between two samples), how far P4 strayed from M, and the drift
// of P4 and C that the control quantities themselves cause, integrated from
// each sample to the next.
class MotionWatch {
 public:
  MotionWatch(const VariantStructure& s, const std::array<double, 3>& r);
  void Observe(const MotionSample& sample);

  std::optional<double> deadPositionTime() const { return deadTime_; }
  double leastDeterminant() const { return least_; }
  double greatestGap() const { return gap_; }  // |P4 − M|, metres
  double endDrift() const { return endDrift_; }  // P4 from M, by the formulas
  double supportDrift() const { return supportDrift_; }  // C from its path, by the formulas
  PlanePoint lastM() const { return lastM_; }
  int samples() const { return samples_; }
  // All of the above, with D's place at t = τ beside.
  MotionFindings findings(PlanePoint dEnd) const;

 private:
  VariantStructure s_;
  std::array<double, 3> r_;
  std::optional<double> deadTime_;
  double least_ = 0, gap_ = 0, endDrift_ = 0, supportDrift_ = 0;
  double lastDet_ = 0, lastT_ = 0, lastEndRate_ = 0, lastSupportRate_ = 0;
  PlanePoint lastM_;
  bool started_ = false;
  int samples_ = 0;
};

// The table rows of a recorded run, watched: the angles, M and vM at
// t = j·τ/10 with the control quantities of their frames.
MotionWatch WatchRows(const MotionRecord& record, const VariantStructure& s, const std::array<double, 3>& r);

struct RunVerdict {
  double miss = 0;  // |M − D| at the end
  bool reached = false;
  double gap = 0;  // greatest |P4 − M|
  bool followed = false;
  double supportDrift = 0;
  bool supportHeld = false;
  bool deadPosition = false;  // the run passed one
};

// The verdict on a run from the data `data` (its initial M and D, and δ)
// whose part D ended at `dEnd` (D(τ) for a student's variant).
RunVerdict JudgeRun(const MotionWatch& watch, const ManipulatorData& data, PlanePoint dEnd);
// The same from what a watch found (a recorded run's findings).
RunVerdict JudgeRun(const MotionFindings& findings, const ManipulatorData& data);

// The texts (marked-up CP866) of the remark on a dead position at time t
// and of the verdict, one sentence a line; `supportLetter` is x or y, the
// direction of vC. Where the formulas are right but P4 strayed on the
// screen all the same, the second sentence names the cause: the dead
// position, or else the integration's error.
std::string DeadPositionRemark(double t);
// Its short form, for the graphs.
std::string DeadPositionNote(double t);
// A distance as the verdict writes it: two decimals, three below 0.1 m.
std::string Metres(double metres);
std::string VerdictText(const RunVerdict& verdict, char supportLetter);

}  // namespace talmo
