#include "ui/field.h"

#include "platform/cp866.h"
#include "screen_fixture.h"
#include "text/direct_video.h"

namespace talmo {
namespace {

class FieldTest : public ScreenTest {
 protected:
  void SetUp() override { Start(); }
};

// The checkerboard of the halftone: on odd rows the even columns, on even
// rows the odd columns (bytes 0xAA and 0x55, bit 7 the leftmost pixel).
bool InCheckerboard(int x, int y) { return (y & 1) ? (x & 1) == 0 : (x & 1) == 1; }

TEST_F(FieldTest, FillByteGivesSolidOrHalftone) {
  struct Case { int fill, main, second; };
  const Case cases[] = {{0x1A, 10, 1}, {0xAA, 10, 0}, {0x0A, 10, 10}, {0x4E, 14, 4}};
  for (const Case& c : cases) {
    gfx().ClearDevice();
    EligiKampon(100, 100, 140, 120, 0, 0, "", 0, 0, c.fill, 0);
    for (int y = 100; y <= 101; ++y)
      for (int x = 100; x <= 101; ++x)
        EXPECT_EQ(Pixel(x, y), InCheckerboard(x, y) ? c.second : c.main)
            << std::hex << c.fill << " at " << std::dec << x << "," << y;
    EXPECT_EQ(Pixel(141, 110), 0);
    EXPECT_EQ(Pixel(120, 121), 0);
  }
}

TEST_F(FieldTest, FillCoversTheFrameTypesInnerRectangle) {
  struct Case { int type, left, top, right, bottom; };
  const Case cases[] = {{0, 0, 0, 0, 0}, {1, 2, 1, 2, 1}, {2, 0, 0, 0, 0}, {4, 2, 1, 2, 1},
                        {5, 3, 2, 3, 2}, {6, 2, 2, 2, 2}, {7, 5, 3, 4, 3}, {9, 5, 3, 4, 3}};
  for (const Case& c : cases) {
    gfx().ClearDevice();
    colourRoles().lightColour = colourRoles().shadowColour = 0;
    EligiKampon(100, 100, 160, 130, 0, 0, "", c.type, 0, 12, 0);
    const int ix1 = 100 + c.left, iy1 = 100 + c.top, ix2 = 160 - c.right, iy2 = 130 - c.bottom;
    EXPECT_EQ(Pixel(ix1, iy1), 12) << "type " << c.type;
    EXPECT_EQ(Pixel(ix2, iy2), 12) << "type " << c.type;
    if (c.type == 2) continue;  // its frame lies on the fill
    EXPECT_EQ(Count(ix1, iy1, ix2, iy2, 12), (ix2 - ix1 + 1) * (iy2 - iy1 + 1)) << "type " << c.type;
    EXPECT_NE(Pixel(ix1 - 1, iy1 - 1), 12) << "type " << c.type;
    EXPECT_NE(Pixel(ix2 + 1, iy1 - 1), 12) << "type " << c.type;
  }
}

TEST_F(FieldTest, PlainOutline) {
  DrawFrame(10, 10, 50, 30, 1, 14);
  for (auto [x, y] : {std::pair{10, 10}, {50, 10}, {30, 30}, {10, 11}, {11, 11}, {49, 20}, {50, 20}})
    EXPECT_EQ(Pixel(x, y), 14) << x << "," << y;
  EXPECT_EQ(Pixel(12, 11), 0);
  EXPECT_EQ(Pixel(48, 20), 0);
}

TEST_F(FieldTest, DoubleFrameNeedsMoreThan15By9) {
  DrawFrame(10, 10, 25, 30, 2, 15);
  DrawFrame(10, 50, 40, 59, 2, 15);
  DrawFrame(10, 50, 40, 59, 3, 15);
  EXPECT_EQ(Count(0, 0, 60, 70, 15), 0);
  DrawFrame(10, 10, 26, 30, 2, 15);
  // Outer and inner frames: H(x1+3..x2-3, y1+2), V2(x1+3, ...), H(x1+7..x2-7, y1+4).
  EXPECT_EQ(Pixel(13, 12), 15);
  EXPECT_EQ(Pixel(23, 12), 15);
  EXPECT_EQ(Pixel(24, 12), 0);
  EXPECT_EQ(Pixel(13, 20), 15);
  EXPECT_EQ(Pixel(14, 20), 15);
  EXPECT_EQ(Pixel(17, 14), 15);
  EXPECT_EQ(Pixel(17, 20), 15);
  EXPECT_EQ(Pixel(15, 20), 0);
  EXPECT_EQ(Pixel(13, 28), 15);
}

TEST_F(FieldTest, RoundedDoubleFrameHasArcCorners) {
  DrawFrame(100, 100, 200, 150, 3, 15);
  EXPECT_EQ(Pixel(111, 102), 15);
  EXPECT_EQ(Pixel(189, 102), 15);
  EXPECT_EQ(Pixel(103, 125), 15);
  EXPECT_EQ(Pixel(104, 125), 15);
  EXPECT_EQ(Pixel(100, 100), 0);
  // The straight lines stop short of the corners; the arcs fill the gap.
  EXPECT_GT(Count(105, 103, 110, 106, 15), 0);
  EXPECT_GT(Count(190, 144, 195, 147, 15), 0);
}

TEST_F(FieldTest, RaisedEdgeAndBevelUseTheLightRole) {
  colourRoles().lightColour = 15;
  DrawFrame(10, 10, 50, 30, 4, 4);
  EXPECT_EQ(Pixel(50, 10), 4);
  EXPECT_EQ(Pixel(49, 15), 4);
  EXPECT_EQ(Pixel(49, 10), 15);
  EXPECT_EQ(Pixel(10, 11), 15);
  EXPECT_EQ(Pixel(10, 30), 15);
  EXPECT_EQ(Pixel(11, 30), 4);
  EXPECT_EQ(Pixel(30, 30), 4);
  EXPECT_EQ(Pixel(10, 10), 0);

  DrawFrame(100, 10, 140, 30, 5, 4);
  EXPECT_EQ(Pixel(140, 10), 4);
  EXPECT_EQ(Pixel(138, 30), 4);
  EXPECT_EQ(Pixel(100, 12), 15);
  EXPECT_EQ(Pixel(102, 10), 15);
  EXPECT_EQ(Pixel(100, 10), 0);
}

TEST_F(FieldTest, ButtonFrameHasLightAndShadowBevel) {
  colourRoles().lightColour = 15;
  colourRoles().shadowColour = 8;
  EligiKampon(10, 10, 50, 30, 0, 0, "", 6, 0, 3, 1);
  EXPECT_EQ(Pixel(10, 10), 1);
  EXPECT_EQ(Pixel(50, 30), 1);
  EXPECT_EQ(Pixel(11, 11), 15);
  EXPECT_EQ(Pixel(11, 28), 15);
  EXPECT_EQ(Pixel(49, 11), 8);
  EXPECT_EQ(Pixel(49, 29), 8);
  EXPECT_EQ(Pixel(12, 12), 3);
}

TEST_F(FieldTest, RoundedButtonHasRoundCornersAndFillLines) {
  colourRoles().lightColour = 15;
  colourRoles().shadowColour = 8;
  FillBoxFast(0, 0, 100, 50, 2);
  EligiKampon(10, 10, 50, 30, 0, 0, "", 7, 0, 0x3C, 1);
  EXPECT_EQ(Pixel(10, 10), 2);  // the corner stays
  EXPECT_EQ(Pixel(11, 11), 1);
  EXPECT_EQ(Pixel(12, 10), 1);
  EXPECT_EQ(Pixel(12, 11), 15);
  EXPECT_EQ(Pixel(48, 20), 8);
  // The inner fill lines in the main fill colour (remembered for the press).
  EXPECT_EQ(Pixel(14, 20), 12);
  EXPECT_EQ(Pixel(47, 20), 12);
  EXPECT_EQ(fieldState().fieldFill, 12);
  EXPECT_EQ(fieldState().fieldFillSecond, 3);
  // Frames too small for their style are not drawn, the fill is.
  FillBoxFast(0, 0, 100, 50, 2);
  EligiKampon(10, 10, 30, 16, 0, 0, "", 7, 0, 12, 1);
  EXPECT_EQ(Count(10, 10, 30, 16, 1), 0);
  EXPECT_EQ(Pixel(20, 13), 12);
}

TEST_F(FieldTest, DrawFrameKeepsTheColourInForce) {
  SetColour(5);
  DrawFrame(10, 10, 50, 30, 7, 1);
  EXPECT_EQ(drawState().currentColour, 5);
}

TEST_F(FieldTest, HighlightRemapsBackgroundsButNotButtonFills) {
  uint8_t swap[16] = {0, 1, 2, 3, 4, 5, 14, 7, 8, 9, 10, 11, 12, 13, 6, 15};
  LoadRemapTable(swap);
  RemapGuard on(true);
  EligiKampon(10, 10, 50, 30, 0, 0, "", 0, 0, 6, 0);
  EXPECT_EQ(Pixel(20, 20), 14);
  EXPECT_EQ(Pixel(21, 20), 14);
  // A button keeps its fill and gets the partner colour as a checkerboard.
  EligiKampon(100, 10, 140, 30, 0, 0, "", 9, 0, 6, 0);
  EXPECT_EQ(Pixel(120, 20), 6);
  EXPECT_EQ(Pixel(121, 20), 14);
  EXPECT_EQ(fieldState().fieldFill, 6);
  EXPECT_EQ(fieldState().fieldFillSecond, 14);
  EXPECT_TRUE(colourRemap().on);
}

TEST_F(FieldTest, MenuDrawingLeavesThePanelFillAlone) {
  FillBoxFast(0, 0, 200, 100, 2);
  fieldState().panelFill = 6;
  fieldState().menuDrawing = true;
  EligiKampon(10, 10, 50, 30, 0, 0, "", 0, 0, 6, 0);
  EXPECT_EQ(Count(10, 10, 50, 30, 2), 41 * 21);
  EligiKampon(60, 10, 100, 30, 0, 0, "", 0, 0, 0xE6, 0);
  EXPECT_EQ(Pixel(80, 20), 2);
  EXPECT_EQ(Pixel(81, 20), 14);
  EligiKampon(110, 10, 150, 30, 0, 0, "", 0, 0, 4, 0);
  EXPECT_EQ(Pixel(130, 20), 4);
}

TEST_F(FieldTest, TextIsDrawnInsideTheFieldAndTheWindowComesBack) {
  const TextWindow before = textWindow;
  EligiKampon(100, 100, 300, 140, 110, 110, "Текст"_cp866, 2, 4, 15, 0);
  EXPECT_GT(Count(110, 110, 200, 131, 4), 10);
  EXPECT_EQ(textWindow.left, before.left);
  EXPECT_EQ(textWindow.right, before.right);
  EXPECT_EQ(drawState().currentColour, 4);
  // The text is clipped at the right inset of the frame (x2 - 9).
  gfx().ClearDevice();
  EligiKampon(100, 100, 125, 140, 110, 110, "WWWWWWWW", 2, 4, 15, 0);
  EXPECT_EQ(Count(117, 100, 125, 140, 4), 0);
  EXPECT_GT(Count(110, 110, 116, 131, 4), 0);
}

TEST(FieldGeometry, SplitFill) {
  EXPECT_EQ(SplitFill(0x1A).main, 10);
  EXPECT_EQ(SplitFill(0x1A).second, 1);
  EXPECT_EQ(SplitFill(0xAA).second, 0);
  EXPECT_EQ(SplitFill(0x0A).second, 10);
}

class MonoFieldTest : public ScreenTest {
 protected:
  void SetUp() override { Start({}, Adapter::Hercules); }
};

TEST_F(MonoFieldTest, ColoursComeOutBlackOrWhiteByTheMask) {
  // 6 is white, 4 black under 0x3333; the halftone is solid on the Hercules.
  EligiKampon(10, 10, 50, 30, 0, 0, "", 0, 0, 6, 0);
  EXPECT_EQ(Count(10, 10, 50, 30, 1), 41 * 21);
  EligiKampon(10, 10, 50, 30, 0, 0, "", 0, 0, 0x46, 0);
  EXPECT_EQ(Count(10, 10, 50, 30, 0), 41 * 21);
  colourRoles().lightColour = 15;
  colourRoles().shadowColour = 8;
  EligiKampon(100, 10, 140, 30, 0, 0, "", 6, 0, 6, 0);
  EXPECT_EQ(Pixel(100, 10), 0);
  EXPECT_EQ(Pixel(101, 11), 1);
  EXPECT_EQ(Pixel(139, 29), 0);
  EXPECT_EQ(Pixel(120, 20), 1);
}

}  // namespace
}  // namespace talmo
