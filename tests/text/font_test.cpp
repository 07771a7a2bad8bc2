// The font tables as compiled from text/glyphs.txt, and the parser that reads
// that file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/font.h"
#include "text/font_file.h"

namespace talmo {
namespace {

bool Ink(int glyph, int row, int col) {
  const int w = fontWidth[glyph];
  return fontBitmap[glyph][row] >> (w - 1 - col) & 1;
}

int TopRow(int glyph) {
  for (int r = 0; r < kGlyphRows; ++r)
    if (fontBitmap[glyph][r]) return r;
  return -1;
}

int BottomRow(int glyph) {
  for (int r = kGlyphRows - 1; r >= 0; --r)
    if (fontBitmap[glyph][r]) return r;
  return -1;
}

bool ColumnBlank(int glyph, int col) {
  for (int r = 0; r < kGlyphRows; ++r)
    if (Ink(glyph, r, col)) return false;
  return true;
}

TEST(FontTable, WidthsAndBitsStayInsideTheGlyph) {
  for (int g = 0; g < kGlyphCount; ++g) {
    SCOPED_TRACE(g);
    EXPECT_GE(fontWidth[g], kMinGlyphWidth);
    EXPECT_LE(fontWidth[g], kMaxGlyphWidth);
    for (int r = 0; r < kGlyphRows; ++r) EXPECT_EQ(fontBitmap[g][r] >> fontWidth[g], 0) << "row " << r;
  }
  for (int g : {355, 356, 357}) EXPECT_EQ(fontWidth[g], 13) << g;
  for (int g : {0, 32, 255}) {
    EXPECT_EQ(fontWidth[g], 8) << g;
    EXPECT_EQ(TopRow(g), -1) << g;
  }
  // the tab advances 40 pixels: 32 of gap and the blank's 8
  EXPECT_EQ(fontWidth[' '], 8);
}

TEST(FontTable, EveryOtherGlyphHasInk) {
  for (int g = 1; g < kGlyphCount; ++g) {
    if (g == 32 || g == 255) continue;
    EXPECT_NE(TopRow(g), -1) << g;
  }
}

// Glyph numbers of letters by their markup: CP866 for Russian, byte + 192
// after "#" for Greek.
constexpr int Greek(char c) { return static_cast<unsigned char>(c) + 192; }

TEST(FontTable, CellMetrics) {
  struct Case {
    const char* what;
    std::vector<int> glyphs;
    int top, bottom;
  };
  const Case cases[] = {
      {"capitals", {'A', 'E', 'H', 'M', 'N', 'T', 'X', 'Z', 128, 130, 136, 141, 143, 152, 159, Greek('D'), Greek('W')},
       3, 9},
      {"digits", {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}, 3, 9},
      {"x-height", {'a', 'c', 'e', 'm', 'n', 'o', 's', 'x', 'z', 160, 162, 165, 172, 226, 232, 239, Greek('a'), Greek('o')},
       5, 9},
      {"descenders", {'g', 'p', 'q', 'y', 224, 227, 164, 230, 233, Greek('r'), Greek('m')}, 5, 11},
      {"accented capitals", {240, 137, 283, 284, 285, 286, 287, 288, 331}, 0, 9},
      {"accented small letters", {241, 169, 315, 316, 317, 318, 319, 320, 344}, 0, 11},
  };
  for (const Case& c : cases) {
    for (int g : c.glyphs) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(g));
      if (c.top == 0) {
        EXPECT_LE(TopRow(g), 2);
      } else {
        EXPECT_EQ(TopRow(g), c.top);
      }
      if (c.bottom == 11 && c.top == 0) {
        EXPECT_GE(BottomRow(g), 9);
      } else {
        EXPECT_EQ(BottomRow(g), c.bottom);
      }
    }
  }
}

TEST(FontTable, AccentsStandAboveTheLetter) {
  // The mark lies on rows 0 to 2, clear of the letter: a blank row 2 above a
  // capital, blank rows 3 and 4 above a small letter.
  for (int g : {240, 137, 283, 284, 285, 286, 287, 288, 331}) {
    SCOPED_TRACE(g);
    EXPECT_NE(fontBitmap[g][0] | fontBitmap[g][1], 0);
    EXPECT_EQ(fontBitmap[g][2], 0);
  }
  for (int g : {241, 169, 315, 316, 318, 319, 320, 344}) {
    SCOPED_TRACE(g);
    EXPECT_NE(fontBitmap[g][0] | fontBitmap[g][1] | fontBitmap[g][2], 0);
    EXPECT_EQ(fontBitmap[g][3] | fontBitmap[g][4], 0);
  }
}

