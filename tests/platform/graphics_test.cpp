/*
 * Checks the graphics layer by drawing and then reading pixels straight from its emulated video
 * memory, on EGA with 16 colours and on Hercules with two. FakeHost stands in for the display: it
 * answers with set codes and counts calls, so failures and page changes can be produced without a
 * screen. Most tests open the graphics through the fixture, draw, and compare pixels with At and
 * CountSet, which use screen coordinates and ignore the viewport. Result reports the last error
 * and clears it, so a code can be read only once. The last test covers replacing the whole
 * machine.
 */
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/host.h"
#include "platform/machine.h"

namespace talmo {
namespace {

class FakeHost : public Host {
 public:
  Adapter adapter = Adapter::Ega;
  // What DetectAdapter and OpenDisplay return: 0 for success, or an error code that Init and
  // Detect must pass on.
  int detectAnswer = 0, openAnswer = 0;
  int presents = 0, closes = 0;

  int DetectAdapter(Adapter& a) override {
    a = adapter;
    return detectAnswer;
  }
  int OpenDisplay(const VideoMemory&) override { return openAnswer; }
  void CloseDisplay() override { ++closes; }
  KeyPair ReadKey() override { return {}; }
  void Present() override { ++presents; }
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Delay(int) override {}
  long TimeOfDaySeconds() override { return 0; }
  void ConsoleClear() override {}
  void ConsoleWrite(const std::string&) override {}

  // Makes the host's protected view of the attached memory visible to the tests; null means that
  // nothing is attached.
  const VideoMemory* shown() const { return video(); }
  int shownPage() const { return visualPage(); }
};

class GraphicsTest : public ::testing::Test {
 protected:
  // kDetect makes Init ask the host, so the adapter must be set before the call. A failed ASSERT
  // leaves only this helper, and the test itself goes on.
  void Open(Adapter adapter = Adapter::Ega) {
    host.adapter = adapter;
    g.Init(host, kDetect, 0);
    ASSERT_EQ(g.Result(), grOk);
  }
  // Coordinates are those of the screen, unlike g.GetPixel, which counts from the viewport's
  // corner. A negative page means the active one.
  int At(int x, int y, int page = -1) const {
    return g.video().pixel(page < 0 ? g.activePage() : page, x, y);
  }
  // The set pixels of a screen rectangle on the active page.
  int CountSet(int x1, int y1, int x2, int y2) const {
    // Both corners belong to the rectangle, and any colour but 0 counts as set.
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += At(x, y) != 0;
    return n;
  }

