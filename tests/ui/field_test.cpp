/*
 * Checks how a field is painted: its fill, the frame of its style, and text cut to a window inside
 * that frame. The early tests probe chosen pixels; a later one paints the same frames on a plain
 * canvas by written rules and compares every pixel, both at rest and while a button is held
 * pressed. Colours for light and shadow, the remembered button fill, the colour remap and the menu
 * and press flags are shared state that tests set before drawing. Sizes are coordinate
 * differences, so a frame from 10 to 26 is 16 wide.
 */
#include "ui/field.h"

#include "platform/cp866.h"
#include "screen_fixture.h"
#include "text/direct_video.h"
#include "ui/drawing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
  // The low digit is the main colour and the high digit the second. A high digit of 0 means solid,
  // so 0x0A is 10 throughout; equal digits stand for a halftone with black, so 0xAA mixes 10 and
  // 0.
  const Case cases[] = {{0x1A, 10, 1}, {0xAA, 10, 0}, {0x0A, 10, 10}, {0x4E, 14, 4}};
  for (const Case& c : cases) {
    gfx().ClearDevice();
    EligiKampon({{100, 100, 140, 120}, 0, 0, "", {FrameStyle::kNone, 0, c.fill, 0}});
    // Two rows by two columns cover every mix of odd and even that the checkerboard distinguishes.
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
  // Insets from the outer edges to the fill. Styles 7 and 9 are uneven, 5 on the left and 4 on the
  // right, because their bevel has three light columns on the left but two shadow columns on the
  // right, each followed by a fill line.
  const Case cases[] = {{0, 0, 0, 0, 0}, {1, 2, 1, 2, 1}, {2, 0, 0, 0, 0}, {4, 2, 1, 2, 1},
                        {5, 3, 2, 3, 2}, {6, 2, 2, 2, 2}, {7, 5, 3, 4, 3}, {9, 5, 3, 4, 3}};
  for (const Case& c : cases) {
    gfx().ClearDevice();
    // Black bevels cannot be mistaken for the fill colour 12 in the counts and corner checks
    // below.
    colourRoles().lightColour = colourRoles().shadowColour = 0;
    EligiKampon({{100, 100, 160, 130}, 0, 0, "", {static_cast<FrameStyle>(c.type), 0, 12, 0}});
    const int ix1 = 100 + c.left, iy1 = 100 + c.top, ix2 = 160 - c.right, iy2 = 130 - c.bottom;
    EXPECT_EQ(Pixel(ix1, iy1), 12) << "type " << c.type;
    EXPECT_EQ(Pixel(ix2, iy2), 12) << "type " << c.type;
    if (c.type == 2) continue;  // its frame lies on the fill
    EXPECT_EQ(Count(ix1, iy1, ix2, iy2, 12), (ix2 - ix1 + 1) * (iy2 - iy1 + 1)) << "type " << c.type;
    EXPECT_NE(Pixel(ix1 - 1, iy1 - 1), 12) << "type " << c.type;
    EXPECT_NE(Pixel(ix2 + 1, iy1 - 1), 12) << "type " << c.type;
  }
}

// The sides are two pixels wide and the top and bottom one, so column 11 is inked at row 11 while
// column 12 is not.
TEST_F(FieldTest, PlainOutline) {
  DrawFrame({10, 10, 50, 30}, FrameStyle::kOutline, 14);
  for (auto [x, y] : {std::pair{10, 10}, {50, 10}, {30, 30}, {10, 11}, {11, 11}, {49, 20}, {50, 20}})
    EXPECT_EQ(Pixel(x, y), 14) << x << "," << y;
  EXPECT_EQ(Pixel(12, 11), 0);
  EXPECT_EQ(Pixel(48, 20), 0);
}

