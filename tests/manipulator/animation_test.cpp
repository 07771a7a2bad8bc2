#include "manipulator/animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/manipulator/motion_fixture.h"
#include "tests/ui/probe_host.h"
#include "text/direct_video.h"
#include "ui/help_entry.h"

namespace talmo {
namespace {

constexpr KeyPair kF1{0, 59}, kYes{'y', 0}, kNo{'n', 0}, kSpace{' ', 0}, kDown{0, 80}, kEnter{13, 0};

int helpOpened = 0;
void CountHelp() { ++helpOpened; }

class AnimationTest : public MotionTest {
 protected:
  // Runs ShowMotion with `probes[i]` looking at the screen before key i.
  void Show(std::vector<std::function<void()>> probes) {
    ProbeHost probe(headless());
    probe.probes = std::move(probes);
    machine().host = &probe;
    helpOpened = 0;
    SetHelpSystem(CountHelp);
    ShowMotion();
    machine().host = &headless();
  }

  int Delays(int ms) const {
    int n = 0;
    for (const std::string& line : log_.linesOf("delay ")) n += line == "delay " + std::to_string(ms);
    return n;
  }

  // The colours of a rectangle of a page, row by row.
  std::vector<int> Area(int x1, int y1, int x2, int y2, int page) const {
    std::vector<int> out;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) out.push_back(Pixel(x, y, page));
    return out;
  }
};

TEST_F(AnimationTest, TheColourAdapterPlaysOnTwoPagesWithTheOverlayPalette) {
  StartMotion(Adapter::Ega, {kF1, kF1, kNo, kNo});
  UseClassic();
  SimulateMotion();
  const auto before = gfx().GetPalette();
  int pageAtKey = -1, mapMaskAtQuestion = -1;
  std::vector<int> window0;
  Show({[&] {
          pageAtKey = gfx().visualPage();
          // Frame 0 on page 0 over the ground: the part D at (229, 217) in
          // colour 1 over the window's 8.
          window0 = {Pixel(229, 217), Pixel(300, 250), Pixel(229, 217, 1)};
        },
        [&] { mapMaskAtQuestion = video().seq.mapMask; }});
  EXPECT_EQ(pageAtKey, 0);
  EXPECT_EQ(window0, (std::vector<int>{9, 8, 8}));
  // F1 neither at the key wait nor at the question opens the consultant.
  EXPECT_EQ(helpOpened, 0);
  EXPECT_EQ(headless().stepsLeft(), 0u);
  EXPECT_TRUE(keyboard().helpInYesNo);
  EXPECT_EQ(mapMaskAtQuestion, 7);
  EXPECT_EQ(video().seq.mapMask, 15);
  // 160 frames, each shown on the page just drawn, 60 ms apart.
  EXPECT_EQ(Delays(60), 160);
  EXPECT_EQ(gfx().visualPage(), 0);
  EXPECT_EQ(display().activePage, 0);
  // The overlay palette stays until a menu puts the saved one back.
  EXPECT_TRUE(motionPaletteChanged());
  const auto overlay = gfx().GetPalette();
  EXPECT_EQ(overlay[8], before[11]);
  EXPECT_EQ(overlay[1], before[12]);
  EXPECT_EQ(overlay[9], before[12]);
  EXPECT_EQ(overlay[2], before[9]);
  EXPECT_EQ(overlay[5], before[6]);
  RestoreMotionPalette();
  EXPECT_EQ(gfx().GetPalette(), before);
  // No graphs, then the results question in the same box at the bottom.
  EXPECT_EQ(TextLines(": Нажмите какую-либо клавишу").size(), 1u);
  EXPECT_EQ(TextLines(" 312: Хотите ли Вы строить графики?").size(), 1u);
  EXPECT_EQ(TextLines(" 312: Интересуют ли Вас численные результаты?").size(), 1u);
}

TEST_F(AnimationTest, TheMonochromeAdapterDrawsInXorWithoutWaiting) {
  StartMotion(Adapter::Hercules, {kSpace, kNo, kNo});
  UseClassic();
  SimulateMotion();
  int atD = -1, ground = -1;
  Show({[&] {
    atD = Pixel(269, 211);
    ground = Pixel(300, 250);
  }});
  // Black ink over the white ground.
  EXPECT_EQ(atD, 0);
  EXPECT_EQ(ground, 1);
  EXPECT_EQ(Delays(60), 0);
  EXPECT_FALSE(motionPaletteChanged());
  EXPECT_EQ(TextLines(" 310: Хотите ли Вы строить графики?").size(), 1u);
}

TEST_F(AnimationTest, WantingGraphsAsksForTheResultsHigherUpAfterThem) {
  // Yes to the graphs; in their menu Down to the last item; then yes to the
  // results and a key in the table.
  StartMotion(Adapter::Ega, {kSpace, kYes, kDown, kDown, kDown, kDown, kEnter, kYes, kSpace});
  UseClassic();
  SimulateMotion();
  Show({});
  EXPECT_EQ(headless().stepsLeft(), 0u);
  EXPECT_FALSE(TextLines(": Построить график зависимости ω1z(t)").empty());
  EXPECT_EQ(TextLines(" 267: Интересуют ли Вас численные результаты?").size(), 1u);
  EXPECT_EQ(TextLines(": Численные результаты моделирования").size(), 1u);
  EXPECT_FALSE(motionPaletteChanged());
}

TEST_F(AnimationTest, ErasingAFrameLeavesTheGroundAsItWas) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    StartMotion(adapter);
    SimulateMotion();
    const ClipRect& inner = animationLayout().inner;
    const bool mono = adapter == Adapter::Hercules;
    FillBoxFast(0, 0, display().maxX, display().maxY, 8);
    const std::vector<int> ground = Area(inner.x0, inner.y0, inner.x1, inner.y1, 0);
    video().seq.mapMask = mono ? 15 : 7;
    {
      ClipRectGuard clip(inner);
      DrawMotionFrame(100, false);
      int drawn = 0, other = 0;
      for (int y = inner.y0; y <= inner.y1; ++y)
        for (int x = inner.x0; x <= inner.x1; ++x) {
          const int c = Pixel(x, y);
          if (mono) {
            drawn += c == 1;
          } else {
            drawn += c == 9 || c == 10 || c == 11;
            other += c != 8 && c != 9 && c != 10 && c != 11;
          }
        }
      // The paths of frames 0 … 99, the linkage, wheel, gripper and rings.
      EXPECT_GT(drawn, 400);
      EXPECT_EQ(other, 0);
      DrawMotionFrame(100, true);
    }
    video().seq.mapMask = 15;
    EXPECT_EQ(Area(inner.x0, inner.y0, inner.x1, inner.y1, 0), ground) << (mono ? "Hercules" : "EGA");
  }
}

