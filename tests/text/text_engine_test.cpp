#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "platform/cp866.h"
#include "tests/text/text_fixture.h"
#include "text/direct_video.h"

namespace talmo {
namespace {

using testing::FakeHost;
using testing::Picture;
using testing::W;

class TextEngineTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so every test has its own host, and the log in
  // host_.noted holds that test's lines alone.
  void SetUp() override { testing::StartMachine(host_); }
  FakeHost host_{Adapter::Ega};
};

// --- Measuring ------------------------------------------------------------

struct WidthCase {
  const char* text;
  int width;
};

// Glyph widths are taken from the font through W and the gaps are written as numbers, so redrawing
// a glyph at another width does not upset the table.
TEST_F(TextEngineTest, TextWidthFollowsTheGapAndPositionRules) {
  // A lower and an upper script start at the same x, so together they take the width of the wider
  // one.
  const int script = std::max(W('1'), W('2'));
  const WidthCase cases[] = {
      {"", 0},
      {"Вы уверены^3?"_cp866, W("Вы уверены?"_cp866) + 3},
      {"^3^4X", 4 + W('X')},                         // the second gap replaces the first
      {"^12^RX", 12 + W('X')},                       // colour escapes keep the gap
      {"^105X", 105 + W('X')},                       // digits extend the gap number
      {"^3X5", 3 + W("X5")},                         // a glyph ends the number
      {"A#<1^5#=B", W("A1B")},                       // back to base drops the gap
      {"A#<1#>2#=B", W('A') + script + W('B')},      // scripts share their start
      {"A#>22#<1#=B", W('A') + 2 * W('2') + W('B')}, // base goes on after the wider
      {"A^4#<1#=B", W("A1B") + 4},                   // leaving base adds the gap
      {"A^4#=B", W("AB") + 4},                       // "#=" at base adds the gap
      {"#>ab#=", W("ab")},
      {"#_Текст#_"_cp866, W("Текст"_cp866)},
      {"#VX#V", W(278) + W('X')},
      {"##", W('#')},
      {"#^", W('^')},
      {"^#a", W(289)},
      {"^x", W('x')},
      {"^^x", W('x')},
      {"AB^10", W("AB")},          // a trailing gap neither draws nor counts
      {"A#_B^10", W("AB") + 10},   // unless a decoration is open
      {"A#_B^10#_", W("AB") + 10}, // a closing code adds the gap
      {"\t", 32 + W(' ')},
      {"^5\tX", 5 + 32 + W(' ') + W('X')},
      {"#\t#\n", W(9) + W(10)},    // their own pictures after "#"
      {"^\tX", 32 + W(' ') + W('X')},  // after "^" a tab stays a tab
      {"WW^\nAB", W("AB")},             // and a line end ends the line
      {"#Vx", W(278) + W('x')},
      {"#@#w#C", W(256) + W(311) + W(259)},
  };
  for (const WidthCase& c : cases) EXPECT_EQ(TextWidth(c.text), c.width) << Cp866ToUtf8(c.text);
}

// The result is where a pen that starts at 0 would end. After a line end it restarts at the
// window's left edge, so "A\n" gives 100 with the window at 100, although its last line is empty.
TEST_F(TextEngineTest, TextWidthOfSeveralLinesIsTheLastLineFromTheWindowEdge) {
  EXPECT_EQ(TextWidth("WWWWWW\nA"), W('A'));
  SetTextWindow(100, 0, 600, 349);
  EXPECT_EQ(TextWidth("WWWWWW\nA"), 100 + W('A'));
  EXPECT_EQ(TextWidth("A\n"), 100);
}

TEST_F(TextEngineTest, PenMovesByLineHeightAndEndsAfterTheLastLine) {
  SetTextWindow(10, 0, 600, 349);
  int16_t x = 50, y = 20;
  // DrawText returns the width of the last line alone, while x receives the pen's position, which
  // includes the window's left edge of 10. Measuring moves the pen just as drawing does.
  EXPECT_EQ(DrawText(x, y, "AB\nCDE", kMeasureText), W("CDE"));
  EXPECT_EQ(x, 10 + W("CDE"));
  EXPECT_EQ(y, 20 + 13);

  LineHeightGuard tall(20);
  x = 50, y = 20;
  // Two line ends move y by 2 * 20, from 20 to 60. The last line is empty, so the width is 0 and x
  // rests on the window's left edge.
  EXPECT_EQ(DrawText(x, y, "A\n\n", kDrawText), 0);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 60);
}

// --- Drawing: what lands where ----------------------------------------------

constexpr int kX = 40, kY = 100;             // pen
// A glyph cell is 12 rows high. From the pen's y the raised cell covers rows 0 to 11, the base
// cell 5 to 16 and the lowered one 10 to 21.
constexpr int kBase = kY + 5, kLow = kY + 10, kHigh = kY;  // cell tops