TEST(FontTable, OrdinaryLettersKeepTheSpacingColumn) {
  for (int g = 'A'; g <= 'Z'; ++g) EXPECT_TRUE(ColumnBlank(g, fontWidth[g] - 1)) << g;
  for (int g = 'a'; g <= 'z'; ++g) EXPECT_TRUE(ColumnBlank(g, fontWidth[g] - 1)) << g;
  for (int g = '0'; g <= '9'; ++g) EXPECT_TRUE(ColumnBlank(g, fontWidth[g] - 1)) << g;
  for (int g = 128; g <= 175; ++g) EXPECT_TRUE(ColumnBlank(g, fontWidth[g] - 1)) << g;
  for (int g = 224; g <= 241; ++g) EXPECT_TRUE(ColumnBlank(g, fontWidth[g] - 1)) << g;
  for (int g = 257; g <= 353; ++g) {
    if (g == 278) continue;  // the root sign runs on into its bar
    EXPECT_TRUE(ColumnBlank(g, fontWidth[g] - 1)) << g;
  }
}

// Every letter keeps at most one blank column at either side, so that two
// letters stand one or two pixels apart, and three where a text sets "^1"
// between them: no letter opens a hole in a word.
TEST(FontTable, LettersHaveAtMostOneBlankColumnAtEitherSide) {
  std::vector<int> letters;
  for (int g = 'A'; g <= 'Z'; ++g) letters.push_back(g);
  for (int g = 'a'; g <= 'z'; ++g) letters.push_back(g);
  for (int g = 128; g <= 175; ++g) letters.push_back(g);
  for (int g = 224; g <= 241; ++g) letters.push_back(g);
  for (int g = 257; g <= 321; ++g)
    if (g != 278) letters.push_back(g);  // Greek, Esperanto, Ø; not the root sign
  for (int g = 328; g <= 353; ++g) letters.push_back(g);
  for (int g : letters) {
    const int w = fontWidth[g];
    EXPECT_FALSE(ColumnBlank(g, 0) && ColumnBlank(g, 1)) << g << ": two blank columns at the left";
    EXPECT_FALSE(ColumnBlank(g, w - 1) && ColumnBlank(g, w - 2)) << g << ": two blank columns at the right";
  }
}

TEST(FontTable, LookAlikeLettersAreTheSameGlyph) {
  const std::pair<int, int> pairs[] = {
      {'A', 128}, {'B', 130}, {'E', 133}, {'K', 138}, {'M', 140}, {'H', 141}, {'O', 142}, {'P', 144},
      {'C', 145}, {'T', 146}, {'X', 149}, {'a', 160}, {'e', 165}, {'o', 174}, {'p', 224}, {'c', 225},
      {'x', 229}, {'y', 227}, {'A', Greek('A')}, {'B', Greek('B')}, {'E', Greek('E')}, {'Z', Greek('Z')},
      {'H', Greek('H')}, {'I', Greek('I')}, {'K', Greek('K')}, {'M', Greek('M')}, {'N', Greek('N')},
      {'O', Greek('O')}, {'P', Greek('R')}, {'T', Greek('T')}, {'Y', Greek('Y')}, {'X', Greek('X')},
      {'o', Greek('o')}, {'I', 330}, {'i', 343}, {'Y', 338}};
  for (auto [a, b] : pairs) {
    SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
    EXPECT_EQ(fontWidth[a], fontWidth[b]);
    for (int r = 0; r < kGlyphRows; ++r) EXPECT_EQ(fontBitmap[a][r], fontBitmap[b][r]) << "row " << r;
  }
}

// CP866 box drawing: ─ 196, │ 179, ┼ 197, ═ 205, ║ 186, ╬ 206, ┌ 218, ╔ 201.
constexpr int kSingleColumn = 3, kSingleRow = 6;

