// Labels painted in the system's font for the window's key bar.
#include "text/label_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"

namespace talmo {
namespace {

std::vector<std::string> Rows(const std::vector<uint8_t>& ink, int width) {
  std::vector<std::string> rows;
  for (int r = 0; r < kGlyphRows; ++r) {
    std::string row;
    for (int x = 0; x < width; ++x) row += ink[static_cast<size_t>(r) * width + x] ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The arrow and the capital А side by side, as text/glyphs.txt draws them,
// with the pixels of the second glyph starting at column 8.
TEST(LabelPainter, GlyphsStandSideBySideInTheirOwnRows) {
  std::vector<uint8_t> ink;
  ASSERT_EQ(PaintLabel("←А"_cp866, ink), 16);
  ASSERT_EQ(ink.size(), 16u * 12);
  const std::vector<std::string> expected = {
      "................", "................", "................", "...........##...",
      "..#.......#..#..", ".#.......#....#.", "#######..######.", ".#.......#....#.",
      "..#......#....#.", ".........#....#.", "................", "................",
  };
  EXPECT_EQ(Rows(ink, 16), expected);
}

TEST(LabelPainter, WidthsFollowTheGlyphsAndAnEmptyLabelPaintsNothing) {
  std::vector<uint8_t> ink(5, 1);
  EXPECT_EQ(PaintLabel("", ink), 0);
  EXPECT_TRUE(ink.empty());
  // "F1 — " in the font: F, 1 and the blanks 8 wide each, the long line 8.
  EXPECT_EQ(PaintLabel("F1 ─ "_cp866, ink), 40);
  // The letter Й reaches the glyph's top row with its breve.
  EXPECT_EQ(PaintLabel("Й"_cp866, ink), 8);
  EXPECT_EQ(Rows(ink, 8)[0], ".#....#.");
}

}  // namespace
}  // namespace talmo