// The expected picture comes from a function rather than a plain list, because glyph positions
// depend on widths known at run time; std::function accepts the lambdas that capture them.
struct DrawCase {
  const char* name;
  const char* text;
  std::function<void(Picture&)> expect;
};

TEST_F(TextEngineTest, GlyphsAndDecorationsLandWhereTheMarkupPutsThem) {
  const int wa = W('a'), wA = W('A'), w1 = W('1');
  const DrawCase cases[] = {
      {"gap", "^3^4X", [](Picture& p) { p.Glyph('X', kX + 4, kBase, 15); }},
      {"dropped gap", "A#<1^5#=B",
       [=](Picture& p) {
         p.Glyph('A', kX, kBase, 15);
         p.Glyph('1', kX + wA, kLow, 15);
         // The 5-pixel gap set inside the script is gone: B follows directly on the lowered 1.
         p.Glyph('B', kX + wA + w1, kBase, 15);
       }},
      {"scripts", "A#<1#>2#=B",
       [=](Picture& p) {
         p.Glyph('A', kX, kBase, 15);
         p.Glyph('1', kX + wA, kLow, 15);
         p.Glyph('2', kX + wA, kHigh, 15);
         // The base line resumes after the wider script, whichever of the two was written last.
         p.Glyph('B', kX + wA + std::max(w1, W('2')), kBase, 15);
       }},
      {"colour escape", "^12^RX", [](Picture& p) { p.Glyph('X', kX + 12, kBase, 12); }},
      {"colour back", "^Ra^Db^ra^db",
       [=](Picture& p) {
         // Capital R selects colour 12 and small r colour 4, while D and d both go back to the 15
         // the text started with.
         p.Glyph('a', kX, kBase, 12);
         p.Glyph('b', kX + wa, kBase, 15);
         p.Glyph('a', kX + wa + W('b'), kBase, 4);
         p.Glyph('b', kX + 2 * wa + W('b'), kBase, 15);
       }},
      {"underline", "#_Текст#_"_cp866,
       [](Picture& p) {
         int x = kX;
         for (const char* s = "Текст"_cp866; *s; ++s) {
           p.Glyph(static_cast<uint8_t>(*s), x, kBase, 15);
           x += W(static_cast<uint8_t>(*s));
         }
         // Cell row 12 is the row just below the glyph's twelve, so the underline does not cross a
         // descender.
         p.Line(kX, x, kBase + 12, 15);
       }},
      {"open underline", "#_Текст"_cp866,
       [](Picture& p) {
         // No line is expected here: the end of the text does not draw a decoration that was left
         // open.
         int x = kX;
         for (const char* s = "Текст"_cp866; *s; ++s) {
           p.Glyph(static_cast<uint8_t>(*s), x, kBase, 15);
           x += W(static_cast<uint8_t>(*s));
         }
       }},
      {"root", "#VX#V",
       [](Picture& p) {
         p.Glyph(278, kX, kBase, 15);
         p.Glyph('X', kX + W(278), kBase, 15);
         // The bar starts where the root sign ends and lies on the top row of the cell, so it
         // joins the sign and covers what the root encloses.
         p.Line(kX + W(278), kX + W(278) + W('X'), kBase, 15);
       }},
      {"raised root", "#>#Vx#V#=",
       [](Picture& p) {
         p.Glyph(278, kX, kHigh, 15);
         p.Glyph('x', kX + W(278), kHigh, 15);
         // The bar follows the raised cell's top, not the base line's.
         p.Line(kX + W(278), kX + W(278) + W('x'), kHigh, 15);
       }},
      {"strike and overline", "#-a#-#~a#~",
       [=](Picture& p) {
         p.Glyph('a', kX, kBase, 15);
         p.Line(kX, kX + wa, kBase + 6, 15);
         p.Glyph('a', kX + wa, kBase, 15);
         p.Line(kX + wa, kX + 2 * wa, kBase, 15);
       }},
      {"one closing code closes all, each in its colour", "^R#_a^B#-b#_",
       [=](Picture& p) {
         p.Glyph('a', kX, kBase, 12);
         p.Glyph('b', kX + wa, kBase, 9);
         // Each line keeps the colour in force when it was opened and its own start, and both end
         // at the closing code. The underline opened in 12 spans both letters; the strike line
         // opened in 9 spans b alone.
         p.Line(kX, kX + wa + W('b'), kBase + 12, 12);
         p.Line(kX + wa, kX + wa + W('b'), kBase + 6, 9);
       }},
      {"gap before a decoration", "a^6#_b#_",
       [=](Picture& p) {
         p.Glyph('a', kX, kBase, 15);
         // The pending gap is spent before the decoration opens, so the underline starts under b
         // and not under the 6 empty pixels.
         p.Glyph('b', kX + wa + 6, kBase, 15);
         p.Line(kX + wa + 6, kX + wa + 6 + W('b'), kBase + 12, 15);
       }},
      // The lowered cell's underline would lie on strip row 22, past the strip.
      {"lowered underline", "#<#_a#_#=", [](Picture& p) { p.Glyph('a', kX, kLow, 15); }},
      {"lowered strike line", "#<#-a#-#=",
       [=](Picture& p) {
         p.Glyph('a', kX, kLow, 15);
         // This is strip row 10 + 6 = 16, well inside the strip, so unlike the underline the
         // strike line survives lowering.
         p.Line(kX, kX + wa, kLow + 6, 15);
       }},
      {"tab", "\tA", [](Picture& p) { p.Glyph('A', kX + 32 + W(' '), kBase, 15); }},
      {"two lines", "AB\nC",
       [=](Picture& p) {
         p.Glyph('A', kX, kBase, 15);
         p.Glyph('B', kX + wA, kBase, 15);
         // The second line starts at the window's left edge, here 0, and not below the pen's
         // starting x.
         p.Glyph('C', 0, kBase + 13, 15);
       }},
      {"state resets at a line end", "^R#<a\nb",
       [=](Picture& p) {
         p.Glyph('a', kX, kLow, 12);
         p.Glyph('b', 0, kBase + 13, 12);  // the colour keeps its value
       }},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Screen and colour are set afresh for each case, so neither ink nor a colour escape from the
    // case before can reach this one.
    gfx().ClearDevice();
    SetColour(15);
    Picture want;
    c.expect(want);
    // DrawText changes the pen it is given, so every case needs new variables.
    int16_t x = kX, y = kY;
    DrawText(x, y, c.text, kDrawText);
    EXPECT_TRUE(want.Matches(0));
  }
}

