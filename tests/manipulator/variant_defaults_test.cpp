#include "manipulator/variant_defaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "manipulator/kinematics.h"
#include "manipulator/parameters.h"
#include "tests/manipulator/exact_controls.h"
#include "tests/manipulator/motion_fixture.h"

namespace talmo {
namespace {


// From a separate model of the linkage and of the simulation's Euler steps
// under exact control: M(0) = P4(0); the least |det| over the run; the sum
// over the steps of the integration's own error at P4,
// ½·dt²·|Σ L·ωk²·u| (each link's rate swinging its pieces on the way to P4,
// the term the Euler step leaves out), rounded up; and |M − D| at the end,
// (1 − dt/T)^320·|M(0) − D(0)| for D's straight run at constant velocity.
struct Expected {
  int variant;
  double xM, yM, leastDet, stepError, miss;
};
constexpr Expected kExpected[kStudentVariants] = {
    {1, -1.113104832, 0.799922451, 0.461492, 0.0044, 0.019548328},
    {2, -1.057609554, 0.362944017, 0.599425, 0.0051, 0.021713094},
    {3, -2.160459523, 1.030809594, 0.302853, 0.0050, 0.022430330},
    {4, 0.974603876, 0.598480335, 0.300403, 0.0016, 0.012879493},
    {5, -1.882611481, 0.171160753, 0.599388, 0.0037, 0.017998702},
    {6, 0.207640975, 0.432129696, 0.599425, 0.0054, 0.027577742},
    {7, -2.046756981, 1.241345896, 0.877816, 0.0039, 0.023096775},
    {8, -0.146913676, 1.548847679, 0.308513, 0.0112, 0.020749220},
    {9, -1.113104832, 0.799922451, 0.417373, 0.0053, 0.019548328},
    {10, 0.975960828, -0.903493309, 0.754137, 0.0017, 0.025779853},
    {11, -1.553353435, 0.922520037, 0.599425, 0.0072, 0.022037573},
    {12, -1.672849914, 0.056060729, 0.323775, 0.0007, 0.018472670},
    {13, -0.990507247, 1.240171054, 0.599425, 0.0035, 0.016338340},
    {14, -0.232607627, 0.554727281, 0.599425, 0.0046, 0.019076092},
    {15, 0.359786672, 1.301237826, 0.599425, 0.0038, 0.025526099},
    {16, -0.618081930, 0.765651358, 0.308513, 0.0059, 0.014212530},
    {17, 0.193420830, 1.470233094, 0.318699, 0.0028, 0.027579750},
    {18, -1.057609554, 0.362944017, 0.599425, 0.0023, 0.013753219},
    {19, -0.672856230, 0.677324866, 0.594795, 0.0054, 0.016044611},
    {20, 1.123140509, -0.868968573, 0.317092, 0.0068, 0.024461988},
    {21, -1.045361838, 0.313623918, 0.300981, 0.0048, 0.021604942},
    {22, -0.359491993, -0.244898282, 0.305468, 0.0035, 0.014743866},
    {23, -1.045361838, 0.313623918, 0.308513, 0.0016, 0.025280306},
    {24, -0.618081930, 0.765651358, 0.308513, 0.0070, 0.027781044},
    {25, -0.672856230, 0.677324866, 0.594795, 0.0054, 0.016044611},
    {26, -0.129042871, -0.581571207, 0.317765, 0.0010, 0.014431675},
    {27, -1.009680090, 1.001235485, 0.308513, 0.0060, 0.021475423},
    {28, 0.365910530, 1.276577776, 0.308202, 0.0044, 0.017430787},
    {29, 0.359786672, 1.301237826, 0.564268, 0.0010, 0.012231207},
    {30, -1.325539506, -0.027064916, 0.323866, 0.0073, 0.022058984},
};

class VariantDefaultsTest : public MotionTest {
 protected:
  // Variant v with the starting data its defaults give it and the given
  // four formulas.
  void Prepare(int v, const char* const formulas[4]) {
    UseStudentVariant(v, {formulas[0], formulas[1], formulas[2], formulas[3]});
  }
  static RunVerdict Verdict(int v) {
    const StudentStart start = StudentVariantDefaults(v);
    return JudgeRun(WatchRows(motionRecord(), StructureOf(v), start.pose.r), start.data,
                    {start.data.xDtau, start.data.yDtau});
  }
};

TEST(VariantDefaultsData, StartMOnP4WithinTheScreensRangesAndKeepClearOfDeadPositions) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE("variant " + std::to_string(e.variant));
    const StudentStart start = StudentVariantDefaults(e.variant);
    const ManipulatorData& d = start.data;
    EXPECT_NEAR(d.xM, e.xM, 1e-9);
    EXPECT_NEAR(d.yM, e.yM, 1e-9);
    const double fields[kParameterFields + 1] = {0,       start.pose.r[0], start.pose.r[1], start.pose.r[2],
                                                 start.pose.phi[0], start.pose.phi[1], start.pose.phi[2],
                                                 d.xM,    d.yM,            d.xD,            d.yD,
                                                 d.xDtau, d.yDtau,         d.betaX,         d.betaY,
                                                 d.delta, d.tau};
    for (int f = 1; f <= kParameterFields; ++f) {
      EXPECT_GE(fields[f], kParameterLeast[f]) << "field " << f;
      EXPECT_LE(fields[f], kParameterGreatest[f]) << "field " << f;
    }
    EXPECT_DOUBLE_EQ(d.frameInterval, 0.0075);

