#include "manipulator/graphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/manipulator/motion_fixture.h"
#include "ui/help_entry.h"

namespace talmo {
namespace {

constexpr KeyPair kEnter{13, 0}, kEsc{27, 0}, kF1{0, 59}, kDown{0, 80}, kSpace{' ', 0};

int helpOpened = 0;
void CountHelp() { ++helpOpened; }

class GraphsTest : public MotionTest {};

TEST(TableValueTest, ZerosAndValuesTooWide) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  } cases[] = {
      {0, "%#6.3lf", "0.0  "},      {-0.0, "%#6.3lf", "0.0  "},     {0.0004, "%#6.3lf", " 0.000"},
      {-0.0004, "%#6.3lf", "-0.000"}, {-1.113, "%#6.3lf", "-1.113"}, {12345.6, "%#6.3lf", "*******"},
      {99.9996, "%#6.3lf", "100.000"}, {-99.9996, "%#6.3lf", "*******"}, {1.2, "%#4.3lf", "1.200"},
      {1e300, "%#6.3lf", "*******"},
  };
  for (const Case& c : cases) {
    char out[64];
    FormatTableValue(c.value, c.format, out, sizeof out);
    EXPECT_STREQ(out, c.text) << c.value;
  }
}

TEST_F(GraphsTest, TheTableOfTheDemonstration) {
  StartMotion(Adapter::Ega, {kF1, kSpace});
  SetHelpSystem(CountHelp);
  helpOpened = 0;
  SimulateMotion();
  log_.clear();
  ShowResultsTable();
  EXPECT_EQ(helpOpened, 1);
  EXPECT_EQ(headless().keysRead(), 2);
  // Headers at y 61, each from its column's right edge − 4 − its offset.
  EXPECT_EQ(TextLines("text 21 61: t").size(), 1u);
  EXPECT_EQ(TextLines("text 600 61: vCx").size(), 1u);
  EXPECT_EQ(TextLines("Численные результаты моделирования").size(), 1u);
  EXPECT_EQ(TextLines(": Вариант 31").size(), 1u);
  // Row 0 at y 86, row 10 at y 226, right-aligned 4 pixels left of the
  // edges: "0.0  " is 37 pixels wide, "-1.113" 45, "1.200" 37.
  EXPECT_EQ(TextLines("text 9 86: 0.0").size(), 1u);
  EXPECT_EQ(TextLines("text 56 86: -1.113").size(), 1u);
  EXPECT_EQ(TextLines("text 9 226: 1.200").size(), 1u);
  // vCx of frame 160, -0.863.
  EXPECT_EQ(TextLines("text 591 226: -0.863").size(), 1u);
  EXPECT_EQ(log_.linesOf("text ").size(), 2u + 12u + 11u * 12u);
}

TEST_F(GraphsTest, AVerticalSupportSaysVCy) {
  StartMotion(Adapter::Ega, {kSpace, kSpace});
  // Variant 3 has its C in a vertical guide.
  UseStudentVariant(3, {"#w#<1z#==0", "#w#<2z#==0", "#w#<3z#==0", "v#<Cy#==0.5"});
  SimulateMotion();
  EXPECT_EQ(QuantityName(3), "v#<Cy#=");
  log_.clear();
  ShowResultsTable();
  EXPECT_EQ(TextLines("text 600 61: vCy").size(), 1u);
  PlotCurve(3, motionRecord().control[3].data(), motionRecord().computedFrames);
  EXPECT_EQ(TextLines("text 130 0: vCy, м/с").size(), 1u);
  EXPECT_EQ(TextLines("График зависимости vCy(t).").size(), 1u);
}

