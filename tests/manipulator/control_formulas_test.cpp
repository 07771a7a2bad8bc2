#include "manipulator/control_formulas.h"

#include <gtest/gtest.h>

#include "formula/evaluator.h"
#include "formula/formula_state.h"
#include "formula/variables.h"
#include "tests/manipulator/manipulator_fixture.h"

namespace talmo {
namespace {

constexpr uint8_t kF1 = 59;

// Typing a marked-up line as the student does: "#x" is F3 and x, "#<" the
// key Down, "#=" the key Up back to the middle level.
Keys Typed(const std::string& markup) {
  Keys k;
  for (size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] == '#' && i + 1 < markup.size()) {
      const char next = markup[++i];
      if (next == '<') k.Down();
      else if (next == '=') k.Up();
      else k.Greek(next);
    } else {
      k.Type(std::string(1, markup[i]));
    }
  }
  return k;
}

// Item 1 with a formula typed and confirmed.
Keys EnterFormula(const std::string& markup) { return Keys().Enter().Then(Typed(markup)).Enter().Enter(); }
// Item 3: the end of the entry (from item 1, Up goes round to item 3).
Keys Finish() { return Keys().Up().Enter(); }

const std::string kExample = "#w#<1z#==(v#<Mx#=cos#f#<2#=+v#<My#=sin#f#<2#=)/2r#<1#=sin(#f#<2#=-#f#<1#=)";

class ControlFormulasTest : public ManipulatorTest {
 protected:
  bool Run(const Keys& keys, std::vector<std::function<void()>> probes = {}, int variant = 7) {
    StartScreens(keys, std::move(probes));
    variantState().currentVariant = static_cast<int16_t>(variant);
    SetVariantDefaults(false);
    ApplyVariantStructure();
    const bool abandoned = EnterControlFormulas(menu);
    EXPECT_EQ(KeysRead(), keys.size());
    return abandoned;
  }
  MenuDescriptor menu;
};

TEST_F(ControlFormulasTest, TheInstructionsExampleCompilesInSlot1) {
  EXPECT_TRUE(Run(EnterFormula(kExample).Then(Finish())));
  const FormulaSlot& s = variantState().slots[0];
  ASSERT_FALSE(s.absent);
  EXPECT_EQ(Cp866ToUtf8(s.text), kExample);
  EXPECT_EQ(s.code, (std::vector<int16_t>{10, 8, 6, -11, -4, 9, 6, -10, -4, -2, 14, 2, -4, 6, 5, -3, -10, -4,
                                          -5, -1}));
  EXPECT_EQ(s.slotCount, 15);
  EXPECT_EQ(s.constants, std::vector<double>{2});
  EXPECT_TRUE(Drew("1. ω1z=(vMxcosφ2+vMysinφ2)/2r1sin(φ2-φ1)"));
  EXPECT_TRUE(Drew("Вы уверены?"));
  EXPECT_TRUE(variantState().slots[1].absent);
}

TEST_F(ControlFormulasTest, RefusedFormulasGetTheirMessages) {
  struct Case {
    const char* name;
    Keys before;  // formulas entered first
    std::string typed;
    std::string message;
  } cases[] = {
      {"no =", Keys(), "r#<1#=+1", "Формула должна иметь вид : < переменная > = < выражение >"},
      {"defined later", Keys(), "#w#<1z#==#w#<2z#=", "Еще не определено значение переменной \"ω2z\""},
      {"redefinition", EnterFormula("#w#<1z#==r#<1#="), "#w#<1z#==r#<2#=", "Попытка переопределить переменную \"ω1z\""},
      {"unknown", Keys(), "#w#<1z#==x", "Неизвестная переменная : \"x\""},
      {"syntax", Keys(), "#w#<1z#==r#<1#=+", "Синтаксическая ошибка в формуле"},
      {"bracket", Keys(), "#w#<1z#==(r#<1#=", "Закрывающая скобка не обнаружена в ожидаемом месте"},
  };
  for (const Case& c : cases) {
    // The refused line stays for correcting; Esc leaves its slot absent.
    Run(Keys().Then(c.before).Enter().Then(Typed(c.typed)).Enter().Esc().Then(Finish()));
    EXPECT_TRUE(Drew(c.message)) << c.name;
    EXPECT_TRUE(Drew("Исправьте формулу:")) << c.name;
    const int s = c.before.size() ? 1 : 0;
    EXPECT_TRUE(variantState().slots[s].absent) << c.name;
    EXPECT_EQ(Cp866ToUtf8(variantState().slots[s].text), c.typed) << c.name;
  }
}

