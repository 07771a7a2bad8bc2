#include "tools/calculator.h"

#include <string>

#include "formula/variables.h"
#include "platform/cp866.h"
#include "text/direct_video.h"
#include "text/text_engine.h"
#include "tools_fixture.h"

namespace talmo {
namespace {

constexpr uint8_t kEnter = 13, kEsc = 27, kF3 = 61, kF4 = 62;

// The caller's field the calculator is drawn over.
constexpr int kX1 = 100, kY1 = 60, kX2 = 540, kY2 = 110;

std::vector<KeyPair> Typed(const std::string& text) {
  std::vector<KeyPair> keys;
  for (const char c : text) keys.push_back(Key(static_cast<uint8_t>(c)));
  return keys;
}
std::vector<KeyPair> operator+(std::vector<KeyPair> a, const std::vector<KeyPair>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Item 1, the expression's keys, Enter, yes; the result box waits for a key.
std::vector<KeyPair> Compute(const std::vector<KeyPair>& expression) {
  return std::vector<KeyPair>{Key(kEnter)} + expression + std::vector<KeyPair>{Key(kEnter), Key('y'), Key(' ')};
}
// Right to item 2 and Enter close the calculator.
const std::vector<KeyPair> kClose = {Ext(key::kRight), Key(kEnter)};

class CalculatorTest : public ToolsTest {
 protected:
  // The number the result box showed: the text drawn right after the label.
  std::vector<std::string> Results() {
    std::vector<std::string> results;
    const std::vector<std::string> texts = TextsDrawn();
    for (size_t i = 0; i + 1 < texts.size(); ++i)
      if (texts[i] == "Результат:") results.push_back(texts[i + 1]);
    return results;
  }
  // Whether item i's button shows the highlight: the accent's checkerboard
  // over the panel colour, right of its text.
  bool Highlighted(int item) {
    MenuDescriptor menu;
    BuildCalculatorMenu(menu, kX2 - kX1, kY2 - kY1);
    const int x = kX1 + menu.entries[item].x2 - 10, y = kY1 + menu.entries[item].y1 + 8;
    return Count(x, y, x + 1, y, colourRoles().accentColour) == 1 &&
           Count(x, y, x + 1, y, colourRoles().panelColour) == 1;
  }
};

struct Case {
  const char* name;
  std::vector<KeyPair> keys;
  const char* shown;
};

TEST_F(CalculatorTest, ResultsWithFiveDecimals) {
  const Case cases[] = {
      {"2#p", {Key('2'), Ext(kF3), Key('p')}, "6.28319"},
      {"sin30^o", Typed("sin30") + std::vector<KeyPair>{Ext(kF4), Key('o')}, "0.50000"},
      {"1/0", Typed("1/0"), "0.00000"},
      {"r#<1#= before any data", {Key('r'), Ext(key::kDown), Key('1'), Ext(key::kUp)}, "0.00000"},
      {"r#<2#=*v#<My#=",
       {Key('r'), Ext(key::kDown), Key('2'), Ext(key::kUp), Key('*'), Key('v'), Ext(key::kDown),
        Key('M'), Key('y'), Ext(key::kUp)},
       "-3.75000"},
      {"-2.5", Typed("-2.5"), "-2.50000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartTools(Compute(c.keys) + kClose);
    valueTable()[3] = 1.5;   // r2
    valueTable()[9] = -2.5;  // vMy
    OpenCalculator(kX1, kY1, kX2, kY2);
    EXPECT_EQ(Results(), std::vector<std::string>{c.shown});
    EXPECT_EQ(headless().stepsLeft(), 0u);
    TearDown();
  }
}

// A root of a negative number, the logarithm of zero and an overflow have no
// finite value: the box shows the dash and the remark, never "nan" or "inf".
TEST_F(CalculatorTest, ResultsWithoutValueShowTheDashAndTheRemark) {
  for (const char* expression : {"sqrt(0-1)", "ln0", "exp1000", "0-exp1000"}) {
    SCOPED_TRACE(expression);
    StartTools(Compute(Typed(expression)) + kClose);
    OpenCalculator(kX1, kY1, kX2, kY2);
    ASSERT_EQ(Results().size(), 1u);
    for (const std::string& t : TextsDrawn()) {
      EXPECT_EQ(t.find("nan"), std::string::npos) << t;
      EXPECT_EQ(t.find("inf"), std::string::npos) << t;
    }
    EXPECT_TRUE(Drew("нет решения при этих данных"));
    TearDown();
  }
  StartTools(Compute(Typed("sqrt4")) + kClose);
  OpenCalculator(kX1, kY1, kX2, kY2);
  EXPECT_EQ(Results(), std::vector<std::string>{"2.00000"});
  EXPECT_FALSE(Drew("нет решения при этих данных"));
}

// The result box runs from x 119 to 519 and its number starts at 228; the
// digits are 8 pixels wide, so 35 characters end inside its double frame.
// A longer number is written in exponent form; nothing of it may stay on the
// caller's screen (yellow here, so that the black digits show) above its
// field, which starts at y 60, once the box goes.
TEST_F(CalculatorTest, NumbersTooLongForTheBoxAreWrittenInExponentForm) {
  const struct {
    const char* expression;
    const char* shown;
  } cases[] = {
      {"exp50", "5184705528587072045056.00000"},
      {"exp100", "2.68812e+43"},
      {"0-exp100", "-2.68812e+43"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    int inkBesideTheBox = -1;
    std::vector<std::function<void()>> probes(std::string(c.expression).size() + 4);
    // While the box waits for its key: pixels right of it that changed.
    probes.back() = [&] { inkBesideTheBox = 120 * 46 - Count(520, 10, 639, 55, 14); };
    StartTools(Compute(Typed(c.expression)) + kClose, std::move(probes));
    FillBoxFast(0, 0, 639, 349, 14);
    OpenCalculator(kX1, kY1, kX2, kY2);
    EXPECT_EQ(Results(), std::vector<std::string>{c.shown});
    EXPECT_EQ(inkBesideTheBox, 0);
    EXPECT_EQ(Count(0, 0, 639, kY1 - 1, 14), 640 * kY1);
    TearDown();
  }
}

TEST_F(CalculatorTest, ControlFormulaNameIsUnknownAndEscReturnsToTheMenu) {
  const std::vector<KeyPair> omega = {Ext(kF3), Key('w'), Ext(key::kDown), Key('1'), Key('z'),
                                      Ext(key::kUp), Key(kEnter)};
  int menuReads = 0;
  std::vector<std::function<void()>> probes(12);
  // After the message: the line waits for correction with the other prompt.
  probes[8] = [&] {
    EXPECT_TRUE(Drew("Неизвестная переменная : \"ω1z\""));
    EXPECT_TRUE(Drew("Исправьте выражение:"));
  };
  // Esc left the dialog; after one more key the menu waits on item 1.
  probes[10] = [&] {
    ++menuReads;
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(2));
  };
  StartTools(std::vector<KeyPair>{Key(kEnter)} + omega + std::vector<KeyPair>{Key(kEsc), Key('x')} + kClose,
             std::move(probes));
  OpenCalculator(kX1, kY1, kX2, kY2);
  EXPECT_EQ(menuReads, 1);
  EXPECT_TRUE(Results().empty());
  EXPECT_EQ(headless().stepsLeft(), 0u);
}

TEST_F(CalculatorTest, NoToTheQuestionKeepsTheLine) {
  StartTools(std::vector<KeyPair>{Key(kEnter)} + Typed("1+1") +
             std::vector<KeyPair>{Key(kEnter), Key('n')} + Typed("+1") +
             std::vector<KeyPair>{Key(kEnter), Key('y'), Key(' ')} + kClose);
  OpenCalculator(kX1, kY1, kX2, kY2);
  EXPECT_TRUE(Drew("Вы уверены?"));
  EXPECT_TRUE(Drew("Исправьте выражение:"));
  EXPECT_EQ(Results(), std::vector<std::string>{"3.00000"});
}

TEST_F(CalculatorTest, F1InTheEditorOpensTheConsultantAndKeepsTheLine) {
  // In the consultant: End, Enter on the way out, a key for its farewell.
  StartTools(std::vector<KeyPair>{Key(kEnter), Key('4'), Ext(key::kF1), Ext(key::kEnd), Key(kEnter),
                                  Key('x')} +
             Typed("/8") + std::vector<KeyPair>{Key(kEnter), Key('y'), Key(' ')} + kClose);
  OpenCalculator(kX1, kY1, kX2, kY2);
  EXPECT_TRUE(Drew("Успехов Вам!"));
  EXPECT_EQ(Results(), std::vector<std::string>{"0.50000"});
}

TEST_F(CalculatorTest, CallersSlotsComeBack) {
  static const char* const kShared[16] = {"#p", "^o", "u", "#a", "#b", "Ё", "Ё", "Ё",
                                          "a",  "b",  "Ё", "Ё", "Ё", "V#<A#=", "Ё", "V#<B#="};
  const std::string expression = "2.5+3.5*1.5";
  std::vector<double> during;
  // Read 0 chooses the item; then the expression, Enter and yes; the result
  // box waits for the next key.
  std::vector<std::function<void()>> probes(expression.size() + 4);
  probes[expression.size() + 3] = [&] { during.assign(valueTable().begin() + 10, valueTable().begin() + 16); };
  StartTools(Compute(Typed(expression)) + kClose, std::move(probes));
  InstallVariables(variableTable(), kShared, 16, -1);
  for (int slot = 10; slot < 20; ++slot) valueTable()[slot] = 100 + slot;
  const VariableTable namesBefore = variableTable();
  OpenCalculator(kX1, kY1, kX2, kY2);
  EXPECT_EQ(Results(), std::vector<std::string>{"7.75000"});
  // The constants and the intermediate results went into slots 10 and up.
  ASSERT_EQ(during.size(), 6u);
  EXPECT_EQ(during[0], 2.5);
  EXPECT_EQ(during[1], 3.5);
  EXPECT_EQ(during[2], 1.5);
  for (int slot = 10; slot < 16; ++slot) EXPECT_EQ(valueTable()[slot], 100 + slot) << "slot " << slot;
  EXPECT_EQ(variableTable().lastIndex, namesBefore.lastIndex);
  for (int i = 0; i < 16; ++i) EXPECT_STREQ(variableTable().entries[i].name, namesBefore.entries[i].name);
}

TEST_F(CalculatorTest, MenuF1OpensTheConsultantWithWhiteEdges) {
  int light = -1;
  std::vector<std::function<void()>> probes(3);
  probes[1] = [&] { light = colourRoles().lightColour; };
  StartTools(std::vector<KeyPair>{Ext(key::kF1), Ext(key::kEnd), Key(kEnter), Key('x')} + kClose,
             std::move(probes));
  OpenCalculator(kX1, kY1, kX2, kY2);
  EXPECT_EQ(light, 15);
  EXPECT_TRUE(Drew("Успехов Вам!"));
  EXPECT_EQ(colourRoles().lightColour, 15);
  EXPECT_EQ(colourRoles().shadowColour, 8);
}

TEST(CalculatorMenu, Layout) {
  ResetToolsState();
  MenuDescriptor menu;
  BuildCalculatorMenu(menu, 440, 50);
  EXPECT_EQ(menu.itemCount, 2);
  EXPECT_EQ(menu.lastEntry, 2);
  EXPECT_EQ(menu.entries[0].x2, 440);
  EXPECT_EQ(menu.entries[0].y2, 50);
  EXPECT_EQ(menu.entries[0].frameType, 7);
  EXPECT_EQ(menu.entries[0].textY, 1);
  EXPECT_EQ(menu.entries[0].textX, (440 - TextWidth("^rКАЛЬКУЛЯТОР^D приветствует Вас^3!"_cp866)) / 2);
  const int w1 = TextWidth("^rВ^Dычислить выражение"_cp866) + 40;
  const int w2 = TextWidth("^rЗ^Dавершить вычисления"_cp866) + 40;
  const int gap = (440 - w1 - w2) / 3;
  EXPECT_EQ(menu.entries[1].x1, gap);
  EXPECT_EQ(menu.entries[1].x2, gap + w1);
  EXPECT_EQ(menu.entries[2].x1, 2 * gap + w1);
  EXPECT_EQ(menu.entries[2].x2, 2 * gap + w1 + w2);
  for (int item = 1; item <= 2; ++item) {
    EXPECT_EQ(menu.entries[item].y1, 22);
    EXPECT_EQ(menu.entries[item].y2, 39);
    EXPECT_EQ(menu.entries[item].textX, menu.entries[item].x1 + 20);
    EXPECT_EQ(menu.entries[item].textY, 19);
    EXPECT_EQ(menu.entries[item].frameType, 9);
    EXPECT_EQ(menu.entries[item].fillColour, 6);
  }
  EXPECT_EQ(menu.links[0].left, 2);
  EXPECT_EQ(menu.links[0].right, 2);
  EXPECT_EQ(menu.links[1].left, 1);
  EXPECT_EQ(menu.links[0].up, 1);
  EXPECT_EQ(menu.links[1].down, 2);
  // 0, 4 and 8 stay; the panel colour 6 and the accent 14 swap; the rest
  // as the default map.
  const uint8_t expectedMap[16] = {0, 6, 5, 4, 4, 2, 14, 0, 8, 14, 13, 12, 11, 10, 6, 8};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(menu.colourMap[c], expectedMap[c]) << "colour " << c;
}

}  // namespace
}  // namespace talmo