TEST_F(GraphsTest, ARunCutShortShowsItsRowsAndTheRemark) {
  StartMotion(Adapter::Ega, {kSpace, kSpace});
  UseStudentVariant(1, {"#w#<2z#==1", "#w#<1z#==exp(1/(#f#<2#=-3.9725))", "#w#<3z#==0", "v#<Cx#==0"});
  SimulateMotion();
  ASSERT_EQ(motionRecord().computedFrames, 81);
  log_.clear();
  ShowResultsTable();
  // Rows 0 … 5 (frames 0 … 80), then the two lines of the remark.
  EXPECT_EQ(TextLines(" 156: 0.600").size(), 1u);
  EXPECT_TRUE(TextLines(" 170: 0.720").empty());
  const std::vector<std::string> first = TextLines(": Движение не удалось рассчитать до конца:");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(first[0].find(" 184: "), std::string::npos) << first[0];
  EXPECT_EQ(TextLines(" 198: формулы дали бесконечное значение на шаге 161 (t = 0.6037 с).").size(), 1u);

  log_.clear();
  PlotCurve(0, motionRecord().control[0].data(), motionRecord().computedFrames);
  EXPECT_EQ(TextLines(": Расчет прерван на шаге 161 (t = 0.6037 с)").size(), 1u);
  // The curve ends at frame 80, t = 0.6, the column 0.6 / (0.1 / 39) = 234
  // of the time axis (x 364); nothing of it stands further right.
  EXPECT_GT(Count(364, 26, 364, 306, 14), 0);
  EXPECT_EQ(Count(365, 0, 639, 349, 14), 0);
}

// A run cut short has its curve end at the last computed frame; the time
// axis still runs to τ = 1.2 (12 steps of 39 pixels), and the frames after
// the computed ones are not read. The values are the frame numbers up to
// frame 80 and 1000 after it.
TEST_F(GraphsTest, ACurveOfARunCutShortEndsAtItsLastComputedFrame) {
  StartMotion(Adapter::Ega, {kSpace, kSpace, kSpace});
  double values[kMotionFrames];
  for (int k = 0; k < kMotionFrames; ++k) values[k] = k <= 80 ? k : 1000;

  PlotCurve(0, values, 81);
  const PlotState& p = plotState();
  EXPECT_EQ(p.x.scale.count, 12);
  EXPECT_EQ(p.x.pixelsPerStep, 39);
  // 0 … 80 by 10, 34 pixels a step: 80 is row 298 − 272 = 26, the top line
  // of the grid, which goes on alone to the axis's end at x 598.
  EXPECT_EQ(p.y.scale.count, 8);
  EXPECT_DOUBLE_EQ(p.y.scale.step, 10);
  EXPECT_EQ(Pixel(130, 298), 14);
  EXPECT_EQ(Pixel(364, 26), 14);
  EXPECT_EQ(Count(365, 0, 639, 349, 14), 0);
  EXPECT_EQ(Count(365, 26, 598, 26, 8), 598 - 365 + 1);

  // Frame 0 alone is one pixel, at 0 on the axis −1 … 1 (row 296 − 135).
  PlotCurve(0, values, 1);
  EXPECT_EQ(Count(0, 0, 639, 349, 14), 1);
  EXPECT_EQ(Pixel(130, 161), 14);
  // No frame computed, no curve.
  PlotCurve(0, values, 0);
  EXPECT_EQ(Count(0, 0, 639, 349, 14), 0);
  EXPECT_EQ(plotState().y.scale.count, 10);
}

// On the monochrome adapter curve and grid are both white: the grid is
// dotted, every second pixel from the axes' first ones (x 130, y 26), so
// that a curve along a grid line shows. A constant 1 of 81 frames, τ = 1.2,
// lies on the top line of the axis 0 … 1 by 0.1 (27 rows a step, 1 on row
// 296 − 270 = 26) up to x 364; the time axis has 12 steps of 39 pixels.
TEST_F(GraphsTest, OnTheMonochromeAdapterTheGridIsDottedUnderASolidCurve) {
  StartMotion(Adapter::Hercules, {kSpace});
  double values[kMotionFrames];
  for (double& v : values) v = 1;
  PlotCurve(0, values, 81);
  EXPECT_EQ(Count(130, 26, 364, 26, 1), 364 - 130 + 1);
  auto grid = [](int x, int y) {
    const bool alongRow = (y - 26) % 27 == 0 && (x - 130) % 2 == 0;
    const bool alongColumn = (x - 130) % 39 == 0 && (y - 26) % 2 == 0;
    return alongRow || alongColumn ? 1 : 0;
  };
  for (int y = 26; y <= 296; ++y)
    for (int x = y == 26 ? 365 : 130; x <= 598; ++x) ASSERT_EQ(Pixel(x, y), grid(x, y)) << x << ", " << y;
}

