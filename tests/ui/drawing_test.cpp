/*
 * Draws boxes, lines, circles, ellipses and hatching on a screen supplied by ScreenTest and reads
 * pixels back to see where the ink went. The fixtures start the screen in SetUp, one with the
 * default adapter and one with the Hercules. Colour, fill style and active page are shared drawing
 * state, so a test sets them before the call that uses them.
 */
#include "ui/drawing.h"

#include "screen_fixture.h"
#include "text/direct_video.h"

namespace talmo {
namespace {

class DrawingTest : public ScreenTest {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(DrawingTest, ActivePageSwitchesBothDrawingPaths) {
  SetActivePage(1);
  EXPECT_EQ(display().activePage, 1);
  EXPECT_EQ(gfx().activePage(), 1);
  FillBoxFast(10, 10, 20, 20, 9);
  SetColour(12);
  gfx().Line(30, 10, 40, 10);
  EXPECT_EQ(Pixel(15, 15, 1), 9);
  EXPECT_EQ(Pixel(35, 10, 1), 12);
  EXPECT_EQ(Pixel(15, 15, 0), 0);
  EXPECT_EQ(Pixel(35, 10, 0), 0);
  // The same box drawn after switching back must change page 0 only; page 1 keeps its 9.
  SetActivePage(0);
  FillBoxFast(10, 10, 20, 20, 3);
  EXPECT_EQ(Pixel(15, 15, 0), 3);
  EXPECT_EQ(Pixel(15, 15, 1), 9);
}

TEST_F(DrawingTest, FilledCircleIsCorrectedForTheAspect) {
  SetColour(9);
  SetFillStyle(kSolidFill, 9);
  DrawCircle(100, 100, 20, true);
  // Radii 20 and 20 * 0.7142 = 14.
  EXPECT_EQ(Pixel(100, 100), 9);
  // 119 and 113 lie one pixel inside the radii (120 and 114), 123 and 117 three pixels beyond
  // them.
  EXPECT_EQ(Pixel(119, 100), 9);
  EXPECT_EQ(Pixel(100, 113), 9);
  EXPECT_EQ(Pixel(123, 100), 0);
  EXPECT_EQ(Pixel(100, 117), 0);
  EXPECT_EQ(fillStyle().colour, 9);
}

TEST_F(DrawingTest, EllipseArcAndFilledEllipse) {
  SetColour(10);
  DrawEllipse(200, 100, 0, 90, 30, 10, false);
  EXPECT_EQ(Pixel(230, 100), 10);
  EXPECT_EQ(Pixel(200, 90), 10);
  EXPECT_EQ(Pixel(170, 100), 0);
  EXPECT_EQ(Pixel(200, 100), 0);
  SetFillStyle(kSolidFill, 5);
  DrawEllipse(300, 100, 0, 360, 30, 10, true);
  EXPECT_EQ(Pixel(300, 100), 5);
  EXPECT_EQ(Pixel(280, 100), 5);
}

TEST_F(DrawingTest, HatchDrawsSlashesCutToTheRectangle) {
  SetColour(15);
  Hatch(100, 100, 140, 120, 10);
  // The lines x + y = 202, 212, ... 252; the next one would start below the
  // rectangle's bottom right corner.
  for (auto [x, y] : {std::pair{102, 100}, {101, 101}, {100, 102}, {106, 106}, {140, 102},
                      {131, 111}, {122, 120}, {140, 112}, {132, 120}})
    EXPECT_EQ(Pixel(x, y), 15) << x << "," << y;
  EXPECT_EQ(Pixel(103, 101), 0);
  // Both probes lie on x + y = 242, a line that is drawn, but one pixel outside the rectangle.
  EXPECT_EQ(Pixel(141, 101), 0);
  EXPECT_EQ(Pixel(121, 121), 0);
  EXPECT_EQ(Count(100, 100, 140, 120, 15), Count(0, 0, 300, 300, 15));
  EXPECT_EQ(Count(140, 100, 140, 120, 15), 2);  // x + y = 242 and 252 cross the right edge
}

class MonoDrawingTest : public ScreenTest {
 protected:
  void SetUp() override { Start({}, Adapter::Hercules); }
};

TEST_F(MonoDrawingTest, FillColourGoesThroughTheMonochromeMapping) {
  SetColour(6);
  SetFillStyle(kSolidFill, 6);
  DrawCircle(100, 100, 20, true);
  EXPECT_EQ(Pixel(100, 100), 1);
  EXPECT_EQ(Pixel(100, 111), 1);  // 20 * 0.6428 = 12
  EXPECT_EQ(Pixel(100, 115), 0);
  // Colour 4 comes out as 0 where 6 came out as 1, yet the fill style still reports the unmapped
  // 4.
  SetFillStyle(kSolidFill, 4);
  DrawCircle(200, 100, 20, true);
  EXPECT_EQ(Pixel(200, 100), 0);
  EXPECT_EQ(fillStyle().colour, 4);
}

}  // namespace
}  // namespace talmo
