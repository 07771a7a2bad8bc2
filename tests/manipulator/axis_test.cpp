#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "manipulator/plot.h"
#include "tests/manipulator/motion_fixture.h"

namespace talmo {
namespace {

// Expected scales worked out by hand from the axis rules and checked with a
// separate model of them.
TEST(NiceAxisTest, RoundScalesForATableOfRanges) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double a, b;
    double origin, step;
    int count, originIndex;
  } cases[] = {
      {0, 1, 0, 0.1, 10, 0},            // τ = 1
      {0, 1.2, 0, 0.1, 12, 0},          // τ = 1.2: twelve steps are still few enough
      {0, 1.5, 0, 0.2, 8, 0},           // τ = 1.5: the last tick at 1.6
      {0, 2, 0, 0.2, 10, 0},            // τ = 2
      {0, 0, 0, 0.2, 10, 5},            // zero throughout: −1 … 1
      {3, 8, 5, 0.5, 10, 4},            // off zero: ticks 3 … 8 about 5
      {101, 104, 102, 0.25, 12, 4},     // the digit search goes two places down
      {-8, -3, -5, 0.5, 10, 6},         // the mirror image of 3 … 8
      {5, -5, 0, 1, 10, 5},             // both signs, in either order
      {8, 0.5, 0, 1, 8, 0},             // one sign, near zero: anchored at 0
      {-8, -0.5, 0, 1, 8, 8},
      {1e-7, 3e-7, 1e-7, 2e-8, 10, 0},  // tiny
      {1e12, 5e12, 1e12, 5e11, 8, 0},   // huge
      {5, 5, 0, 1, 10, 0},              // a constant off zero
      {-5, -5, 0, 1, 10, 10},
      {-0.3, 1.7, 0, 0.2, 11, 2},
      {0.999, 1.001, 1, 0.0002, 11, 6},
      {-0.0002, -0.0001, -0.0001, 1e-5, 10, 10},
      // Ranges that are no finite numbers stop at the scale of a zero curve.
      {inf, 0, 0, 0.2, 10, 5},
      {-inf, inf, 0, 0.2, 10, 5},
      {std::nan(""), 1, 0, 0.2, 10, 5},
      {-1e308, 1e308, 0, 0.2, 10, 5},
      {1e308, 1.7e308, 0, 0.2, 10, 5},
  };
  for (const Case& c : cases) {
    const NiceScale s = NiceAxis(c.a, c.b);
    EXPECT_DOUBLE_EQ(s.origin, c.origin) << c.a << " … " << c.b;
    EXPECT_DOUBLE_EQ(s.step, c.step) << c.a << " … " << c.b;
    EXPECT_EQ(s.count, c.count) << c.a << " … " << c.b;
    EXPECT_EQ(s.originIndex, c.originIndex) << c.a << " … " << c.b;
  }
}

TEST(NiceAxisTest, LabelDecimalsFollowTheStep) {
  struct Case {
    double step;
    int decimals;
  } cases[] = {{0.1, 1}, {0.2, 1}, {0.25, 2}, {0.5, 1}, {1, 1}, {2.5, 1}, {25, 1},
               {0.025, 3}, {0.0025, 4}, {2e-7, 7}, {1e12, 1}, {5e-10, 9}};
  for (const Case& c : cases) EXPECT_EQ(LabelDecimals(c.step), c.decimals) << c.step;
}

class PlotTest : public MotionTest {
 protected:
  void SetUp() override { StartMotion(); }

  // The (x, y: text) of the log's text lines, in order.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const std::string& line : log_.linesOf("text ")) out.push_back(line.substr(5));
    return out;
  }
};

TEST_F(PlotTest, TheTimeAxisOfTheEdgeCases) {
  struct Case {
    double tau;
    int pixelsPerStep, count, columns;
    double lastTick;
  } cases[] = {{1, 46, 10, 461, 1.0}, {1.5, 58, 8, 465, 1.6}, {2, 46, 10, 461, 2.0}};
  for (const Case& c : cases) {
    ResetPlot();
    SetupXAxis(0, c.tau, 130, 600);
    const AxisState& x = plotState().x;
    EXPECT_EQ(x.pixelsPerStep, c.pixelsPerStep) << c.tau;
    EXPECT_EQ(x.scale.count, c.count) << c.tau;
    EXPECT_EQ(x.columns, c.columns) << c.tau;
    EXPECT_EQ(x.lastPixel, 130 + c.pixelsPerStep * c.count) << c.tau;
    EXPECT_NEAR(x.scale.origin + x.scale.count * x.scale.step, c.lastTick, 1e-12) << c.tau;
    // Set once: a second set-up before the reset changes nothing.
    SetupXAxis(0, 10, 0, 100);
    EXPECT_EQ(plotState().x.pixelsPerStep, c.pixelsPerStep);
  }
}