    const TrackedMotion run = TrackExactly(StructureOf(e.variant), start.pose, d);
    ASSERT_EQ(run.computedSteps, kMotionSteps);
    MotionWatch watch(StructureOf(e.variant), start.pose.r);
    double least = 1;
    for (const TrackedStep& step : run.steps) {
      least = std::min(least, std::abs(step.determinant));
      watch.Observe(MotionSample{step.t, step.phi, step.m.x, step.m.y, 0, 0, {}});
    }
    EXPECT_NEAR(least, e.leastDet, 1e-6);
    EXPECT_GE(least, 6 * kDeadPositionLimit);
    EXPECT_FALSE(watch.deadPositionTime().has_value());
    EXPECT_NEAR(run.steps[kMotionSteps - 1].d.x, d.xDtau, 1e-12);
    EXPECT_NEAR(run.steps[kMotionSteps - 1].d.y, d.yDtau, 1e-12);
  }
  // A number out of range gets the first variant's data.
  EXPECT_EQ(StudentVariantDefaults(0).data.xD, StudentVariantDefaults(1).data.xD);
}

TEST_F(VariantDefaultsTest, ExactControlsKeepP4OnMAndBringMToDWithinTheStepsOwnError) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    StartMotion(adapter);
    for (const Expected& e : kExpected) {
      SCOPED_TRACE("variant " + std::to_string(e.variant));
      Prepare(e.variant, kExactControls[e.variant - 1]);
      EXPECT_NEAR(variantState().data.xM, e.xM, 1e-9);
      EXPECT_NEAR(variantState().data.yM, e.yM, 1e-9);
      SimulateMotion();
      const MotionRecord& r = motionRecord();
      ASSERT_EQ(r.failure, MotionFailure::kNone);
      const MotionWindow& w = motionWindow();
      for (int k = 0; k < kMotionFrames; ++k) {
        ASSERT_LE(std::abs(r.m[k].x - r.p4[k].x), 1) << k;
        ASSERT_LE(std::abs(r.m[k].y - r.p4[k].y), 1) << k;
        // The whole linkage and the part stay in the animation window.
        for (const ScreenPoint& p : {r.p1[k], r.p2[k], r.c[k], r.p4[k], r.d[k]}) {
          ASSERT_TRUE(p.x > w.left && p.x < w.right && p.y > w.top && p.y < w.bottom) << k;
        }
      }
      const StudentStart start = StudentVariantDefaults(e.variant);
      const MotionWatch watch = WatchRows(r, StructureOf(e.variant), start.pose.r);
      EXPECT_LE(watch.greatestGap(), e.stepError);
      EXPECT_LT(watch.endDrift(), 1e-12);
      EXPECT_LT(watch.supportDrift(), 1e-12);
      const RunVerdict v = JudgeRun(watch, start.data, {start.data.xDtau, start.data.yDtau});
      EXPECT_NEAR(v.miss, e.miss, 1e-9);
      EXPECT_TRUE(v.reached);
      EXPECT_TRUE(v.followed);
      EXPECT_TRUE(v.supportHeld);
      EXPECT_FALSE(watch.deadPositionTime().has_value());
      // The watch over every step of the run finds the same.
      const MotionFindings& f = r.findings;
      EXPECT_EQ(f.watchedSteps, kMotionSteps);
      EXPECT_FALSE(f.deadPosition);
      EXPECT_GE(f.leastDeterminant, e.leastDet - 1e-6);
      EXPECT_LE(f.greatestGap, e.stepError);
      EXPECT_LT(f.endDrift, 1e-12);
      const RunVerdict recorded = JudgeRun(f, variantState().data);
      EXPECT_NEAR(recorded.miss, e.miss, 1e-9);
      EXPECT_TRUE(recorded.reached && recorded.followed && recorded.supportHeld);
      EXPECT_NEAR(r.values[kMotionFrames - 1].t, 1.2, 1e-12);
    }
  }
}

