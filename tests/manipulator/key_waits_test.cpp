// What the typical calculation's screens tell the host at their key waits:
// the parameter screen with its fields, its number line, the calculator and
// the hidden strip opened from it, the control formulas' line and the file
// name boxes, each with the keys that act there.
#include <gtest/gtest.h>

#include "base/start_record.h"
#include "manipulator/control_formulas.h"
#include "manipulator/parameters.h"
#include "manipulator/student_file.h"
#include "tests/manipulator/manipulator_fixture.h"

namespace talmo {
namespace {

constexpr uint8_t kF2 = 60, kF10 = 68, kCtrlF10 = 103, kEnd = 79;

struct Expected {
  int key;  // the wait of this key (from 0)
  WaitKind kind;
  WaitKeys keys;
  bool greek = false;
};

class KeyWaitsTest : public ManipulatorTest {
 protected:
  // One probe a key: each keeps the description the host holds then.
  std::vector<std::function<void()>> Recording(size_t keys) {
    seen_.assign(keys, KeyWait{});
    std::vector<std::function<void()>> probes;
    for (size_t i = 0; i < keys; ++i) probes.push_back([this, i] { seen_[i] = headless().lastWait(); });
    return probes;
  }
  void Check(const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
      SCOPED_TRACE(testing::Message() << "key " << e.key);
      const KeyWait& w = seen_.at(e.key);
      EXPECT_EQ(w.kind, e.kind);
      EXPECT_EQ(w.help, e.keys.help);
      EXPECT_EQ(w.calculator, e.keys.calculator);
      EXPECT_EQ(w.escape, e.keys.escape);
      EXPECT_EQ(w.finish, e.keys.finish);
      EXPECT_EQ(w.statement, e.keys.statement);
      EXPECT_EQ(w.greek, e.greek);
    }
  }
  // The screens as described: the additions' questions (the gripper's
  // start at F10) would stand between the waits these tests count.
  void SetUpVariant(int variant) {
    SetStartRecord({.classic = true});
    variantState().currentVariant = static_cast<int16_t>(variant);
    SetVariantTitle("7");
    SetVariantDefaults(false);
    ApplyVariantStructure();
  }
  std::vector<KeyWait> seen_;
  MenuDescriptor menu;
};

// The screen stands at (centreX - 300, 0) = (19, 0); its fields are the
// labels of the builder's table (field 1 from (50, 92) to (97, 112), field 4
// from (185, 92) to (259, 112), field 16 from (50, 265) to (97, 285)); the
// number line is the input area (387, 245)-(563, 300) less 22 at the sides,
// 23 at the top and 11 at the foot. The calculator stands in the
// instructions' box (49, 16)-(550, 65), its buttons 22 to 39 below its top;
// its expression line 20 inside its panel (margin 110, top centreY + 56).
// The strip stands at (0, maxY - 51), its buttons 14 to 36 below. A key the
// screen's caller adds for every wait (F9 here) is not the calculator's.
TEST_F(KeyWaitsTest, TheParameterScreenAndWhatItOpens) {
  const Keys keys = Keys()
                        .Enter().Type("1").Enter()              // field 1: its number line
                        .Ext(kF2).Enter().Esc().Enter()         // the calculator, its line left with Esc
                        .Right().Enter()                        // its "Завершить вычисления"
                        .Ext(kCtrlF10).Ext(kEnd).Enter()        // the strip, left
                        .Ext(kF10);
  StartScreens(keys, Recording(keys.size()));
  SetUpVariant(7);
  {
    const ExtraWaitKeysScope extra({.statement = true});
    EnterManipulatorParameters(menu);
  }
  ASSERT_EQ(KeysRead(), keys.size());
  const WaitKeys screen{.help = true, .calculator = true, .finish = true, .statement = true};
  Check({
      {0, WaitKind::kEntryScreen, screen},
      {1, WaitKind::kNumber, {.help = true, .statement = true}},
      {2, WaitKind::kNumber, {.help = true, .statement = true}},
      {3, WaitKind::kEntryScreen, screen},
      {4, WaitKind::kMenu, {.help = true}},
      {5, WaitKind::kFormulaLine, {.help = true, .escape = true}, true},
      {6, WaitKind::kAnyKey, {.help = true, .escape = true}},
      {7, WaitKind::kMenu, {.help = true}},
      {9, WaitKind::kEntryScreen, screen},
      {10, WaitKind::kMenu, {.help = true, .calculator = true, .statement = true}},
      {12, WaitKind::kEntryScreen, screen},
  });
  const KeyWait& fields = seen_[0];
  ASSERT_EQ(fields.targets.size(), 16u);
  EXPECT_EQ(fields.targets[0], (WaitTarget{69, 92, 116, 112, 1}));
  EXPECT_EQ(fields.targets[3], (WaitTarget{204, 92, 278, 112, 4}));
  EXPECT_EQ(fields.targets[15], (WaitTarget{69, 265, 116, 285, 16}));
  EXPECT_EQ(fields.current, 1);
  EXPECT_EQ(seen_[1].line, (WaitTarget{428, 268, 560, 289, 0}));
  EXPECT_TRUE(seen_[1].targets.empty());
  const std::vector<WaitTarget>& calculator = seen_[4].targets;
  ASSERT_EQ(calculator.size(), 2u);
  for (const WaitTarget& t : calculator) {
    EXPECT_EQ(t.y1, 38);
    EXPECT_EQ(t.y2, 55);
    EXPECT_GT(t.x1, 68);
    EXPECT_LT(t.x2, 569);
  }
  EXPECT_LT(calculator[0].x2, calculator[1].x1);
  EXPECT_EQ(seen_[5].line, (WaitTarget{130, 254, 509, 282, 0}));
  EXPECT_EQ(seen_[10].targets, (std::vector<WaitTarget>{
                                   {40, 312, 143, 334, 1}, {270, 312, 373, 334, 2}, {500, 312, 582, 334, 3}}));
}

// The formula line stands 20 inside the panel of margin 20 at centreY - 39;
// Esc leaves it for the formula menu.
TEST_F(KeyWaitsTest, AControlFormulasLineIsLeftWithEsc) {
  const Keys keys = Keys().Enter().Esc().Up().Enter();
  StartScreens(keys, Recording(keys.size()));
  SetUpVariant(7);
  EnterControlFormulas(menu);
  ASSERT_EQ(KeysRead(), keys.size());
  Check({
      {0, WaitKind::kMenu, {.help = true}},
      {1, WaitKind::kFormulaLine, {.help = true, .escape = true}, true},
      {2, WaitKind::kMenu, {.help = true}},
  });
  EXPECT_EQ(seen_[1].line, (WaitTarget{40, 159, 599, 187, 0}));
}

// The wide input box at y0 = 244: the line from (60, y0 + 42) to
// (maxX - 60, y0 + 68). Esc leads back from the name of the file to save,
// not from the name of the file to load.
TEST_F(KeyWaitsTest, TheFileNameBoxesAndTheirQuestions) {
  const Keys save = Keys().Type("y").Esc().Type("y");
  StartScreens(save, Recording(save.size()));
  UseScratchFolder();
  OfferSave(7, nullptr, 244);
  ASSERT_EQ(KeysRead(), save.size());
  Check({
      {0, WaitKind::kYesNo, {.help = true}},
      {1, WaitKind::kName, {.help = true, .escape = true}},
      {2, WaitKind::kYesNo, {.help = true, .escape = true}},
  });
  EXPECT_EQ(seen_[1].line, (WaitTarget{60, 286, 579, 312, 0}));

  const Keys load = Keys().Type("n").Type("y").Type("*").Enter().Enter();
  StartScreens(load, Recording(load.size()));
  EXPECT_FALSE(OfferLoad(244));
  ASSERT_EQ(KeysRead(), load.size());
  Check({
      {0, WaitKind::kYesNo, {.help = true, .escape = true}},
      {2, WaitKind::kName, {.help = true}},
      {4, WaitKind::kYesNo, {.help = true, .escape = true}},
  });
  EXPECT_EQ(seen_[2].line, (WaitTarget{60, 286, 579, 312, 0}));
}

}  // namespace
}  // namespace talmo
