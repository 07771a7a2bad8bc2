#include "manipulator/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/manipulator/motion_fixture.h"

namespace talmo {
namespace {

class SimulationTest : public MotionTest {};

void ExpectPoint(const ScreenPoint& p, int x, int y, const char* what) {
  EXPECT_EQ(p.x, x) << what;
  EXPECT_EQ(p.y, y) << what;
}

// The numbers come from a separate model of the motion written from the
// description of the control law, the demonstration's built-in controls and
// the Euler step.
struct DemonstrationFrame {
  int k;
  int mX, mY, dX, dY, p4X, p4Y;
};
struct DemonstrationRow {
  int j;
  double t, xM, yM, vMx, vMy, phi1, phi2, phi3;
  double omega1, omega2, omega3, vC;
};
constexpr DemonstrationRow kDemonstrationRows[] = {
    {0, 0, -1.113, 0.8, 3.16091681779, -5.92677222776, 0.9, 3.37, 2.87, -8.70763261301, -7.41460642403,
     7.81999630566, 8.5210845915},
    {5, 0.6, 0.326708367291, 0.25778892642, -0.0984409971221, 2.11462595092, -0.274246688674, 1.23027760114,
     3.4674337584, 0.483044768705, -0.486148096363, -2.08914814429, -0.391709010046},
    {10, 1.2, -0.864671732938, 0.445437451962, -1.64498387418, -2.31619715104, 0.397153067331, 2.92102845554,
     3.27965161616, 3.38042338079, 3.77656070943, 2.3922812924, -0.863027924471},
};

void ExpectDemonstrationRows(const MotionRecord& r) {
  for (const DemonstrationRow& e : kDemonstrationRows) {
    SCOPED_TRACE("row " + std::to_string(e.j));
    const TableRow& row = r.rows[e.j];
    EXPECT_NEAR(row.t, e.t, 1e-9);
    EXPECT_NEAR(row.xM, e.xM, 1e-9);
    EXPECT_NEAR(row.yM, e.yM, 1e-9);
    EXPECT_NEAR(row.vMx, e.vMx, 1e-9);
    EXPECT_NEAR(row.vMy, e.vMy, 1e-9);
    EXPECT_NEAR(row.phi1, e.phi1, 1e-9);
    EXPECT_NEAR(row.phi2, e.phi2, 1e-9);
    EXPECT_NEAR(row.phi3, e.phi3, 1e-9);
    const int k = 16 * e.j;
    // The frame's values are the row's.
    const FrameValues& f = r.values[k];
    EXPECT_NEAR(f.t, e.t, 1e-9);
    EXPECT_NEAR(f.xM, e.xM, 1e-9);
    EXPECT_NEAR(f.yM, e.yM, 1e-9);
    EXPECT_NEAR(f.vMx, e.vMx, 1e-9);
    EXPECT_NEAR(f.vMy, e.vMy, 1e-9);
    EXPECT_NEAR(f.phi1, e.phi1, 1e-9);
    EXPECT_NEAR(f.phi2, e.phi2, 1e-9);
    EXPECT_NEAR(f.phi3, e.phi3, 1e-9);
    EXPECT_NEAR(r.control[0][k], e.omega1, 1e-9);
    EXPECT_NEAR(r.control[1][k], e.omega2, 1e-9);
    EXPECT_NEAR(r.control[2][k], e.omega3, 1e-9);
    EXPECT_NEAR(r.control[3][k], e.vC, 1e-9);
  }
}

TEST_F(SimulationTest, DemonstrationOnTheColourAdapterMatchesAnIndependentModel) {
  StartMotion(Adapter::Ega);
  SimulateMotion();
  const MotionRecord& r = motionRecord();
  EXPECT_EQ(r.failure, MotionFailure::kNone);
  EXPECT_EQ(r.computedFrames, kMotionFrames);
  const DemonstrationFrame frames[] = {
      {0, 184, 104, 229, 217, 184, 104}, {80, 359, 152, 365, 168, 360, 152}, {160, 215, 135, 215, 138, 216, 137}};
  for (const DemonstrationFrame& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(f.k));
    ExpectPoint(r.m[f.k], f.mX, f.mY, "M");
    ExpectPoint(r.d[f.k], f.dX, f.dY, "D");
    ExpectPoint(r.p4[f.k], f.p4X, f.p4Y, "P4");
  }
  ExpectPoint(r.c[0], 277, 164, "C at the start");
  EXPECT_EQ(r.spokes[80].s1x, -12);
  EXPECT_EQ(r.spokes[80].s1y, -5);
  EXPECT_EQ(r.spokes[80].s2x, -7);
  EXPECT_EQ(r.spokes[80].s2y, 9);
  ExpectDemonstrationRows(r);
  // D starts at (−0.748, −0.5); P4 of the shared lengths and angles stands
  // 0.1 mm from M.
  EXPECT_DOUBLE_EQ(r.values[0].xD, -0.748);
  EXPECT_DOUBLE_EQ(r.values[0].yD, -0.5);
  EXPECT_NEAR(r.values[0].xP4, -1.113104832, 1e-9);
  EXPECT_NEAR(r.values[0].yP4, 0.799922451, 1e-9);
  // The built-in controls are the exact inverse kinematics: the watch over
  // every step finds no drift and no dead position, and M at D's last place
  // within δ of its first distance, (1 − dt/T)^320 · 1.35 m.
  const MotionFindings& w = r.findings;
  EXPECT_EQ(w.watchedSteps, kMotionSteps);
  EXPECT_FALSE(w.deadPosition);
  EXPECT_LT(w.endDrift, 1e-12);
  EXPECT_LT(w.supportDrift, 1e-12);
  EXPECT_NEAR(std::hypot(w.lastMx - w.dEndX, w.lastMy - w.dEndY), 0.029032093, 1e-9);
  // The wheel's rail lies under it, from 20 pixels inside the window's
  // left edge to 20 inside its right edge.
  EXPECT_EQ(r.railX1, 60);
  EXPECT_EQ(r.railX2, 580);
  EXPECT_EQ(r.railY1, 164 + 13 + 1);
  EXPECT_EQ(r.railY2, r.railY1);
}

TEST_F(SimulationTest, DemonstrationOnTheMonochromeAdapterUsesItsVerticalScale) {
  StartMotion(Adapter::Hercules);
  SimulateMotion();
  const MotionRecord& r = motionRecord();
  const DemonstrationFrame frames[] = {
      {0, 224, 111, 269, 211, 224, 111}, {80, 399, 153, 405, 168, 400, 154}, {160, 255, 138, 255, 140, 256, 140}};
  for (const DemonstrationFrame& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(f.k));
    ExpectPoint(r.m[f.k], f.mX, f.mY, "M");
    ExpectPoint(r.d[f.k], f.dX, f.dY, "D");
    ExpectPoint(r.p4[f.k], f.p4X, f.p4Y, "P4");
  }
  EXPECT_EQ(r.spokes[0].s1y, -9);
  EXPECT_EQ(r.spokes[80].s2y, 8);
  // The wheel's vertical radius is 12 pixels here.
  EXPECT_EQ(r.railY1, 164 + 12 + 1);
  ExpectDemonstrationRows(r);
}