struct GlyphCase {
  const char* text;
  int glyph;
};

// The table also covers codes without a special glyph: "^x" and "#1" draw the plain character.
// Control codes such as 9 and 10 show their pictures only after "#".
TEST_F(TextEngineTest, EscapesReachTheirGlyphs) {
  const GlyphCase cases[] = {
      {"^C", 283}, {"^G", 284}, {"^H", 285}, {"^J", 286}, {"^S", 287}, {"^U", 288},
      {"^c", 315}, {"^g", 316}, {"^h", 317}, {"^j", 318}, {"^s", 319}, {"^u", 320},
      {"^O", 321}, {"^o", 322}, {"^<", 324}, {"^=", 325}, {"^>", 326}, {"^!", 327},
      {"^/", 354}, {"^Г"_cp866, 328}, {"^Е"_cp866, 329}, {"^И"_cp866, 330}, {"^Й"_cp866, 331},
      {"^К"_cp866, 332}, {"^Н"_cp866, 333}, {"^О"_cp866, 334}, {"^У"_cp866, 335},
      {"^Х"_cp866, 336}, {"^Ъ"_cp866, 337}, {"^Ы"_cp866, 338}, {"^Ь"_cp866, 339},
      {"^Э"_cp866, 340}, {"^г"_cp866, 341}, {"^е"_cp866, 342}, {"^и"_cp866, 343},
      {"^й"_cp866, 344}, {"^к"_cp866, 345}, {"^н"_cp866, 346}, {"^о"_cp866, 347},
      {"^у"_cp866, 348}, {"^х"_cp866, 349}, {"^ъ"_cp866, 350}, {"^ы"_cp866, 351},
      {"^ь"_cp866, 352}, {"^э"_cp866, 353}, {"^x", 'x'}, {"^^x", 'x'}, {"^Ж"_cp866, 134},
      {"#@", 256}, {"#A", 257}, {"#C", 259}, {"#U", 277}, {"#W", 279}, {"#Z", 282},
      {"#a", 289}, {"#b", 290}, {"#f", 294}, {"#v", 310}, {"#w", 311}, {"#z", 314},
      {"^#a", 289}, {"##", '#'}, {"#^", '^'}, {"#\t", 9}, {"#\n", 10}, {"#1", '1'},
      {"#V", 278}, {"\x01", 1}, {"\xFC", 252},
  };
  for (const GlyphCase& c : cases) {
    SCOPED_TRACE(Cp866ToUtf8(c.text));
    gfx().ClearDevice();
    Picture want;
    want.Glyph(c.glyph, kX, kBase, 15);
    int16_t x = kX, y = kY;
    EXPECT_EQ(DrawText(x, y, c.text, kDrawText), W(c.glyph));
    // Many glyphs have equal widths, so the returned width alone could not tell a wrong glyph from
    // the right one.
    EXPECT_TRUE(want.Matches(0));
  }
}