// One slip in one formula: the verdict finds it, in P4 or in C.
struct Slip {
  int variant, slot;
  const char* formula;
  bool endFollows, supportHolds;
};
const Slip kSlips[] = {
    // vCx with the sign of vMx turned: C and, through it, links 1 and 2.
    {1, 1, "v#<Cx#==-v#<Mx#= + #w#<3z#=2r#<3#=sin#f#<3#= - #w#<3z#=r#<3#=cos#f#<3#=", false, true},
    // r2 for r1 in Cramer's denominator of ω1z: link 1 carries both P4
    // and C astray.
    {20, 2,
     "#w#<1z#==(#w#<3z#=r#<3#=sin#f#<3#=r#<2#=cos#f#<2#= + (v#<Cy#= - #w#<3z#=r#<3#=cos#f#<3#=)r#<2#=sin#f#<2#=)/"
     "(r#<2#=r#<2#=sin(#f#<2#=-#f#<1#=))",
     false, false},
    // P4 is off link 3: a slip in ω3z or in vC leaves P4 on M but C off its
    // guide or running against its own speed.
    {4, 2, "#w#<3z#==(-#w#<1z#=2r#<1#=cos#f#<1#= - #w#<1z#=r#<1#=sin#f#<1#=)/(r#<3#=cos#f#<3#=)", true, false},
    {2, 3, "v#<Cx#==-#w#<1z#=r#<1#=sin#f#<1#= - #w#<2z#=r#<2#=cos#f#<2#= + #w#<3z#=r#<3#=sin#f#<3#=", true, false},
    // r1 for r2 in one term of ω3z, the smallest of the slips tried.
    {28, 2, "#w#<3z#==(-#w#<1z#=2r#<1#=sin#f#<1#= - #w#<1z#=r#<2#=cos#f#<1#=)/(r#<3#=sin#f#<3#=)", true, false},
};

TEST_F(VariantDefaultsTest, AFormulaWithOneSlipFailsTheVerdict) {
  StartMotion();
  for (const Slip& slip : kSlips) {
    SCOPED_TRACE("variant " + std::to_string(slip.variant) + " slot " + std::to_string(slip.slot + 1));
    const char* formulas[4];
    for (int i = 0; i < 4; ++i) formulas[i] = kExactControls[slip.variant - 1][i];
    formulas[slip.slot] = slip.formula;
    Prepare(slip.variant, formulas);
    SimulateMotion();
    const RunVerdict v = Verdict(slip.variant);
    EXPECT_TRUE(v.reached);
    EXPECT_EQ(v.followed, slip.endFollows);
    EXPECT_EQ(v.supportHeld, slip.supportHolds);
  }
}

