#include "formula/line_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/cp866.h"
#include "tests/formula/probe_host.h"
#include "tests/text/text_fixture.h"
#include "text/font.h"

namespace talmo {
namespace {

// The box (100, 100)-(400, 130): the text origin is (108, 104), so the
// cursor of the middle level lies on rows 122 and 123.
constexpr int16_t kLeft = 100, kTop = 100, kRight = 400, kBottom = 130;
constexpr int kOriginX = 108, kTextTop = 104;
constexpr int kCursorRow = 104 + 13 + 5;

constexpr uint8_t kF3 = 61, kF4 = 62, kF5 = 63;

class LineEditorTest : public ProbedScreenTest {
 protected:
  EditLineResult Edit(const std::string& initial, std::vector<KeyPair> keys,
                      std::vector<std::function<void()>> probes = {}) {
    StartProbed(std::move(keys), std::move(probes));
    EditLineResult r = EditLine(kLeft, kTop, kRight, kBottom, initial.c_str());
    EXPECT_EQ(headless().stepsLeft(), 0u) << "keys left unread";
    return r;
  }
  // The cursor's 8 × 2 pixels at x on `row`, as a string of 0 and 1.
  std::string CursorAt(int x, int row) {
    std::string bits;
    for (int r = row; r <= row + 1; ++r)
      for (int c = x; c < x + 8; ++c) bits += Pixel(c, r) == 15 ? '1' : '0';
    return bits;
  }
};

TEST_F(LineEditorTest, EmptyLineShowsTheCursorAtTheOriginAndEnterReturnsIt) {
  std::string during;
  const EditLineResult r =
      Edit("", {Key(key::kEnter)}, {[&] { during = CursorAt(kOriginX, kCursorRow); }});
  EXPECT_EQ(r.result, kEditEnter);
  EXPECT_EQ(r.text, "");
  EXPECT_EQ(during, "1111111111111111");
  EXPECT_EQ(CursorAt(kOriginX, kCursorRow), "0000000000000000");
}

TEST_F(LineEditorTest, TypedCharactersAreInsertedAtTheCursor) {
  std::vector<KeyPair> keys = Typed("ac");
  keys.push_back(Ext(key::kLeft));
  keys.push_back(Key('b'));
  keys.push_back(Ext(key::kHome));
  keys.push_back(Key('('));
  keys.push_back(Ext(key::kEnd));
  keys.push_back(Key(')'));
  keys.push_back(Key(key::kEnter));
  EXPECT_EQ(Edit("", keys).text, "(abc)");
}

TEST_F(LineEditorTest, ResultsOfEnterEscAndF1AllHandBackTheText) {
  EXPECT_EQ(Edit("x", {Key('y'), Key(key::kEsc)}).result, kEditEsc);
  const EditLineResult help = Edit("x", {Key('y'), Ext(key::kF1)});
  EXPECT_EQ(help.result, kEditHelp);
  EXPECT_EQ(help.text, "xy");
}

TEST_F(LineEditorTest, OnlyTheFirstLineOfTheInitialTextIsTaken) {
  EXPECT_EQ(Edit("ab\ncd", {Key(key::kEnter)}).text, "ab");
  EXPECT_EQ(Edit("a#\nb", {Key(key::kEnter)}).text, "a#\nb");
  EXPECT_EQ(Edit("a##\nb", {Key(key::kEnter)}).text, "a##");
  EXPECT_EQ(Edit(std::string(400, 'q'), {Key(key::kEnter)}).text, std::string(363, 'q'));
}

TEST_F(LineEditorTest, PrefixKeys) {
  struct Case {
    std::vector<KeyPair> keys;
    const char* text;
  };
  const Case cases[] = {
      {{Ext(kF3), Key('w')}, "#w"},
      {{Ext(kF3), Key('5')}, "5"},
      {{Ext(kF3), Key('a'), Key('b')}, "#ab"},
      {{Ext(kF3), Key('<')}, "#<"},
      {{Ext(kF4), Key('o')}, "^o"},
      {{Ext(kF4), Key('x')}, "x"},
      {{Ext(kF4), Key(static_cast<uint8_t>("Н"_cp866[0]))}, "^Н"_cp866},
      {{Ext(kF5), Key('R')}, "^R"},
      {{Ext(kF5), Key('o')}, "o"},
      // The last prefix key counts; ignored keys and cursor moves keep it.
      {{Ext(kF3), Ext(kF4), Key('o')}, "^o"},
      {{Ext(kF3), Ext(90), Ext(key::kHome), Key('p')}, "#p"},
      // Backspace drops it.
      {{Ext(kF3), Key(key::kBackspace), Key('p')}, "p"},
  };
  for (const Case& c : cases) {
    std::vector<KeyPair> keys = c.keys;
    keys.push_back(Key(key::kEnter));
    EXPECT_EQ(Edit("", keys).text, c.text);
  }
}

TEST_F(LineEditorTest, PrefixSurvivesCursorMovement) {
  EXPECT_EQ(Edit("ab", {Ext(kF4), Ext(key::kLeft), Key('o'), Key(key::kEnter)}).text, "a^ob");
}

TEST_F(LineEditorTest, BackspaceAndDeleteRemoveWholeCodes) {
  EXPECT_EQ(Edit("a#w", {Key(key::kBackspace), Key(key::kEnter)}).text, "a");
  EXPECT_EQ(Edit("a#wb", {Ext(key::kHome), Ext(key::kRight), Ext(key::kDelete), Key(key::kEnter)}).text,
            "ab");
  EXPECT_EQ(Edit("ab", {Ext(key::kHome), Key(key::kBackspace), Key(key::kEnter)}).text, "ab");
  EXPECT_EQ(Edit("ab", {Ext(key::kDelete), Key(key::kEnter)}).text, "ab");
}

TEST_F(LineEditorTest, CursorIsBrokenOverALevelCode) {
  std::string onCode, afterDelete;
  const EditLineResult r = Edit(
      "v#<1#=", {Ext(key::kHome), Ext(key::kRight), Ext(key::kDelete), Key(key::kEnter)},
      {nullptr, nullptr,
       [&] {
         // The "#<" stands at the x right after the v, on the level it opens.
         onCode = CursorAt(kOriginX + charX[1], kCursorRow + 5);
       },
       [&] { afterDelete = CursorAt(kOriginX + charX[1], kCursorRow); }});
  EXPECT_EQ(onCode, "1110011111100111");
  EXPECT_EQ(r.text, "v1#=");
  // The 1 is back on the middle level, and the cursor over it is solid.
  EXPECT_EQ(afterDelete, "1111111111111111");
}

TEST_F(LineEditorTest, UpAndDownWriteLevelCodes) {
  struct Case {
    std::vector<KeyPair> keys;
    const char* text;
  };
  const Case cases[] = {
      {{Ext(key::kDown), Key('1'), Ext(key::kUp)}, "#<1#="},
      {{Ext(key::kDown), Ext(key::kDown)}, "#<"},
      {{Ext(key::kDown), Ext(key::kUp)}, "#="},
      {{Ext(key::kUp)}, "#>"},
      {{Ext(key::kUp), Ext(key::kUp)}, "#>"},
      {{Key('v'), Ext(key::kDown), Key('M'), Key('x'), Ext(key::kUp), Key('+')}, "v#<Mx#=+"},
  };
  for (const Case& c : cases) {
    std::vector<KeyPair> keys = c.keys;
    keys.push_back(Key(key::kEnter));
    EXPECT_EQ(Edit("", keys).text, c.text);
  }
}

TEST_F(LineEditorTest, SubscriptCursorMovesDownWithTheText) {
  std::string during;
  Edit("", {Ext(key::kDown), Key('1'), Key(key::kEnter)},
       {nullptr, nullptr, [&] { during = CursorAt(kOriginX + charX[2], kCursorRow + 5); }});
  EXPECT_EQ(during, "1111111111111111");
}

TEST_F(LineEditorTest, CtrlEnterShowsArrowsUntilAKeyWhichItSwallows) {
  bool arrowsShown = false;
  std::string noted;
  const EditLineResult r =
      Edit("v#<1#=", {Key(key::kCtrlEnter), Key('x'), Key(key::kEnter)},
           {nullptr, [&] {
              // The whole screen: v ↓ 1 ↕ side by side on the middle level,
              // and no cursor anywhere.
              testing::Picture want;
              int x = kOriginX;
              for (const int glyph : {int{'v'}, 357, int{'1'}, 356}) {
                want.Glyph(glyph, x, kTextTop + 5, 15);
                x += fontWidth[glyph];
              }
              arrowsShown = want.Matches(0);
              noted = runLog().linesOf("text").back();
            }});
  EXPECT_EQ(r.text, "v#<1#=");
  EXPECT_TRUE(arrowsShown);
  EXPECT_EQ(noted, "text 108 104: v↓1↕");
}

TEST_F(LineEditorTest, TheLineIsLoggedAtEveryRedraw) {
  Edit("", {Ext(kF3), Key('w'), Ext(key::kDown), Key('1'), Key('z'), Ext(key::kUp), Key(key::kEnter)});
  EXPECT_EQ(runLog().linesOf("text"),
            (std::vector<std::string>{"text 108 104: ω", "text 108 104: ω", "text 108 104: ω1",
                                      "text 108 104: ω1z", "text 108 104: ω1z"}));
}

TEST_F(LineEditorTest, FullLineTakesNoMoreAtItsEndAndDropsItsTailElsewhere) {
  const std::string full(363, 'a');
  EXPECT_EQ(Edit(full, {Key('b'), Key(key::kEnter)}).text, full);
  EXPECT_EQ(Edit(full, {Ext(key::kHome), Key('b'), Key(key::kEnter)}).text,
            "b" + std::string(362, 'a'));
  EXPECT_EQ(Edit(full, {Ext(key::kHome), Ext(kF3), Key('w'), Key(key::kEnter)}).text,
            "#w" + std::string(361, 'a'));
  // The refused character still uses up a pending prefix.
  EXPECT_EQ(Edit(full, {Ext(kF3), Key('b'), Ext(key::kHome), Key('c'), Key(key::kEnter)}).text,
            "c" + std::string(362, 'a'));
  const std::string almost(362, 'a');
  EXPECT_EQ(Edit(almost, {Ext(key::kHome), Key('b'), Key(key::kEnter)}).text,
            "b" + std::string(361, 'a'));
  EXPECT_EQ(Edit(almost, {Ext(key::kHome), Ext(key::kDown), Key(key::kEnter)}).text,
            "#<" + std::string(361, 'a'));
}

TEST_F(LineEditorTest, RestoresColourAndTextWindow) {
  Start({Key(key::kEnter)});
  SetColour(4);
  SetTextWindow(1, 2, 300, 200);
  EditLine(kLeft, kTop, kRight, kBottom, "abc");
  EXPECT_EQ(drawState().currentColour, 4);
  EXPECT_EQ(textWindow.left, 1);
  EXPECT_EQ(textWindow.right, 300);
  EXPECT_EQ(charIndex, nullptr);
  // The line stays drawn, in white.
  EXPECT_GT(Count(kLeft, kTop, kRight, kBottom, 15), 0);
}

TEST_F(LineEditorTest, CompileLineCompilesWhatWasTypedOnEnterOnly) {
  const char* const names[] = {"#p", "^o", "a", "x"};
  struct Case {
    std::vector<KeyPair> keys;
    int status;
    std::vector<int16_t> code;
    const char* edited;
  };
  const Case cases[] = {
      {{Key('2'), Key('x'), Key(key::kEnter)}, kCompiled, {2, 4, kMultiply, 3, kMultiply}, "a2x"},
      {{Key('+'), Key(key::kEnter)}, kSyntaxError, {}, "a+"},
      {{Key('2'), Key(key::kEsc)}, kEscPressed, {}, "a2"},
      {{Key('2'), Ext(key::kF1)}, kF1Pressed, {}, "a2"},
  };
  for (const Case& c : cases) {
    StartProbed(c.keys, {});
    ResetVariableState();
    VariableTable table;
    InstallVariables(table, names, 4, -1);
    int nextSlot = 4;
    const CompileLineResult r =
        CompileLine(kLeft, kTop, kRight, kBottom, "a", table, 3, valueTable, nextSlot, kValueSlots);
    EXPECT_EQ(r.status, c.status) << c.edited;
    EXPECT_EQ(r.code, c.code) << c.edited;
    EXPECT_EQ(r.editedText, c.edited);
    EXPECT_EQ(nextSlot, c.status == kCompiled ? 5 : 4) << c.edited;
  }
}

}  // namespace
}  // namespace talmo