TEST_F(TextEngineTest, ArrowModeDrawsThePositionCodesOnOneLevel) {
  EditorDrawing arrows;
  arrows.arrowMode = true;
  int16_t x = kX, y = kY;
  DrawText(x, y, "v#<1#=", kDrawText, arrows);
  Picture want;
  int at = kX;
  for (int g : {int{'v'}, 357, int{'1'}, 356}) {
    want.Glyph(g, at, kBase, 15);
    at += W(g);
  }
  EXPECT_TRUE(want.Matches(0));
  EXPECT_EQ(x, at);
  EXPECT_EQ(TextWidth("#>"), 0);
  EXPECT_EQ(TextWidth("#>", arrows), W(355));
}

// The whole screen is filled with colour 1 first, so the test can tell pixels written in 0 from
// pixels left alone.
TEST_F(TextEngineTest, TextsKeepTheBackgroundAndColourZeroClears) {
  SetColour(1);
  gfx().SetFillStyle(kSolidFill, 1);
  gfx().Bar(0, 0, 639, 349);
  SetColour(0);
  Picture want;
  want.Glyph('W', kX, kBase, 0);
  DrawTextAt(kX, kY, "W");
  EXPECT_TRUE(want.Matches(1));
}

TEST_F(TextEngineTest, RemappingTableColoursTheTextAndItsEscapes) {
  uint8_t map[16];
  // The table reverses the colours: the text's 14 comes out as 1 and the 12 of "^R" as 3. "^D"
  // goes back to 14 and is mapped again to 1.
  for (int c = 0; c < 16; ++c) map[c] = static_cast<uint8_t>(15 - c);
  LoadRemapTable(map);
  SetColour(14);
  {
    RemapGuard on(true);
    DrawTextAt(kX, kY, "a^Rb^Da");
  }
  EXPECT_FALSE(colourRemap().on);
  Picture want;
  want.Glyph('a', kX, kBase, 1);
  want.Glyph('b', kX + W('a'), kBase, 3);
  want.Glyph('a', kX + W("ab"), kBase, 1);
  EXPECT_TRUE(want.Matches(0));
}

// --- Window rules of the merge ----------------------------------------------

TEST_F(TextEngineTest, LineNearTheRightEdgeReachesOnlyTheWindow) {
  // Ten glyphs from x = 600 fill strip pixels past 640; the window ends at 634.
  DrawTextAt(600, kY, "WWWWWWWWWW");
  Picture want;
  for (int k = 0; k < 10; ++k) want.Glyph('W', 600 + k * W('W'), kBase, 15);
  // The picture holds all ten glyphs, and cropping it, edges included, leaves what the window
  // should let through.
  want.Crop(0, 0, 634, 349);
  EXPECT_TRUE(want.Matches(0));
}

TEST_F(TextEngineTest, LineLeftOfTheWindowIsMovedToItsEdgeWhole) {
  SetTextWindow(100, 0, 634, 349);
  // The start moves from 50 to 100 and no columns are cut, so A appears in full at the edge.
  DrawTextAt(50, kY, "AB");
  Picture want;
  want.Glyph('A', 100, kBase, 15);
  want.Glyph('B', 100 + W('A'), kBase, 15);
  EXPECT_TRUE(want.Matches(0));
}

TEST_F(TextEngineTest, RowsOutsideTheWindowAreNotDrawn) {
  // The window lets through rows 4 to 8 of the base cell, so both letters lose their top and
  // bottom rows.
  SetTextWindow(0, kBase + 4, 634, kBase + 8);
  DrawTextAt(kX, kY, "Hg");
  Picture want;
  want.Glyph('H', kX, kBase, 15);
  want.Glyph('g', kX + W('H'), kBase, 15);
  want.Crop(0, kBase + 4, 634, kBase + 8);
  EXPECT_TRUE(want.Matches(0));
}

TEST_F(TextEngineTest, NothingIsDrawnOutsideAWindowOnTheScreen) {
  // In order: left and top below 0, right and bottom one past the 640 by 350 screen, then left
  // beyond right and top beyond bottom. One bad edge is enough to suppress the whole text.
  const TextWindow windows[] = {{-1, 0, 634, 349}, {0, -1, 634, 349}, {0, 0, 640, 349},
                                {0, 0, 634, 350}, {300, 0, 299, 349}, {0, 200, 634, 199},
                                {0, 0, 39, 349}};  // the last: x right of the window
  for (const TextWindow& w : windows) {
    TextWindowGuard guard(w.left, w.top, w.right, w.bottom);
    DrawTextAt(kX, kY, "AB");
  }
  EXPECT_TRUE(Picture().Matches(0));
}

// --- Record tables --------------------------------------------------------

struct Entry {
  // index is the byte offset in the text, and x is counted from the start of the line, not of the
  // screen. flags holds the cell's top relative to the pen (0, 5 or 10), plus 64 for a colour,
  // position or decoration code that draws no glyph.
  int index, x, flags;
};