TEST_F(GraphsTest, DataNoEntryScreenLetsThroughEndTheRunWithTheRemark) {
  // A data file may hold what the parameter screen refuses: τ = 0, δ = 1.
  StartMotion(Adapter::Ega, {kSpace, kSpace});
  variantState().data.tau = 0;
  variantState().data.delta = 1;
  SimulateMotion();
  EXPECT_EQ(motionRecord().failure, MotionFailure::kNotANumber);
  EXPECT_EQ(motionRecord().failedStep, 0);
  log_.clear();
  PlotCurve(0, motionRecord().control[0].data(), motionRecord().computedFrames);
  EXPECT_EQ(Count(0, 0, 639, 349, 14), 0);  // no frame, no curve
  ShowResultsTable();
  EXPECT_EQ(TextLines(": Расчет прерван на шаге 0 (t = 0.0000 с)").size(), 1u);
  EXPECT_EQ(TextLines(": Движение не удалось рассчитать до конца:").size(), 1u);
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

TEST_F(GraphsTest, TheCurveGoesOnPastTauAlongItsLastSegment) {
  StartMotion(Adapter::Ega, {kSpace});
  variantState().data.tau = 1.5;
  double ramp[kMotionFrames];
  for (int k = 0; k < kMotionFrames; ++k) ramp[k] = k;
  PlotCurve(0, ramp, kMotionFrames);
  // The time axis ends at 1.6, where the ramp reaches 1.6 / (1.5 / 160) =
  // 170.67: the value axis takes 9 steps of 20 (8 would do up to 160).
  const PlotState& p = plotState();
  EXPECT_EQ(p.x.scale.count, 8);
  EXPECT_EQ(p.x.pixelsPerStep, 58);
  EXPECT_EQ(p.y.scale.count, 9);
  EXPECT_DOUBLE_EQ(p.y.scale.step, 20);
  // The last column, x 594, at row 305 − round(170.67 · 31 / 20) = 40.
  EXPECT_EQ(Pixel(594, 40), 14);
  EXPECT_EQ(Pixel(130, 305), 14);
  EXPECT_EQ(TextLines("text 580 311: t, с").size(), 1u);
}

TEST_F(GraphsTest, TheMenuPlotsEachQuantityAndMovesOnToTheNext) {
  // Enter: ω1z; a key; Enter now plots ω2z; a key; Esc keeps the menu; F1
  // opens the consultant; Down Down to item 5 and Enter leaves.
  StartMotion(Adapter::Ega, {kEnter, kSpace, kEnter, kSpace, kEsc, kF1, kDown, kDown, kEnter});
  SetHelpSystem(CountHelp);
  helpOpened = 0;
  SimulateMotion();
  log_.clear();
  ShowGraphs();
  EXPECT_EQ(helpOpened, 1);
  EXPECT_EQ(headless().stepsLeft(), 0u);
  EXPECT_EQ(TextLines(": Построить график зависимости ω1z(t)").size(), 3u);
  // The last item once more when it is highlighted.
  EXPECT_EQ(TextLines(": Завершить построение графиков").size(), 4u);
  for (const char* title : {": График зависимости ω1z(t).", ": График зависимости ω2z(t)."}) {
    const std::vector<std::string> lines = TextLines(title);
    ASSERT_EQ(lines.size(), 1u) << title;
    EXPECT_NE(lines[0].find("Вариант 31"), std::string::npos) << lines[0];
  }
  EXPECT_TRUE(TextLines(": График зависимости ω3z(t).").empty());
}

TEST_F(GraphsTest, TheGraphsPutTheSavedPaletteBack) {
  StartMotion(Adapter::Ega, {kDown, kDown, kDown, kDown, kEnter});
  SimulateMotion();
  const auto normal = gfx().GetPalette();
  SetOverlayPalette({0, 11, {12, 9, 11, 10, 6, 14, 8}});
  motionPaletteChanged() = true;
  ShowGraphs();
  EXPECT_EQ(gfx().GetPalette(), normal);
  EXPECT_FALSE(motionPaletteChanged());
}

}  // namespace
}  // namespace talmo
