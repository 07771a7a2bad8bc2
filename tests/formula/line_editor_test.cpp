#include "formula/line_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  const int afterV = testing::W('v');
  const EditLineResult r = Edit(
      "v#<1#=", {Ext(key::kHome), Ext(key::kRight), Ext(key::kDelete), Key(key::kEnter)},
      {nullptr, nullptr,
       [&] {
         // The "#<" stands at the x right after the v, on the level it opens.
         onCode = CursorAt(kOriginX + afterV, kCursorRow + 5);
       },
       [&] { afterDelete = CursorAt(kOriginX + afterV, kCursorRow); }});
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
  const int afterOne = testing::W('1');  // the end of the lowered 1
  Edit("", {Ext(key::kDown), Key('1'), Key(key::kEnter)},
       {nullptr, nullptr, [&] { during = CursorAt(kOriginX + afterOne, kCursorRow + 5); }});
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

TEST_F(LineEditorTest, CtrlEnterInALowBoxLeavesNoCursorBelowIt) {
  // The entry area of a number's field: 22 pixels from top to bottom, so
  // the text origin is the box's top (300 + (22 - 22) / 2) and a subscript's
  // cursor lies on rows 300 + 13 + 10 and 324, below the box's bottom 322.
  constexpr int16_t kLowTop = 300, kLowBottom = 322;
  const auto strayInk = [&] {
    return Count(0, 0, 639, kLowTop - 1, 15) + Count(0, kLowBottom + 1, 639, 349, 15) +
           Count(0, kLowTop, kLeft - 1, kLowBottom, 15) + Count(kRight + 1, kLowTop, 639, kLowBottom, 15);
  };
  int belowBeforeView = -1, strayDuringView = -1, belowAfterView = -1;
  StartProbed({Ext(key::kDown), Key('1'), Key(key::kCtrlEnter), Key('x'), Key(key::kEnter)},
              {nullptr, nullptr, [&] { belowBeforeView = Count(kLeft, 323, kRight, 324, 15); },
               [&] { strayDuringView = strayInk(); },
               [&] { belowAfterView = Count(kLeft, 323, kRight, 324, 15); }});
  const EditLineResult r = EditLine(kLeft, kLowTop, kRight, kLowBottom, "");
  EXPECT_EQ(r.text, "#<1");
  // The cursor bar below the box while the subscript is typed...
  EXPECT_EQ(belowBeforeView, 16);
  // ... gone while the pseudo-characters are shown, back after the key.
  EXPECT_EQ(strayDuringView, 0);
  EXPECT_EQ(belowAfterView, 16);
  // And nothing is left outside the box once the editing ends.
  EXPECT_EQ(strayInk(), 0);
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

// --- Lines longer than the box ---------------------------------------------
//
// The box's text room runs from the origin 108 to its right edge 400: 293
// pixels. The digits are 8 pixels wide, so 35 of them and the cursor fit. A
// longer line scrolls: its text keeps to 108 … 392, the right margin
// 393 … 400 holding the mark ► where symbols are cut off there, the left
// margin 100 … 107 the mark ◄.

std::string Digits(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + i % 10);
  return s;
}

class LongLineTest : public LineEditorTest {
 protected:
  void SetUp() override {
    for (char d = '0'; d <= '9'; ++d) ASSERT_EQ(fontWidth[static_cast<uint8_t>(d)], 8);
    ASSERT_EQ(fontWidth[0x10], 8);
    ASSERT_EQ(fontWidth[0x11], 8);
  }
  struct View {
    int cursorX = -1;       // the left end of the cursor bar
    int cursorPixels = 0;   // in the box's cursor rows: 16 for a whole bar
    bool markLeft = false, markRight = false;
  };
  View Look() {
    View v;
    for (int x = kLeft; x <= kRight; ++x)
      if (Pixel(x, kCursorRow) == 15) {
        v.cursorX = x;
        break;
      }
    v.cursorPixels = Count(kLeft, kCursorRow, kRight, kCursorRow + 1, 15);
    // Above the cursor's rows, where the cursor at the very end cannot be.
    v.markLeft = Count(kLeft, kTop, kLeft + 7, kCursorRow - 1, 15) > 0;
    v.markRight = Count(kRight - 7, kTop, kRight, kCursorRow - 1, 15) > 0;
    // Nothing may stray outside the box's rows and columns.
    EXPECT_EQ(Count(0, kTop, kLeft - 1, kBottom, 15) + Count(kRight + 1, kTop, 639, kBottom, 15), 0);
    return v;
  }
};

