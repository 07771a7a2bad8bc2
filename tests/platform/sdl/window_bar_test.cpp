// The window's key bar as pixels, and where the window puts the picture and
// the bar at its sizes.
#include "platform/sdl/window_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/sdl/sdl_host.h"
#include "text/label_painter.h"

namespace talmo {
namespace {

constexpr uint32_t kFill = 0xFFAAAA00u, kInk = 0xFF000000u, kLight = 0xFFFFFF55u, kShadow = 0xFF555555u;

using Next = BarItem::Next;

BarItem Item(const char* cp866, Next next = Next::kGroove) { return {cp866, next}; }

uint32_t At(WindowBar& bar, int x, int y) { return bar.pixels()[static_cast<size_t>(y) * bar.width() + x]; }

// Every label here is drawn in glyphs 8 pixels wide, so a label of n
// characters is 8n wide; an entry's box adds 6 on either side, boxes stand 4
// apart, the first 4 from the left.
TEST(WindowBar, EntriesStandInOneLineInTheMiddleOfTheStrip) {
  WindowBar bar(640, false, PaintLabel);
  bar.SetEntries({Item("Enter - выполнить"_cp866), Item("F1 - помощь"_cp866)});
  // 17 and 11 characters: boxes 4..151 and 156..255, rows 8..21.
  EXPECT_EQ(bar.EntryBox(0), (BarBox{4, 8, 151, 21}));
  EXPECT_EQ(bar.EntryBox(1), (BarBox{156, 8, 255, 21}));
  EXPECT_EQ(bar.EntryAt(4, 8), 0);
  EXPECT_EQ(bar.EntryAt(151, 21), 0);
  EXPECT_EQ(bar.EntryAt(152, 15), -1);  // between the boxes
  EXPECT_EQ(bar.EntryAt(156, 15), 1);
  EXPECT_EQ(bar.EntryAt(200, 7), -1);
  EXPECT_EQ(bar.EntryAt(300, 15), -1);

  // The lit top edge, the shadowed bottom one, the panel between.
  EXPECT_EQ(At(bar, 300, 0), kLight);
  EXPECT_EQ(At(bar, 300, 29), kShadow);
  EXPECT_EQ(At(bar, 2, 15), kFill);
  // The groove halfway between the boxes: shadow, then light.
  EXPECT_EQ(At(bar, 153, 15), kShadow);
  EXPECT_EQ(At(bar, 154, 15), kLight);
  EXPECT_EQ(At(bar, 153, 9), kFill);  // it leaves the boxes' ends free
  // "E" from column 10 on its glyph cell's rows 9..20: its upright at
  // column 11, rows 12..18 (the glyph's rows 3..9).
  EXPECT_EQ(At(bar, 11, 12), kInk);
  EXPECT_EQ(At(bar, 11, 18), kInk);
  EXPECT_EQ(At(bar, 11, 11), kFill);
  EXPECT_EQ(At(bar, 10, 15), kFill);
  EXPECT_TRUE(bar.TakeRepainted());
  EXPECT_FALSE(bar.TakeRepainted());

  // The same entries again paint nothing anew.
  bar.SetEntries({Item("Enter - выполнить"_cp866), Item("F1 - помощь"_cp866)});
  bar.pixels();
  EXPECT_FALSE(bar.TakeRepainted());
}

// The arrows touch (2 pixels apart), a blank parts the last one from its
// word; the box of each reaches halfway to its neighbour.
TEST(WindowBar, AGroupStandsTogetherAndWrapsAsAWhole) {
  WindowBar bar(640, false, PaintLabel);
  std::vector<BarItem> items = {Item("←"_cp866, Next::kTouching), Item("→"_cp866, Next::kTouching),
                                Item("↑"_cp866, Next::kTouching), Item("↓"_cp866, Next::kBlank),
                                Item("выбор"_cp866)};
  bar.SetEntries(items);
  // Labels at 10, 20, 30, 40 and 56; the group 4..101.
  EXPECT_EQ(bar.EntryBox(0), (BarBox{4, 8, 18, 21}));
  EXPECT_EQ(bar.EntryBox(1), (BarBox{19, 8, 28, 21}));
  EXPECT_EQ(bar.EntryBox(2), (BarBox{29, 8, 38, 21}));
  EXPECT_EQ(bar.EntryBox(3), (BarBox{39, 8, 51, 21}));
  EXPECT_EQ(bar.EntryBox(4), (BarBox{52, 8, 101, 21}));
  EXPECT_EQ(At(bar, 103, 15), kFill);  // no groove after the last group

  // 65 characters (box 4..535) first: the arrows' group, 98 wide, would end
  // at 638, past the margin at 636, and goes to the second line whole; the
  // two lines stand at rows 1..14 and 15..28.
  std::vector<BarItem> wrapped = {Item(std::string(65, 'x').c_str())};
  wrapped.insert(wrapped.end(), items.begin(), items.end());
  bar.SetEntries(wrapped);
  EXPECT_EQ(bar.EntryBox(0), (BarBox{4, 1, 535, 14}));
  EXPECT_EQ(bar.EntryBox(1), (BarBox{4, 15, 18, 28}));
  EXPECT_EQ(bar.EntryBox(5), (BarBox{52, 15, 101, 28}));

  // A label longer than a line is cut at the right margin; what finds no
  // room on either line is not shown, nor anything after it.
  bar.SetEntries({Item(std::string(100, 'x').c_str()), Item("a"), Item(std::string(78, 'y').c_str()), Item("b")});
  EXPECT_EQ(bar.EntryBox(0), (BarBox{4, 1, 635, 14}));
  EXPECT_EQ(bar.EntryBox(1), (BarBox{4, 15, 23, 28}));
  EXPECT_EQ(bar.EntryBox(2), (BarBox{}));
  EXPECT_EQ(bar.EntryBox(3), (BarBox{}));
  EXPECT_EQ(bar.EntryAt(10, 20), 1);
  EXPECT_EQ(bar.EntryAt(40, 20), -1);
  // The label stops 6 short of the box's end.
  for (int x = 630; x < 640; ++x)
    for (int y = 2; y < 14; ++y) EXPECT_NE(At(bar, x, y), kInk) << x << "," << y;
}

TEST(WindowBar, ANoteTakesTheEntriesPlaceAndTheHoveredEntryIsRaised) {
  WindowBar bar(640, false, PaintLabel);
  bar.SetEntries({Item("F1 - помощь"_cp866)});
  bar.SetHover(0);
  // The box 4..103 x 8..21 framed: lit above and left, shadowed below and
  // right.
  EXPECT_EQ(At(bar, 50, 8), kLight);
  EXPECT_EQ(At(bar, 4, 15), kLight);
  EXPECT_EQ(At(bar, 50, 21), kShadow);
  EXPECT_EQ(At(bar, 103, 15), kShadow);
  bar.SetHover(5);  // no such entry
  EXPECT_EQ(bar.hover(), -1);
  EXPECT_EQ(At(bar, 50, 8), kFill);

  // "x" ten times, 80 pixels, in the middle (280..359) in the message ink.
  bar.SetNote("xxxxxxxxxx");
  EXPECT_TRUE(bar.showsNote());
  EXPECT_EQ(bar.EntryAt(50, 15), -1);
  int inkLeft = 640, inkRight = -1;
  for (int y = 0; y < kBarRows; ++y)
    for (int x = 0; x < 640; ++x)
      if (At(bar, x, y) == 0xFF0000AAu) {
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
      }
  EXPECT_GE(inkLeft, 280);
  EXPECT_LE(inkRight, 359);
  EXPECT_EQ(At(bar, 11, 15), kFill);  // the entry's letters are gone
  bar.SetNote("");
  EXPECT_EQ(bar.EntryAt(50, 15), 0);
}

TEST(WindowBar, OnTheHerculesAdapterBlackOnWhite) {
  WindowBar bar(720, true, PaintLabel);
  bar.SetEntries({Item("F1"), Item("Enter")});
  EXPECT_EQ(At(bar, 300, 15), 0xFFFFFFFFu);
  EXPECT_EQ(At(bar, 300, 0), kInk);
  EXPECT_EQ(At(bar, 300, 29), kInk);
  // After "F1" (box 4..31) the groove is one black column.
  EXPECT_EQ(At(bar, 33, 15), kInk);
  EXPECT_EQ(At(bar, 34, 15), 0xFFFFFFFFu);
}

// A painter that names more width than it paints gives an empty label.
int BrokenPainter(std::string_view, std::vector<uint8_t>& ink) {
  ink.assign(3, 1);
  return 50;
}

TEST(WindowBar, ABrokenPainterLeavesEmptyBoxes) {
  WindowBar bar(640, false, BrokenPainter);
  bar.SetEntries({Item("F1")});
  EXPECT_EQ(bar.EntryBox(0), (BarBox{4, 8, 15, 21}));
  EXPECT_EQ(At(bar, 10, 15), kFill);
}

// The picture's whole factors at each scale give the bar's row height: the
// EGA's 350 rows in 480, 960, 1440, 1920 window rows are 1, 2, 4, 5 times.
TEST(WindowLayout, ThePictureAndTheBarAtEachScale) {
  struct Case {
    int nativeW, nativeH, barRows, windowW, windowH;
    PixelRect picture, bar, strip;
  };
  const Case cases[] = {
      // The default windows of scales 1 to 4.
      {640, 350, 30, 640, 510, {0, 0, 640, 480}, {0, 480, 640, 30}, {0, 480, 640, 30}},
      {640, 350, 30, 1280, 1020, {0, 0, 1280, 960}, {0, 960, 1280, 60}, {0, 960, 1280, 60}},
      {640, 350, 30, 1920, 1560, {0, 0, 1920, 1440}, {0, 1440, 1920, 120}, {0, 1440, 1920, 120}},
      {640, 350, 30, 2560, 2070, {0, 0, 2560, 1920}, {0, 1920, 2560, 150}, {0, 1920, 2560, 150}},
      {720, 348, 30, 720, 570, {0, 0, 720, 540}, {0, 540, 720, 30}, {0, 540, 720, 30}},
      {720, 348, 30, 1440, 1170, {0, 0, 1440, 1080}, {0, 1080, 1440, 90}, {0, 1080, 1440, 90}},
      // Full screen on 1920 x 1080: the picture 1360 x 1020 (factors 2, 2)
      // with 60 rows of bar, in the middle; the strip 1280 wide in the
      // middle of the bar.
      {640, 350, 30, 1920, 1080, {280, 0, 1360, 1020}, {280, 1020, 1360, 60}, {320, 1020, 1280, 60}},
      // 2560 x 1440: 1800 x 1350 (factors 2, 3), 90 rows of bar; at four
      // times (1400 rows and more) the bar's 120 rows would not fit.
      {640, 350, 30, 2560, 1440, {380, 0, 1800, 1350}, {380, 1350, 1800, 90}, {640, 1350, 1280, 90}},
      // 1366 x 768 on the Hercules adapter: rows of twice the height (from
      // 696 picture rows on), so 768 - 60 = 708 picture rows, 944 wide.
      {720, 348, 30, 1366, 768, {211, 0, 944, 708}, {211, 708, 944, 60}, {323, 708, 720, 60}},
      // A wide window: black at the sides (690 rows: twice-high rows from
      // 700 on would leave only 660); a tall one: above and below.
      {640, 350, 30, 1200, 720, {140, 0, 920, 690}, {140, 690, 920, 30}, {280, 690, 640, 30}},
      {640, 350, 30, 800, 1000, {0, 185, 800, 600}, {0, 785, 800, 30}, {80, 785, 640, 30}},
      // Narrower than the native picture: the strip squeezed into the bar.
      {640, 350, 30, 400, 400, {0, 35, 400, 300}, {0, 335, 400, 30}, {0, 335, 400, 30}},
      // Too low for any bar: the picture alone.
      {640, 350, 30, 300, 30, {130, 0, 40, 30}, {}, {}},
      // Without a bar, as before it: the 4:3 area in the middle.
      {640, 350, 0, 1200, 720, {120, 0, 960, 720}, {}, {}},
      {640, 350, 0, 1280, 960, {0, 0, 1280, 960}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH) + " bar " + std::to_string(c.barRows));
    const WindowLayout l = LayoutWindow(c.nativeW, c.nativeH, c.barRows, c.windowW, c.windowH);
    EXPECT_EQ(l.picture, c.picture);
    EXPECT_EQ(l.bar, c.bar);
    EXPECT_EQ(l.barStrip, c.strip);
  }
  EXPECT_EQ(LayoutWindow(640, 350, 30, 0, 0), WindowLayout{});
}

TEST(WindowLayout, TheWindowOpensWithTheBarUnderTheScalesPicture) {
  struct Case {
    int nativeW, nativeH, barRows, desktopW, desktopH;
    WindowSize size;
  };
  const Case cases[] = {
      {640, 350, 30, 1920, 1080, {1280, 1020}},  // scale 2
      {640, 350, 30, 1280, 800, {640, 510}},     // scale 1
      {640, 350, 30, 2560, 1440, {1280, 1020}},  // scale 2
      {640, 350, 30, 3840, 2160, {2560, 2070}},  // scale 4
      {720, 348, 30, 1920, 1080, {720, 570}},    // scale 1
      {720, 348, 30, 2560, 1440, {1440, 1170}},  // scale 2
      {640, 350, 0, 1920, 1080, {1280, 960}},  // no bar: as before
      {640, 350, 30, 0, 0, {640, 510}},        // no desktop known
  };
  for (const Case& c : cases)
    EXPECT_EQ(DefaultWindowSize(c.nativeW, c.nativeH, c.barRows, c.desktopW, c.desktopH), c.size)
        << c.desktopW << " x " << c.desktopH;
}

}  // namespace
}  // namespace talmo