TEST_F(FieldTest, DoubleFrameNeedsMoreThan15By9) {
  // These three fail by one: 25 - 10 is exactly 15 and 59 - 50 exactly 9, and both limits must be
  // exceeded. Width 16 below is the first that draws.
  DrawFrame({10, 10, 25, 30}, FrameStyle::kDouble, 15);
  DrawFrame({10, 50, 40, 59}, FrameStyle::kDouble, 15);
  DrawFrame({10, 50, 40, 59}, FrameStyle::kRoundedDouble, 15);
  EXPECT_EQ(Count(0, 0, 60, 70, 15), 0);
  DrawFrame({10, 10, 26, 30}, FrameStyle::kDouble, 15);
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
  // The straight top line runs only from x1 + 11 = 111 to x2 - 11 = 189, which leaves the corners
  // to the arcs.
  DrawFrame({100, 100, 200, 150}, FrameStyle::kRoundedDouble, 15);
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
  DrawFrame({10, 10, 50, 30}, FrameStyle::kRaisedEdge, 4);
  EXPECT_EQ(Pixel(50, 10), 4);
  EXPECT_EQ(Pixel(49, 15), 4);
  // The light top line is drawn over the right-hand edge, so the corner pixel at column 49 is
  // light while column 50 keeps the frame colour. At the bottom left only column 10 stays light.
  EXPECT_EQ(Pixel(49, 10), 15);
  EXPECT_EQ(Pixel(10, 11), 15);
  EXPECT_EQ(Pixel(10, 30), 15);
  EXPECT_EQ(Pixel(11, 30), 4);
  EXPECT_EQ(Pixel(30, 30), 4);
  EXPECT_EQ(Pixel(10, 10), 0);

  // Three lines on each side, each shifted by a row, cut the corner off: the light edge starts at
  // row 12 in column 100 and at row 10 in column 102, and (100, 10) stays blank.
  DrawFrame({100, 10, 140, 30}, FrameStyle::kThickBevel, 4);
  EXPECT_EQ(Pixel(140, 10), 4);
  EXPECT_EQ(Pixel(138, 30), 4);
  EXPECT_EQ(Pixel(100, 12), 15);
  EXPECT_EQ(Pixel(102, 10), 15);
  EXPECT_EQ(Pixel(100, 10), 0);
}

TEST_F(FieldTest, ButtonFrameHasLightAndShadowBevel) {
  colourRoles().lightColour = 15;
  colourRoles().shadowColour = 8;
  EligiKampon({{10, 10, 50, 30}, 0, 0, "", {FrameStyle::kButton, 0, 3, 1}});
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
  // A background of 2 shows which corner pixels the rounded frame leaves untouched; on a black
  // screen they could not be told from black paint.
  FillBoxFast(0, 0, 100, 50, 2);
  EligiKampon({{10, 10, 50, 30}, 0, 0, "", {FrameStyle::kRoundedButton, 0, 0x3C, 1}});
  EXPECT_EQ(Pixel(10, 10), 2);  // the corner stays
  EXPECT_EQ(Pixel(11, 11), 1);
  EXPECT_EQ(Pixel(12, 10), 1);
  EXPECT_EQ(Pixel(12, 11), 15);
  EXPECT_EQ(Pixel(48, 20), 8);
  // The inner fill lines in the main fill colour (remembered for the press).
  EXPECT_EQ(Pixel(14, 20), 12);
  // Column 47 at row 20 belongs to the checkerboard and would show the second colour 3, so a 12
  // here proves that the line is drawn solid over the halftone.
  EXPECT_EQ(Pixel(47, 20), 12);
  EXPECT_EQ(fieldState().fieldFill, 12);
  EXPECT_EQ(fieldState().fieldFillSecond, 3);
  // Frames too small for their style are not drawn, the fill is.
  FillBoxFast(0, 0, 100, 50, 2);
  // The height difference is 16 - 10 = 6, and this style needs at least 7.
  EligiKampon({{10, 10, 30, 16}, 0, 0, "", {FrameStyle::kRoundedButton, 0, 12, 1}});
  EXPECT_EQ(Count(10, 10, 30, 16, 1), 0);
  EXPECT_EQ(Pixel(20, 13), 12);
}