const std::string kFormulas7[4] = {
    "#w#<1z#==-(v#<Mx#=cos#f#<2#=+v#<My#=sin#f#<2#=)/(2r#<1#=cos(#f#<2#=-#f#<1#=))",
    "#w#<2z#==(v#<My#=cos#f#<1#=-v#<Mx#=sin#f#<1#=)/(r#<2#=cos(#f#<2#=-#f#<1#=))",
    "#w#<3z#==-r#<1#=#w#<1z#=cos#f#<1#=/(r#<3#=cos#f#<3#=)",
    "v#<Cx#==-r#<1#=#w#<1z#=sin#f#<1#=-r#<3#=#w#<3z#=sin#f#<3#=",
};

TEST_F(ControlFormulasTest, FourFormulasJoinForTheSimulation) {
  Keys keys;
  for (const std::string& f : kFormulas7) keys.Then(EnterFormula(f));
  keys.Enter().Key('x');  // all entered: the note, until a key
  keys.Then(Finish());
  EXPECT_FALSE(Run(keys));
  EXPECT_TRUE(Drew("Вы же все формулы уже ввели! Выберите другой пункт меню"));
  // The joined code computes variant 7's controls; at r 0.953 0.847 0.457,
  // φ 0.9 3.37 2.87 and vM (0.3, −0.7) they are, worked out apart (and
  // checked there against M's and C's velocities by differentiating the
  // linkage numerically):
  const MergedCode& m = variantState().merged;
  EXPECT_EQ(m.firstTemp, 15);  // one constant, the 2 of formula 1
  JointAngle(1) = 0.9;
  JointAngle(2) = 3.37;
  JointAngle(3) = 2.87;
  valueTable()[8] = 0.3;
  valueTable()[9] = -0.7;
  ASSERT_GE(EvaluateCode(m.mergedCode, valueTable(), m.firstTemp, kValueSlots), 0);
  EXPECT_NEAR(valueTable()[10], -0.08961326874647851, 1e-12);
  EXPECT_NEAR(valueTable()[11], 1.0106576394551094, 1e-12);
  EXPECT_NEAR(valueTable()[12], -0.12058275546093797, 1e-12);
  EXPECT_NEAR(valueTable()[13], 0.0816804047252597, 1e-12);
}

// Variant 3's support C slides in a vertical guide: its fourth quantity is
// vCy, in the instructions and in the names the formulas may use.
TEST_F(ControlFormulasTest, AVerticalSupportAsksForVCy) {
  Run(Keys().Enter().Then(Typed("v#<Cx#==r#<1#=")).Enter().Esc().Then(Finish()), {}, 3);
  EXPECT_TRUE(Drew("Введите формулы для вычисления ω1z, ω2z, ω3z, vCy,"));
  EXPECT_FALSE(Drew("Введите формулы для вычисления ω1z, ω2z, ω3z, vCx,"));
  EXPECT_TRUE(Drew("Неизвестная переменная : \"vCx\""));
  EXPECT_TRUE(variantState().slots[0].absent);

  EXPECT_TRUE(Run(EnterFormula("v#<Cy#==r#<1#=").Then(Finish()), {}, 3));
  const FormulaSlot& s = variantState().slots[0];
  ASSERT_FALSE(s.absent);
  EXPECT_EQ(s.code, (std::vector<int16_t>{13, 2, -1}));
}

