/*
 * Checks boxes that cover part of the screen and put it back, the entry areas, text lines and
 * screws drawn on them, and a stepped progress bar. Most tests draw on a screen of known colour
 * and then read single pixels or count a colour over a rectangle. A save buffer passes by
 * reference from the first box to later ones, and a restore must use the corner of the latest
 * save. The progress tests need the start call before any step, since a step is handed only the
 * next threshold.
 */
#include "ui/boxes.h"

#include <algorithm>

#include "platform/cp866.h"
#include "screen_fixture.h"
#include "text/direct_video.h"

namespace talmo {
namespace {

class BoxesTest : public ScreenTest {
 protected:
  // The one queued key lets ShowPressAnyKey return; its test counts exactly one key read.
  void SetUp() override { Start({Key('x')}); }
};

// Joins two bytes, low byte first, into 16-bit word i. Words 0 and 1 hold the saved extents as
// differences, not pixel counts: columns 100 to 200 give 100, rows 50 to 90 give 40.
int Word(const ImageBuffer* b, int i) { return b[2 * i] | b[2 * i + 1] << 8; }

constexpr FieldStyle kLinesStyle{FrameStyle::kDouble, 4, 15, 1};

TEST_F(BoxesTest, MessageBoxSavesTheScreenAndReusesItsBuffer) {
  FillBoxFast(0, 0, 639, 349, 3);
  ImageBuffer* buffer = nullptr;
  ShowMessageBox({{100, 50, 200, 90}, 110, 60, "", {FrameStyle::kDouble, 1, 15, 1}}, buffer);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(Word(buffer, 0), 100);
  EXPECT_EQ(Word(buffer, 1), 40);
  EXPECT_EQ(Pixel(150, 70), 15);
  ImageBuffer* first = buffer;
  ShowMessageBox({{300, 150, 400, 190}, 310, 160, "", {FrameStyle::kDouble, 1, 15, 1}}, buffer);
  // The second box has the same extents, 100 by 40, so the same block must serve again. The wider
  // box below checks only the new size, because its block may lie elsewhere.
  EXPECT_EQ(buffer, first);
  RestoreUnder(300, 150, buffer);
  // Both edges belong to the box, hence 101 columns by 41 rows for extents of 100 and 40.
  EXPECT_EQ(Count(300, 150, 400, 190, 3), 101 * 41);
  ShowMessageBox({{300, 150, 420, 190}, 310, 160, "", {FrameStyle::kDouble, 1, 15, 1}}, buffer);
  EXPECT_EQ(Word(buffer, 0), 120);
  RestoreUnder(300, 150, buffer);
  EXPECT_EQ(Count(300, 150, 420, 190, 3), 121 * 41);
  FreeSaveBuffer(buffer);
  EXPECT_EQ(buffer, nullptr);
}

TEST_F(BoxesTest, SaveUnderClampsToTheScreen) {
  FillBoxFast(0, 0, 639, 349, 5);
  ImageBuffer* buffer = nullptr;
  // Corners are clamped before the extents are taken: -10 to 30 becomes 0 to 30, and 620 to 700
  // becomes 620 to 639, which is 19.
  SaveUnder(-10, -5, 30, 20, buffer);
  EXPECT_EQ(Word(buffer, 0), 30);
  EXPECT_EQ(Word(buffer, 1), 20);
  SaveUnder(620, 340, 700, 400, buffer);
  EXPECT_EQ(Word(buffer, 0), 19);
  EXPECT_EQ(Word(buffer, 1), 9);
  // Wipes the screen so that colour 5 can come back only from the buffer.
  FillBoxFast(0, 0, 639, 349, 0);
  RestoreUnder(620, 340, buffer);
  EXPECT_EQ(Count(620, 340, 639, 349, 5), 20 * 10);
  FreeSaveBuffer(buffer);
}

TEST_F(BoxesTest, InputBoxHasABlackEntryAreaWithAShadow) {
  colourRoles().lightColour = 14;
  ImageBuffer* buffer = nullptr;
  const Box box{{100, 100, 300, 160}, 110, 104, "", {FrameStyle::kDouble, 1, 11, 1}};
  ShowInputBox(box, {120, 124, 280, 150}, true, buffer);
  EXPECT_EQ(Word(buffer, 0), 200);
  EXPECT_EQ(Count(120, 124, 280, 150, 0), 161 * 27);
  // The shadow takes the light colour and starts one pixel in from the corners: row 151 is still
  // black at column 120 and lit at 121, and column 281 is black at row 124 and lit at 125.
  for (auto [x, y] : {std::pair{121, 151}, {282, 151}, {281, 125}, {282, 150}, {282, 124}})
    EXPECT_EQ(Pixel(x, y), 14) << x << "," << y;
  EXPECT_EQ(Pixel(120, 151), 0);
  EXPECT_EQ(Pixel(281, 124), 0);
  EXPECT_EQ(Pixel(283, 152), 11);
  FreeSaveBuffer(buffer);
}

TEST_F(BoxesTest, InputPanelWithoutRoomHasNoShadow) {
  colourRoles().lightColour = 14;
  Box box{{100, 100, 300, 160}, 110, 104, "", {FrameStyle::kDouble, 1, 11, 1}};
  // The area ends at 299 and the box at 300, which leaves no room for a shadow although one is
  // asked for. The next call has the room but passes false, and column 281 showing 11 proves that
  // the panel is painted again under the narrower area.
  DrawInputPanel(box, {120, 124, 299, 150}, true);
  EXPECT_EQ(Count(100, 100, 300, 160, 14), 0);
  DrawInputPanel(box, {120, 124, 280, 150}, false);
  EXPECT_EQ(Count(100, 100, 300, 160, 14), 0);
  EXPECT_EQ(Pixel(281, 130), 11);
  // An entry area reaching out of the box is cut to it.
  gfx().ClearDevice();
  box.style.frame = FrameStyle::kNone;
  DrawInputPanel(box, {50, 124, 400, 150}, false);
  EXPECT_EQ(Pixel(99, 130), 0);
  EXPECT_EQ(Pixel(301, 130), 0);
  EXPECT_EQ(Pixel(100, 123), 11);
}

TEST_F(BoxesTest, TextLinesBoxDrawsEachLine) {
  const char* lines[] = {"Первая"_cp866, "Вторая"_cp866};
  ImageBuffer* buffer = nullptr;
  // The 20 is the distance between lines: the ink looked for in rows 105 to 118 is looked for
  // again in 125 to 138. The text colour 4 stays in force afterwards.
  ShowTextLinesBox({.rect = {100, 100, 300, 160}, .textX = 110, .textY = 100, .style = kLinesStyle}, lines, 20, buffer);
  EXPECT_GT(Count(110, 105, 200, 118, 4), 10);
  EXPECT_GT(Count(110, 125, 200, 138, 4), 10);
  EXPECT_EQ(drawState().currentColour, 4);
  RestoreUnder(100, 100, buffer);
  EXPECT_EQ(Count(100, 100, 300, 160, 0), 201 * 61);
  FreeSaveBuffer(buffer);
}

// The box's text window is the whole clamped box; the panel's keeps the
// frame type's insets.
TEST_F(BoxesTest, TextLinesBoxAndPanelCutTheirLinesDifferently) {
  const char* lines[] = {"#_WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW#_"};
  // Finds the last column holding the text colour 4 on the whole screen, or -1 if there is none.
  // Fill 15 and frame 1 do not count, and the screen is cleared between draws so that older text
  // does not either.
  const auto rightmostInk = [&] {
    int right = -1;
    for (int y = 0; y <= 349; ++y)
      for (int x = 0; x <= 639; ++x)
        if (Pixel(x, y) == 4) right = std::max(right, x);
    return right;
  };
  ImageBuffer* buffer = nullptr;
  ShowTextLinesBox({.rect = {100, 100, 300, 160}, .textX = 110, .textY = 110, .style = kLinesStyle}, lines, 20, buffer);
  EXPECT_EQ(rightmostInk(), 300);
  gfx().ClearDevice();
  ShowTextLinesBox({.rect = {500, 100, 700, 160}, .textX = 510, .textY = 110, .style = kLinesStyle}, lines, 20, buffer);
  EXPECT_EQ(rightmostInk(), 639);
  EXPECT_EQ(Word(buffer, 0), 139);
  gfx().ClearDevice();
  // The panel stops the text at 300 - 9 = 291, the right inset of the double frame, where the box
  // above let it run to 300.
  DrawTextLinesPanel({.rect = {100, 100, 300, 160}, .textX = 110, .textY = 110, .style = kLinesStyle}, lines, 20);
  EXPECT_EQ(rightmostInk(), 291);
  FreeSaveBuffer(buffer);
}

TEST_F(BoxesTest, ScrewHead) {
  DrawScrew(20, 20, {14, 1, 8, 11});
  struct Dot { int dx, dy, colour; };
  const Dot dots[] = {
      {-3, -3, 14}, {-1, -3, 14}, {-4, -2, 14}, {-3, -2, 14}, {2, -2, 14}, {1, -1, 14}, {-4, 0, 14},
      {0, 0, 14}, {0, -2, 0}, {-2, 0, 0},
      {1, -2, 1}, {0, -1, 1}, {-1, 0, 1}, {-2, 1, 1},
      {3, -1, 8}, {4, 0, 8}, {4, 1, 8}, {2, 2, 8}, {4, 2, 8}, {-1, 3, 8}, {3, 3, 8},
      {2, 1, 11}, {1, 2, 11},
  };
  for (const Dot& d : dots) EXPECT_EQ(Pixel(20 + d.dx, 20 + d.dy), d.colour) << d.dx << "," << d.dy;
  // The totals catch stray or missing dots that the table leaves out: it names 8 of the 12 dots in
  // colour 14 and 7 of the 13 in colour 8.
  EXPECT_EQ(Count(10, 10, 30, 30, 14) + Count(10, 10, 30, 30, 1) + Count(10, 10, 30, 30, 8) +
                Count(10, 10, 30, 30, 11),
            12 + 4 + 13 + 2);
}

TEST_F(BoxesTest, PanelHasScrewsAtItsInsets) {
  colourRoles().lightColour = 14;
  colourRoles().shadowColour = 8;
  // Insets 13 and 9 put the screw centres at columns 13 and 639 - 13 = 626 and rows 46 + 9 = 55
  // and 231 - 9 = 222. Only three screw colours are passed; the dot that takes the fourth comes
  // out 11.
  DrawPanel({0, 46, 639, 231}, {FrameStyle::kRoundedButton, 0, 6, 0}, 13, 9, {14, 0, 8});
  for (auto [x, y] : {std::pair{13, 55}, {626, 55}, {13, 222}, {626, 222}}) {
    EXPECT_EQ(Pixel(x - 3, y - 3), 14) << x << "," << y;
    EXPECT_EQ(Pixel(x + 1, y - 2), 0) << x << "," << y;
    EXPECT_EQ(Pixel(x - 1, y + 3), 8) << x << "," << y;
    EXPECT_EQ(Pixel(x + 1, y + 2), 11) << x << "," << y;
  }
  EXPECT_EQ(Pixel(300, 140), 6);
}

TEST_F(BoxesTest, PressAnyKeyWaitsAndPutsTheScreenBack) {
  FillBoxFast(0, 0, 639, 349, 2);
  ShowPressAnyKey(150);
  EXPECT_EQ(headless().keysRead(), 1);
  EXPECT_EQ(Count(0, 140, 639, 190, 2), 640 * 51);
  const int w = TextWidth("Нажмите какую-либо клавишу"_cp866);
  // The box is centred with 20 pixels beside the text. For a text 200 wide, x1 is 319 - 100 - 20 =
  // 199, the right edge 639 - 199 = 440 and the saved width word 241.
  const int x1 = 639 / 2 - w / 2 - 20;
  ASSERT_NE(boxSaveBuffer(), nullptr);
  EXPECT_EQ(Word(boxSaveBuffer(), 0), 639 - 2 * x1);
  EXPECT_EQ(Word(boxSaveBuffer(), 1), 33);
  EXPECT_EQ(drawState().currentColour, colourRoles().boxInkColour);
}

TEST_F(BoxesTest, NoEscapeBoxIsLeftForTheCaller) {
  const int w = TextWidth("От ответа Вам так просто не уйти^3!"_cp866);
  // The box stays on the screen, and the buffer is restored at a corner given by the caller, so
  // the returned x1 is needed to put the picture back in place.
  const int x1 = ShowNoEscape();
  EXPECT_EQ(x1, 319 - w / 2 - 20);
  EXPECT_EQ(Pixel(x1, 230), 11);
  EXPECT_EQ(Pixel(x1 + 3, 232), 1);
  EXPECT_EQ(Pixel(639 - x1, 275), 11);
  EXPECT_EQ(Pixel(x1 - 1, 250), 0);
  EXPECT_EQ(Word(boxSaveBuffer(), 0), 639 - 2 * x1);
  EXPECT_EQ(Word(boxSaveBuffer(), 1), 45);
  RestoreUnder(x1, 230, boxSaveBuffer());
  EXPECT_EQ(Count(x1, 230, 639 - x1, 275, 0), (640 - 2 * x1) * 46);
}

class ProgressTest : public ScreenTest {
 protected:
  void SetUp() override { Start(); }
};

TEST_F(ProgressTest, TenStepsFillTheBarAndAnEleventhDrawsNothing) {
  SetColour(7);
  int32_t next = 0;
  ProgressStart(next, 100, 10, 100, 1, 15);
  EXPECT_EQ(next, 10);
  EXPECT_EQ(drawState().currentColour, 7);
  // The bar: 230 pixels from 206 to 435, rows 125 to 135, under ruled lines.
  EXPECT_EQ(Pixel(206, 127), 1);
  EXPECT_EQ(Pixel(206, 128), 15);
  EXPECT_EQ(Pixel(435, 133), 1);
  EXPECT_EQ(Pixel(204, 130), 1);  // the bar's frame
  // Each of the ten steps adds 230 / 10 = 23 pixels, so the first fills columns 206 to 228. The
  // threshold moves on by 100 / 10 as well, reaching 110 after the tenth step.
  ProgressStep(next);
  EXPECT_EQ(next, 20);
  EXPECT_EQ(Count(206, 125, 228, 135, 1), 23 * 11);
  EXPECT_EQ(Pixel(229, 128), 15);
  for (int i = 2; i <= 10; ++i) {
    ProgressStep(next);
    EXPECT_EQ(next, 10 * (i + 1));
  }
  EXPECT_EQ(Count(206, 125, 435, 135, 1), 230 * 11);
  EXPECT_EQ(Pixel(440, 130), 15);
  ProgressStep(next);
  EXPECT_EQ(Pixel(440, 130), 15);
  EXPECT_EQ(Pixel(438, 130), 15);
}

TEST_F(ProgressTest, UnevenStepsAndTheEnd) {
  int32_t next = 0;
  // Thresholds are total * step / steps in whole numbers: 7 * 1 / 3 gives 2.
  ProgressStart(next, 7, 3, 100, 4, 15);
  EXPECT_EQ(next, 2);
  ProgressStep(next);
  EXPECT_EQ(next, 4);  // 7 * 2 / 3
  EXPECT_EQ(Count(206, 125, 281, 135, 4), 76 * 11);  // 230 / 3 = 76 pixels
  EXPECT_EQ(Pixel(282, 128), 15);
  // Only one of three steps was taken; the end call fills the rest of the bar up to column 435.
  ProgressEnd();
  EXPECT_EQ(Count(206, 125, 435, 135, 4), 230 * 11);
}

TEST_F(ProgressTest, ZeroStepsIsOneStep) {
  int32_t next = -1;
  // A count of 0 acts as 1: the threshold is the whole total, 50, and a single step fills all 230
  // pixels.
  ProgressStart(next, 50, 0, 100, 4, 15);
  EXPECT_EQ(next, 50);
  ProgressStep(next);
  EXPECT_EQ(Count(206, 125, 435, 135, 4), 230 * 11);
}

}  // namespace
}  // namespace talmo