TEST(FontTable, BoxDrawingReachesTheCellEdgesAndLinesUp) {
  for (int g = 176; g <= 223; ++g) EXPECT_EQ(fontWidth[g], 8) << g;
  for (int g = 179; g <= 218; ++g) {
    if (g == 196 || g == 205) continue;
    // every box glyph but the horizontal lines touches the top or bottom edge
    EXPECT_TRUE(fontBitmap[g][0] || fontBitmap[g][11]) << g;
  }
  // single lines: │ fills its column from top to bottom, ─ its row edge to edge
  for (int r = 0; r < kGlyphRows; ++r) {
    EXPECT_EQ(fontBitmap[179][r], 1u << (7 - kSingleColumn)) << r;
    EXPECT_TRUE(Ink(197, r, kSingleColumn)) << r;
  }
  for (int c = 0; c < 8; ++c) {
    EXPECT_TRUE(Ink(196, kSingleRow, c)) << c;
    EXPECT_TRUE(Ink(197, kSingleRow, c)) << c;
  }
  // double lines lie one pixel either side of the single ones
  for (int r = 0; r < kGlyphRows; ++r) {
    EXPECT_EQ(fontBitmap[186][r], (1u << (8 - kSingleColumn)) | (1u << (6 - kSingleColumn))) << r;
  }
  EXPECT_EQ(fontBitmap[205][kSingleRow - 1], 0xFF);
  EXPECT_EQ(fontBitmap[205][kSingleRow + 1], 0xFF);
  EXPECT_EQ(fontBitmap[205][kSingleRow], 0);
  // Every glyph's strokes leave each edge exactly where its neighbour's come
  // in: what crosses the left edge equals what crosses the right edge of the
  // glyph the line comes from, and the same for top and bottom.
  for (int g = 179; g <= 218; ++g) {
    SCOPED_TRACE(g);
    const uint16_t top = fontBitmap[g][0], bottom = fontBitmap[g][11];
    for (uint16_t edge : {top, bottom})
      EXPECT_TRUE(edge == 0 || edge == fontBitmap[179][0] || edge == fontBitmap[186][0]) << edge;
    uint16_t left = 0, right = 0;
    for (int r = 0; r < kGlyphRows; ++r) {
      left |= static_cast<uint16_t>(Ink(g, r, 0) << r);
      right |= static_cast<uint16_t>(Ink(g, r, 7) << r);
    }
    for (uint16_t edge : {left, right})
      EXPECT_TRUE(edge == 0 || edge == 1u << kSingleRow || edge == ((1u << (kSingleRow - 1)) | (1u << (kSingleRow + 1))))
          << edge;
  }
}

TEST(FontTable, ShadesContinueAcrossCells) {
  for (int g : {176, 177, 178}) {
    // a pattern whose period divides the cell: the right edge column flows
    // into the left one of the neighbour, the bottom row into the top one
    for (int r = 0; r < kGlyphRows; ++r) EXPECT_EQ(fontBitmap[g][r], fontBitmap[g][(r + 4) % kGlyphRows]) << g;
    for (int r = 0; r < kGlyphRows; ++r) {
      const uint16_t row = fontBitmap[g][r];
      EXPECT_EQ(row >> 4, row & 0xF) << g;
    }
  }
  EXPECT_EQ(fontBitmap[219][0], 0xFF);
  for (int r = 0; r < kGlyphRows; ++r) {
    EXPECT_EQ(fontBitmap[223][r], r < 6 ? 0xFF : 0) << r;  // ▀
    EXPECT_EQ(fontBitmap[220][r], r < 6 ? 0 : 0xFF) << r;  // ▄
    EXPECT_EQ(fontBitmap[221][r], 0xF0) << r;              // ▌
    EXPECT_EQ(fontBitmap[222][r], 0x0F) << r;              // ▐
  }
}