  FakeHost host;
  Graphics g;
};

// --- Start and stop ---------------------------------------------------------

TEST_F(GraphicsTest, DetectNamesTheDriverAndModeOfTheAdapter) {
  int driver = 0, mode = 0;
  g.Detect(host, driver, mode);
  EXPECT_EQ(driver, kEgaDriver);
  EXPECT_EQ(mode, kEgaHi);
  host.adapter = Adapter::Hercules;
  g.Detect(host, driver, mode);
  EXPECT_EQ(driver, kHercDriver);
  EXPECT_EQ(mode, kHercMonoHi);
  host.detectAnswer = grNotDetected;
  g.Detect(host, driver, mode);
  // On failure the error code comes back in place of the driver number as well as through Result.
  EXPECT_EQ(driver, grNotDetected);
  EXPECT_EQ(g.Result(), grNotDetected);
  EXPECT_EQ(g.Result(), grOk);  // reading the result clears it
}

TEST_F(GraphicsTest, InitSetsUpTheAdapterAndAttachesTheHost) {
  Open();
  EXPECT_TRUE(g.open());
  EXPECT_EQ(g.MaxX(), 639);
  EXPECT_EQ(g.MaxY(), 349);
  EXPECT_EQ(g.MaxColour(), 15);
  EXPECT_EQ(g.GetColour(), 15);
  const Viewport v = g.GetViewport();
  EXPECT_EQ(v.right, 639);
  EXPECT_EQ(v.bottom, 349);
  EXPECT_TRUE(v.clip);
  // The host gets the layer's own memory, not a copy, so later drawing is visible to it without
  // another call.
  EXPECT_EQ(host.shown(), &g.video());
  g.SetVisualPage(1);
  EXPECT_EQ(host.shownPage(), 1);
  // One Present in all, counting both Init and the page change.
  EXPECT_EQ(host.presents, 1);
  g.Close();
  EXPECT_FALSE(g.open());
  EXPECT_EQ(host.closes, 1);
  // Closing detaches the memory, so the host keeps no pointer to it.
  EXPECT_EQ(host.shown(), nullptr);
}

TEST_F(GraphicsTest, InitOnHerculesGivesTwoColours) {
  Open(Adapter::Hercules);
  EXPECT_TRUE(g.video().mono());
  EXPECT_EQ(g.MaxX(), 719);
  EXPECT_EQ(g.MaxY(), 347);
  // The highest colour is 1, and drawing starts with it, as it starts with 15 on EGA.
  EXPECT_EQ(g.MaxColour(), 1);
  EXPECT_EQ(g.GetColour(), 1);
}

TEST_F(GraphicsTest, InitFailuresLeaveGraphicsClosedWithTheirCode) {
  host.openAnswer = grNotDetected;
  g.Init(host, kEgaDriver, kEgaHi);
  EXPECT_EQ(g.Result(), grNotDetected);
  EXPECT_FALSE(g.open());
  // The display refused to open, so the host must not be left with the memory attached.
  EXPECT_EQ(host.shown(), nullptr);

  host.openAnswer = 0;
  // The host would accept now, so this refusal comes from the mode alone.
  g.Init(host, kEgaDriver, 0);
  EXPECT_EQ(g.Result(), grInvalidMode);
  g.Init(host, 5, 0);
  EXPECT_EQ(g.Result(), grInvalidDriver);
  host.detectAnswer = grNotDetected;
  g.Init(host, kDetect, 0);
  EXPECT_EQ(g.Result(), grNotDetected);
  EXPECT_FALSE(g.open());
}

TEST_F(GraphicsTest, RegisterDriverAcceptsTheTwoLinkedDrivers) {
  EXPECT_EQ(g.RegisterDriver(kEgaDriver), kEgaDriver);
  EXPECT_EQ(g.RegisterDriver(kHercDriver), kHercDriver);
  EXPECT_EQ(g.Result(), grOk);
  // A refused number gives the error code both as the return value and through Result.
  EXPECT_EQ(g.RegisterDriver(9), grInvalidDriver);
  EXPECT_EQ(g.Result(), grInvalidDriver);
}

TEST(GraphicsErrorText, ReadsLikeTheLibraryMessages) {
  EXPECT_EQ(Graphics::ErrorText(grOk), "No error");
  EXPECT_EQ(Graphics::ErrorText(grNoInitGraph), "(BGI) graphics not installed");
  EXPECT_EQ(Graphics::ErrorText(grNotDetected), "Graphics hardware not detected");
  EXPECT_EQ(Graphics::ErrorText(grFileNotFound), "Device driver file not found");
  EXPECT_EQ(Graphics::ErrorText(grInvalidDriver), "Invalid device driver file");
  EXPECT_EQ(Graphics::ErrorText(grNoLoadMem), "Not enough memory to load driver");
  EXPECT_EQ(Graphics::ErrorText(grInvalidMode), "Invalid graphics mode for selected driver");
  EXPECT_EQ(Graphics::ErrorText(grError), "Graphics error");
  EXPECT_EQ(Graphics::ErrorText(grInvalidFont), "Invalid font file");
  // A code without a text of its own is shown by its number.
  EXPECT_EQ(Graphics::ErrorText(-99), "Graphics error #-99");
}

TEST_F(GraphicsTest, TextStyleAcceptsOnlyTheBuiltInFont) {
  Open();
  g.SetTextStyle(0, 0, 1);
  EXPECT_EQ(g.Result(), grOk);
  g.SetTextStyle(11, 0, 1);
  EXPECT_EQ(g.Result(), grInvalidFont);
  g.SetTextStyle(1, 0, 1);
  EXPECT_EQ(g.Result(), grFontNotFound);
  g.SetTextJustify(0, 2);
  EXPECT_EQ(g.Result(), grOk);
  // The two refused fonts have not replaced font 0.
  EXPECT_EQ(g.GetTextSettings().font, 0);
  EXPECT_EQ(g.GetTextSettings().vertical, 2);
}

// --- Viewport and clipping --------------------------------------------------

TEST_F(GraphicsTest, DrawingIsRelativeToTheViewportAndClippedToIt) {
  Open();
  // Both corners are inside, so the viewport is 100 by 100 and its own coordinates run from 0 to
  // 99.
  g.SetViewport(100, 50, 199, 149, true);
  EXPECT_EQ(g.GetX(), 0);
  g.PutPixel(0, 0, 4);
  EXPECT_EQ(At(100, 50), 4);
  EXPECT_EQ(g.GetPixel(0, 0), 4);
  g.PutPixel(100, 0, 4);  // screen x 200, just outside
  EXPECT_EQ(At(200, 50), 0);
  g.SetFillStyle(kSolidFill, 9);
  // Reaches past all four sides; the checks below look at both sides of the edges.
  g.Bar(-10, -10, 200, 200);
  EXPECT_EQ(At(99, 50), 0);
  EXPECT_EQ(At(100, 49), 0);
  EXPECT_EQ(At(100, 50), 9);
  EXPECT_EQ(At(199, 149), 9);
  EXPECT_EQ(At(200, 149), 0);
  EXPECT_EQ(At(199, 150), 0);
  g.SetColour(2);
  // Screen row 70, from x 50 to 400 before clipping; only 100 to 199 may be drawn.
  g.Line(-50, 20, 300, 20);
  EXPECT_EQ(At(99, 70), 0);
  EXPECT_EQ(At(100, 70), 2);
  EXPECT_EQ(At(199, 70), 2);
  EXPECT_EQ(At(200, 70), 0);
}

TEST_F(GraphicsTest, WithClippingOffDrawingStopsOnlyAtTheScreenEdge) {
  Open();
  g.SetViewport(600, 300, 619, 319, false);
  g.SetFillStyle(kSolidFill, 5);
  // Counted from (600, 300), the bar starts at (590, 290) outside the viewport and would run to
  // (800, 500), so the screen's corner ends it.
  g.Bar(-10, -10, 200, 200);
  EXPECT_EQ(At(590, 290), 5);
  EXPECT_EQ(At(639, 349), 5);
  EXPECT_EQ(At(589, 290), 0);
  g.SetColour(3);
  g.Circle(30, 30, 60);  // mostly off the screen
  // On the screen this runs from (-100, -400) to (1300, 1000). Both ends are outside, yet it must
  // still pass exactly through (600, 300).
  g.Line(-700, -700, 700, 700);
  EXPECT_EQ(At(600, 300), 3);
}

TEST_F(GraphicsTest, AnInvalidViewportIsRefused) {
  Open();
  // 700 lies beyond the last column, 639. The old viewport stays in force.
  g.SetViewport(10, 10, 700, 20, true);
  EXPECT_EQ(g.Result(), grError);
  EXPECT_EQ(g.GetViewport().right, 639);
  // Left is greater than right; the corners are not swapped to make it valid.
  g.SetViewport(30, 10, 20, 20, true);
  EXPECT_EQ(g.Result(), grError);
  EXPECT_EQ(g.GetViewport().left, 0);
}

// --- Pages --------------------------------------------------------------------

TEST_F(GraphicsTest, ActiveAndVisualPagesAreIndependent) {
  Open();
  g.SetActivePage(1);
  g.SetVisualPage(0);
  g.SetFillStyle(kSolidFill, 12);
  g.Bar(10, 10, 20, 20);
  EXPECT_EQ(At(15, 15, 1), 12);
  EXPECT_EQ(At(15, 15, 0), 0);
  // GetPixel reads the active page, even while the other one is shown.
  EXPECT_EQ(g.GetPixel(15, 15), 12);
  EXPECT_EQ(host.shownPage(), 0);
  g.SetActivePage(0);
  EXPECT_EQ(g.GetPixel(15, 15), 0);
  // There are pages 0 and 1 only; a refused number leaves the active page as it was.
  g.SetActivePage(2);
  EXPECT_EQ(g.Result(), grError);
  EXPECT_EQ(g.activePage(), 0);
}

TEST_F(GraphicsTest, ClearDeviceClearsOnlyTheActivePage) {
  Open();
  g.SetFillStyle(kSolidFill, 7);
  g.Bar(0, 0, 639, 349);
  g.SetActivePage(1);
  g.Bar(0, 0, 639, 349);
  g.MoveTo(40, 50);
  g.ClearDevice();
  EXPECT_EQ(CountSet(0, 0, 639, 349), 0);
  // Page 0 was filled in the same way and must keep its colour.
  EXPECT_EQ(At(639, 349, 0), 7);
  // Clearing also brings the current position back from (40, 50) to the corner.
  EXPECT_EQ(g.GetX(), 0);
  EXPECT_EQ(g.GetY(), 0);
}

// --- Lines --------------------------------------------------------------------

TEST_F(GraphicsTest, LineCoversItsEndpointsWithOnePixelPerColumn) {
  Open();
  g.SetColour(1);
  g.Line(0, 0, 10, 5);
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(At(10, 5), 1);
  for (int x = 0; x <= 10; ++x) {
    int count = 0;
    for (int y = 0; y <= 6; ++y) {
      if (At(x, y)) {
        ++count;
        // Without fractions: |2y - x| ≤ 1 is the same as |y - x/2| ≤ 1/2.
        EXPECT_LE(std::abs(2 * y - x), 1) << x;  // within half a pixel of y = x / 2
      }
    }
    EXPECT_EQ(count, 1) << x;
  }
  EXPECT_EQ(CountSet(0, 0, 20, 20), 11);
  g.Line(30, 40, 30, 30);  // drawn upwards
  // The box is one pixel longer at each end, so a line that overshoots would give more than 11.
  EXPECT_EQ(CountSet(30, 29, 30, 41), 11);
}

TEST_F(GraphicsTest, LineStylesRepeatTheir16BitPatternFromTheFirstPixel) {
  Open();
  g.SetColour(15);
  // 0xF0F0 is four bits on and four off, starting from the top bit. Taken from the low bit, the
  // line would begin with a gap.
  g.SetLineStyle(kUserBitLine, 0xF0F0, 1);
  g.Line(0, 0, 31, 0);
  for (int x = 0; x < 32; ++x) EXPECT_EQ(At(x, 0), (x / 4) % 2 == 0 ? 15 : 0) << x;
  // The pattern argument is 0, yet pixels appear: a built-in style brings its own pattern.
  g.SetLineStyle(kDashedLine, 0, 1);
  g.Line(0, 2, 63, 2);
  const int dashed = CountSet(0, 2, 63, 2);
  EXPECT_GT(dashed, 0);
  EXPECT_LT(dashed, 64);
  EXPECT_EQ(At(0, 2), 15);
  // The widths used here are 1 and 3; 2 is refused.
  g.SetLineStyle(kSolidLine, 0, 2);
  EXPECT_EQ(g.Result(), grError);
}

TEST_F(GraphicsTest, ThickLinesAreThreePixelsAcrossTheMajorAxis) {
  Open();
  g.SetColour(6);
  g.SetLineStyle(kSolidLine, 0, 3);
  g.Line(10, 10, 20, 10);
  // 11 columns by 3 rows. The width is added across the line only, so the ends are not lengthened.
  EXPECT_EQ(CountSet(0, 0, 40, 40), 33);
  for (int y = 9; y <= 11; ++y) EXPECT_EQ(At(15, y), 6);
  g.ClearDevice();
  g.Line(30, 10, 30, 20);
  EXPECT_EQ(CountSet(0, 0, 40, 40), 33);
  for (int x = 29; x <= 31; ++x) EXPECT_EQ(At(x, 15), 6);
  EXPECT_EQ(At(30, 9), 0);
  EXPECT_EQ(At(30, 21), 0);
}

TEST_F(GraphicsTest, RectangleIsFourLinesAroundAnEmptyInside) {
  Open();
  g.SetColour(3);
  // The corners are given right to left; the outline is the same.
  g.Rectangle(50, 60, 40, 70);
  // An 11 by 11 outline has 4 × 10 = 40 pixels, each corner counted once.
  EXPECT_EQ(CountSet(30, 50, 60, 80), 40);
  EXPECT_EQ(At(40, 60), 3);
  EXPECT_EQ(At(50, 70), 3);
  EXPECT_EQ(At(45, 60), 3);
  EXPECT_EQ(At(45, 65), 0);
}

// --- Fills --------------------------------------------------------------------

TEST_F(GraphicsTest, BarPatternsLineUpWithTheScreenNotTheBar) {
  Open();
  g.SetFillStyle(kLtSlashFill, 2);
  g.Bar(3, 5, 20, 12);
  // Setting the style again must not restart the pattern at the second bar's left edge.
  g.SetFillStyle(kLtSlashFill, 2);
  g.Bar(21, 5, 40, 12);  // continues the same diagonals
  // One pixel per row and byte column; pixels of a diagonal "/" satisfy
  // x + y = constant, so all set pixels share x + y modulo 8.
  int sum = -1;
  // The sum of the first pixel found becomes the reference, so the test does not fix where the
  // diagonals lie, only that both bars share them.
  for (int y = 5; y <= 12; ++y) {
    for (int x = 3; x <= 40; ++x) {
      if (!At(x, y)) continue;
      EXPECT_EQ(At(x, y), 2);
      if (sum < 0) sum = (x + y) % 8;
      EXPECT_EQ((x + y) % 8, sum) << x << "," << y;
    }
  }
  // 38 columns, and in any 8 consecutive rows a column meets the pattern exactly once.
  EXPECT_EQ(CountSet(3, 5, 40, 12), 38);
  g.SetFillStyle(kEmptyFill, 2);
  // The empty style paints colour 0 and not the colour 2 it was given, so it erases.
  g.Bar(0, 0, 50, 50);
  EXPECT_EQ(CountSet(0, 0, 60, 60), 0);
  g.SetFillStyle(99, 2);
  EXPECT_EQ(g.Result(), grError);
}

TEST_F(GraphicsTest, FillPolyFillsTheInsideAndClosesTheOutline) {
  Open();
  g.SetColour(4);
  g.SetFillStyle(kSolidFill, 10);
  const int triangle[] = {10, 10, 50, 10, 30, 40};
  // Three points, without repeating the first. The outline takes the drawing colour 4 and the
  // inside the fill colour 10.
  g.FillPoly(3, triangle);
  EXPECT_EQ(At(30, 20), 10);
  EXPECT_EQ(At(30, 35), 10);
  EXPECT_EQ(At(10, 10), 4);
  EXPECT_EQ(At(30, 40), 4);
  EXPECT_EQ(At(30, 10), 4);
  EXPECT_EQ(At(20, 25), 4);  // the closing edge from the last point to the first
  EXPECT_EQ(At(10, 40), 0);
  EXPECT_EQ(At(51, 10), 0);
  // Nothing outside the triangle's edges.
  for (int y = 10; y <= 40; ++y) {
    // Half the width at row y, narrowing from 20 at the top to 0 at the tip, plus one pixel for
    // rounding. At y = 25 this is 10 + 1 = 11, so x = 18 and x = 42 must be empty.
    const int half = (40 - y) * 20 / 30 + 1;
    EXPECT_EQ(At(30 - half - 1, y), 0) << y;
    EXPECT_EQ(At(30 + half + 1, y), 0) << y;
  }
}

TEST_F(GraphicsTest, FillPolyWithAConcaveOutline) {
  Open();
  g.SetColour(1);
  g.SetFillStyle(kSolidFill, 2);
  // A "U": the notch between the arms stays empty.
  const int u[] = {0, 0, 10, 0, 10, 20, 20, 20, 20, 0, 30, 0, 30, 30, 0, 30};
  // Row 10 crosses the outline at x = 0, 10, 20 and 30; filling goes between the first and second
  // and between the third and fourth.
  g.FillPoly(8, u);
  EXPECT_EQ(At(5, 10), 2);
  EXPECT_EQ(At(25, 10), 2);
  EXPECT_EQ(At(15, 25), 2);
  EXPECT_EQ(At(15, 10), 0);
}

// --- Curves -------------------------------------------------------------------

TEST_F(GraphicsTest, CircleIsAspectCorrectedAndSymmetric) {
  Open();
  // 7142 / 10000 shortens the vertical radius only; the horizontal one stays 42.
  g.SetAspectRatio(7142, 10000);
  g.SetColour(9);
  g.Circle(320, 175, 42);  // vertical radius 42 * 0.7142 = 29.99, cut to 29
  EXPECT_EQ(At(362, 175), 9);
  EXPECT_EQ(At(278, 175), 9);
  EXPECT_EQ(At(320, 146), 9);
  EXPECT_EQ(At(320, 204), 9);
  EXPECT_EQ(At(363, 175), 0);
  EXPECT_EQ(At(320, 145), 0);
  EXPECT_EQ(At(320, 205), 0);
  EXPECT_EQ(At(320, 175), 0);
  for (int y = 140; y <= 210; ++y)
    for (int x = 270; x <= 370; ++x) {
      // Mirrored about x = 320 here and about y = 175 below. The scanned area is itself symmetric,
      // so each pixel has its partner in it.
      ASSERT_EQ(At(x, y), At(640 - x, y)) << x << "," << y;
      ASSERT_EQ(At(x, y), At(x, 350 - y)) << x << "," << y;
    }
}

TEST_F(GraphicsTest, ArcRunsCounterClockwiseWithYUp) {
  Open();
  // Equal factors leave the circle round, so the points can be worked out from the radius alone.
  g.SetAspectRatio(10000, 10000);
  g.SetColour(5);
  g.Arc(100, 100, 0, 90, 20);  // the upper right quarter
  EXPECT_EQ(At(120, 100), 5);
  // 90 degrees points to a smaller screen y: 100 - 20 = 80.
  EXPECT_EQ(At(100, 80), 5);
  EXPECT_EQ(At(80, 100), 0);
  EXPECT_EQ(At(100, 120), 0);
  EXPECT_EQ(CountSet(99, 101, 130, 130), 0);
  EXPECT_EQ(CountSet(70, 70, 99, 130), 0);
  EXPECT_GT(CountSet(100, 80, 120, 100), 20);

  g.ClearDevice();
  // The start angle is greater than the end, so the arc passes through 360 and goes on to 45.
  g.Arc(100, 100, 315, 45, 20);  // across 0 degrees
  EXPECT_EQ(At(120, 100), 5);
  EXPECT_EQ(At(100, 80), 0);
  // At 45 degrees the arc has reached 20 cos 45 = 14.1 to the right, so nothing may lie left of x
  // = 114.
  EXPECT_EQ(CountSet(70, 70, 113, 130), 0);

  // The end falls between outline pixels: the one nearest to 40 degrees,
  // (20 cos 40, 20 sin 40) = (15.3, 12.9), ends the arc.
  g.ClearDevice();
  g.Arc(100, 100, 0, 40, 20);
  EXPECT_EQ(At(115, 87), 5);
  // The outline's next pixel, at (14, 14) from the centre, is already past 40 degrees.
  EXPECT_EQ(At(114, 86), 0);
}

TEST_F(GraphicsTest, EllipseArcOfTheLowerLeftQuarter) {
  Open();
  g.SetColour(7);
  // Both radii are given, 30 across and 10 down, and are used as they are. From 180 to 270 degrees
  // the arc goes from the left end to the bottom.
  g.Ellipse(200, 100, 180, 270, 30, 10);
  EXPECT_EQ(At(170, 100), 7);
  EXPECT_EQ(At(200, 110), 7);
  EXPECT_EQ(At(230, 100), 0);
  EXPECT_EQ(At(200, 90), 0);
  // Together these two rectangles cover the side right of the centre and the part above it.
  EXPECT_EQ(CountSet(201, 80, 240, 120), 0);
  EXPECT_EQ(CountSet(160, 80, 240, 99), 0);
  g.Ellipse(400, 100, 0, 360, 30, 10);
  EXPECT_EQ(At(430, 100), 7);
  EXPECT_EQ(At(370, 100), 7);
  EXPECT_EQ(At(400, 90), 7);
  EXPECT_EQ(At(400, 110), 7);
}

TEST_F(GraphicsTest, FillEllipseHasOutlineColourAroundFillColour) {
  Open();
  g.SetColour(3);
  g.SetFillStyle(kSolidFill, 9);
  g.FillEllipse(320, 190, 70, 31);
  EXPECT_EQ(At(320, 190), 9);
  // The outline is a single pixel here: 389 is filled, 390 is outline and 391 is empty.
  EXPECT_EQ(At(389, 190), 9);
  EXPECT_EQ(At(320, 220), 9);
  EXPECT_EQ(At(390, 190), 3);
  EXPECT_EQ(At(250, 190), 3);
  EXPECT_EQ(At(320, 159), 3);
  EXPECT_EQ(At(320, 221), 3);
  EXPECT_EQ(At(391, 190), 0);
  EXPECT_EQ(At(320, 222), 0);
  // Every row between the top and bottom is one run: outline, fill, outline.
  for (int y = 160; y <= 220; ++y) {
    // Both scans start outside the ellipse, which reaches from 250 to 390, and stop at the first
    // set pixel.
    int x = 240;
    while (!At(x, y)) ++x;
    EXPECT_EQ(At(x, y), 3) << y;
    const int left = x;
    x = 400;
    while (!At(x, y)) --x;
    EXPECT_EQ(At(x, y), 3) << y;
    // The two ends lie equally far from the centre column: 2 × 320 = 640.
    EXPECT_EQ(left + x, 640) << y;
    for (int i = left; i <= x; ++i) ASSERT_NE(At(i, y), 0) << i << "," << y;
  }
}

// --- Images -------------------------------------------------------------------

TEST_F(GraphicsTest, ImageSizeIsCompact) {
  Open();
  // Four bytes of header, then for each row four planes of 640 / 8 = 80 bytes: 4 + 320.
  EXPECT_EQ(g.ImageSize(0, 0, 639, 0), 324u);  // a text row fits the 364-byte block
  // Ten pixels need 2 bytes, so 4 + 2 rows × 4 planes × 2 = 20. Rounding is up to whole bytes and
  // no further.
  EXPECT_EQ(g.ImageSize(0, 0, 9, 1), 20u);
  EXPECT_EQ(g.ImageSize(9, 1, 0, 0), 20u);
  EXPECT_EQ(g.ImageSize(5, 5, 5, 5), 8u);
  EXPECT_EQ(g.ImageSize(0, 0, 639, 349), 4u + 350 * 4 * 80);
  Open(Adapter::Hercules);
  // One plane instead of four: 4 + 720 / 8 = 94.
  EXPECT_EQ(g.ImageSize(0, 0, 719, 0), 94u);
  EXPECT_EQ(g.ImageSize(0, 0, 7, 21), 26u);
}

TEST_F(GraphicsTest, GetImageLayoutIsHeaderThenPlaneRowsOfColourBits8421) {
  Open();
  g.PutPixel(30, 40, 8);
  g.PutPixel(30, 41, 1);
  g.PutPixel(38, 40, 6);
  std::vector<uint8_t> image(g.ImageSize(30, 40, 329, 41));
  g.GetImage(30, 40, 329, 41, image.data());
  // 299 is 0x12B, stored low byte first.
  EXPECT_EQ(image[0], 0x2B);  // width - 1 = 299
  EXPECT_EQ(image[1], 0x01);
  EXPECT_EQ(image[2], 0x01);  // height - 1
  EXPECT_EQ(image[3], 0x00);
  // 300 pixels take 37.5 bytes, rounded up to 38.
  const int rowBytes = 38;
  const uint8_t* row0 = image.data() + 4;
  // The four planes of a row lie together, so the next row starts 4 × 38 bytes on.
  const uint8_t* row1 = row0 + 4 * rowBytes;
  // Column 30 is not on a byte boundary in video memory, but the image's first pixel still goes to
  // the top bit of its first byte.
  EXPECT_EQ(row0[0], 0x80);             // colour bit 8
  EXPECT_EQ(row0[rowBytes + 1], 0x80);  // colour bit 4 of pixel 8
  // Colour 6 is 4 + 2, so pixel 8 is set in the second and third planes, in byte 1.
  EXPECT_EQ(row0[2 * rowBytes + 1], 0x80);
  EXPECT_EQ(row0[3 * rowBytes], 0x00);
  EXPECT_EQ(row1[3 * rowBytes], 0x80);  // colour bit 1
  EXPECT_EQ(row1[0], 0x00);
}

TEST_F(GraphicsTest, ImagesRoundTripAcrossPagesAtAnyBitOffset) {
  Open();
  // A fixed seed makes a failure repeatable.
  srand(7);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) g.PutPixel(x, y, rand() & 15);
  // Modulo 8 the pairs are 5 to 5, 0 to 0, 0 to 5 and 5 to 0, which covers copying with and
  // without a bit shift in either direction.
  const int places[][2] = {{13, 101}, {16, 104}, {16, 101}, {13, 96}};  // source x, target x
  for (const auto& place : places) {
    const int sx = place[0], tx = place[1];
    std::vector<uint8_t> image(g.ImageSize(sx, 7, sx + 37, 16));
    g.SetActivePage(0);
    g.GetImage(sx, 7, sx + 37, 16, image.data());
    g.SetActivePage(1);
    g.SetFillStyle(kSolidFill, 5);
    // Gives page 1 a known background and wipes the previous round's image, so the checks just
    // outside the copy mean something.
    g.Bar(90, 50, 150, 70);
    g.PutImage(tx, 55, image.data());
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 38; ++x)
        ASSERT_EQ(At(tx + x, 55 + y, 1), At(sx + x, 7 + y, 0)) << sx << "->" << tx << ": " << x << "," << y;
    EXPECT_EQ(At(tx - 1, 55, 1), 5);
    EXPECT_EQ(At(tx + 38, 55, 1), 5);
    EXPECT_EQ(At(tx, 54, 1), 5);
    EXPECT_EQ(At(tx, 65, 1), 5);
  }
}

