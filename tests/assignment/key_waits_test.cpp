// What the assignment check's entry screen tells the host: its nine fields
// where the builder's rows put them, F1, F2 and F10, and the number line.
#include <gtest/gtest.h>

#include "assignment/assignment_check.h"
#include "assignment/assignment_state.h"
#include "tests/tools/tools_fixture.h"

namespace talmo {
namespace {

class CheckKeyWaitsTest : public ToolsTest {
 protected:
  void ResetState() override { ResetAssignmentState(); }
};

// The panel stands at (centreX - 300, 20); the fields A and B are the rows
// (50, 92)-(97, 112) and (175, 92)-(222, 112); the number line is the input
// area (330, 72)-(506, 127) less 22 at the sides, 23 at the top and 11 at
// the foot.
TEST_F(CheckKeyWaitsTest, TheEntryScreenNamesItsFieldsAndKeys) {
  struct Case {
    Adapter adapter;
    WaitTarget a, b, line;
  } cases[] = {
      {Adapter::Ega, {69, 112, 116, 132, 1}, {194, 112, 241, 132, 2}, {371, 115, 503, 136, 0}},
      {Adapter::Hercules, {109, 112, 156, 132, 1}, {234, 112, 281, 132, 2}, {411, 115, 543, 136, 0}},
  };
  for (const Case& c : cases) {
    std::vector<KeyWait> seen(4);
    std::vector<std::function<void()>> probes;
    for (size_t i = 0; i < seen.size(); ++i) probes.push_back([this, &seen, i] { seen[i] = headless().lastWait(); });
    StartTools({Key(13), Key('3'), Key(13), Ext(key::kF10)}, std::move(probes), c.adapter);
    CheckParameters p = DefaultCheckParameters();
    EnterCheckParameters(p);
    const KeyWait& screen = seen[0];
    EXPECT_EQ(screen.kind, WaitKind::kEntryScreen);
    EXPECT_TRUE(screen.help && screen.calculator && screen.finish);
    EXPECT_FALSE(screen.escape);
    ASSERT_EQ(screen.targets.size(), 9u);
    EXPECT_EQ(screen.targets[0], c.a);
    EXPECT_EQ(screen.targets[1], c.b);
    EXPECT_EQ(seen[1].kind, WaitKind::kNumber);
    EXPECT_TRUE(seen[1].help);
    EXPECT_FALSE(seen[1].escape || seen[1].greek || seen[1].calculator);
    EXPECT_EQ(seen[1].line, c.line);
    EXPECT_EQ(seen[3].kind, WaitKind::kEntryScreen);
  }
}

}  // namespace
}  // namespace talmo