TEST_F(PlotTest, GridAndLabelsOfACurveThatIsZeroThroughout) {
  ResetPlot();
  SetupXAxis(0, 1, 130, 600);
  SetupYAxis(0, 0, 26, 306);
  DrawGridAndLabels(8, 15);
  // y: 10 steps of 27 pixels from row 26 to 296; labels right-aligned 5
  // pixels left of the grid, "-1.0" being 29 pixels wide.
  const std::vector<std::string> texts = Texts();
  ASSERT_GE(texts.size(), 11u);
  EXPECT_EQ(texts[0], "96 282: -1.0");
  EXPECT_EQ(texts[1], "96 255: -0.8");
  EXPECT_EQ(texts[5], "104 147: 0.0");
  EXPECT_EQ(texts[10], "104 12: 1.0");
  // x: labels centred under the ticks, 46 pixels apart, below row 296.
  EXPECT_EQ(texts[11], "120 295: 0.0");
  EXPECT_EQ(texts[21], "580 295: 1.0");
  EXPECT_EQ(texts.size(), 22u);
  // The grid in colour 8: rows 26 + 27k, columns 130 + 46k.
  EXPECT_EQ(Pixel(130, 26), 8);
  EXPECT_EQ(Pixel(590, 296), 8);
  EXPECT_EQ(Pixel(131, 53), 8);
  EXPECT_EQ(Pixel(131, 54), 0);
  EXPECT_EQ(Pixel(176, 100), 8);
  // Only once.
  log_.clear();
  DrawGridAndLabels(8, 15);
  EXPECT_TRUE(Texts().empty());
}

TEST_F(PlotTest, LabelsTooWideForEightyPixelsTakeTheExponentForm) {
  ResetPlot();
  SetupXAxis(0, 1, 130, 600);
  SetupYAxis(1e12, 5e12, 26, 306);
  DrawGridAndLabels(8, 15);
  const std::vector<std::string> texts = Texts();
  ASSERT_GE(texts.size(), 9u);
  // "5000000000000.0" would be 117 pixels wide.
  EXPECT_EQ(texts[0], "56 284: 1.000e+12");
  EXPECT_EQ(texts[8], "56 12: 5.000e+12");
}

TEST_F(PlotTest, CrowdedTimeLabelsAreThinnedOutAroundTheOrigin) {
  ResetPlot();
  // Ten steps of 6 pixels: labels 21 pixels wide stand apart only every
  // fifth one (5 · 6 > 21 + 6).
  SetupXAxis(0, 1, 130, 191);
  SetupYAxis(0, 10, 26, 306);
  DrawGridAndLabels(8, 15);
  std::vector<std::string> xLabels;
  for (const std::string& t : Texts())
    if (t.find(" 295: ") != std::string::npos) xLabels.push_back(t);
  EXPECT_EQ(xLabels, (std::vector<std::string>{"120 295: 0.0", "150 295: 0.5", "180 295: 1.0"}));
}

TEST_F(PlotTest, SteepStretchesAreJoinedAtTheMiddleRow) {
  ResetPlot();
  // y: 0 … 10 by 1, 27 pixels a step from row 296 up; row of v = 296 − 27v.
  SetupXAxis(0, 1, 130, 600);
  SetupYAxis(0, 10, 26, 306);
  EnableCurve(0, 14);
  const double values[] = {0, 1, 1, 1, 0};
  for (int c = 0; c < 5; ++c) {
    const double v[kMaxCurves] = {values[c]};
    PlotColumn(c, v);
  }
  auto column = [&](int x) {
    std::vector<int> rows;
    for (int y = 0; y < 350; ++y)
      if (Pixel(x, y) == 14) rows.push_back(y);
    return rows;
  };
  auto run = [](int from, int to) {
    std::vector<int> rows;
    for (int y = from; y <= to; ++y) rows.push_back(y);
    return rows;
  };
  // Up from 0 to 1: the mean 0.5 lies at row 282, whose own value 14/27 is
  // above it, on the previous value's side: row 282 goes to column 130.
  EXPECT_EQ(column(130), run(282, 296));
  EXPECT_EQ(column(131), run(269, 281));
  EXPECT_EQ(column(132), std::vector<int>{269});
  // Down from 1 to 0: now row 282 lies on the new value's side.
  EXPECT_EQ(column(133), run(269, 281));
  EXPECT_EQ(column(134), run(282, 296));
  // A column already plotted is not plotted again.
  const double v[kMaxCurves] = {10};
  PlotColumn(2, v);
  EXPECT_EQ(column(132), std::vector<int>{269});
}

}  // namespace
}  // namespace talmo