TEST_F(GraphicsTest, ImagePartlyOffTheScreenRestoresWhatWasOnIt) {
  Open();
  for (int y = 330; y < 350; ++y)
    for (int x = 610; x < 640; ++x) g.PutPixel(x, y, (x ^ y) & 15);
  std::vector<uint8_t> image(g.ImageSize(620, 340, 659, 359));
  // Only 20 by 10 of the 40 by 20 pixels are on the screen, but the image keeps its full size so
  // that it can go back to the same place.
  g.GetImage(620, 340, 659, 359, image.data());
  std::vector<uint8_t> corner(g.ImageSize(-5, -3, 10, 10));
  g.GetImage(-5, -3, 10, 10, corner.data());
  g.SetFillStyle(kSolidFill, 0);
  g.Bar(600, 320, 639, 349);
  g.PutImage(620, 340, image.data());
  for (int y = 330; y < 350; ++y)
    for (int x = 610; x < 640; ++x) ASSERT_EQ(At(x, y), (x >= 620 && y >= 340) ? ((x ^ y) & 15) : 0);
  g.PutPixel(0, 0, 3);
  // Pixel (0, 0) is column 5, row 3 of this image. It was taken while the corner was empty, so it
  // must erase the 3.
  g.PutImage(-5, -3, corner.data());
  EXPECT_EQ(At(0, 0), 0);
}

