// What the program tells the host at the key waits of its screens, run
// whole from the main menu: the kind of each wait, the keys that act there
// and the rectangles a click chooses, worked out from the screens' layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/headless/replay_script.h"
#include "shell/startup.h"
#include "tests/ui/waits_seen.h"

namespace talmo {
namespace {

// The run of the script on the adapter, of the program as described (the
// additions' questions would stand between the waits counted here): the
// description at every key wait.
std::vector<KeyWait> WaitsOf(const char* script, Adapter adapter) {
  HeadlessOptions options;
  options.adapter = adapter;
  WaitsSeen host(ParseReplayScript(script), options);
  try {
    RunTalmo(host, StartRecord{.classic = true});
  } catch (const ScriptExhausted&) {
  }
  return host.seen;
}

struct Keys {
  bool help = false, calculator = false, greek = false, escape = false, finish = false;
};

void ExpectKeys(const KeyWait& w, WaitKind kind, Keys k, int wait) {
  SCOPED_TRACE(testing::Message() << "key wait " << wait);
  EXPECT_EQ(w.kind, kind);
  EXPECT_EQ(w.help, k.help);
  EXPECT_EQ(w.calculator, k.calculator);
  EXPECT_EQ(w.greek, k.greek);
  EXPECT_EQ(w.escape, k.escape);
  EXPECT_EQ(w.finish, k.finish);
  EXPECT_FALSE(w.statement);
}

// Items side by side or one under another: (x1, y1, x2, y2) and their
// numbers from 1.
std::vector<WaitTarget> Items(std::vector<std::vector<int>> rects) {
  std::vector<WaitTarget> out;
  for (size_t i = 0; i < rects.size(); ++i) {
    const std::vector<int>& r = rects[i];
    out.push_back({static_cast<int16_t>(r[0]), static_cast<int16_t>(r[1]), static_cast<int16_t>(r[2]),
                   static_cast<int16_t>(r[3]), static_cast<int>(i) + 1});
  }
  return out;
}

// The consultant's ten buttons run up the page from the right: item i at
// x = maxX - 24 i, y = 74 + 26 (i - 1), from x - 369 to x - 10 and 16 high.
std::vector<WaitTarget> ConsultantItems(int maxX) {
  std::vector<std::vector<int>> rects;
  for (int i = 1; i <= 10; ++i) {
    const int x = maxX - 24 * i, y = 74 + 26 * (i - 1);
    rects.push_back({x - 369, y, x - 10, y + 16});
  }
  return Items(rects);
}

// The menu of graphs at (centreX - 200, centreY - 120): five buttons from
// x 40 to 360, item i from y 26 + 40 (i - 1), 29 high.
std::vector<WaitTarget> GraphItems(int centreX, int centreY) {
  std::vector<std::vector<int>> rects;
  for (int i = 1; i <= 5; ++i) {
    const int x = centreX - 200, y = centreY - 120 + 26 + 40 * (i - 1);
    rects.push_back({x + 40, y, x + 360, y + 29});
  }
  return Items(rects);
}

struct Screen {
  Adapter adapter;
  std::vector<WaitTarget> mainMenu, calcMenu, consultant, graphs;
};

// The main menu's buttons stand at y 46 + 185 + 14 to 46 + 185 + 33, the
// typical calculation's at 196 + 14 to 196 + 33, at the lefts and rights
// of their builder's row (labels' widths + 28, spread evenly).
TEST(KeyWaitsTest, TheMenusAndTheDemonstrationTellTheirKeysAndItems) {
  const Screen screens[] = {
      {Adapter::Ega,
       Items({{20, 245, 228, 264}, {267, 245, 414, 264}, {453, 245, 619, 264}}),
       Items({{20, 210, 218, 229}, {249, 210, 424, 229}, {455, 210, 619, 229}}), ConsultantItems(639),
       GraphItems(319, 174)},
      {Adapter::Hercules,
       Items({{20, 245, 228, 264}, {307, 245, 454, 264}, {533, 245, 699, 264}}),
       Items({{20, 210, 218, 229}, {289, 210, 464, 229}, {535, 210, 699, 229}}), ConsultantItems(719),
       GraphItems(359, 173)},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.adapter == Adapter::Ega ? "EGA" : "Hercules");
    const std::vector<KeyWait> w = WaitsOf(
        "F1 Enter Esc End Enter Enter "  // the consultant, a page, its way out
        "Right Enter Enter "             // the typical calculation's demonstration
        "\" \" \"y\" Enter \" \" End Enter \"y\" \" \" "
        "Right Right Enter Right Enter",
        s.adapter);
    ASSERT_EQ(w.size(), 22u);
    ExpectKeys(w[0], WaitKind::kMenu, {.help = true}, 1);
    EXPECT_EQ(w[0].targets, s.mainMenu);
    EXPECT_EQ(w[0].current, 1);
    // The consultant serves no function key and Esc leads nowhere there.
    ExpectKeys(w[1], WaitKind::kMenu, {}, 2);
    EXPECT_EQ(w[1].targets, s.consultant);
    ExpectKeys(w[2], WaitKind::kAnyKey, {.escape = true}, 3);  // a page
    EXPECT_EQ(w[3].current, 2);  // the next item, when the page is left
    EXPECT_EQ(w[4].current, 10);
    ExpectKeys(w[5], WaitKind::kAnyKey, {.escape = true}, 6);  // the closing text
    EXPECT_EQ(w[6].targets, s.mainMenu);
    EXPECT_EQ(w[7].current, 2);
    ExpectKeys(w[8], WaitKind::kMenu, {.help = true}, 9);
    EXPECT_EQ(w[8].targets, s.calcMenu);
    ExpectKeys(w[9], WaitKind::kAnyKey, {.escape = true}, 10);  // the animation's key
    ExpectKeys(w[10], WaitKind::kYesNo, {}, 11);                 // F1 is off in the animation
    ExpectKeys(w[11], WaitKind::kMenu, {.help = true}, 12);
    EXPECT_EQ(w[11].targets, s.graphs);
    ExpectKeys(w[12], WaitKind::kAnyKey, {.help = true, .escape = true}, 13);  // a graph
    EXPECT_EQ(w[13].current, 2);
    ExpectKeys(w[15], WaitKind::kYesNo, {.help = true}, 16);
    ExpectKeys(w[16], WaitKind::kAnyKey, {.help = true, .escape = true}, 17);  // the table
    EXPECT_EQ(w[17].targets, s.calcMenu);
    EXPECT_EQ(w[20].targets, s.mainMenu);
  }
}

// The training's answer: a formula line of the answer panel, 20 pixels
// inside its sides (margin 110) and 24 below its top (centreY + 56), 28
// high; Esc does not leave it.
TEST(KeyWaitsTest, ATrainingAnswerIsAFormulaLineThatEscDoesNotLeave) {
  struct Case {
    Adapter adapter;
    WaitTarget line;
  } cases[] = {{Adapter::Ega, {130, 254, 509, 282, 0}}, {Adapter::Hercules, {130, 253, 589, 281, 0}}};
  for (const Case& c : cases) {
    // The training's greeting, the opening picture and the animation's
    // prompt wait for any key first.
    const std::vector<KeyWait> w = WaitsOf("Enter Enter Enter Enter", c.adapter);
    ASSERT_EQ(w.size(), 5u);
    for (int i = 1; i <= 3; ++i) ExpectKeys(w[i], WaitKind::kAnyKey, {.escape = true}, i + 1);
    ExpectKeys(w[4], WaitKind::kFormulaLine, {.help = true, .greek = true}, 5);
    EXPECT_EQ(w[4].line, c.line);
    EXPECT_TRUE(w[4].targets.empty());
  }
}

}  // namespace
}  // namespace talmo
