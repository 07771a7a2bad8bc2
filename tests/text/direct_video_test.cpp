/*
 * Draws with the fast primitives on a fake machine and reads the resulting pixels back, comparing
 * them with values worked out by hand or by a small model. The parameterised tests run once for
 * the EGA and once for the Hercules adapter, where a pixel is only 0 or 1, so expected values
 * branch on the adapter. Drawing state such as the write mode, clip rectangle, colour and mono
 * mask is shared by the primitives; scoped guards change it and put it back. The overlay tests at
 * the end are for the EGA alone, since they rely on its planes and palette.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/text/text_fixture.h"
#include "text/direct_video.h"

namespace talmo {
namespace {

using testing::FakeHost;

class DirectVideoTest : public ::testing::TestWithParam<Adapter> {
 protected:
  // gtest builds a new fixture for each test, so host_ already exists for the adapter under test
  // when the machine is started on it.
  void SetUp() override { testing::StartMachine(host_); }
  bool ega() const { return GetParam() == Adapter::Ega; }
  int At(int x, int y, int page = 0) const { return video().pixel(page, x, y); }
  // The pixels of `page` that are not 0.
  int InkCount(int page = 0) const {
    // Scans the whole page, so an exact count also catches stray pixels outside the intended
    // shape.
    int n = 0;
    for (int y = 0; y < video().height(); ++y)
      for (int x = 0; x < video().width(); ++x) n += At(x, y, page) != 0;
    return n;
  }
  FakeHost host_{GetParam()};
};

// Expected pixel after a write of `colour` in `mode` over `old`: the EGA's
// function select per plane; on the Hercules adapter the same on one plane.
int Written(int old, int colour, int mode) {
  // Replace mode has no case of its own: it falls out of the switch and yields the plain colour.
  switch (mode) {
    case kAndMode: return old & colour;
    case kOrMode: return old | colour;
    case kXorMode: return old ^ colour;
  }
  return colour;
}

TEST_P(DirectVideoTest, WriteModesCombineWithTheScreen) {
  const std::vector<int> colours = ega() ? std::vector<int>{0, 5, 10, 15} : std::vector<int>{0, 15};
  for (int mode : {kReplaceMode, kAndMode, kOrMode, kXorMode}) {
    for (int colour : colours) {
      SCOPED_TRACE(::testing::Message() << "mode " << mode << " colour " << colour);
      // Background: colours 0..max in stripes of 3 pixels, crossing byte edges.
      const int top = ega() ? 16 : 2;
      // Column x gets (x / 3) % top: on the EGA columns 0-2 hold 0, columns 45-47 hold 15; on the
      // Hercules the stripes alternate 0 and 1. Rows 10 and 11 are for the box, 12 for the line,
      // 13 for the single pixels.
      for (int x = 0; x < 48; ++x)
        for (int y = 10; y < 14; ++y) video().setPixel(0, x, y, (x / 3) % top);
      WriteModeGuard guard(mode);
      FillBoxFast(5, 10, 40, 11, colour);
      SetColour(colour);
      DrawHLineFast(5, 40, 12);
      for (int x = 5; x <= 40; ++x) PutPixelFast(x, 13);
      // The model needs the value that reaches the screen, so on the Hercules the colour is first
      // reduced to one bit.
      const int drawn = ega() ? colour : MonoColour(colour, 0x3333);
      for (int y = 10; y < 14; ++y)
        for (int x = 0; x < 48; ++x) {
          const int old = (x / 3) % top;
          const int want = x >= 5 && x <= 40 ? Written(old, drawn, mode) : old;
          ASSERT_EQ(At(x, y), want) << "(" << x << ", " << y << ")";
        }
    }
  }
  // The guard ends with each pass of the colour loop, so the mode is back at replace here.
  EXPECT_EQ(drawState().writeMode, kReplaceMode);
}

TEST_P(DirectVideoTest, PrimitivesWriteTheActivePage) {
  gfx().SetActivePage(1);
  display().activePage = 1;
  SetColour(15);
  FillBoxFast(10, 10, 20, 20, 15);
  DrawLineFast(0, 0, 30, 5);
  EXPECT_EQ(InkCount(0), 0);
  // The box is 11 by 11 pixels and the line has one point for each x from 0 to 30. They share no
  // pixel: the line never gets below row 5 and the box starts at row 10.
  EXPECT_EQ(InkCount(1), 121 + 31);
}

TEST_P(DirectVideoTest, LinesStepAlongTheLongerAxisAndSkipClippedPoints) {
  SetColour(15);
  const int ink = ega() ? 15 : 1;
  DrawLineFast(10, 10, 20, 15);
  // The x distance of 10 exceeds the y distance of 5, so x is stepped: 11 columns with one pixel
  // in each, as the loop below confirms.
  EXPECT_EQ(InkCount(), 11);
  EXPECT_EQ(At(10, 10), ink);
  EXPECT_EQ(At(20, 15), ink);
  for (int x = 10; x <= 20; ++x) {
    int column = 0;
    for (int y = 0; y < 30; ++y) column += At(x, y) != 0;
    EXPECT_EQ(column, 1) << x;
  }
  gfx().ClearDevice();
  DrawLineFast(5, 40, 5, 30);  // vertical, upwards
  EXPECT_EQ(InkCount(), 11);
  gfx().ClearDevice();
  // The rectangle is given as x0, x1, y0, y1 with both ends included, so columns 10 to 15 remain
  // of the line: 6 pixels.
  ClipRectGuard clip({0, 15, 0, 100});
  DrawLineFast(10, 50, 30, 50);
  EXPECT_EQ(InkCount(), 6);
  EXPECT_EQ(At(15, 50), ink);
  EXPECT_EQ(At(16, 50), 0);
}

TEST_P(DirectVideoTest, LinesAndBoxesAreCutToTheClipRectangle) {
  SetColour(15);
  ClipRectGuard clip({20, 60, 30, 50});
  // These four each miss the rectangle by one pixel, one on each side: left, bottom, top and
  // right.
  PutPixelFast(19, 40);
  PutPixelFast(40, 51);
  DrawHLineFast(0, 100, 29);
  DrawVLineFast(61, 0, 100);
  EXPECT_EQ(InkCount(), 0);
  DrawHLineFast(0, 100, 30);
  EXPECT_EQ(InkCount(), 41);
  gfx().ClearDevice();
  DrawVLineFast(20, 0, 100);
  EXPECT_EQ(InkCount(), 21);
  gfx().ClearDevice();
  FillBoxFast(0, 0, 25, 35, 15);
  EXPECT_EQ(InkCount(), 6 * 6);
  gfx().ClearDevice();
  // The left edge 30 lies right of the right edge 25; the ends are not swapped, so nothing is
  // drawn.
  FillBoxFast(30, 40, 25, 45, 15);  // empty after the cut
  EXPECT_EQ(InkCount(), 0);
}

TEST_P(DirectVideoTest, DoubleVerticalLineCrossesTheByteEdge) {
  SetColour(15);
  DrawVLine2Fast(7, 10, 12);
  for (int y = 10; y <= 12; ++y) {
    EXPECT_NE(At(7, y), 0);
    EXPECT_NE(At(8, y), 0);
  }
  EXPECT_EQ(InkCount(), 6);
  gfx().ClearDevice();
  // At x = 7 the second column would be 8, outside the clip. The pair is dropped whole, not
  // halved; at x = 6 both columns fit.
  ClipRectGuard clip({0, 7, 0, 100});
  DrawVLine2Fast(7, 10, 12);  // x must lie left of the clip's right edge
  EXPECT_EQ(InkCount(), 0);
  DrawVLine2Fast(6, 10, 12);
  EXPECT_EQ(InkCount(), 6);
}

TEST_P(DirectVideoTest, HalftoneIsACheckerboardOnTheEgaAndSolidOnTheHercules) {
  // The pattern is tied to screen coordinates, not to the box corner: row 4 starts at x = 3, row 5
  // at x = 4.
  HalftoneBoxFast(3, 4, 21, 9, 15);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 24; ++x) {
      const bool inside = x >= 3 && x <= 21 && y >= 4 && y <= 9;
      // Odd rows 0xAA: the even pixels; even rows 0x55: the odd ones.
      const bool set = inside && (!ega() || (x + y) % 2 == 1);
      ASSERT_EQ(At(x, y) != 0, set) << "(" << x << ", " << y << ")";
    }
}

TEST_P(DirectVideoTest, BoxColoursPassThroughTheRemappingTable) {
  uint8_t map[16];
  // Only colour 0 is changed, to 14. The first fill shows that loading the table has no effect
  // until the guard turns remapping on.
  for (int c = 0; c < 16; ++c) map[c] = static_cast<uint8_t>(c == 0 ? 14 : c);
  LoadRemapTable(map);
  FillBoxFast(0, 0, 7, 0, 0);
  EXPECT_EQ(At(0, 0), 0);
  RemapGuard on(true);
  FillBoxFast(0, 0, 7, 0, 0);
  EXPECT_EQ(At(0, 0), ega() ? 14 : 1);
}

TEST_P(DirectVideoTest, SpritesAreMaskedAtTheClipEdges) {
  SetColour(15);
  ClipRectGuard clip({10, 20, 0, 100});
  // Entry i of the three arrays describes one strip of 8 pixels, placed at the origin plus its
  // offsets. With dx = -4 it covers x = 6 to 13, of which the clip keeps 10 to 13.
  const int8_t dx[] = {-4, -7, -8, 7, 10, 11, 2};
  const int8_t dy[] = {0, 1, 2, 3, 4, 5, 100};
  const uint8_t bits[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  DrawSprite(10, 10, dx, dy, bits, 7);
  auto row = [&](int y) {
    std::vector<int> xs;
    for (int x = 0; x < 40; ++x)
      if (At(x, y)) xs.push_back(x);
    return xs;
  };
  EXPECT_EQ(row(10), (std::vector<int>{10, 11, 12, 13}));      // px 6: first 4 pixels off
  EXPECT_EQ(row(11), (std::vector<int>{10}));                  // px 3: only the last pixel
  EXPECT_EQ(row(12), (std::vector<int>{}));                    // px 2: skipped
  EXPECT_EQ(row(13), (std::vector<int>{17, 18, 19, 20}));      // px 17: cut at x1
  EXPECT_EQ(row(14), (std::vector<int>{20}));                  // px 20
  EXPECT_EQ(row(15), (std::vector<int>{}));                    // px 21: skipped
}

TEST_P(DirectVideoTest, SpriteZeroBitsLeaveTheScreen) {
  for (int x = 0; x < 24; ++x) video().setPixel(0, x, 5, 1);
  // The ink must differ from the background of 1, hence 0 on the Hercules. The set bits of 0xA5
  // fall on x = 3, 5, 8 and 10.
  SetColour(ega() ? 12 : 0);
  const int8_t dx[] = {3};
  const int8_t dy[] = {0};
  const uint8_t bits[] = {0xA5};  // 1010 0101 from pixel 3 on, across the byte edge
  DrawSprite(0, 5, dx, dy, bits, 1);
  const int ink = ega() ? 12 : 0;
  for (int x = 0; x < 24; ++x) {
    const int k = x - 3;
    const bool set = k >= 0 && k < 8 && ((0xA5 >> (7 - k)) & 1);
    EXPECT_EQ(At(x, 5), set ? ink : 1) << x;
  }
}

TEST_P(DirectVideoTest, SetColourMapsThroughTheMaskInForce) {
  SetColour(2);
  EXPECT_EQ(drawState().drawColour, ega() ? 2 : 1);
  EXPECT_EQ(gfx().GetColour(), drawState().drawColour);
  SetColour(4);
  EXPECT_EQ(drawState().drawColour, ega() ? 4 : 0);
  {
    // Changing the mask maps the current colour again at once, without another SetColour: colour 4
    // turns from 0 to 1 on the Hercules, and back when the guard ends.
    MonoMaskGuard mask(0xFFFF);
    EXPECT_EQ(drawState().drawColour, ega() ? 4 : 1);
    {
      ColourGuard colour(12);
      EXPECT_EQ(drawState().currentColour, 12);
    }
    EXPECT_EQ(drawState().currentColour, 4);
  }
  EXPECT_EQ(drawState().drawColour, ega() ? 4 : 0);
  EXPECT_EQ(gfx().GetColour(), drawState().drawColour);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, DirectVideoTest, ::testing::Values(Adapter::Ega, Adapter::Hercules),
                         [](const auto& info) { return info.param == Adapter::Ega ? "Ega" : "Hercules"; });

// The animation's trick: with writes limited to the three lower planes,
// a figure drawn in colours 1-3 over colour 8 and drawn again in colour 8 in
// AND mode leaves the window as it was.
TEST(OverlayTest, AndModeInColourEightErasesTheFigure) {
  FakeHost host(Adapter::Ega);
  testing::StartMachine(host);
  FillBoxFast(0, 0, 31, 3, 8);
  // Mask 7 protects plane 3, which holds the background's 8. Drawing 3 therefore gives 8 + 3 = 11.
  video().seq.mapMask = 7;
  SetColour(3);
  DrawHLineFast(4, 20, 1);
  EXPECT_EQ(video().pixel(0, 10, 1), 11);
  {
    WriteModeGuard andMode(kAndMode);
    // The three low bits of 8 are 0, so AND clears the writable planes, while plane 3 stays
    // protected.
    SetColour(8);
    DrawHLineFast(4, 20, 1);
  }
  video().seq.mapMask = 15;
  for (int x = 0; x < 32; ++x) EXPECT_EQ(video().pixel(0, x, 1), 8) << x;
}

TEST(OverlayTest, OverlayPalettePairsColoursAndSavesThePalette) {
  FakeHost host(Adapter::Ega);
  testing::StartMachine(host);
  const std::array<uint8_t, 16> before = gfx().GetPalette();
  SetOverlayPalette({0, 11, {12, 9, 11, 10, 6, 14, 8}});
  EXPECT_EQ(savedPalette(), before);
  const std::array<uint8_t, 16> now = gfx().GetPalette();
  EXPECT_EQ(now[0], before[0]);
  EXPECT_EQ(now[8], before[11]);
  const int pair[7] = {12, 9, 11, 10, 6, 14, 8};
  // Entries k and k + 8 get the same colour, so a figure pixel looks alike over background 0 and
  // over 8. For k = 1, entries 1 and 9 both take the old entry 12.
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(now[k], before[pair[k - 1]]) << k;
    EXPECT_EQ(now[k + 8], before[pair[k - 1]]) << k;
  }
  RestoreSavedPalette();
  EXPECT_EQ(gfx().GetPalette(), before);
}

}  // namespace
}  // namespace talmo