TEST_F(GraphicsTest, PutImageIsClippedToTheViewport) {
  Open();
  g.SetFillStyle(kSolidFill, 14);
  g.Bar(0, 0, 31, 31);
  std::vector<uint8_t> image(g.ImageSize(0, 0, 31, 31));
  g.GetImage(0, 0, 31, 31, image.data());
  g.SetViewport(100, 100, 115, 115, true);
  // Placed at (92, 92) on the screen, so the viewport cuts the image on all four sides.
  g.PutImage(-8, -8, image.data());
  EXPECT_EQ(At(100, 100), 14);
  EXPECT_EQ(At(115, 115), 14);
  EXPECT_EQ(At(99, 100), 0);
  EXPECT_EQ(At(116, 115), 0);
  EXPECT_EQ(At(100, 116), 0);
}

// --- Palette ------------------------------------------------------------------

TEST_F(GraphicsTest, PaletteEntriesAreEgaColourValues) {
  Open();
  EXPECT_EQ(g.GetPalette()[6], 20);
  g.SetPalette(11, 31);
  g.SetPalette(6, 6);
  EXPECT_EQ(g.GetPalette()[11], 31);
  EXPECT_EQ(g.video().palette[6], 6);
  // Values go up to 63; 64 is refused and entry 3 keeps its old value.
  g.SetPalette(3, 64);
  EXPECT_EQ(g.Result(), grError);
  EXPECT_EQ(g.GetPalette()[3], 3);
  std::array<uint8_t, 16> all{};
  for (int i = 0; i < 16; ++i) all[i] = static_cast<uint8_t>(63 - i);
  g.SetAllPalette(all);
  EXPECT_EQ(g.GetPalette(), all);
}

