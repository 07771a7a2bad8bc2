/*
 * Checks how mouse input becomes adapter pixels and keys. Tables of cases go through
 * ToAdapterPixel, which undoes the scaling and borders of the shown picture, and KeyForClick,
 * which weighs a pixel and a button against the current key wait; KeysForWheel is checked with
 * direct calls. The tests share no state, and an empty result means that the input is ignored.
 */
#include "platform/pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace talmo {
namespace {

// The expected ax and ay are compared only where inside is true.
struct PointCase {
  double x, y;
  PictureRect picture;
  int width, height;
  bool inside;
  int ax, ay;
};

TEST(PointerTest, WindowPointsFallOnAdapterPixels) {
  // 640 x 350 shown twice as wide and three times as high, 80 pixels of
  // border at either side; 720 x 348 in a smoothly scaled 1000 x 750.
  const PictureRect ega{80, 0, 1280, 1050}, herc{10.5, 20.25, 1000, 750}, wide{-100, 0, 2000, 700};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The offset into the picture is scaled by adapter size over picture size: x 720 gives (720 -
  // 80) * 640 / 1280 = 320, and y 525 gives 525 * 350 / 1050 = 175. The right and bottom edges lie
  // outside: 1359.99 is still column 639, 1360 is none. An empty picture and a NaN give no pixel
  // either.
  const PointCase cases[] = {
      {80, 0, ega, 640, 350, true, 0, 0},
      {81.9, 2.9, ega, 640, 350, true, 0, 0},
      {82, 3, ega, 640, 350, true, 1, 1},
      {720, 525, ega, 640, 350, true, 320, 175},
      {1359.99, 1049.99, ega, 640, 350, true, 639, 349},
      {79.9, 10, ega, 640, 350, false, 0, 0},    // the left border
      {1360, 500, ega, 640, 350, false, 0, 0},   // the right border
      {500, 1050, ega, 640, 350, false, 0, 0},   // below the picture
      {500, -0.5, ega, 640, 350, false, 0, 0},   // above it
      {510.5, 395.25, herc, 720, 348, true, 360, 174},
      {1010.499, 770.249, herc, 720, 348, true, 719, 347},
      {0, 0, wide, 640, 350, true, 32, 0},       // a picture wider than the window
      {10, 10, PictureRect{0, 0, 0, 350}, 640, 350, false, 0, 0},
      {nan, 10, ega, 640, 350, false, 0, 0},
  };
  for (const PointCase& c : cases) {
    const std::optional<AdapterPixel> p = ToAdapterPixel(c.x, c.y, c.picture, c.width, c.height);
    ASSERT_EQ(p.has_value(), c.inside) << c.x << "," << c.y;
    if (!p) continue;
    EXPECT_EQ(p->x, c.ax) << c.x << "," << c.y;
    EXPECT_EQ(p->y, c.ay) << c.x << "," << c.y;
  }
}

// Each target is left, top, right, bottom and the number sent as the key's ascii, with all four
// edges inside. The first two overlap at x 90 to 100, and x 161 to 199 is a gap; the click cases
// depend on both.
KeyWait Menu(bool escape) {
  KeyWait w;
  w.kind = WaitKind::kMenu;
  w.escape = escape;
  w.targets = {{20, 14, 100, 33, 1}, {90, 14, 160, 33, 2}, {200, 14, 300, 33, 3}};
  return w;
}

struct ClickCase {
  const char* name;
  KeyWait wait;
  PointerButton button;
  int x, y;
  bool sends;
  KeyPair key;
};

TEST(PointerTest, ClicksSendTheKeysOfTheWait) {
  KeyWait anyKey;
  anyKey.escape = true;
  KeyWait yesNo;
  yesNo.kind = WaitKind::kYesNo;
  KeyWait line;
  line.kind = WaitKind::kNumber;
  // The click at 50,70 falls inside this rectangle and still must send nothing.
  line.line = {40, 60, 300, 80, 0};
  constexpr PointerButton L = PointerButton::kLeft, R = PointerButton::kRight;
  // A right click ignores the item under it: 50,20 is on the first item, yet gives Esc or nothing
  // depending on the wait's escape flag.
  const ClickCase cases[] = {
      {"an item's corner", Menu(false), L, 20, 14, true, {1, kChooseItemScan}},
      {"its other corner", Menu(false), L, 89, 33, true, {1, kChooseItemScan}},
      {"where two items overlap, the later one", Menu(false), L, 95, 20, true, {2, kChooseItemScan}},
      {"the last item", Menu(false), L, 300, 33, true, {3, kChooseItemScan}},
      {"beside the items", Menu(false), L, 19, 14, false, {}},
      {"just below them", Menu(false), L, 50, 34, false, {}},
      {"between items", Menu(false), L, 180, 20, false, {}},
      {"right in a menu that Esc does not leave", Menu(false), R, 50, 20, false, {}},
      {"right in a menu that Esc leaves", Menu(true), R, 50, 20, true, {27, 0}},
      {"anywhere at a wait for any key", anyKey, L, 5, 300, true, {13, 0}},
      {"right at a wait for any key", anyKey, R, 5, 300, true, {27, 0}},
      {"a yes/no question", yesNo, L, 50, 20, false, {}},
      {"a number line", line, L, 50, 70, false, {}},
  };
  for (const ClickCase& c : cases) {
    const std::optional<KeyPair> k = KeyForClick(c.wait, c.button, c.x, c.y);
    ASSERT_EQ(k.has_value(), c.sends) << c.name;
    if (!k) continue;
    EXPECT_EQ(k->ascii, c.key.ascii) << c.name;
    EXPECT_EQ(k->scan, c.key.scan) << c.name;
  }
}

TEST(PointerTest, TheWheelMovesAsUpAndDownInMenusOnly) {
  // Gives -1 as soon as one key differs, so a single comparison checks both the number of keys and
  // their scan code.
  const auto count = [](const std::vector<KeyPair>& keys, uint8_t scan) {
    for (const KeyPair& k : keys)
      if (k.ascii != 0 || k.scan != scan) return -1;
    return static_cast<int>(keys.size());
  };
  KeyWait screen = Menu(false);
  screen.kind = WaitKind::kEntryScreen;
  EXPECT_EQ(count(KeysForWheel(Menu(false), 3), 80), 3);
  EXPECT_EQ(count(KeysForWheel(screen, -2), 72), 2);
  EXPECT_TRUE(KeysForWheel(Menu(false), 0).empty());
  EXPECT_EQ(count(KeysForWheel(Menu(false), 1000), 80), kMaxWheelNotches);
  // The lowest int has no positive counterpart, so the notch count must be limited without simply
  // negating it.
  EXPECT_EQ(count(KeysForWheel(Menu(false), std::numeric_limits<int>::min()), 72), kMaxWheelNotches);
  KeyWait line;
  line.kind = WaitKind::kFormulaLine;
  EXPECT_TRUE(KeysForWheel(line, 2).empty());
  EXPECT_TRUE(KeysForWheel(KeyWait{}, 2).empty());
}

}  // namespace
}  // namespace talmo