class RecordTest : public TextEngineTest {
 protected:
  void ExpectRecords(const char* text, const std::vector<Entry>& want) {
    SCOPED_TRACE(text);
    int16_t x = kX, y = kY;
    DrawText(x, y, text, kRecordText, editor_);
    ASSERT_EQ(record_.charCount, static_cast<int>(want.size()) - 1);
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(index_[i], want[i].index) << "entry " << i;
      EXPECT_EQ(x_[i], want[i].x) << "entry " << i;
      EXPECT_EQ(flags_[i], want[i].flags) << "entry " << i;
    }
  }
  DrawRecord record_;
  const std::vector<uint16_t>& index_ = record_.charIndex;
  const std::vector<int16_t>& x_ = record_.charX;
  const std::vector<uint8_t>& flags_ = record_.charFlags;
  EditorDrawing editor_{TextView{}, false, &record_};
};

TEST_F(RecordTest, EntriesStandForCharactersAndEscapes) {
  const int wa = W('a'), wA = W('A');
  // The colour escape at offset 0 takes no room, so A at offset 2 also has x = 0. The end entry
  // has offset 3, the text's length, and x = wA, its width.
  ExpectRecords("^RA", {{0, 0, 69}, {2, 0, 5}, {3, wA, 5}});
  // The lowering code is flagged 64 + 10 = 74: it already carries the lowered cell's top, and the
  // 1 after it has plain 10.
  ExpectRecords("a#<1", {{0, 0, 5}, {1, wa, 74}, {3, wa, 10}, {4, wa + W('1'), 10}});
  ExpectRecords("#a", {{0, 0, 5}, {2, W(289), 5}});
  // A gap escape's entry stays unmarked and the glyph after it gets none.
  ExpectRecords("^3Xa", {{0, 0, 5}, {3, 3 + W('X'), 5}, {4, 3 + W("Xa"), 5}});
  // Opening and closing codes each get a marked entry of two bytes and no width, so offsets jump
  // by 2 while x stays.
  ExpectRecords("#_ab#_", {{0, 0, 69}, {2, 0, 5}, {3, wa, 5}, {4, wa + W('b'), 69},
                           {6, wa + W('b'), 5}});
  // A position change records the x and the position after it.
  ExpectRecords("ab#>c#=d",
                {{0, 0, 5}, {1, wa, 5}, {2, wa + W('b'), 64}, {4, wa + W('b'), 0},
                 {5, wa + W("bc"), 69}, {7, wa + W("bc"), 5}, {8, wa + W("bcd"), 5}});
  // The opening "#V" draws the root sign and is therefore unmarked. The closing one draws no glyph
  // and gets 64 + 5.
  ExpectRecords("#VX#V", {{0, 0, 5}, {2, W(278), 5}, {3, W(278) + W('X'), 69},
                          {5, W(278) + W('X'), 5}});
}

TEST_F(RecordTest, ArrowsAreRecordedAsGlyphs) {
  editor_.arrowMode = true;
  const int wv = W('v');
  ExpectRecords("v#<1#=", {{0, 0, 5}, {1, wv, 5}, {3, wv + W(357), 5},
                           {4, wv + W(357) + W('1'), 5},
                           {6, wv + W(357) + W('1') + W(356), 5}});
}

TEST_F(RecordTest, LongTextKeeps159EntriesAndTheEndEntry) {
  const std::string text(200, 'a');
  int16_t x = 0, y = kY;
  const int16_t width = DrawText(x, y, text.c_str(), kRecordText, editor_);
  EXPECT_EQ(width, 200 * W('a'));
  ASSERT_EQ(record_.charCount, 159);
  for (int i = 0; i < 159; ++i) {
    ASSERT_EQ(index_[i], i);
    ASSERT_EQ(x_[i], i * W('a'));
  }
  EXPECT_EQ(index_[159], 200);
  EXPECT_EQ(x_[159], width);
}

TEST_F(RecordTest, TablesOfTheirOwnSizeHoldEveryEntry) {
  DrawRecord own(301);
  const std::string text(300, 'a');
  int16_t px = 0, py = kY;
  DrawText(px, py, text.c_str(), kRecordText, EditorDrawing{TextView{}, false, &own});
  ASSERT_EQ(own.charCount, 300);
  EXPECT_EQ(own.charIndex[299], 299);
  EXPECT_EQ(own.charX[299], 299 * W('a'));
  EXPECT_EQ(own.charIndex[300], 300);
}