TEST_F(GraphicsTest, PaletteCallsDoNothingOnHercules) {
  Open(Adapter::Hercules);
  const auto before = g.GetPalette();
  g.SetPalette(1, 7);
  // Ignoring the call is not an error: Result stays grOk.
  EXPECT_EQ(g.GetPalette(), before);
  EXPECT_EQ(g.Result(), grOk);
}

// --- Hercules -----------------------------------------------------------------

TEST_F(GraphicsTest, HerculesDrawsIntoTheBankedRows) {
  Open(Adapter::Hercules);
  g.SetFillStyle(kSolidFill, 1);
  g.Bar(0, 0, 15, 1);
  const uint8_t* mem = g.video().plane(0);
  EXPECT_EQ(mem[0x0000], 0xFF);
  EXPECT_EQ(mem[0x0001], 0xFF);
  // Consecutive rows lie 0x2000 bytes apart, and after four rows the address moves on by 90. Row 1
  // is therefore at 0x2000, and byte 90 belongs to row 4.
  EXPECT_EQ(mem[0x2000], 0xFF);
  EXPECT_EQ(mem[0x2002], 0x00);
  EXPECT_EQ(mem[90], 0x00);
  g.SetActivePage(1);
  g.SetColour(1);
  g.PutPixel(719, 347, 1);
  // Row 347 = 4 × 86 + 3, so its offset is 3 × 0x2000 + 86 × 90 = 0x7E3C, plus 0x8000 for page 1.
  // Column 719 is the lowest bit of byte 89.
  EXPECT_EQ(mem[0xFE3C + 89], 0x01);
  g.Line(0, 5, 7, 5);
  // Row 5 is the second row of the second bank.
  EXPECT_EQ(mem[0x8000 + 0x2000 + 90], 0xFF);
}