TEST_F(ControlFormulasTest, EscLeavesTheSlotAbsentAndItsTextComesBackToBeCorrected) {
  const Keys keys = Keys()
                        .Then(EnterFormula("#w#<1z#==r#<1#="))
                        .Then(EnterFormula("#w#<2z#==r#<2#="))
                        .Enter().Then(Typed("#w#<3z#==r#<3")).Esc()     // slot 3 left
                        .Enter().Then(Typed("#=")).Enter().Enter()      // offered again
                        .Then(Finish());
  EXPECT_TRUE(Run(keys));  // slot 4 never entered
  const VariantState& v = variantState();
  EXPECT_FALSE(v.slots[2].absent);
  EXPECT_EQ(v.slots[2].text, "#w#<3z#==r#<3#="_cp866);
  EXPECT_TRUE(v.slots[3].absent);
  EXPECT_EQ(TimesDrawn("Введите формулу:"), 3);
  EXPECT_EQ(TimesDrawn("Исправьте формулу:"), 1);
}

TEST_F(ControlFormulasTest, CorrectingAFormulaFreesItsVariableForItself) {
  const Keys keys = Keys()
                        .Then(EnterFormula("#w#<1z#==r#<1#="))
                        .Then(EnterFormula("#w#<2z#==#w#<1z#="))
                        .Down().Enter()                 // item 2
                        .Enter()                        // formula 1
                        .Backspace().Backspace().Backspace().Backspace().Type("2")  // r1 → 2
                        .Enter().Enter()
                        .Down().Enter();                // item 3
  EXPECT_TRUE(Run(keys));
  const VariantState& v = variantState();
  EXPECT_EQ(v.slots[0].text, "#w#<1z#==2"_cp866);
  EXPECT_EQ(v.slots[0].code, (std::vector<int16_t>{10, 14, -1}));
  EXPECT_EQ(v.slots[0].constants, std::vector<double>{2});
  EXPECT_FALSE(v.slots[1].absent);
  EXPECT_TRUE(Drew("Выберите номер исправляемой формулы:"));
}

// Slot 1 with three constants, slot 2 with two: slot 2's constants go to
// slots 17 and 18 and its words 14 and 15 become 17 and 18.
TEST(JoinFormulas, MovesEachSlotsConstantsAfterThePreviousOnes) {
  ResetManipulatorState();
  VariantState& v = variantState();
  v.slots[0] = {false, "", {10, 14, 15, -2, 16, -4, -1}, 17, {1.5, 2.5, 3.5}};
  v.slots[1] = {false, "", {11, 14, 10, -4, 15, -5, -1}, 16, {4.5, 5.5}};
  v.slots[2] = {false, "", {12, 2, -1}, 14, {0}};
  v.slots[3] = {false, "", {13, 11, -6, -1}, 14, {0}};
  ASSERT_TRUE(JoinFormulas());
  EXPECT_EQ(v.merged.mergedCode,
            (std::vector<int16_t>{10, 14, 15, -2, 16, -4, -1, 11, 17, 10, -4, 18, -5, -1, 12, 2, -1, 13, 11, -6, -1}));
  EXPECT_EQ(v.merged.mergedLength(), 21);
  EXPECT_EQ(v.merged.firstTemp, 19);
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(valueTable()[14 + i], 1.5 + i) << i;

  // Together more constants than the value table holds: nothing is joined.
  v.merged.mergedCode = {1};
  v.slots[0].slotCount = 14 + 200;
  v.slots[0].constants.assign(200, 1.0);
  v.slots[1].slotCount = 14 + 151;
  v.slots[1].constants.assign(151, 1.0);
  EXPECT_FALSE(JoinFormulas());
  EXPECT_EQ(v.merged.mergedCode, std::vector<int16_t>{1});
}

}  // namespace
}  // namespace talmo