// The frame is drawn in colour 1 but must leave the caller's 5 in force, so that what the caller
// draws next keeps its colour.
TEST_F(FieldTest, DrawFrameKeepsTheColourInForce) {
  SetColour(5);
  DrawFrame({10, 10, 50, 30}, FrameStyle::kRoundedButton, 1);
  EXPECT_EQ(drawState().currentColour, 5);
}

TEST_F(FieldTest, HighlightRemapsBackgroundsButNotButtonFills) {
  // The table swaps 6 and 14 and leaves the other colours as they are, so a remapped pixel can be
  // told at once.
  uint8_t swap[16] = {0, 1, 2, 3, 4, 5, 14, 7, 8, 9, 10, 11, 12, 13, 6, 15};
  LoadRemapTable(swap);
  RemapGuard on(true);
  EligiKampon({{10, 10, 50, 30}, 0, 0, "", {FrameStyle::kNone, 0, 6, 0}});
  EXPECT_EQ(Pixel(20, 20), 14);
  EXPECT_EQ(Pixel(21, 20), 14);
  // A button keeps its fill and gets the partner colour as a checkerboard.
  EligiKampon({{100, 10, 140, 30}, 0, 0, "", {FrameStyle::kRoundedPressableButton, 0, 6, 0}});
  EXPECT_EQ(Pixel(120, 20), 6);
  EXPECT_EQ(Pixel(121, 20), 14);
  EXPECT_EQ(fieldState().fieldFill, 6);
  EXPECT_EQ(fieldState().fieldFillSecond, 14);
  // The fill of a button escapes the plain remap, yet the switch must be found on afterwards, or
  // the fields drawn next would lose their highlight.
  EXPECT_TRUE(colourRemap().on);
}

TEST_F(FieldTest, MenuDrawingLeavesThePanelFillAlone) {
  FillBoxFast(0, 0, 200, 100, 2);
  // While a menu is drawn, a fill whose main colour equals panelFill is not painted, so what lies
  // beneath stays: the first field leaves all 41 * 21 pixels at 2.
  fieldState().panelFill = 6;
  fieldState().menuDrawing = true;
  EligiKampon({{10, 10, 50, 30}, 0, 0, "", {FrameStyle::kNone, 0, 6, 0}});
  EXPECT_EQ(Count(10, 10, 50, 30, 2), 41 * 21);
  // Main colour 6 is skipped as the panel's, but the second colour 14 is still laid as a
  // checkerboard. Fill 4 below is not the panel's and is painted in full.
  EligiKampon({{60, 10, 100, 30}, 0, 0, "", {FrameStyle::kNone, 0, 0xE6, 0}});
  EXPECT_EQ(Pixel(80, 20), 2);
  EXPECT_EQ(Pixel(81, 20), 14);
  EligiKampon({{110, 10, 150, 30}, 0, 0, "", {FrameStyle::kNone, 0, 4, 0}});
  EXPECT_EQ(Pixel(130, 20), 4);
}

TEST_F(FieldTest, TextIsDrawnInsideTheFieldAndTheWindowComesBack) {
  // Drawing the text narrows the shared window, so the old limits must be back afterwards, or
  // later text would be cut to this field.
  const TextWindow before = textWindow();
  EligiKampon({{100, 100, 300, 140}, 110, 110, "Текст"_cp866, {FrameStyle::kDouble, 4, 15, 0}});
  EXPECT_GT(Count(110, 110, 200, 131, 4), 10);
  EXPECT_EQ(textWindow().left, before.left);
  EXPECT_EQ(textWindow().right, before.right);
  EXPECT_EQ(drawState().currentColour, 4);
  // The text is clipped at the right inset of the frame (x2 - 9).
  gfx().ClearDevice();
  EligiKampon({{100, 100, 125, 140}, 110, 110, "WWWWWWWW", {FrameStyle::kDouble, 4, 15, 0}});
  // 125 - 9 = 116 is the last column that may hold text, so ink must end there and none may lie
  // from 117 on.
  EXPECT_EQ(Count(117, 100, 125, 140, 4), 0);
  EXPECT_GT(Count(110, 110, 116, 131, 4), 0);
}