TEST_F(SimulationTest, ARunLeavesTheInitialDataAsItFoundThem) {
  StartMotion();
  UseClassic();
  for (bool student : {false, true}) {
    if (student)
      UseStudentVariant(1, {"#w#<1z#==1", "#w#<2z#==-2", "#w#<3z#==0.5", "v#<Cx#==1"});
    VariantState& v = variantState();
    const ManipulatorData before = v.data;
    const double slots[6] = {valueTable()[2], valueTable()[3], valueTable()[4],
                             valueTable()[5], valueTable()[6], valueTable()[7]};
    SimulateMotion();
    const ManipulatorData& after = v.data;
    EXPECT_EQ(after.xM, before.xM);
    EXPECT_EQ(after.yM, before.yM);
    EXPECT_EQ(after.xD, before.xD);
    EXPECT_EQ(after.yD, before.yD);
    EXPECT_EQ(after.xDtau, before.xDtau);
    EXPECT_EQ(after.yDtau, before.yDtau);
    EXPECT_EQ(after.theta, before.theta);
    EXPECT_EQ(after.t, before.t);
    EXPECT_EQ(after.tau, before.tau);
    EXPECT_EQ(after.delta, before.delta);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(valueTable()[2 + i], slots[i]) << "slot " << 2 + i;
    // D's velocity is left as the last step computed it.
    EXPECT_NE(after.vDx, before.vDx);
  }
}