TEST_F(RecordTest, AViewShowsOnlyTheWholeGlyphsInsideItMovedToThePen) {
  for (const char d : {'0', '1', '2', '3', '4', '5', '6', '7'}) ASSERT_EQ(W(d), 8);
  // The digits stand at 0, 8, 16, ...: [12, 44) holds 2, 3 and 4 whole; the
  // underline runs under all of them and is cut to the view.
  editor_.view = TextView{12, 44};
  int16_t x = kX, y = kY;
  const int16_t width = DrawText(x, y, "#_01234567#_", kRecordText, editor_);
  Picture want;
  for (int k = 2; k <= 4; ++k) want.Glyph('0' + k, kX + 8 * k - 12, kBase, 15);
  want.Line(kX, kX + 32, kBase + 12, 15);
  EXPECT_TRUE(want.Matches(0));
  // Widths, pen and records are those of the whole line.
  EXPECT_EQ(width, 64);
  EXPECT_EQ(x, kX + 64);
  EXPECT_EQ(x_[7], 8 * 6);
  EXPECT_EQ(host_.noted, std::vector<std::string>{std::to_string(kX) + " " + std::to_string(kY) + ": 234"});
}

TEST_F(TextEngineTest, RecordingWithoutTablesOnlyDraws) {
  int16_t x = kX, y = kY;
  EXPECT_EQ(DrawText(x, y, "^RA", kRecordText), W('A'));
}

// --- DrawTextAt, PrintTextAt, the host's log ---------------------------------

TEST_F(TextEngineTest, DrawTextAtMovesTheGraphicsPenOnlyForAText) {
  gfx().MoveTo(7, 9);
  // An empty text leaves the graphics pen where MoveTo put it, rather than moving it to the given
  // point.
  DrawTextAt(kX, kY, "");
  EXPECT_EQ(gfx().GetX(), 7);
  EXPECT_EQ(gfx().GetY(), 9);
  EXPECT_TRUE(Picture().Matches(0));
  DrawTextAt(kX, kY, "AB");
  EXPECT_EQ(gfx().GetX(), kX + W("AB"));
  EXPECT_EQ(gfx().GetY(), kY);
}

TEST_F(TextEngineTest, PrintTextAtFormatsIntoTheBoundedBuffer) {
  PrintTextAt(kX, kY, "%d^3%s", 12, "x");
  EXPECT_STREQ(printBuffer(), "12^3x");
  Picture want;
  want.Glyph('1', kX, kBase, 15);
  want.Glyph('2', kX + W('1'), kBase, 15);
  want.Glyph('x', kX + W("12") + 3, kBase, 15);
  EXPECT_TRUE(want.Matches(0));

  const std::string longText(300, 'i');
  PrintTextAt(0, 200, "%s", longText.c_str());
  EXPECT_EQ(std::strlen(printBuffer()), static_cast<size_t>(kPrintBufferSize - 1));
}

// --- What a text shows, spelled out ---------------------------------------

struct PlainCase {
  const char* text;
  const char* shows;  // UTF-8
};

