#include "formula/number_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "tests/formula/probe_host.h"
#include "text/direct_video.h"
#include "ui/help_entry.h"

namespace talmo {
namespace {

// The field (100, 200)-(500, 260); its entry area is (122, 223)-(478, 249).
constexpr int16_t kLeft = 100, kTop = 200, kRight = 500, kBottom = 260;
constexpr int kMessagePaper = 10;

int helpCalls = 0;
int lightDuringHelp = -1;
void CountingHelp() {
  ++helpCalls;
  lightDuringHelp = colourRoles().lightColour;
}

const char* const kIntegerSyntax = "Ошибка в записи целого числа"_cp866;
const char* const kRange = "Значение вне допустимого диапазона"_cp866;

class EnterNumberTest : public ProbedScreenTest {
 protected:
  double Enter(std::vector<KeyPair> keys, NumberKind kind, double least, double greatest,
               std::vector<std::function<void()>> probes = {}) {
    StartProbed(std::move(keys), std::move(probes));
    const double v = EnterNumber({kLeft, kTop, kRight, kBottom}, kind, least, greatest);
    EXPECT_EQ(headless().stepsLeft(), 0u) << "keys left unread";
    return v;
  }
  static std::vector<KeyPair> Line(const std::string& text, uint8_t end = key::kEnter) {
    std::vector<KeyPair> keys = Typed(text);
    keys.push_back(Key(end));
    return keys;
  }
  static std::vector<KeyPair> Join(std::vector<std::vector<KeyPair>> parts) {
    std::vector<KeyPair> keys;
    for (auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
    return keys;
  }
  static std::vector<KeyPair> Backspaces(int n) { return std::vector<KeyPair>(n, Key(key::kBackspace)); }

  // The paper of a message box in the band y 20 … 54: its leftmost column,
  // or −1 when no box stands there.
  int MessageBoxLeft() {
    for (int x = 0; x <= display().maxX; ++x)
      if (Count(x, 20, x, 54, kMessagePaper) > 0) return x;
    return -1;
  }
  static int ExpectedLeft(const char* text) {
    return display().centreX - TextWidth(text) / 2 - 20;
  }
};

TEST_F(EnterNumberTest, AcceptsAValueInRangeBoundsIncluded) {
  EXPECT_EQ(Enter(Line("12"), NumberKind::kInteger, 0, 100), 12.0);
  EXPECT_EQ(Enter(Line("-0.5"), NumberKind::kReal, -0.5, 1), -0.5);
  EXPECT_EQ(Enter(Line("1"), NumberKind::kReal, -0.5, 1), 1.0);
  EXPECT_EQ(Enter(Line("-32767"), NumberKind::kInteger, -40000, 0), -32767.0);
  // Esc counts as Enter.
  EXPECT_EQ(Enter(Line("7", key::kEsc), NumberKind::kInteger, 0, 10), 7.0);
  EXPECT_EQ(MessageBoxLeft(), -1);
}

TEST_F(EnterNumberTest, DrawsThePromptPanelAroundAnEmptyEntryArea) {
  int panel = -1, entry = -1;
  Enter(Line("3"), NumberKind::kInteger, 0, 9,
        {[&] {
          panel = Pixel(kLeft + 12, kTop + 16);
          entry = Count(kLeft + 22 + 16, kTop + 23, kRight - 22, kBottom - 11, 15);
        }});
  EXPECT_EQ(panel, colourRoles().panelColour);
  EXPECT_EQ(entry, 0);
}

TEST_F(EnterNumberTest, SyntaxErrorShowsItsMessageAndKeepsTheText) {
  int left = -2;
  const double v = Enter(Join({Line("1.5.0"), Backspaces(2), Line("")}), NumberKind::kReal, 0, 10,
                         {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          [&] { left = MessageBoxLeft(); }});
  EXPECT_EQ(left, ExpectedLeft("Ошибка в записи вещественного числа"_cp866));
  EXPECT_EQ(v, 1.5);
  EXPECT_EQ(MessageBoxLeft(), -1);
}

TEST_F(EnterNumberTest, SecondSyntaxErrorLeavesTheMessageAsItIs) {
  // A mark put into the box after the first error survives the second.
  int mark = -1;
  const int x = display().centreX, y = 45;
  Enter(Join({Line("a"), Line("b"), Backspaces(2), Line("3")}), NumberKind::kInteger, 0, 9,
        {nullptr, nullptr, [&] { FillBoxFast(x, y, x, y, 5); }, nullptr,
         [&] { mark = Pixel(x, y); }});
  EXPECT_EQ(mark, 5);
}

TEST_F(EnterNumberTest, RangeAndSyntaxMessagesReplaceEachOther) {
  // 32768 is a syntax error, not a range error; 50 is out of range.
  int afterSyntax = -2, afterRange = -2, afterSyntaxAgain = -2;
  Enter(Join({Line("32768"), Backspaces(5), Line("50"), Backspaces(2), Line("x"),
              Backspaces(1), Line("5")}),
        NumberKind::kInteger, 0, 10,
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         [&] { afterSyntax = MessageBoxLeft(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, [&] { afterRange = MessageBoxLeft(); }, nullptr, nullptr, nullptr,
         [&] { afterSyntaxAgain = MessageBoxLeft(); }});
  EXPECT_EQ(afterSyntax, ExpectedLeft(kIntegerSyntax));
  EXPECT_EQ(afterRange, ExpectedLeft(kRange));
  // The wider range box is gone to its left edge.
  EXPECT_EQ(afterSyntaxAgain, ExpectedLeft(kIntegerSyntax));
  // Each box was removed before the next one saved the screen, so the
  // screen is clean at the end.
  EXPECT_EQ(MessageBoxLeft(), -1);
}

TEST_F(EnterNumberTest, F1OpensHelpWithWhiteEdgesAndComesBackToTheText) {
  helpCalls = 0;
  StartProbed(Join({{Key('4'), Ext(key::kF1)}, Line("2")}), {});
  SetHelpSystem(CountingHelp);
  // A light colour that is neither of the two: the help gets white edges,
  // and afterwards the edges are the accent colour (14 on the EGA), not the
  // colour the screen had before.
  colourRoles().lightColour = 3;
  ASSERT_EQ(colourRoles().accentColour, 14);
  const double v = EnterNumber({kLeft, kTop, kRight, kBottom}, NumberKind::kInteger, 0, 100);
  EXPECT_EQ(v, 42.0);
  EXPECT_EQ(helpCalls, 1);
  EXPECT_EQ(lightDuringHelp, 15);
  EXPECT_EQ(colourRoles().lightColour, 14);
}

TEST_F(EnterNumberTest, F1KeepsTheMessageShown) {
  int left = -2;
  StartProbed(Join({Line("x"), {Ext(key::kF1)}, Backspaces(1), Line("1")}),
              {nullptr, nullptr, nullptr, [&] { left = MessageBoxLeft(); }});
  SetHelpSystem(CountingHelp);
  EXPECT_EQ(EnterNumber({kLeft, kTop, kRight, kBottom}, NumberKind::kInteger, 0, 9), 1.0);
  EXPECT_EQ(left, ExpectedLeft(kIntegerSyntax));
}

}  // namespace
}  // namespace talmo
