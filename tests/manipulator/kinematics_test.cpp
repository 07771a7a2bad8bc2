#include "manipulator/kinematics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "platform/cp866.h"

namespace talmo {
namespace {

constexpr std::array<double, 3> kLengths = {0.953, 0.847, 0.457};

// The numbers come from a separate model of the linkage written from the
// structure table: points chained segment by segment, velocities as the
// sums of ω × segment, solved by elimination.
struct PoseCase {
  int variant;
  std::array<double, 3> phi;
  double p4x, p4y, cx, cy;
  Jacobian j;
  double det, normalised;
  std::array<double, 4> rates;  // for vM = (0.7, −1.1)
};

const PoseCase kPoses[] = {
    // An L-shaped link 1, P4 on link 2 alone, a slider in a vertical guide.
    {3,
     {0.8, 3.5, 2.8},
     -2.160459523390, 1.030809594163, 0.233365884322, 0.836729939248,
     {{{-1.327922988016, 0.297113393853, 0, 0},
       {-1.367280709254, -0.793178814135, 0, 0},
       {-0.683640354627, 0, -0.153089584621, 0},
       {0.663961494008, 0, -0.430595609686, -1}}},
     0.223436972643, 0.302853454462,
     {-0.156490340705, 1.656582602327, 0.698826848868, -0.404815333465}},
    // P4 hangs from C by link 3, a wheel on a horizontal rail.
    {8,
     {0.9, 3.4, 2.6},
     -0.146913675798, 1.548847678960, -0.618081929642, 0.765651358381,
     {{{-0.746510544875, 0.216443313417, -1.018780447502, 0},
       {0.592394299762, -0.818878069115, 0.079570093555, 0},
       {-0.746510544875, 0.216443313417, -0.235584126922, -1},
       {0.592394299762, -0.818878069115, -0.391598160290, 0}}},
     -0.227612586001, -0.308513211283,
     {3.254814744685, 3.471051038157, -2.334622485755, -1.128467740785}},
    // Link 3 reaching back past P2, a slider in a vertical guide.
    {20,
     {0.4, 4.1, 2.5},
     1.123140509181, -0.868968572562, 0.024772612266, -0.048463262996,
     {{{-0.371115680220, 0.693080713072, 0.547003539711, 0},
       {0.877771127285, -0.486875882714, 0.732245264610, 0},
       {-0.371115680220, 0.693080713072, -0.273501769856, 0},
       {0.877771127285, -0.486875882714, -0.366122632305, -1}}},
     -0.350912861093, -0.317092171273,
     {-2.529359000788, -1.017704633042, 0.853132809549, -2.037053689813}},
    // Link 1 turned a quarter, C nearly square to its horizontal guide.
    {14,
     {1.3, 2.2, 5.0},
     -0.243534062636, 1.603067404738, -0.788637331946, -0.183302009842,
     {{{-0.918270950703, -0.684796454035, 0, 0},
       {0.254926383679, -0.498460446315, 0, 0},
       {-0.254926383679, 0, 0.438228393521, -1},
       {-0.918270950703, 0, 0.129633618757, 0}}},
     0.081966615276, 0.222200223117,
     {-1.743172732407, 1.315288472828, -12.347914820078, -4.966826154137}},
};

TEST(KinematicsTest, GeometryJacobianAndRatesMatchAnIndependentModel) {
  for (const PoseCase& c : kPoses) {
    SCOPED_TRACE("variant " + std::to_string(c.variant));
    const VariantStructure& s = StructureOf(c.variant);
    const LinkPose pose{kLengths, c.phi};
    const LinkagePoints p = LinkageGeometry(s, pose);
    EXPECT_NEAR(p[4].x, c.p4x, 1e-11);
    EXPECT_NEAR(p[4].y, c.p4y, 1e-11);
    EXPECT_NEAR(p[3].x, c.cx, 1e-11);
    EXPECT_NEAR(p[3].y, c.cy, 1e-11);
    const Jacobian j = JointRateJacobian(s, pose);
    for (int r = 0; r < 4; ++r)
      for (int col = 0; col < 4; ++col) EXPECT_NEAR(j[r][col], c.j[r][col], 1e-11) << r << "," << col;
    EXPECT_NEAR(Determinant(j), c.det, 1e-11);
    EXPECT_NEAR(NormalisedDeterminant(s, pose), c.normalised, 1e-11);
    const auto rates = JointRates(s, pose, 0.7, -1.1);
    ASSERT_TRUE(rates.has_value());
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*rates)[i], c.rates[i], 1e-9) << i;
  }
}

TEST(KinematicsTest, EveryStructureSplitsIntoTwoPairsOfEquations) {
  // Read off the structure table: P4 on link 3 with C, or off link 3.
  const char kKinds[] = "122221211212122122112121111221";
  for (int v = 1; v <= kStudentVariants; ++v)
    EXPECT_EQ(KindOf(StructureOf(v)),
              kKinds[v - 1] == '1' ? LinkageKind::kEndOnLink3 : LinkageKind::kEndOffLink3)
        << v;
  EXPECT_EQ(KindOf(kDemonstrationStructure), LinkageKind::kEndOnLink3);
}