TEST_F(AnimationTest, AFrameOutsideTheWindowIsClippedAtItsInnerArea) {
  StartMotion();
  SimulateMotion();
  MotionRecord& r = motionRecord();
  // Frame 30 thrown across every edge.
  r.m[30] = {-2000, 100};
  r.d[30] = {30000, 30000};
  r.p1[30] = {330, -32768};
  r.p2[30] = {600, 330};
  r.p4[30] = {-5, 400};
  FillBoxFast(0, 0, display().maxX, display().maxY, 5);
  const ClipRect inner = animationLayout().inner;
  EXPECT_EQ(inner.x0, 49);
  EXPECT_EQ(inner.x1, 591);
  EXPECT_EQ(inner.y0, 36);
  EXPECT_EQ(inner.y1, 314);
  {
    ClipRectGuard clip(inner);
    DrawMotionFrame(30, false);
  }
  int inside = 0, outside = 0;
  for (int y = 0; y <= display().maxY; ++y)
    for (int x = 0; x <= display().maxX; ++x) {
      const bool in = x >= inner.x0 && x <= inner.x1 && y >= inner.y0 && y <= inner.y1;
      (in ? inside : outside) += Pixel(x, y) != 5;
    }
  EXPECT_EQ(outside, 0);
  // The segments run to the edges from O and from the wheel.
  EXPECT_GT(inside, 300);
  EXPECT_EQ(Pixel(inner.x0, 100), 5);
  EXPECT_NE(Pixel(319, inner.y0), 5);
}

TEST_F(AnimationTest, ASliderHasNoSpokesAndTwoGuides) {
  StartMotion(Adapter::Ega, {kSpace, kNo, kNo});
  UseClassic();
  // Variant 2: C slides in a horizontal guide.
  UseStudentVariant(2, {"#w#<1z#==0", "#w#<2z#==0", "#w#<3z#==0", "v#<Cx#==0"});
  SimulateMotion();
  const ScreenPoint c = motionRecord().c[0];
  std::vector<int> guides, slider, wheel;
  Show({[&] {
    for (int x : {62, 200, 578}) {
      guides.push_back(Pixel(x, c.y - 7));
      guides.push_back(Pixel(x, c.y + 7));
    }
    slider = {Pixel(c.x - 15, c.y - 5), Pixel(c.x + 15, c.y + 5), Pixel(c.x - 14, c.y), Pixel(c.x + 14, c.y)};
    wheel = {Pixel(c.x + 18, c.y), Pixel(c.x, c.y + 13), Pixel(c.x, c.y - 10)};
  }});
  // Black guide lines just outside the slider's rows, the slider in
  // colour 2 (over the ground: 10), and no wheel and no spokes.
  EXPECT_EQ(guides, (std::vector<int>(6, 0)));
  EXPECT_EQ(slider, (std::vector<int>(4, 10)));
  EXPECT_EQ(wheel, (std::vector<int>(3, 8)));
}

TEST_F(AnimationTest, AVerticalSupportKeepsTheXOfFrameZero) {
  StartMotion();
  // Variant 3: C slides in a vertical guide.
  UseStudentVariant(3, {"#w#<1z#==0", "#w#<2z#==0", "#w#<3z#==0", "v#<Cy#==0"});
  SimulateMotion();
  MotionRecord& r = motionRecord();
  const ScreenPoint c0 = r.c[0];
  r.c[7] = {static_cast<int16_t>(c0.x + 40), static_cast<int16_t>(c0.y + 20)};
  FillBoxFast(0, 0, display().maxX, display().maxY, 8);
  video().seq.mapMask = 7;
  {
    ClipRectGuard clip(animationLayout().inner);
    DrawMotionFrame(7, false);
  }
  video().seq.mapMask = 15;
  // The slider and its joint mark stand at x of frame 0, y of frame 7; the
  // link still runs to the true P3.
  EXPECT_EQ(Pixel(c0.x - 8, c0.y + 20), 10);
  EXPECT_EQ(Pixel(c0.x, c0.y + 20), 11);
  EXPECT_EQ(Pixel(c0.x + 40, c0.y + 20), 10);
  EXPECT_EQ(Pixel(c0.x + 32, c0.y + 20), 8);
}

}  // namespace
}  // namespace talmo
