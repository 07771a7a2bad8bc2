#include "manipulator/choose_variant.h"

#include <gtest/gtest.h>

#include <fstream>

#include "formula/variables.h"
#include "manipulator/student_file.h"
#include "tests/manipulator/manipulator_fixture.h"

namespace talmo {
namespace {

constexpr int kY0 = 244;

// Answers to the load questions of a new student's variant: first time, yes.
Keys FirstVisit() { return Keys().Enter(); }
// Surname and group typed on Latin keys, each confirmed.
Keys Identity() { return Keys().Type("bdfyjd").Enter().Enter().Type("v-21").Enter().Enter(); }

// The training a new variant begins with, counted; it must come after the
// identity.
int trainings = 0;
std::string nameAtTraining;
void CountTraining() {
  ++trainings;
  nameAtTraining = Cp866ToUtf8(variantState().studentName);
}

class ChooseVariantTest : public ManipulatorTest {
 protected:
  // The screens of a fresh program with the training counted in place of
  // the real one.
  void StartChoosing(const Keys& keys) {
    trainings = 0;
    nameAtTraining.clear();
    StartScreens(keys);
    SetTrainingForTesting(CountTraining);
  }
};

TEST(ReadVariantNumber, ReadsTheLeadingDecimalInteger) {
  struct Case {
    const char* text;
    int number;
  } cases[] = {{"7", 7},   {"7x", 7}, {"  12", 12}, {"+3", 3},  {"-7", -7}, {"", 0},
               {"ab", 0},  {"x7", 0}, {"031", 31},  {"32", 32}, {"65543", 32768}, {"99999999999", 32768}};
  for (const Case& c : cases) EXPECT_EQ(ReadVariantNumber(c.text), c.number) << c.text;
}

TEST_F(ChooseVariantTest, RefusesNumbersOutsideTheVariantsSilentlyAndReads7xAs7) {
  const Keys keys = Keys()
                        .Type("0").Enter().Type("32").Enter().Type("45").Enter().Type("ab").Enter()
                        .Type("65543").Enter()
                        .Type("7x").Enter().Type("n")  // not sure: the line starts again, empty
                        .Type("7x").Enter().Enter()
                        .Then(FirstVisit())
                        .Then(Identity());
  StartChoosing(keys);
  const std::string& text = ChooseVariant(kY0);
  const VariantState& v = variantState();
  EXPECT_EQ(text, "7x");
  EXPECT_EQ(v.currentVariant, 7);
  EXPECT_EQ(v.variantTitle, "Вариант 7x"_cp866);
  EXPECT_EQ(Cp866ToUtf8(v.studentName), "иванов");
  EXPECT_EQ(Cp866ToUtf8(v.studentGroup), "м-21");
  EXPECT_EQ(Cp866ToUtf8(v.fullTitle), "Вариант 7x.  иванов, гр. м-21");
  EXPECT_FALSE(keyboard().cyrillicInput);
  // Only the two numbers 7x were asked about; the others brought no message.
  EXPECT_EQ(TimesDrawn("Вы уверены?"), 2 + 2);
  EXPECT_EQ(TimesDrawn("Введите номер своего варианта:"), 1);
  EXPECT_TRUE(Drew("Вы впервые решаете эту задачу?"));
  // A new variant: its data at their defaults, every formula absent, the
  // manipulator's names installed.
  EXPECT_DOUBLE_EQ(valueTable()[2], 0.953);
  EXPECT_DOUBLE_EQ(v.data.tau, 1.2);
  for (const FormulaSlot& s : v.slots) EXPECT_TRUE(s.absent);
  EXPECT_EQ(variableTable().lastIndex, 13);
  EXPECT_EQ(trainings, 1);
  EXPECT_EQ(nameAtTraining, "иванов");
  EXPECT_EQ(KeysRead(), keys.size());
}

TEST_F(ChooseVariantTest, ThirtyOneIsTheDemonstration) {
  StartChoosing(Keys().Type("31").Enter().Enter());
  valueTable()[2] = 1.3;
  ChooseVariant(kY0);
  const VariantState& v = variantState();
  EXPECT_EQ(v.currentVariant, 0);
  EXPECT_EQ(v.variantTitle, "Вариант 31"_cp866);
  EXPECT_EQ(v.fullTitle, v.variantTitle);
  EXPECT_FALSE(Drew("Вы впервые решаете эту задачу?"));
  EXPECT_FALSE(Drew("Пожалуйста, введите Вашу фамилию и инициалы:"));
  EXPECT_DOUBLE_EQ(valueTable()[2], 0.953);
  EXPECT_EQ(trainings, 0);
  EXPECT_EQ(v.structure.q3, 1);
  EXPECT_EQ(v.structure.support, 0);
  EXPECT_EQ(v.pivotX, 319);
  EXPECT_EQ(v.pivotY, 174);
}

// A student who has worked on variant 7.
void WorkedOnVariant7() {
  VariantState& v = variantState();
  v.currentVariant = 7;
  v.variantText = "7";
  SetVariantTitle("7");
  v.studentName = "Петров"_cp866;
  v.studentGroup = "Т-3"_cp866;
  SetVariantDefaults(false);
  valueTable()[2] = 1.1;
  v.data.xDtau = 2.5;
  v.slots[0].absent = false;
  v.slots[0].text = "#w#<1z#==r#<1#="_cp866;
  v.slots[0].code = {10, 2, -1};
}

TEST_F(ChooseVariantTest, TheSameNumberAgainKeepsDataFormulasAndIdentity) {
  StartChoosing(Keys().Type("7").Enter().Enter());
  WorkedOnVariant7();
  ChooseVariant(kY0);
  const VariantState& v = variantState();
  EXPECT_EQ(v.currentVariant, 7);
  EXPECT_DOUBLE_EQ(valueTable()[2], 1.1);
  EXPECT_DOUBLE_EQ(v.data.xDtau, 2.5);
  EXPECT_FALSE(v.slots[0].absent);
  EXPECT_EQ(v.slots[0].code, (std::vector<int16_t>{10, 2, -1}));
  EXPECT_EQ(Cp866ToUtf8(v.fullTitle), "Вариант 7.  Петров, гр. Т-3");
  EXPECT_FALSE(Drew("Вы впервые решаете эту задачу?"));
  EXPECT_EQ(trainings, 0);
  EXPECT_EQ(KeysRead(), 3u);
}

TEST_F(ChooseVariantTest, AnotherNumberOffersToSaveTheOldVariantAndStartsAfresh) {
  const Keys keys = Keys()
                        .Type("8").Enter().Enter()
                        .Esc().Type("n")  // Esc is no answer to the save offer; no is
                        .Then(FirstVisit())
                        .Then(Identity());
  StartChoosing(keys);
  WorkedOnVariant7();
  ChooseVariant(kY0);
  const VariantState& v = variantState();
  EXPECT_TRUE(Drew("Хотите ли Вы сохранить данные варианта 7?"));
  EXPECT_EQ(v.currentVariant, 8);
  EXPECT_DOUBLE_EQ(valueTable()[2], 0.953);
  // Variant 8's own start: D ends at (0, 0).
  EXPECT_DOUBLE_EQ(v.data.xDtau, 0);
  for (const FormulaSlot& s : v.slots) {
    EXPECT_TRUE(s.absent);
    EXPECT_TRUE(s.text.empty());
  }
  EXPECT_EQ(Cp866ToUtf8(v.studentName), "иванов");
  EXPECT_EQ(KeysRead(), keys.size());
}

TEST_F(ChooseVariantTest, ANewVariantLoadsTheStudentsFile) {
  UseScratchFolder();
  const Keys keys = Keys()
                        .Type("7").Enter().Enter()
                        .Type("n")  // not the first time
                        .Enter()    // a file: yes
                        .Type("work").Enter().Enter()
                        .Then(Identity());
  // The file as a save of variant 7 left it, then a fresh program.
  StartChoosing(Keys());
  WorkedOnVariant7();
  ASSERT_TRUE(SaveStudentFile(7, "work").success);
  StartChoosing(keys);

  ChooseVariant(kY0);
  const VariantState& v = variantState();
  EXPECT_EQ(v.currentVariant, 7);
  EXPECT_DOUBLE_EQ(valueTable()[2], 1.1);
  EXPECT_DOUBLE_EQ(v.data.xDtau, 2.5);
  EXPECT_FALSE(v.slots[0].absent);
  EXPECT_EQ(v.slots[0].text, "#w#<1z#==r#<1#="_cp866);
  EXPECT_TRUE(v.slots[1].absent);
  // The loaded formula's target has its value for the formulas to come.
  EXPECT_TRUE(HasValue(variableTable().entries[10]));
  EXPECT_FALSE(HasValue(variableTable().entries[11]));
  EXPECT_EQ(KeysRead(), keys.size());
}

}  // namespace
}  // namespace talmo