TEST_F(VariantDefaultsTest, TheVerdictOfACorrectAndOfAWrongRunReadsAsTheStudentSeesIt) {
  StartMotion();
  Prepare(1, kExactControls[0]);
  SimulateMotion();
  EXPECT_EQ(Cp866ToUtf8(VerdictText(Verdict(1), 'x')),
            "Захват M достиг детали D: расхождение 0.020 м.\n"
            "Конец манипулятора P4 следовал за захватом M: отклонение не более 0.004 м.");
  const char* wrong[4] = {kExactControls[0][0], kSlips[0].formula, kExactControls[0][2], kExactControls[0][3]};
  Prepare(1, wrong);
  SimulateMotion();
  const RunVerdict v = Verdict(1);
  EXPECT_FALSE(v.followed);
  EXPECT_GT(v.gap, 0.1);
}

TEST_F(VariantDefaultsTest, ARunCutShortDoesNotReachD) {
  StartMotion();
  // A formula whose value is infinite stops the run at its first step: M
  // stays where it started, the links with it.
  const char* infinite[4] = {kExactControls[0][0], kExactControls[0][1], kExactControls[0][2],
                             "#w#<2z#==exp(1000)"};
  Prepare(1, infinite);
  SimulateMotion();
  ASSERT_EQ(motionRecord().failure, MotionFailure::kInfinite);
  const RunVerdict v = Verdict(1);
  EXPECT_FALSE(v.reached);
  EXPECT_NEAR(v.miss, std::hypot(-1.113104832 - 0.0, 0.799922451 - 0.0), 1e-9);
  EXPECT_TRUE(v.followed);
}

// Variant 11 with the data every variant shared before, M put on P4: the
// exact tracking of D swings links 1 and 2 into one line. The separate model
// finds |det| 0.111 at step 230 and 0.040 at step 231, t = 231·τ/320.
TEST(DeadPositionWatch, ReportsWhenTheTrackedLinkagePassesADeadPosition) {
  const VariantStructure& s = StructureOf(11);
  const LinkPose pose{kSharedLengths, kSharedAngles};
  ManipulatorData d;
  const PlanePoint p4 = LinkageGeometry(s, pose)[4];
  d.xM = p4.x;
  d.yM = p4.y;
  d.xD = -0.748;
  d.yD = -0.5;
  d.xDtau = 1;
  d.yDtau = 0.2;
  d.betaX = d.betaY = 1;
  d.delta = kSharedDelta;
  d.tau = kSharedTau;
  const TrackedMotion run = TrackExactly(s, pose, d);
  MotionWatch watch(s, pose.r);
  for (int n = 0; n < run.computedSteps; ++n) {
    const TrackedStep& step = run.steps[n];
    watch.Observe(MotionSample{step.t, step.phi, step.m.x, step.m.y, 0, 0, {}});
  }
  ASSERT_TRUE(watch.deadPositionTime().has_value());
  EXPECT_NEAR(*watch.deadPositionTime(), 0.86625, 1e-12);
  EXPECT_NEAR(std::abs(run.steps[230].determinant), 0.1108, 1e-4);
  EXPECT_NEAR(std::abs(run.steps[231].determinant), 0.0397, 1e-4);
  EXPECT_EQ(Cp866ToUtf8(DeadPositionRemark(*watch.deadPositionTime())),
            "При t ~ 0.87 с манипулятор проходит особое положение: требуемые угловые скорости неограниченно "
            "растут.");
}

// The same through the simulation: the data every variant shared as
// described, M put on P4, and the exact controls typed as formulas.
TEST_F(VariantDefaultsTest, TheSimulationFindsTheDeadPositionWithItsTime) {
  StartMotion();
  UseClassic();
  Prepare(11, kExactControls[10]);
  ManipulatorData& d = variantState().data;
  d.xM = -1.553353435;  // P4 of the shared angles
  d.yM = 0.922520037;
  SimulateMotion();
  const MotionFindings& f = motionRecord().findings;
  ASSERT_TRUE(f.deadPosition);
  EXPECT_NEAR(f.deadTime, 0.86625, 1e-12);
  EXPECT_LT(f.leastDeterminant, kDeadPositionLimit);
}

}  // namespace
}  // namespace talmo