// Every frame style, pixel for pixel, against its drawing rules: the rules
// are painted here on a plain canvas (later lines over earlier ones), the
// arcs of style 3 taken from the graphics layer on the second page.
class FrameReference {
 public:
  // The canvas covers the screen's top left corner at the same coordinates. Nothing checks the
  // bounds, so every rectangle painted here must fit in 120 by 80; the largest one used ends at
  // (100, 60).
  static constexpr int kW = 120, kH = 80;
  FrameReference() { pixels_.assign(kW * kH, 0); }
  void Colour(int c) { colour_ = c; }
  void H(int xa, int xb, int y) { for (int x = xa; x <= xb; ++x) Put(x, y); }
  void V(int x, int ya, int yb) { for (int y = ya; y <= yb; ++y) Put(x, y); }
  // Paints columns x and x + 1, so a pair that ends at the right edge x2 is given as x2 - 1.
  void V2(int x, int ya, int yb) { V(x, ya, yb); V(x + 1, ya, yb); }
  void P(int x, int y) { Put(x, y); }
  // Takes its own colour instead of the one in force. With halftone set it paints only the
  // checkerboard pixels, so a solid call followed by a halftone call builds a two-colour fill.
  void Box(int xa, int ya, int xb, int yb, int c, bool halftone) {
    for (int y = ya; y <= yb; ++y)
      for (int x = xa; x <= xb; ++x)
        if (!halftone || InCheckerboard(x, y)) pixels_[y * kW + x] = c;
  }
  // The arcs of radius 6 about (x, y) from a0 to a1 degrees, as the
  // graphics layer draws them.
  void Arc(int x, int y, int a0, int a1) {
    // The arc goes onto page 1 so that page 0, the one being compared, is not disturbed. Each
    // pixel of the current colour is then copied, which needs a colour other than 0, since the
    // cleared page is 0 everywhere. Page 0 must be made active again before the frame under test
    // is drawn.
    SetActivePage(1);
    gfx().ClearDevice();
    SetColour(colour_);
    gfx().Arc(x, y, a0, a1, 6);
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px)
        if (video().pixel(1, px, py) == colour_) Put(px, py);
    SetActivePage(0);
  }
  int At(int x, int y) const { return pixels_[y * kW + x]; }

 private:
  void Put(int x, int y) { pixels_[y * kW + x] = colour_; }
  std::vector<int> pixels_;
  int colour_ = 0;
};

// All five differ from each other and from the blank 0, so a line in the wrong layer or place
// shows up as a mismatch.
constexpr int kInk = 4, kLight = 15, kShadow = 8, kButtonFill = 12, kButtonSecond = 3;

// The light line stops one row short and the shadow takes the whole bottom row. For corners (10,
// 10) and (14, 14), light covers (11, 11), (12, 11) and (11, 12), shadow covers (13, 11), (13, 12)
// and row 13 from 11 to 13, and (12, 12) stays free.
void ButtonBevelRules(FrameReference& r, int x1, int y1, int x2, int y2) {
  r.Colour(kLight);
  r.H(x1 + 1, x2 - 2, y1 + 1);
  r.V(x1 + 1, y1 + 2, y2 - 2);
  r.Colour(kShadow);
  r.V(x2 - 1, y1 + 1, y2 - 2);
  r.H(x1 + 1, x2 - 1, y2 - 1);
}

void RoundedBevelRules(FrameReference& r, int x1, int y1, int x2, int y2) {
  r.Colour(kLight);
  r.H(x1 + 2, x2 - 2, y1 + 1);
  r.H(x1 + 1, x2 - 3, y1 + 2);
  r.V(x1 + 1, y1 + 3, y2 - 1);
  r.V2(x1 + 2, y1 + 3, y2 - 2);
  r.Colour(kShadow);
  r.V2(x2 - 2, y1 + 2, y2 - 2);
  r.H(x1 + 2, x2 - 2, y2 - 1);
  // These lines join the bevel to the inner fill. They use the main fill colour alone, even when
  // the fill itself is a halftone.
  r.Colour(kButtonFill);
  r.V(x1 + 4, y1 + 3, y2 - 3);
  r.V(x2 - 3, y1 + 3, y2 - 3);
  r.H(x1 + 4, x2 - 3, y2 - 2);
}