TEST_F(TextEngineTest, PlainTextSpellsWhatTheGlyphsShow) {
  const PlainCase cases[] = {
      {"", ""},
      {"Вы уверены^3?"_cp866, "Вы уверены?"},
      {"Обучающая^6система^7^bTALMO2"_cp866, "Обучающая система TALMO2"},  // a gap between words is a blank
      {"^RКрасный^D и ^105обычный"_cp866, "Красный и обычный"},
      {"#w#<1z#=", "ω1z"},
      {"V#<A#=", "VA"},
      {"cos30^o", "cos30°"},
      {"A#<1#>2#=B", "A12B"},      // scripts in reading order, though they share a column
      {"x#>2#<i#=+1", "x2i+1"},
      {"#>ab#=c", "abc"},
      {"#VX#V+#V#a#<1#=#V", "√X+√α1"},
      {"#_Текст#_ #-на#- #~линии"_cp866, "Текст на линии"},
      {"a\tb", "a b"},            // a tab is one blank
      {"^5\tX^\tY", " X Y"},
      {"#\t#\n", "○◙"},           // the pictures of tab and line end
      {"##1#^2^^x^y#1", "#1^2xy1"},
      {"#a#b#g#d#e#z#h#j#i#k#l#m#n#q#o#p#r#s#t#y#f#x#u#w#v#c", "αβγδεζηθικλμνξοπρστυφχψωϑς"},
      {"#A#B#G#D#E#Z#H#J#I#K#L#M#N#Q#O#P#R#S#T#Y#F#X#U#W", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"},
      {"#@#C", "∞Ϛ"},
      {"^#a^#W", "αΩ"},
      {"^C^G^H^J^S^U^c^g^h^j^s^u", "ĈĜĤĴŜŬĉĝĥĵŝŭ"},
      {"^O^o^<^=^>^!^/", "Ø°≤≠≥¬´"},
      {"^Г^Е^И^Й^К^Н^О^У^Х^Ъ^Ы^Ь^Э"_cp866, "ҒЄІЇҚҢӨЎҲҺҮҰӘ"},
      {"^г^е^и^й^к^н^о^у^х^ъ^ы^ь^э^Ж"_cp866, "ғєіїқңөўҳһүұәЖ"},
      {"\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB", "╱╲⌞⌟→←↓↑÷±"},  // the system's own signs
      {"\x01\x18\x1A\xC9\xCD\xBB\xFC\xF0\xF1", "☺↑→╔═╗№Ёё"},
      {"AB^10", "AB"},
      {"один\n^3два\n"_cp866, "один\nдва\n"},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(PlainText(c.text), c.shows) << Cp866ToUtf8(c.text);
}

// A line reads as its words: between two visible characters a run of blanks
// or of gaps of 2 pixels or more is one blank; leading blanks stay.
TEST_F(TextEngineTest, PlainTextSpellsTheSpacesBetweenWords) {
  const PlainCase cases[] = {
      {"соот^1ветст^1ву^1ющие"_cp866, "соответствующие"},  // "^1" spaces a word's letters out
      {"V#<O#=^3=^4#w^2r^2,", "VO = ω r,"},             // factors of a formula stand apart
      {"a^1^2b", "a b"},                                 // the last gap escape counts
      {"a^2 ^9 b\t\tc", "a b c"},                        // a run of gaps, blanks and tabs is one blank
      {"A    B", "A B"},
      {"\t\tab^2!", "  ab!"},                            // leading blanks stay
      {"^5  x  y^3", "  x y"},                           // a leading gap leaves nothing
      {"0.0  ", "0.0  "},                                // blanks at the end are kept
      {"x^2.^2y^3,^3z^2:^2w^2;^2v^3?^3u^2)", "x. y, z: w; v? u)"},  // a gap before punctuation is nothing
      {"u^2/^2(^2R^3+^3r^2)", "u / (R + r)"},            // nor is one inside brackets
      {"#w^2#V^2R*R^4+^4r*r^3#V^2,", "ω √R*R + r*r,"},   // the root sign opens like a bracket
      {"a (b)", "a (b)"},                               // a blank before a bracket stays
      {"два^3#_x#_"_cp866, "два x"},                     // a gap at a decoration counts
      {"a#<1^5#=b", "a1b"},                              // a gap dropped at a move is no gap
      {"V#<A#=^3=", "VA ="},                             // nor is the subscript's end
      {"a\n^3b", "a\nb"},                                // each line starts anew
  };
  for (const PlainCase& c : cases) EXPECT_EQ(PlainText(c.text), c.shows) << Cp866ToUtf8(c.text);
}

// HTML shows the same characters and spaces, the scripts in their tags, the
// decorations as spans, HTML's own characters escaped.
TEST_F(TextEngineTest, HtmlTextMarksTheScriptsAndDecorations) {
  const char* const kOver = "<span style=\"text-decoration:overline\">";
  const PlainCase cases[] = {
      {"", ""},
      {"Вы уверены^3?"_cp866, "Вы уверены?"},
      {"#w#<1z#==(v#<Mx#=cos#f#<2#=+v#<My#=sin#f#<2#=)/2r#<1#=sin(#f#<2#=-#f#<1#=)",
       "ω<sub>1z</sub>=(v<sub>Mx</sub>cosφ<sub>2</sub>+v<sub>My</sub>sinφ<sub>2</sub>)/2r<sub>1</sub>"
       "sin(φ<sub>2</sub>-φ<sub>1</sub>)"},
      {", с#>-1"_cp866, ", с<sup>-1</sup>"},
      {"A#<1#>2#=B", "A<sub>1</sub><sup>2</sup>B"},
      {"V#<O#=^3=^4#w^2r", "V<sub>O</sub> = ω r"},  // the blank after a script stands in the base line
      {"a<b & \"c\" 'd'>", "a&lt;b &amp; &quot;c&quot; &#39;d&#39;&gt;"},
      {"#_1.200#_", "<span style=\"text-decoration:underline\">1.200</span>"},
      {"#-x#-", "<span style=\"text-decoration:line-through\">x</span>"},
      {"один\nдва"_cp866, "один<br>\nдва"},
      {"0.0  ", "0.0  "},
  };
  for (const PlainCase& c : cases) EXPECT_EQ(HtmlText(c.text), c.shows) << Cp866ToUtf8(c.text);
  // The bar of a root over its radicand, a subscript under it too.
  EXPECT_EQ(HtmlText("#Vr#<1#=#V+1"),
            std::string("√") + kOver + "r</span>" + kOver + "<sub>1</sub></span>+1");
  EXPECT_EQ(HtmlText("#~ab#~"), std::string(kOver) + "ab</span>");
  EXPECT_EQ(HtmlText(nullptr), "");
}

TEST_F(TextEngineTest, PlainTextShowsTheArrowsOfArrowMode) {
  EXPECT_EQ(PlainText("v#<1#=a#>2", EditorDrawing{TextView{}, true}), "v↓1↕a↑2");
  EXPECT_EQ(PlainText("v#<1#=a#>2"), "v1a2");
}

TEST_F(TextEngineTest, EveryDrawnLineIsNotedWhereItStarts) {
  SetTextWindow(5, 0, 634, 349);
  int16_t x = 20, y = 30;
  DrawText(x, y, "#w#<1z#=\n^R\nдва^3#_x#_"_cp866, kDrawText);  // the empty middle line shows nothing
  DrawText(x, y, "мера"_cp866, kMeasureText);
  x = 200;
  DrawText(x, y, "#V2#V", kRecordText);  // the editor's drawing
  x = -40;
  DrawText(x, y, "left", kDrawText);     // moved to the window's edge, as drawn
  DrawTextAt(0, 0, "");
  DrawTextAt(7, 9, "^R^10");
  EXPECT_EQ(host_.noted, (std::vector<std::string>{"20 30: ω1z", "5 56: два x", "200 56: √2", "5 56: left"}));
}

// The record tells what the screen shows: a line that the window keeps off
// the screen, or one of blanks only, is not in it; a line that the window
// cuts is.
TEST_F(TextEngineTest, LinesThatReachNoPixelAreNotNoted) {
  SetTextWindow(0, 100, 300, 200);
  // The window's edges belong to it: 301 is the first column outside on the right, and 201 below
  // is the first row outside.
  DrawTextAt(301, 120, "right of the window");
  DrawTextAt(10, 60, "above");       // rows 60 to 81
  DrawTextAt(10, 201, "below");
  DrawTextAt(10, 120, "   ");
  DrawTextAt(10, 86, "Hg");          // the descender of g on rows 101 and 102
  DrawTextAt(280, 150, "cut");       // "cu" and most of "t" are inside
  // A right edge of 640 is one past the last column, so nothing is drawn and nothing noted.
  SetTextWindow(0, 0, 640, 349);     // not on the screen
  DrawTextAt(10, 120, "off");
  // A line cut by the window is noted with its whole text, not just the glyphs that are fully
  // visible.
  EXPECT_EQ(host_.noted, (std::vector<std::string>{"10 86: Hg", "280 150: cut"}));
}

TEST_F(TextEngineTest, GuardsPutTheWindowAndLineHeightBack) {
  {
    TextWindowGuard w(10, 20, 30, 40);
    LineHeightGuard h(17);
    EXPECT_EQ(textWindow().left, 10);
    EXPECT_EQ(textWindow().bottom, 40);
    EXPECT_EQ(lineHeight(), 17);
  }
  EXPECT_EQ(textWindow().left, 0);
  EXPECT_EQ(textWindow().right, 634);
  EXPECT_EQ(textWindow().bottom, 349);
  EXPECT_EQ(lineHeight(), 13);
}

// --- The monochrome adapter ------------------------------------------------

class MonoTextTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::StartMachine(host_); }
  FakeHost host_{Adapter::Hercules};
};