// Variant 1 is linked as the demonstration is: its control formulas are
// the demonstration's built-in ones.
constexpr const char* kVariant1Formulas[4] = {
    "#w#<3z#==v#<My#=/((2cos#f#<3#=+sin#f#<3#=)r#<3#=)",
    "v#<Cx#==v#<Mx#=-#w#<3z#=r#<3#=(cos#f#<3#=-2sin#f#<3#=)",
    "#w#<1z#==(cos(#f#<3#=-#f#<2#=)#w#<3z#=r#<3#=+v#<Cx#=cos#f#<2#=)/(sin(#f#<2#=-#f#<1#=)r#<1#=)",
    "#w#<2z#==(cos(#f#<3#=-#f#<1#=)#w#<3z#=r#<3#=+v#<Cx#=cos#f#<1#=)/(sin(#f#<1#=-#f#<2#=)r#<2#=)",
};

TEST_F(SimulationTest, CorrectFormulasKeepMOnTheEndOfTheLinkage) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    StartMotion(adapter);
    UseStudentVariant(1, {kVariant1Formulas[0], kVariant1Formulas[1], kVariant1Formulas[2], kVariant1Formulas[3]});
    // Towards the default D(τ) = (1, 0.2) the links pass a dead position
    // (φ1 = φ2) near t = 1.13 s, where ω1z and ω2z are unbounded: the part
    // goes to (0, 0.5) instead.
    variantState().data.xDtau = 0;
    variantState().data.yDtau = 0.5;
    SimulateMotion();
    const MotionRecord& r = motionRecord();
    ASSERT_EQ(r.failure, MotionFailure::kNone);
    for (int k = 0; k < kMotionFrames; ++k) {
      ASSERT_LE(std::abs(r.m[k].x - r.p4[k].x), 1) << k;
      ASSERT_LE(std::abs(r.m[k].y - r.p4[k].y), 1) << k;
    }
    // A wrong sign in vCx makes them part.
    UseStudentVariant(1, {kVariant1Formulas[0], "v#<Cx#==-v#<Mx#=-#w#<3z#=r#<3#=(cos#f#<3#=-2sin#f#<3#=)",
                          kVariant1Formulas[2], kVariant1Formulas[3]});
    variantState().data.xDtau = 0;
    variantState().data.yDtau = 0.5;
    SimulateMotion();
    EXPECT_GT(std::abs(r.m[160].x - r.p4[160].x) + std::abs(r.m[160].y - r.p4[160].y), 20);
  }
}

TEST_F(SimulationTest, ZeroControlsKeepTheLinksStillWhileMMovesToD) {
  StartMotion();
  UseClassic();
  UseStudentVariant(1, {"#w#<1z#==0", "#w#<2z#==0", "#w#<3z#==0", "v#<Cx#==0"});
  SimulateMotion();
  const MotionRecord& r = motionRecord();
  for (int k = 0; k < kMotionFrames; ++k) {
    ExpectPoint(r.p1[k], 391, 194, "P1");
    ExpectPoint(r.p2[k], 292, 211, "P2");
    ExpectPoint(r.c[k], 277, 249, "C");
    ExpectPoint(r.p4[k], 184, 189, "P4");
    if (HasFailure()) break;
  }
  ExpectPoint(r.m[0], 184, 189, "M at the start");
  ExpectPoint(r.m[80], 328, 255, "M halfway");
  ExpectPoint(r.m[160], 440, 239, "M at the end");
}