// A pressed button: what shows during the quarter second it is held flat
// (the bands only; the bevel drawn again afterwards covers them all).
void FrameRules(FrameReference& r, int type, bool pressed, int x1, int y1, int x2, int y2) {
  r.Colour(kInk);
  switch (type) {
    case 1:
      r.H(x1, x2, y1); r.H(x1, x2, y2); r.V2(x1, y1 + 1, y2 - 1); r.V2(x2 - 1, y1 + 1, y2 - 1);
      break;
    case 2:
      r.H(x1 + 3, x2 - 3, y1 + 2); r.V2(x1 + 3, y1 + 3, y2 - 3); r.V2(x2 - 4, y1 + 3, y2 - 3);
      r.H(x1 + 3, x2 - 3, y2 - 2);
      r.H(x1 + 7, x2 - 7, y1 + 4); r.V2(x1 + 7, y1 + 5, y2 - 5); r.V2(x2 - 8, y1 + 5, y2 - 5);
      r.H(x1 + 7, x2 - 7, y2 - 4);
      break;
    case 3:
      r.H(x1 + 11, x2 - 11, y1 + 2);
      // The arcs are centred on the corner itself, so they curve inward. Each is drawn twice, one
      // column apart, to match the two-pixel sides.
      r.Arc(x1 + 3, y1 + 2, 270, 360); r.Arc(x1 + 4, y1 + 2, 270, 360);
      r.Arc(x2 - 3, y1 + 2, 180, 270); r.Arc(x2 - 4, y1 + 2, 180, 270);
      r.V2(x1 + 3, y1 + 7, y2 - 7); r.V2(x2 - 4, y1 + 7, y2 - 7);
      r.Arc(x1 + 3, y2 - 2, 0, 90); r.Arc(x1 + 4, y2 - 2, 0, 90);
      r.Arc(x2 - 3, y2 - 2, 90, 180); r.Arc(x2 - 4, y2 - 2, 90, 180);
      r.H(x1 + 11, x2 - 11, y2 - 2);
      r.H(x1 + 14, x2 - 14, y1 + 4);
      r.Arc(x1 + 6, y1 + 4, 280, 360); r.Arc(x1 + 7, y1 + 4, 280, 360);
      r.Arc(x2 - 6, y1 + 4, 180, 260); r.Arc(x2 - 7, y1 + 4, 180, 260);
      // The inner frame is not symmetric: the left side runs from y1 + 8 to y2 - 8, the right from
      // y1 + 9 to y2 - 9, and the lower right arcs start at 95 degrees. Evening these numbers out
      // would break the comparison.
      r.V2(x1 + 7, y1 + 8, y2 - 8); r.V2(x2 - 8, y1 + 9, y2 - 9);
      r.Arc(x1 + 6, y2 - 4, 0, 80); r.Arc(x1 + 7, y2 - 4, 0, 80);
      r.Arc(x2 - 6, y2 - 4, 95, 180); r.Arc(x2 - 7, y2 - 4, 95, 180);
      r.H(x1 + 14, x2 - 14, y2 - 4);
      break;
    case 4:
      r.V2(x2 - 1, y1, y2 - 1);
      r.Colour(kLight); r.V2(x1, y1 + 1, y2); r.H(x1 + 1, x2 - 1, y1);
      // Must come last: it covers the foot of the light side in column x1 + 1 and leaves light
      // only at x1.
      r.Colour(kInk); r.H(x1 + 1, x2 - 1, y2);
      break;
    case 5:
      r.V(x2, y1, y2 - 2); r.V(x2 - 1, y1 + 1, y2 - 1); r.V(x2 - 2, y1 + 2, y2);
      r.H(x1 + 2, x2 - 3, y2 - 1); r.H(x1 + 1, x2 - 3, y2);
      r.Colour(kLight);
      r.V(x1, y1 + 2, y2); r.V(x1 + 1, y1 + 1, y2 - 1); r.V(x1 + 2, y1, y2 - 2);
      r.H(x1 + 3, x2 - 1, y1); r.H(x1 + 3, x2 - 2, y1 + 1);
      break;
    case 6:
    case 8:
      // A pressed button expects no outline, only the band inside it; on the cleared screen the
      // outline's place stays 0. The solid pass comes first and the checkerboard goes over it.
      if (pressed) {
        const int bands[4][4] = {{x1 + 1, y1 + 1, x2 - 1, y1 + 1}, {x1 + 1, y1 + 2, x1 + 1, y2 - 2},
                                 {x2 - 1, y1 + 2, x2 - 1, y2 - 2}, {x1 + 1, y2 - 1, x2 - 1, y2 - 1}};
        for (const auto& b : bands) {
          r.Box(b[0], b[1], b[2], b[3], kButtonFill, false);
          r.Box(b[0], b[1], b[2], b[3], kButtonSecond, true);
        }
      } else {
        r.H(x1, x2, y1); r.H(x1, x2, y2); r.V(x1, y1 + 1, y2 - 1); r.V(x2, y1 + 1, y2 - 1);
      }
      if (!pressed) ButtonBevelRules(r, x1, y1, x2, y2);
      break;
    case 7:
    case 9:
      if (pressed) {
        // The bands take in the fill lines at x1 + 4, x2 - 3 and y2 - 2 as well, so the halftone
        // shows there too while the button is held.
        const int bands[4][4] = {{x1 + 2, y1 + 1, x2 - 2, y1 + 2}, {x1 + 1, y1 + 3, x1 + 4, y2 - 3},
                                 {x2 - 3, y1 + 2, x2 - 1, y2 - 2}, {x1 + 1, y2 - 2, x2 - 2, y2 - 1}};
        for (const auto& b : bands) {
          r.Box(b[0], b[1], b[2], b[3], kButtonFill, false);
          r.Box(b[0], b[1], b[2], b[3], kButtonSecond, true);
        }
      } else {
        r.H(x1 + 2, x2 - 2, y1); r.P(x1 + 1, y1 + 1); r.P(x2 - 1, y1 + 1);
        r.V(x1, y1 + 2, y2 - 1); r.V(x2, y1 + 1, y2 - 2); r.P(x2 - 1, y2 - 1);
        r.H(x1 + 1, x2 - 2, y2);
      }
      if (!pressed) RoundedBevelRules(r, x1, y1, x2, y2);
      break;
  }
}