// The compiled tables written back in the file's own form.
std::vector<std::string> FontLines() {
  std::vector<std::string> lines{"// a comment"};
  for (int g = 0; g < kGlyphCount; ++g) {
    lines.push_back("");
    lines.push_back(std::to_string(g) + " " + GlyphCharacterText(GlyphCharacter(g)));
    for (int r = 0; r < kGlyphRows; ++r) {
      std::string row;
      for (int c = 0; c < fontWidth[g]; ++c) row += Ink(g, r, c) ? '#' : '.';
      lines.push_back(row);
    }
  }
  return lines;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Line (1-based) of glyph g's header in FontLines().
int HeaderLine(int g) { return 3 + g * 14; }

TEST(FontFile, ReadsBackTheCompiledFont) {
  const FontFileResult font = ParseFontFile(Join(FontLines()));
  ASSERT_TRUE(font.ok) << font.message;
  for (int g = 0; g < kGlyphCount; ++g) {
    EXPECT_EQ(font.tables.width[g], fontWidth[g]) << g;
    for (int r = 0; r < kGlyphRows; ++r) EXPECT_EQ(font.tables.bitmap[g][r], fontBitmap[g][r]) << g;
  }
}

TEST(FontFile, RejectsMalformedFilesWithTheLine) {
  struct Case {
    const char* what;
    void (*spoil)(std::vector<std::string>&);
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"a row too few", [](auto& l) { l.erase(l.begin() + HeaderLine(65) + 12 - 1); }, HeaderLine(65) + 12,
       "glyph 65 has 11 rows"},
      {"a row too many", [](auto& l) { l.insert(l.begin() + HeaderLine(65) + 12, l[HeaderLine(65)]); },
       HeaderLine(65) + 13, "a row outside any glyph"},
      {"a row too long", [](auto& l) { l[HeaderLine(66) + 3 - 1] += "."; }, HeaderLine(66) + 3,
       "glyph 66: a row of 9 pixels in a glyph 8 wide"},
      {"too narrow", [](auto& l) { for (int r = 1; r <= 12; ++r) l[HeaderLine(46) + r - 1] = "...."; },
       HeaderLine(46) + 1, "glyph 46 is 4 pixels wide"},
      {"a bad character", [](auto& l) { l[HeaderLine(67) + 5 - 1][2] = 'o'; }, HeaderLine(67) + 5,
       "glyph 67: bad character 'o'"},
      {"a wrong character", [](auto& l) { l[HeaderLine(128) - 1] = "128 A"; }, HeaderLine(128),
       "glyph 128 shows А, not A"},
      {"a duplicate number", [](auto& l) { l[HeaderLine(201) - 1] = "200 ╚"; }, HeaderLine(201),
       "glyph 200 is drawn twice (first at line " + std::to_string(HeaderLine(200)) + ")"},
      {"a number out of range", [](auto& l) { l[HeaderLine(357) - 1] = "358 ↓"; }, HeaderLine(357),
       "glyph number 358 is outside 0..357"},
      {"a missing glyph", [](auto& l) { l.erase(l.begin() + HeaderLine(357) - 2, l.end()); },
       HeaderLine(357) - 2, "glyph 357 is missing"},
      {"a broken header", [](auto& l) { l[HeaderLine(3) - 1] = "3♥"; }, HeaderLine(3),
       "expected a glyph header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = FontLines();
    c.spoil(lines);
    const FontFileResult font = ParseFontFile(Join(lines));
    EXPECT_FALSE(font.ok);
    EXPECT_EQ(font.line, c.line);
    EXPECT_NE(font.message.find(c.message), std::string::npos) << font.message;
    EXPECT_EQ(font.message.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << font.message;
  }
}

TEST(FontFile, CharactersOfTheMarkupGlyphs) {
  EXPECT_EQ(GlyphCharacter(256), U'∞');
  EXPECT_EQ(GlyphCharacter(Greek('a')), U'α');
  EXPECT_EQ(GlyphCharacter(Greek('V')), U'√');
  EXPECT_EQ(GlyphCharacter(Greek('v')), U'ϑ');
  EXPECT_EQ(GlyphCharacter(Greek('c')), U'ς');
  EXPECT_EQ(GlyphCharacter(Greek('W')), U'Ω');
  EXPECT_EQ(GlyphCharacter(283), U'Ĉ');
  EXPECT_EQ(GlyphCharacter(320), U'ŭ');
  EXPECT_EQ(GlyphCharacter(321), U'Ø');
  EXPECT_EQ(GlyphCharacter(324), U'≤');
  EXPECT_EQ(GlyphCharacter(328), U'Ғ');
  EXPECT_EQ(GlyphCharacter(340), U'Ә');
  EXPECT_EQ(GlyphCharacter(341), U'ғ');
  EXPECT_EQ(GlyphCharacter(353), U'ә');
  EXPECT_EQ(GlyphCharacter(354), U'´');
  EXPECT_EQ(GlyphCharacter(355), U'↑');
  EXPECT_EQ(GlyphCharacter(357), U'↓');
  EXPECT_EQ(GlyphCharacter(9), U'○');
  EXPECT_EQ(GlyphCharacter(252), U'№');
  EXPECT_EQ(GlyphCharacter(247), U'←');
}

}  // namespace
}  // namespace talmo