TEST_F(SimulationTest, DRunsFromItsStartToItsFinalPosition) {
  StartMotion();
  UseClassic();
  // With βx = βy = 1 the path is straight: halfway D stands halfway.
  UseStudentVariant(1, {"#w#<1z#==0", "#w#<2z#==0", "#w#<3z#==0", "v#<Cx#==0"});
  SimulateMotion();
  ExpectPoint(motionRecord().d[0], 229, 302, "D(0)");
  ExpectPoint(motionRecord().d[80], 334, 271, "D halfway");
  ExpectPoint(motionRecord().d[160], 441, 242, "D(τ)");
  const TableRow& end = motionRecord().rows[10];
  // M closes on D by the factor δ: it was 1.35 m away.
  EXPECT_NEAR(std::hypot(end.xM - 1, end.yM - 0.2), 0.0215 * std::hypot(-1.113 + 0.748, 0.8 + 0.5), 2e-4);

  // βx = 3: x runs ahead, halfway at −0.748 + 1.748 / 2 · 1.5 = 0.563 m.
  variantState().data.betaX = 3;
  SimulateMotion();
  ExpectPoint(motionRecord().d[80], 388, 271, "D halfway with βx = 3");
  ExpectPoint(motionRecord().d[160], 441, 242, "D(τ) with βx = 3");
  // M follows D's own velocity, the time derivative of that path: at the
  // end 1.748 · 3 / 1.2 / 3² m/s. M's numbers come from a separate model
  // of the control law and the Euler step.
  EXPECT_NEAR(variantState().data.vDx, 0.485555555556, 1e-9);
  const TableRow& half = motionRecord().rows[5];
  EXPECT_NEAR(half.xM, 0.511469056795, 1e-9);
  EXPECT_NEAR(half.vMx, 1.25639900987, 1e-9);
  EXPECT_NEAR(motionRecord().rows[10].xM, 0.992865649582, 1e-9);
}

TEST_F(SimulationTest, ASliderKeepsTheSpokesOfThetaZero) {
  StartMotion();
  // Variant 2 has its C in a horizontal guide, variant 1 on a wheel; the
  // same vCx turns the wheel only.
  UseStudentVariant(2, {"#w#<1z#==0", "#w#<2z#==0", "#w#<3z#==0", "v#<Cx#==1"});
  SimulateMotion();
  for (int k = 0; k < kMotionFrames; ++k) {
    const Spokes& s = motionRecord().spokes[k];
    ASSERT_EQ(s.s1x, 0) << k;
    ASSERT_EQ(s.s1y, -10) << k;
    ASSERT_EQ(s.s2x, -14) << k;
    ASSERT_EQ(s.s2y, 0) << k;
  }
  UseStudentVariant(1, {"#w#<1z#==0", "#w#<2z#==0", "#w#<3z#==0", "v#<Cx#==1"});
  SimulateMotion();
  const Spokes& s = motionRecord().spokes[160];
  // θ(τ) = −1.2 · 122 / 18 = −8.1333 rad.
  EXPECT_EQ(s.s1x, 13);
  EXPECT_EQ(s.s1y, 2);
  EXPECT_EQ(s.s2x, 3);
  EXPECT_EQ(s.s2y, -9);
}