// Keeps the screen as it is while the program waits.
class SnapshotHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void Delay(int milliseconds) override {
    delays.push_back(milliseconds);
    // Only the latest wait is kept. Pixels are stored row by row, so (x, y) is found at y * kW +
    // x, as on the reference canvas.
    held.clear();
    for (int y = 0; y < FrameReference::kH; ++y)
      for (int x = 0; x < FrameReference::kW; ++x) held.push_back(talmo::video().pixel(0, x, y));
    HeadlessHost::Delay(milliseconds);
  }
  std::vector<int> delays, held;
};

TEST_F(FieldTest, EveryFrameStyleFollowsItsRulesPixelForPixel) {
  auto owned = std::make_unique<SnapshotHost>(std::vector<KeyPair>{});
  // The reference is taken before the move, because owned is null afterwards while the host itself
  // lives on.
  SnapshotHost& host = *owned;
  StartOn(std::move(owned), Adapter::Ega);
  struct Case { int type; bool pressed; int x1, y1, x2, y2; };
  // The second size of a style is the smallest that draws: 16 by 10 for 2 and 3, 4 by 2 for 4, 6
  // by 4 for 5, 4 by 4 for 6 and 9 by 7 for 7 and 9. The test after this one takes sizes just
  // below these limits.
  const Case cases[] = {
      {1, false, 10, 10, 60, 40}, {2, false, 10, 10, 60, 40}, {2, false, 10, 10, 26, 20},
      {3, false, 10, 10, 100, 60}, {3, false, 10, 10, 26, 20}, {4, false, 10, 10, 60, 40},
      {4, false, 10, 10, 14, 12}, {5, false, 10, 10, 60, 40}, {5, false, 10, 10, 16, 14},
      {6, false, 10, 10, 60, 40}, {6, false, 10, 10, 14, 14}, {7, false, 10, 10, 60, 40},
      {7, false, 10, 10, 19, 17}, {8, false, 10, 10, 60, 40}, {8, true, 10, 10, 60, 40},
      {9, false, 10, 10, 60, 40}, {9, true, 10, 10, 60, 40}, {9, true, 10, 10, 19, 17},
  };
  colourRoles().lightColour = kLight;
  colourRoles().shadowColour = kShadow;
  for (const Case& c : cases) {
    const std::string name = "type " + std::to_string(c.type) + (c.pressed ? " pressed " : " ") +
                             std::to_string(c.x2 - c.x1) + "x" + std::to_string(c.y2 - c.y1);
    const auto check = [&](const FrameReference& expected, auto actual, const char* when) {
      int wrong = 0;
      for (int y = 0; y < FrameReference::kH; ++y)
        for (int x = 0; x < FrameReference::kW; ++x)
          if (actual(x, y) != expected.At(x, y) && wrong++ < 3)
            ADD_FAILURE() << name << when << " at " << x << "," << y << ": " << actual(x, y)
                          << " for " << expected.At(x, y);
    };
    FrameReference expected;
    FrameRules(expected, c.type, c.pressed, c.x1, c.y1, c.x2, c.y2);
    gfx().ClearDevice();
    host.delays.clear();
    // DrawFrame is called without a field fill before it, so the two colours that a pressed button
    // uses are set by hand.
    fieldState().fieldFill = kButtonFill;
    fieldState().fieldFillSecond = kButtonSecond;
    fieldState().pressAnimation = c.pressed;
    DrawFrame({c.x1, c.y1, c.x2, c.y2}, static_cast<FrameStyle>(c.type), kInk);
    fieldState().pressAnimation = false;
    if (!c.pressed) {
      EXPECT_TRUE(host.delays.empty()) << name;
      check(expected, [&](int x, int y) { return Pixel(x, y); }, "");
      continue;
    }
    // Exactly one wait of 250 ms is expected. The test has to stop here otherwise, because held is
    // filled only during a wait and would be empty or stale.
    ASSERT_EQ(host.delays, std::vector<int>{250}) << name;
    check(expected, [&](int x, int y) { return host.held[y * FrameReference::kW + x]; },
          " held flat");
    // The same canvas is painted further: the bevel goes over the flat bands, as it does on the
    // screen once the wait ends.
    if (c.type == 8) ButtonBevelRules(expected, c.x1, c.y1, c.x2, c.y2);
    else RoundedBevelRules(expected, c.x1, c.y1, c.x2, c.y2);
    check(expected, [&](int x, int y) { return Pixel(x, y); }, " after the wait");
  }
}

