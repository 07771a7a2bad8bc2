// The two main menus: their descriptors as built, the screens as drawn, and
// the main-loop state their choices leave.
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "shell/main_driver.h"
#include "shell/shell_state.h"
#include "tests/ui/screen_fixture.h"
#include "ui/menu.h"

namespace talmo {
namespace {

class CalcMenuScreenTest : public ScreenTest {
 protected:
  void SetUp() override { ResetShellState(); }
  // The rightmost black pixel of the introduction's line drawn with its pen
  // at y (a raised line: its glyphs lie on rows y to y + 11).
  int RightEdge(int y) {
    for (int x = 600; x >= 64; --x)
      if (Count(x, y, x, y + 12, 0) > 0) return x;
    return -1;
  }
  MenuDescriptor menu;
};

// The introduction starts at (64, 15), 13 pixels a line; the first
// paragraph's lines stand at y 41, 54, 67 and 80. Its second line ends in a
// hyphen 509 pixels from its start (ink up to 2 columns short of its cell):
// x 570. The line with the textbook ends there too.
TEST_F(CalcMenuScreenTest, TextbookLineEndsFlushWithTheLineAbove) {
  for (Adapter adapter : {Adapter::Ega, Adapter::Hercules}) {
    Start({}, adapter);
    BuildCalcMenu(menu);
    DrawCalcMenuScreen(menu);
    EXPECT_EQ(RightEdge(54), 570);
    EXPECT_EQ(RightEdge(67), 570);
  }
}

// --- The descriptors -------------------------------------------------------

struct ItemRow {
  int x1[3], x2[3];  // each button's left and right edge
};

// The buttons' widths are their labels' widths plus 28: the labels measure
// 180, 119 and 138 pixels in the main menu, 170, 147 and 136 in the other
// (glyph widths and "^1" gaps added up by hand), so the buttons are 208, 147
// and 166, or 198, 175 and 164 wide. The gap between them is
// (maxX - their sum - 40) / 2: 39 or 79 in the main menu, 31 or 71 in the
// other, on the EGA (maxX 639) or the Hercules adapter (maxX 719); the first
// starts at 20.
TEST_F(CalcMenuScreenTest, ButtonsAreSpreadByTheirLabelsWidthsOnEitherScreenWidth) {
  struct Case {
    Adapter adapter;
    bool calc;
    ItemRow row;
  };
  const Case cases[] = {
      {Adapter::Ega, false, {{20, 267, 453}, {228, 414, 619}}},
      {Adapter::Hercules, false, {{20, 307, 533}, {228, 454, 699}}},
      {Adapter::Ega, true, {{20, 249, 455}, {218, 424, 619}}},
      {Adapter::Hercules, true, {{20, 289, 535}, {218, 464, 699}}},
  };
  for (const Case& c : cases) {
    Start({}, c.adapter);
    c.calc ? BuildCalcMenu(menu) : BuildMainMenu(menu);
    const int a = c.calc ? 196 : 185;
    SCOPED_TRACE(testing::Message() << (c.calc ? "calc" : "main") << " menu, maxX " << display().maxX);
    ASSERT_EQ(menu.itemCount, 3);
    ASSERT_EQ(menu.lastEntry, 5);
    for (int i = 0; i < 3; ++i) {
      const int item = i + 1;
      EXPECT_EQ(menu.entries[item].x1, c.row.x1[i]);
      EXPECT_EQ(menu.entries[item].x2, c.row.x2[i]);
      EXPECT_EQ(menu.entries[item].y1, a + 14);
      EXPECT_EQ(menu.entries[item].y2, a + 33);
      EXPECT_EQ(menu.entries[item].textX, c.row.x1[i] + 14);
      EXPECT_EQ(menu.entries[item].textY, a + 12);
      EXPECT_EQ(menu.entries[item].frameType, 9);
      EXPECT_EQ(menu.entries[item].fillColour, colourRoles().panelColour);
      // A ring from left to right; up and down stay.
      EXPECT_EQ(menu.links[i].left, item == 1 ? 3 : item - 1);
      EXPECT_EQ(menu.links[i].right, item == 3 ? 1 : item + 1);
      EXPECT_EQ(menu.links[i].up, item);
      EXPECT_EQ(menu.links[i].down, item);
    }
    // The panels behind: the whole upper part, the text field, the strip of
    // the buttons.
    const int maxX = display().maxX;
    const MenuEntry &e0 = menu.entries[0], &e4 = menu.entries[4], &e5 = menu.entries[5];
    EXPECT_EQ(std::vector<int>({e0.x1, e0.y1, e0.x2, e0.y2}),
              std::vector<int>({0, 0, maxX, a}));
    EXPECT_EQ(std::vector<int>({e4.x1, e4.y1, e4.x2, e4.y2, e4.textX, e4.textY}),
              std::vector<int>({30, 13, maxX - 30, c.calc ? 183 : a - 13, 64, 15}));
    EXPECT_EQ(std::vector<int>({e5.x1, e5.y1, e5.x2, e5.y2, e5.textX, e5.textY}),
              std::vector<int>({0, a + 1, maxX, a + (c.calc ? 46 : 92) + 1, 30, a + 38}));
    for (int e : {0, 4, 5}) EXPECT_EQ(menu.entries[e].frameType, 7) << e;
  }
}

// The highlight swaps the panel and accent colours (6 and 14 by default, 6
// and 4 on the monochrome adapter) and keeps 0, 1 and 8; the other colours
// keep the menu's default map (c -> 7 - c, c -> 23 - c).
TEST_F(CalcMenuScreenTest, HighlightSwapsThePanelAndAccentColours) {
  struct Case {
    Adapter adapter;
    uint8_t map[16];
  };
  const Case cases[] = {
      {Adapter::Ega, {0, 1, 5, 4, 3, 2, 14, 0, 8, 14, 13, 12, 11, 10, 6, 8}},
      {Adapter::Hercules, {0, 1, 5, 4, 6, 2, 4, 0, 8, 14, 13, 12, 11, 10, 9, 8}},
  };
  for (const Case& c : cases) {
    Start({}, c.adapter);
    for (bool calc : {false, true}) {
      calc ? BuildCalcMenu(menu) : BuildMainMenu(menu);
      EXPECT_EQ(std::vector<int>(menu.colourMap.begin(), menu.colourMap.end()),
                std::vector<int>(c.map, c.map + 16));
    }
  }
}

// --- The choices -------------------------------------------------------------

class MainMenuFlowTest : public ScreenTest {
 protected:
  void TearDown() override {
    ResetShellState();
    ScreenTest::TearDown();
  }
  // How often the title strip of the main menu and the greeting of the
  // typical-calculation menu were drawn.
  int Drawn(const std::string& text) const {
    const std::vector<std::string> texts = runLog().texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
  }
  MenuDescriptor mainMenu, calcMenu;
};

constexpr KeyPair kEnter{13, 0}, kEsc{27, 0}, kLeft{0, 75}, kRight{0, 77}, kF2{0, 60}, kF10{0, 68};

TEST_F(MainMenuFlowTest, ChoicesLeaveTheNextStateOfTheMainLoop) {
  struct Case {
    const char* name;
    int16_t state;
    std::vector<KeyPair> keys;
    int16_t next;
    int mainDrawn, calcDrawn;
  };
  const Case cases[] = {
      {"individual assignment", 5, {kEnter}, 4, 1, 0},
      {"end of work", 5, {kRight, kRight, kEnter}, 3, 1, 0},
      {"Esc and function keys stay", 5, {kEsc, kF2, kF10, kLeft, kEnter}, 3, 1, 0},
      {"typical calculation, back", 5, {kRight, kEnter, kLeft, kEnter}, 5, 1, 1},
      {"typical calculation, demonstration", 5, {kRight, kEnter, kEsc, kEnter}, 1, 1, 1},
      {"after a run: the typical calculation at once", 1, {kLeft, kEnter}, 5, 0, 1},
      {"after a run, the demonstration again", 2, {kEnter}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetShellState();
    Start(c.keys);
    int16_t state = c.state;
    ShowMainMenu(mainMenu, calcMenu, state);
    EXPECT_EQ(state, c.next);
    EXPECT_EQ(Drawn("Обучающая система TALMO2"), c.mainDrawn);
    EXPECT_EQ(Drawn("     Уважаемый коллега!"), c.calcDrawn);
    EXPECT_FALSE(mainDriver().mainMenuPending);
    EXPECT_EQ(mainDriver().calcMenuPending, c.calcDrawn == 0);
    if (c.next == 1) {
      EXPECT_EQ(Cp866ToUtf8(variantState().variantTitle), "Вариант 31");
    }
    EXPECT_EQ(colourRoles().lightColour, 15);
  }
}

}  // namespace
}  // namespace talmo
