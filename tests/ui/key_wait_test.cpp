// What the keyboard layer tells the host at each key wait, and the key a
// click on a menu's item sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/screen_fixture.h"
#include "tests/ui/waits_seen.h"
#include "ui/keyboard.h"
#include "ui/menu.h"

namespace talmo {
namespace {

class KeyWaitTest : public ScreenTest {
 protected:
  void Begin(std::vector<KeyPair> keys) {
    HeadlessOptions options;
    options.log = log_.sink();
    auto host = std::make_unique<WaitsSeen>(keys, options);
    seen_ = host.get();
    StartOn(std::move(host), Adapter::Ega);
  }
  const std::vector<KeyWait>& seen() const { return seen_->seen; }
  bool Logged(const std::string& line) const {
    const std::vector<std::string> lines = log_.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }

  // Three items side by side at (20 + 90 (i - 1), 40) on a panel, 80 by 30;
  // the second a rounded button, the others plain fields of fill 10, which
  // the default colour map highlights as 13. Drawn at (100, 50).
  void OpenMenu() {
    CreateMenu(menu, 3, 4);
    SetMenuEntry(menu, 0, {{0, 0, 400, 100}, 0, 0, "", {FrameStyle::kNone, 0, 6, 0}});
    for (int i = 1; i <= 3; ++i) {
      const int x = 20 + 90 * (i - 1);
      const FrameStyle frame = i == 2 ? FrameStyle::kRoundedPressableButton : FrameStyle::kOutline;
      SetMenuEntry(menu, i, {{x, 40, x + 80, 70}, x + 10, 40, "", {frame, 0, 10, 0}});
      menu.links[i - 1].left = static_cast<int8_t>(i == 1 ? 3 : i - 1);
      menu.links[i - 1].right = static_cast<int8_t>(i == 3 ? 1 : i + 1);
    }
    DrawMenu(menu, 100, 50);
  }
  // A pixel inside item 1 or 3 on the screen: 10 plain, 13 highlighted.
  int Fill(int item) { return Pixel(160 + 90 * (item - 1), 105); }

  MenuDescriptor menu;

 private:
  RunLog log_;
  WaitsSeen* seen_ = nullptr;
};

TEST_F(KeyWaitTest, EachReadTellsTheHostWhatItWaitsFor) {
  Begin({Key(13), Key(13), Key('y'), Key('y'), Key(13), Key(13)});
  WaitKey();
  uint8_t ascii, scan;
  ReadKeyWithHelp(ascii, scan);
  AskYesNo();
  {
    EscapeMeansNoScope esc(true);
    keyboard().helpInYesNo = false;
    AskYesNo();
    keyboard().helpInYesNo = true;
  }
  {
    ExtraWaitKeysScope extra({.statement = true});
    WaitKey();
  }
  ReadKey(ascii, scan);

  struct Expected {
    WaitKind kind;
    bool help, escape, statement;
  };
  const Expected expected[] = {
      {WaitKind::kAnyKey, false, true, false},   // WaitKey: Esc goes on too
      {WaitKind::kAnyKey, true, true, false},    // ReadKeyWithHelp
      {WaitKind::kYesNo, true, false, false},    // AskYesNo as the program starts it
      {WaitKind::kYesNo, false, true, false},    // Esc for no, F1 off
      {WaitKind::kAnyKey, false, true, true},    // the extra key of the guard
      {WaitKind::kAnyKey, false, false, false},  // a plain read; the guard is gone
  };
  ASSERT_EQ(seen().size(), std::size(expected));
  for (size_t i = 0; i < seen().size(); ++i) {
    EXPECT_EQ(seen()[i].kind, expected[i].kind) << i;
    EXPECT_EQ(seen()[i].help, expected[i].help) << i;
    EXPECT_EQ(seen()[i].escape, expected[i].escape) << i;
    EXPECT_EQ(seen()[i].statement, expected[i].statement) << i;
    EXPECT_TRUE(seen()[i].targets.empty()) << i;
  }
}

// A click's key that comes where nothing can be clicked (a click late for
// the menu it was meant for) is passed over: item 13 is not Enter, item 3
// not Ctrl-C.
TEST_F(KeyWaitTest, AClicksKeyReachesOnlyAMenu) {
  Begin({{13, kChooseItemScan}, Key('n'), {3, kChooseItemScan}, Key('a')});
  EXPECT_EQ(AskYesNo(), 0);
  uint8_t ascii, scan;
  ReadKey(ascii, scan);
  EXPECT_EQ(ascii, 'a');
  EXPECT_EQ(scan, 0);
}

TEST_F(KeyWaitTest, AMenuNamesItsItemsOnTheScreenAndItsCallersKeys) {
  Begin({Key(13), Key(13), Ext(key::kRight), Key(13)});
  OpenMenu();
  RunMenu(menu);
  {
    const MenuWaitScope screen(menu, WaitKind::kEntryScreen, {.help = true, .calculator = true, .finish = true});
    MenuDescriptor other;
    CreateMenu(other, 1, 2);
    RunMenu(other);  // not the menu of the guard: a plain menu
    RunMenu(menu);  // Right, then Enter
  }
  ASSERT_EQ(seen().size(), 4u);
  const KeyWait& plain = seen()[0];
  EXPECT_EQ(plain.kind, WaitKind::kMenu);
  EXPECT_FALSE(plain.help || plain.calculator || plain.finish || plain.escape);
  const std::vector<WaitTarget> items = {
      {120, 90, 200, 120, 1}, {210, 90, 290, 120, 2}, {300, 90, 380, 120, 3}};
  EXPECT_EQ(plain.targets, items);
  EXPECT_EQ(plain.current, 1);
  EXPECT_EQ(seen()[1].kind, WaitKind::kMenu);
  EXPECT_FALSE(seen()[1].help);
  const KeyWait& screen = seen()[2];
  EXPECT_EQ(screen.kind, WaitKind::kEntryScreen);
  EXPECT_TRUE(screen.help && screen.calculator && screen.finish);
  EXPECT_FALSE(screen.escape);
  EXPECT_EQ(screen.targets, items);
  EXPECT_EQ(seen()[3].current, 2);  // the highlight moved
}

TEST_F(KeyWaitTest, AClickedItemIsHighlightedAndChosenAsEnterWould) {
  Begin({{3, kChooseItemScan}, {7, kChooseItemScan}, {2, kChooseItemScan}, Key(27), {1, kChooseItemScan}});
  OpenMenu();
  ASSERT_EQ(Fill(1), 13);
  EXPECT_EQ(RunMenu(menu), 3);
  EXPECT_EQ(menu.current, 3);
  EXPECT_EQ(Fill(1), 10);
  EXPECT_EQ(Fill(3), 13);
  EXPECT_FALSE(Logged("delay 250"));
  // No item 7: the menu waits on; the button of item 2 is pressed.
  EXPECT_EQ(RunMenu(menu), 2);
  EXPECT_EQ(Fill(3), 10);
  EXPECT_TRUE(Logged("delay 250"));
  // After Esc no item is highlighted; a click chooses one all the same.
  EXPECT_EQ(RunMenu(menu), menu_result::kEscape);
  EXPECT_EQ(menu.current, -2);
  EXPECT_EQ(RunMenu(menu), 1);
  EXPECT_EQ(Fill(1), 13);
}

}  // namespace
}  // namespace talmo