// Too small for the style: nothing at all.
TEST_F(FieldTest, FramesBelowTheirMinimumSizeDrawNothing) {
  struct Case { int type, w, h; };
  // Most styles appear twice, once with the width at its limit and once with the height: style 4
  // fails at width 3 and again at height 1.
  const Case cases[] = {{2, 15, 20}, {2, 20, 9}, {3, 15, 20}, {3, 20, 9}, {4, 3, 5}, {4, 5, 1},
                        {5, 5, 5}, {5, 8, 3}, {6, 3, 5}, {6, 5, 3}, {7, 8, 8}, {7, 10, 6},
                        {8, 3, 5}, {9, 8, 8}};
  for (const Case& c : cases) {
    gfx().ClearDevice();
    DrawFrame({10, 10, 10 + c.w, 10 + c.h}, static_cast<FrameStyle>(c.type), 15);
    EXPECT_EQ(Count(0, 0, 60, 60, 0), 61 * 61) << "type " << c.type << " " << c.w << "x" << c.h;
  }
}

// The text window of each frame type: the text is cut at y1 + top inset,
// x2 - right inset and y2 - bottom inset. An underlined row of capitals has
// ink in every row from the capitals' tops to the underline, and the
// underline in every column; it is placed across the top and the bottom
// edge in turn.
TEST_F(FieldTest, TextIsCutAtTheInsetsOfItsFrameType) {
  struct Case { int type, top, right, bottom; };
  // These differ from the fill's insets: style 2 fills right up to its edge but cuts text 9 pixels
  // short on the right, and style 7 has 4 for the fill and 3 for the text.
  const Case cases[] = {{0, 0, 0, 0}, {1, 1, 2, 1}, {2, 5, 9, 5}, {3, 5, 14, 5}, {4, 1, 2, 1},
                        {5, 2, 3, 2}, {6, 2, 2, 2}, {7, 3, 3, 2}, {8, 2, 2, 2}, {9, 3, 3, 2}};
  const char* text = "#_WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW#_";
  // The starting values give way to the first pixel found. With no ink at all they remain, and
  // they match no edge, so the test fails.
  struct Ink { int top = 999, bottom = -1, right = -1; };
  const auto inkOf = [&] {
    Ink ink;
    for (int y = 0; y <= 200; ++y)
      for (int x = 0; x <= 400; ++x)
        if (Pixel(x, y) == 4) {
          ink.top = std::min(ink.top, y);
          ink.bottom = std::max(ink.bottom, y);
          ink.right = std::max(ink.right, x);
        }
    return ink;
  };
  EligiKampon({{0, 0, 639, 100}, 10, 20, text, {FrameStyle::kNone, 4, 15, 1}});
  const Ink free = inkOf();
  // Offsets of the ink from the text's y, measured without a frame. With 4 and 18, for instance,
  // the middle is 11; for an edge at 101 the text goes to y 90 and its uncut ink would span rows
  // 94 to 108, so the cut must fall at 101.
  const int above = free.top - 20, below = free.bottom - 20, middle = (above + below) / 2;
  // The ink must be tall enough to reach past the edge on both sides, or the first or last row
  // found would not be the cut.
  ASSERT_GT(below - above, 6);
  for (const Case& c : cases) {
    for (int edge : {100 + c.top, 150 - c.bottom}) {
      gfx().ClearDevice();
      EligiKampon(
          {{100, 100, 300, 150}, 110, edge - middle, text, {static_cast<FrameStyle>(c.type), 4, 15, 1}});
      const Ink ink = inkOf();
      if (edge == 100 + c.top) {
        EXPECT_EQ(ink.top, edge) << "type " << c.type;
        EXPECT_EQ(ink.right, 300 - c.right) << "type " << c.type;  // the underline is in view
      } else {
        EXPECT_EQ(ink.bottom, edge) << "type " << c.type;
      }
    }
  }
}