TEST_F(GraphicsTest, HerculesImagesAreOneBitPerPixel) {
  Open(Adapter::Hercules);
  g.PutPixel(109, 21, 1);
  std::vector<uint8_t> image(g.ImageSize(100, 20, 719, 22));
  // 620 pixels need 78 bytes per row, in a single plane.
  ASSERT_EQ(image.size(), 4u + 3 * 78);
  g.GetImage(100, 20, 719, 22, image.data());
  // The pixel is 9 columns and 1 row into the image, so it is the second bit of byte 1 in the
  // second row.
  EXPECT_EQ(image[4 + 78 + 1], 0x40);
  g.SetActivePage(1);
  g.PutImage(3, 0, image.data());
  // Column 9 of the image placed at x = 3 comes out at 12.
  EXPECT_EQ(At(12, 1, 1), 1);
  EXPECT_EQ(CountSet(0, 0, 719, 347), 1);
}

// --- The machine --------------------------------------------------------------

TEST(Machine, InstallMachineGivesAFreshGraphicsLayer) {
  FakeHost first, second;
  InstallMachine(&first);
  // Leaves an open display, a changed colour, a drawn pixel and another active page behind, none
  // of which may survive the next InstallMachine.
  gfx().Init(host(), kEgaDriver, kEgaHi);
  gfx().SetColour(3);
  gfx().PutPixel(1, 1, 3);
  gfx().SetActivePage(1);
  InstallMachine(&second);
  EXPECT_EQ(&host(), &second);
  EXPECT_FALSE(gfx().open());
  EXPECT_EQ(gfx().activePage(), 0);
  // The video memory is new as well: the pixel drawn under the first host is gone.
  EXPECT_EQ(video().pixel(0, 1, 1), 0);
  EXPECT_EQ(gfx().GetColour(), 15);
}

}  // namespace
}  // namespace talmo