TEST_F(LongLineTest, TheCursorStaysInTheBoxAndReachesEverySymbol) {
  for (const int n : {60, 300}) {
    SCOPED_TRACE(n);
    // From the end to the start and back, one symbol at a time.
    std::vector<KeyPair> keys(n, Ext(key::kLeft));
    keys.insert(keys.end(), n, Ext(key::kRight));
    keys.push_back(Key(key::kEnter));
    std::vector<View> seen;
    std::vector<std::function<void()>> probes(keys.size(), [&] { seen.push_back(Look()); });
    EXPECT_EQ(Edit(Digits(n), keys, probes).text, Digits(n));
    ASSERT_EQ(seen.size(), keys.size());
    for (int k = 0; k < static_cast<int>(seen.size()); ++k) {
      // Going left the view keeps its first symbol n - 34 until the cursor
      // passes it, then starts at the cursor; going right it starts at 0
      // until the cursor needs more, then keeps the cursor at the right.
      const int cursor = k <= n ? n - k : k - n;
      const int first = k <= n ? std::min(n - 34, cursor) : std::max(0, cursor - 34);
      SCOPED_TRACE("key " + std::to_string(k + 1) + ", cursor " + std::to_string(cursor));
      EXPECT_EQ(seen[k].cursorX, kOriginX + 8 * (cursor - first));
      EXPECT_EQ(seen[k].cursorPixels, 16);
      EXPECT_EQ(seen[k].markLeft, first > 0);
      EXPECT_EQ(seen[k].markRight, 8 * n > 8 * first + 285);
    }
    // The line on view at the end, as the log has it: its last 34 symbols.
    const std::vector<std::string> texts = runLog().linesOf("text");
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "text 108 104: " + Digits(n).substr(n - 34));
    EXPECT_EQ(texts.back(), "text 100 104: ◄");
  }
}

TEST_F(LongLineTest, BackspaceAndDeleteRemoveOneSymbolAnywhere) {
  for (const int n : {60, 300}) {
    SCOPED_TRACE(n);
    const std::string line = Digits(n);
    EXPECT_EQ(Edit(line, {Key(key::kBackspace), Key(key::kEnter)}).text, line.substr(0, n - 1));
    std::vector<KeyPair> keys = {Ext(key::kHome)};
    keys.insert(keys.end(), n - 10, Ext(key::kRight));
    keys.push_back(Ext(key::kDelete));
    keys.push_back(Key(key::kBackspace));
    keys.push_back(Key('x'));
    keys.push_back(Key(key::kEnter));
    std::string want = line;
    want.erase(n - 11, 2);
    want.insert(n - 11, "x");
    EXPECT_EQ(Edit(line, keys).text, want);
  }
  // Greek letters, two bytes each, go one at a time too.
  std::string omegas;
  for (int i = 0; i < 150; ++i) omegas += "#w";
  EXPECT_EQ(Edit(omegas, {Key(key::kBackspace), Ext(key::kHome), Ext(key::kDelete), Key(key::kEnter)}).text,
            omegas.substr(4));
}

TEST_F(LongLineTest, ALineThatFitsStandsStillWithoutMarks) {
  View fits, longer;
  Edit(Digits(35), {Key(key::kEnter)}, {[&] { fits = Look(); }});
  EXPECT_EQ(fits.cursorX, kOriginX + 8 * 35);
  EXPECT_FALSE(fits.markLeft || fits.markRight);
  EXPECT_EQ(runLog().linesOf("text"), std::vector<std::string>{"text 108 104: " + Digits(35)});
  // One more digit and the cursor at the end would leave the box.
  Edit(Digits(36), {Key(key::kEnter)}, {[&] { longer = Look(); }});
  EXPECT_EQ(longer.cursorX, kOriginX + 8 * 34);
  EXPECT_TRUE(longer.markLeft);
  EXPECT_FALSE(longer.markRight);
}

TEST_F(LongLineTest, CtrlEnterScrollsTheArrowsToTheCursor) {
  // "#<" and "#=" at the start: 13-pixel arrows there push the line on.
  const std::string line = "v#<1#=" + Digits(60);
  std::string noted;
  Edit(line, {Key(key::kCtrlEnter), Key('x'), Key(key::kEnter)},
       {nullptr, [&] { noted = runLog().linesOf("text 108").back(); }});
  // The cursor at the end: the last symbols that fit in 285 pixels.
  EXPECT_EQ(noted, "text 108 104: " + Digits(60).substr(60 - 34));
}

TEST_F(LineEditorTest, RestoresColourAndTextWindow) {
  Start({Key(key::kEnter)});
  SetColour(4);
  SetTextWindow(1, 2, 300, 200);
  EditLine(kLeft, kTop, kRight, kBottom, "abc");
  EXPECT_EQ(drawState().currentColour, 4);
  EXPECT_EQ(textWindow().left, 1);
  EXPECT_EQ(textWindow().right, 300);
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
    VariableTable table;
    InstallVariables(table, names, 4, -1);
    int nextSlot = 4;
    const CompileLineResult r =
        CompileLine({kLeft, kTop, kRight, kBottom}, "a", table, 3, valueTable(), nextSlot, kValueSlots);
    EXPECT_EQ(r.status, c.status) << c.edited;
    EXPECT_EQ(r.code, c.code) << c.edited;
    EXPECT_EQ(r.editedText, c.edited);
    EXPECT_EQ(nextSlot, c.status == kCompiled ? 5 : 4) << c.edited;
  }
}

}  // namespace
}  // namespace talmo