// Needs no screen, so it runs without the fixture. Equal digits give a second colour of 0, and a
// high digit of 0 repeats the main colour.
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
  EligiKampon({{10, 10, 50, 30}, 0, 0, "", {FrameStyle::kNone, 0, 6, 0}});
  EXPECT_EQ(Count(10, 10, 50, 30, 1), 41 * 21);
  // The main colour is 6 and the second 4, and the whole field takes the value of the second, 0,
  // with no checkerboard.
  EligiKampon({{10, 10, 50, 30}, 0, 0, "", {FrameStyle::kNone, 0, 0x46, 0}});
  EXPECT_EQ(Count(10, 10, 50, 30, 0), 41 * 21);
  // The values fit bit 15 - c of the mask for colour c: light 15 gives 1 and shadow 8 gives 0, so
  // the upper left bevel merges with the white fill and the lower right one with the black frame.
  colourRoles().lightColour = 15;
  colourRoles().shadowColour = 8;
  EligiKampon({{100, 10, 140, 30}, 0, 0, "", {FrameStyle::kButton, 0, 6, 0}});
  EXPECT_EQ(Pixel(100, 10), 0);
  EXPECT_EQ(Pixel(101, 11), 1);
  EXPECT_EQ(Pixel(139, 29), 0);
  EXPECT_EQ(Pixel(120, 20), 1);
}

}  // namespace
}  // namespace talmo