TEST_F(MonoTextTest, ColourEscapesHaveNoEffect) {
  SetColour(15);  // white
  DrawTextAt(kX, kY, "^nX^D");
  Picture want;
  // Monochrome pixels are 0 or 1, so the picture expects 1 for white.
  want.Glyph('X', kX, kBase, 1);
  EXPECT_TRUE(want.Matches(0));
}

TEST_F(MonoTextTest, TextIsDrawnInItsStartingColoursBlackOrWhite) {
  // A white screen makes black text visible: a glyph drawn in 0 on the cleared screen would leave
  // no trace.
  FillBoxFast(0, 0, 719, 347, 15);
  SetColour(4);  // black
  DrawTextAt(kX, kY, "^AW");
  Picture want;
  want.Glyph('W', kX, kBase, 0);
  EXPECT_TRUE(want.Matches(1));

  // A menu's own mask maps colour 4 to white.
  gfx().ClearDevice();
  MonoMaskGuard mask(0xFFFF);
  DrawTextAt(kX, kY, "W");
  // A new Picture is needed because the old one still holds the black W.
  want = Picture();
  want.Glyph('W', kX, kBase, 1);
  EXPECT_TRUE(want.Matches(0));
}

TEST_F(MonoTextTest, LineNearTheRightEdgeReachesOnlyTheWindow) {
  DrawTextAt(690, kY, "WWWWWW");
  Picture want;
  for (int k = 0; k < 6; ++k) want.Glyph('W', 690 + k * W('W'), kBase, 1);
  // The starting window on this adapter ends at column 714 and row 347, where the EGA's ends at
  // 634 and 349.
  want.Crop(0, 0, 714, 347);
  EXPECT_TRUE(want.Matches(0));
}

}  // namespace
}  // namespace talmo