TEST_F(SimulationTest, FormulasThatRunWildEndTheRecordAtTheirFrame) {
  // π added up 115 times in each formula, nearly as long as a line may be:
  // 456 additions together, more than the value table has slots for after
  // the names and constants.
  std::string sum = "#p";
  for (int i = 0; i < 114; ++i) sum += "+#p";
  const std::string longFormulas[4] = {"#w#<1z#==" + sum, "#w#<2z#==" + sum, "#w#<3z#==" + sum, "v#<Cx#==" + sum};
  struct Case {
    const char* name;
    const char* formulas[4];
    MotionFailure failure;
    int step, frames;
    const char* remark;
  } cases[] = {
      {"zero only at the start", {"#w#<2z#==0.01", "#w#<1z#==exp(1/(#f#<2#=-3.37))", "#w#<3z#==0", "v#<Cx#==0"},
       MotionFailure::kInfinite, 1, 1, "формулы дали бесконечное значение на шаге 1 (t = 0.0037 с)."},
      {"a huge exponent", {"#w#<1z#==exp(1000)", "#w#<2z#==0", "#w#<3z#==0", "v#<Cx#==0"},
       MotionFailure::kInfinite, 0, 0, "на шаге 0 (t = 0.0000 с)."},
      {"no number", {"#w#<1z#==0", "#w#<2z#==sqrt(#f#<2#=-4)", "#w#<3z#==0", "v#<Cx#==0"},
       MotionFailure::kNotANumber, 0, 0, "формулы дали значение, не являющееся числом, на шаге 0"},
      // φ2 passes 3.9725 between steps 160 and 161.
      {"later on", {"#w#<2z#==1", "#w#<1z#==exp(1/(#f#<2#=-3.9725))", "#w#<3z#==0", "v#<Cx#==0"},
       MotionFailure::kInfinite, 161, 81, "на шаге 161 (t = 0.6037 с)."},
      {"too long together",
       {longFormulas[0].c_str(), longFormulas[1].c_str(), longFormulas[2].c_str(), longFormulas[3].c_str()},
       MotionFailure::kTooLong, 0, 0, "рассчитать^2: формулы вместе\nслишком длинны для вычисления."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartMotion();
    UseClassic();
    UseStudentVariant(1, {c.formulas[0], c.formulas[1], c.formulas[2], c.formulas[3]});
    SimulateMotion();
    const MotionRecord& r = motionRecord();
    EXPECT_EQ(r.failure, c.failure);
    EXPECT_EQ(r.failedStep, c.step);
    EXPECT_EQ(r.computedFrames, c.frames);
    // The frames after the last computed one hold it.
    const int last = c.frames > 0 ? c.frames - 1 : 0;
    for (int k = last; k < kMotionFrames; ++k) {
      ASSERT_EQ(r.m[k].x, r.m[last].x) << k;
      ASSERT_EQ(r.p2[k].y, r.p2[last].y) << k;
      for (int i = 0; i < kControlCount; ++i) {
        ASSERT_TRUE(std::isfinite(r.control[i][k])) << k;
        ASSERT_EQ(r.control[i][k], r.control[i][last]) << k;
      }
    }
    for (const TableRow& row : r.rows) ASSERT_TRUE(std::isfinite(row.phi1) && std::isfinite(row.vMx));
    // Up to frame 0 the links stood where the data place them.
    if (c.frames <= 1) ExpectPoint(r.p4[last], 184, 189, "P4");
    char remark[200];
    FormatMotionRemark(r, false, remark, sizeof remark);
    const std::string text = Cp866ToUtf8(remark);
    EXPECT_EQ(text.rfind("Движение не удалось рассчитать", 0), 0u) << text;
    EXPECT_NE(text.find(c.remark), std::string::npos) << text;
    // The initial data come back whatever happened.
    EXPECT_EQ(valueTable()[6], 3.37);
    EXPECT_EQ(variantState().data.xM, -1.113);
  }
}

TEST_F(SimulationTest, AWholeRunHasNoRemark) {
  StartMotion();
  SimulateMotion();
  char remark[200] = "x";
  FormatMotionRemark(motionRecord(), true, remark, sizeof remark);
  EXPECT_STREQ(remark, "");
}

TEST_F(SimulationTest, ScreenPointsStayWithinSixteenBits) {
  struct Case {
    double x, y;
    int sx, sy;
  } cases[] = {
      {1, 1, 100 + 122, 200 - 87},
      // 122 · 0.0041 + 0.5 = 1.0002; −0.5002 + 0.5 and 87 · −0.00575 + 0.5
      // are cut toward zero.
      {0.0041, -0.00575, 101, 200},
      {-0.0041, 0.00575, 100, 199},
      {1e6, -1e6, 32767, 32767},
      {-1e300, 1e300, -32768, -32768},
      {INFINITY, -INFINITY, 32767, 32767},
      {NAN, NAN, 100, 200},
  };
  for (const Case& c : cases) {
    const ScreenPoint p = ToScreen(c.x, c.y, 100, 200, 87);
    EXPECT_EQ(p.x, c.sx) << c.x;
    EXPECT_EQ(p.y, c.sy) << c.y;
  }
}

TEST_F(SimulationTest, TheProgressBarFillsInTenSegments) {
  StartMotion();
  SimulateMotion();
  EXPECT_EQ(progressBar().total, 321);
  EXPECT_EQ(progressBar().steps, 10);
  EXPECT_EQ(progressBar().stepsDone, 9);
  EXPECT_EQ(TextLines("Пожалуйста, немного подождите").size(), 1u);
  // The whole bar is filled at the end, in colour 0 on white.
  EXPECT_EQ(Count(progressBar().left, progressBar().top, progressBar().right, progressBar().bottom, 0),
            230 * 11);
}

}  // namespace
}  // namespace talmo
