// The typical-calculation menu's introduction as it stands on the screen.
#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include "tests/ui/screen_fixture.h"
#include "ui/menu.h"

namespace talmo {
namespace {

class CalcMenuScreenTest : public ScreenTest {
 protected:
  void TearDown() override {
    FreeMenu(menu);
    ScreenTest::TearDown();
  }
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
    FreeMenu(menu);
    BuildCalcMenu(menu);
    DrawCalcMenuScreen(menu);
    EXPECT_EQ(RightEdge(54), 570);
    EXPECT_EQ(RightEdge(67), 570);
  }
}

}  // namespace
}  // namespace talmo