TEST(KinematicsTest, NormalisedDeterminantIsFreeOfTheScaleAndVanishesAtADeadPosition) {
  const VariantStructure& s = StructureOf(1);
  const LinkPose pose{kLengths, {0.9, 3.37, 2.87}};
  LinkPose larger = pose;
  for (double& r : larger.r) r *= 1.4;
  EXPECT_NEAR(NormalisedDeterminant(s, larger), NormalisedDeterminant(s, pose), 1e-12);
  EXPECT_GT(std::abs(Determinant(JointRateJacobian(s, larger))),
            2 * std::abs(Determinant(JointRateJacobian(s, pose))));
  // Links 1 and 2 in one line: the chain to P2 cannot move across it.
  const LinkPose straight{kLengths, {0.9, 0.9, 2.87}};
  EXPECT_NEAR(NormalisedDeterminant(s, straight), 0, 1e-12);
  // P4 − C square to the rail: vMy cannot be met by ω3z.
  // (2cos φ3 + sin φ3 = 0 at φ3 = π − atan 2.)
  const LinkPose upright{kLengths, {0.9, 3.37, kPi - std::atan(2.0)}};
  EXPECT_NEAR(NormalisedDeterminant(s, upright), 0, 1e-12);
}

TEST(KinematicsTest, WatchNamesTheFirstDeadPositionAndTheDriftOfWrongRates) {
  const VariantStructure& s = StructureOf(1);
  MotionWatch watch(s, kLengths);
  auto sample = [&](double t, double phi2, std::array<double, 4> controls, double vMx, double vMy) {
    const std::array<double, 3> phi = {0.9, phi2, 2.87};
    const PlanePoint p4 = LinkageGeometry(s, {kLengths, phi})[4];
    watch.Observe(MotionSample{t, phi, p4.x, p4.y + 0.25, vMx, vMy, controls});
  };
  // Rates that move nothing, for a gripper asked to move at (0.3, 0.4) and
  // then to stand: P4 falls behind by 0.5 m/s for 0.1 s.
  sample(0, 0.9 + 0.5, {0, 0, 0, 0}, 0.3, 0.4);
  EXPECT_FALSE(watch.deadPositionTime().has_value());
  // Links 1 and 2 have crossed their line between the two samples without
  // the determinant being caught near zero.
  sample(0.1, 0.9 - 0.5, {0, 0, 0, 0}, 0, 0);
  ASSERT_TRUE(watch.deadPositionTime().has_value());
  EXPECT_DOUBLE_EQ(*watch.deadPositionTime(), 0.1);
  sample(0.2, 0.9 - 0.01, {0, 0, 0, 0}, 0, 0);
  EXPECT_DOUBLE_EQ(*watch.deadPositionTime(), 0.1);
  EXPECT_NEAR(watch.endDrift(), 0.05, 1e-12);
  EXPECT_NEAR(watch.supportDrift(), 0, 1e-12);
  EXPECT_NEAR(watch.greatestGap(), 0.25, 1e-12);
  EXPECT_LT(watch.leastDeterminant(), 0.01);
}

TEST(KinematicsTest, MReachesDWithinDeltaTimesItsFirstDistanceAndAMillimetre) {
  ManipulatorData d;
  d.xM = 0, d.yM = 0, d.xD = 1, d.yD = 0, d.delta = 0.02;
  for (const auto& [xEnd, reached] : {std::pair{1 - 0.0205, true}, std::pair{1 - 0.0215, false}}) {
    MotionWatch watch(StructureOf(1), kLengths);
    watch.Observe(MotionSample{1.2, {0.9, 3.37, 2.87}, xEnd, 0, 0, 0, {}});
    const RunVerdict v = JudgeRun(watch, d, {1, 0});
    EXPECT_NEAR(v.miss, 1 - xEnd, 1e-12);
    EXPECT_EQ(v.reached, reached) << xEnd;
  }
}

TEST(KinematicsTest, RemarkAndVerdictReadAsTheProgramWritesThem) {
  EXPECT_EQ(Cp866ToUtf8(DeadPositionRemark(0.8412)),
            "При t ~ 0.84 с манипулятор проходит особое положение: требуемые угловые скорости неограниченно "
            "растут.");
  struct Case {
    RunVerdict verdict;
    char letter;
    const char* text;
  };
  const Case cases[] = {
      {{0.0031, true, 0.0042, true, 0, true},
       'x',
       "Захват M достиг детали D: расхождение 0.003 м.\n"
       "Конец манипулятора P4 следовал за захватом M: отклонение не более 0.004 м."},
      {{0.41, false, 0.884, false, 0, true},
       'x',
       "Захват M не достиг детали D: расхождение 0.41 м.\n"
       "Конец манипулятора P4 отстоит от захвата M на 0.88 м: проверьте формулы."},
      {{0.0204, true, 0.0013, true, 0.1234, false},
       'y',
       "Захват M достиг детали D: расхождение 0.020 м.\n"
       "Конец манипулятора P4 следовал за захватом M: отклонение не более 0.001 м.\n"
       "Опора C не следует своей направляющей и скорости v#<Cy#=: расхождение 0.12 м, проверьте формулы."},
      // Right formulas, P4 astray on the screen all the same.
      {{0.035, true, 2.284, true, 0, true, true},
       'x',
       "Захват M достиг детали D: расхождение 0.035 м.\n"
       "Формулы верны; конец манипулятора P4 отошел от захвата M на 2.28 м из-за особого положения."},
      {{0.002, true, 0.0213, true, 0, true, false},
       'x',
       "Захват M достиг детали D: расхождение 0.002 м.\n"
       "Конец манипулятора P4 следовал за захватом M: отклонение не более 0.021 м."},
      {{0.002, true, 0.0513, true, 0, true, false},
       'x',
       "Захват M достиг детали D: расхождение 0.002 м.\n"
       "Формулы верны; конец манипулятора P4 отошел от захвата M на 0.051 м из-за погрешности расчёта."},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp866ToUtf8(VerdictText(c.verdict, c.letter)), c.text);
}

}  // namespace
}  // namespace talmo
