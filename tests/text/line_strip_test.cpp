/*
 * Checks the off-screen strip in which a text line is composed before it is merged into video
 * memory. Apart from the buffer layout check, the tests clear the strip, compose glyphs or lines
 * into it, then read back the mask, the row flags and the colour planes, or blit and read screen
 * pixels. The strip is shared state that outlives a compose call, so ClearStrip comes first. The
 * suite runs once for EGA and once for Hercules, where there are no planes.
 */
#include <gtest/gtest.h>

#include "tests/text/text_fixture.h"

namespace talmo {
namespace {

using testing::FakeHost;
using testing::W;

class LineStripTest : public ::testing::TestWithParam<Adapter> {
 protected:
  void SetUp() override { testing::StartMachine(host_); }
  FakeHost host_{GetParam()};
  // The leftmost pixel is a byte's high bit: x = 13 reads byte 1 shifted right by 2. x must stay
  // below stripLineBytes * 8, or the read falls into the next row.
  bool StripBit(int row, int x) const {
    const LineStrip& s = lineStrip();
    return (s.stripMask[row * s.stripLineBytes + x / 8] >> (7 - x % 8)) & 1;
  }
};

TEST_P(LineStripTest, BuffersFollowTheAdapter) {
  EXPECT_EQ(lineStrip().stripLineBytes, video().lineBytes());
  if (GetParam() == Adapter::Ega) {
    for (int p = 0; p < 4; ++p) ASSERT_NE(lineStrip().stripPlane(p), nullptr);
    EXPECT_EQ(lineStrip().stripPlane(1) - lineStrip().stripPlane(0), 80 * kStripRows);
  } else {
    EXPECT_EQ(lineStrip().stripPlane(0), nullptr);
  }
}

TEST_P(LineStripTest, GlyphRowsMarkOnlyTheRowsWithInk) {
  ClearStrip();
  ComposeGlyph('g', 13, 5, 15);
  for (int r = 0; r < kStripRows; ++r) {
    // Composed at row 5, the glyph covers rows 5 to 16; a blank font row inside that span must
    // leave its flag unset.
    const bool ink = r >= 5 && r < 17 && fontBitmap['g'][r - 5] != 0;
    EXPECT_EQ(lineStrip().rowUsed[r], ink) << "row " << r;
  }
  for (int r = 0; r < kGlyphRows; ++r)
    for (int c = 0; c < W('g'); ++c)
      EXPECT_EQ(StripBit(5 + r, 13 + c), ((fontBitmap['g'][r] >> (W('g') - 1 - c)) & 1) != 0);
}

TEST_P(LineStripTest, GlyphsAreCutAtTheStripsEnd) {
  const int end = lineStrip().stripLineBytes * 8;
  ClearStrip();
  // A glyph starting exactly at the end has no column inside, so not even a row flag may be set.
  ComposeGlyph('W', end, 5, 15);
  for (bool used : lineStrip().rowUsed) EXPECT_FALSE(used);
  ComposeGlyph(219, end - 3, 0, 15);  // the full block: ink in every column
  for (int r = 0; r < kGlyphRows; ++r) {
    if (!fontBitmap[219][r]) continue;
    const int w = W(219);
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(StripBit(r, end - 3 + c), ((fontBitmap[219][r] >> (w - 1 - c)) & 1) != 0);
  }
}

TEST_P(LineStripTest, StripLinesStopAtTheStripAndRow21) {
  ClearStrip();
  ComposeStripLine(5, 20, 22, 15);
  for (bool used : lineStrip().rowUsed) EXPECT_FALSE(used);
  ComposeStripLine(5, 20, 21, 15);
  EXPECT_TRUE(lineStrip().rowUsed[21]);
  for (int x = 0; x < 30; ++x) EXPECT_EQ(StripBit(21, x), x >= 5 && x < 20) << x;
  const int end = lineStrip().stripLineBytes * 8;
  // The right end is exclusive and gets cut, leaving just the last four pixels of the row.
  ComposeStripLine(end - 4, end + 50, 3, 15);
  for (int x = end - 8; x < end; ++x) EXPECT_EQ(StripBit(3, x), x >= end - 4) << x;
}

TEST_P(LineStripTest, PlanesHoldTheInksColourBits) {
  if (GetParam() != Adapter::Ega) GTEST_SKIP() << "the EGA's plane strips";
  ClearStrip();
  ComposeStripLine(0, 8, 0, 10);  // bits 8 and 2
  // Plane 0 holds the highest colour bit and plane 3 the lowest, so colour 10 (binary 1010) fills
  // planes 0 and 2.
  EXPECT_EQ(lineStrip().stripPlane(0)[0], 0xFF);
  EXPECT_EQ(lineStrip().stripPlane(1)[0], 0x00);
  EXPECT_EQ(lineStrip().stripPlane(2)[0], 0xFF);
  EXPECT_EQ(lineStrip().stripPlane(3)[0], 0x00);
  ClearStrip();
  for (int p = 0; p < 4; ++p) EXPECT_EQ(lineStrip().stripPlane(p)[0], 0);
  for (bool used : lineStrip().rowUsed) EXPECT_FALSE(used);
}

TEST_P(LineStripTest, BlitKeepsTheScreenUnderBlankStripPixels) {
  // 5 and 10 share no bits, so a background bit left under the ink in any plane would change the
  // colour read back.
  const int ink = GetParam() == Adapter::Ega ? 5 : 1;
  const int background = GetParam() == Adapter::Ega ? 10 : 0;
  for (int x = 0; x < 64; ++x) video().setPixel(0, x, 40, background);
  ClearStrip();
  ComposeStripLine(3, 11, 0, ink);
  // Strip pixels 3 to 10 land on screen columns 23 to 30; the rest of the 30 columns must keep the
  // background.
  BlitStrip(20, 40, 30, ink);
  for (int x = 0; x < 64; ++x)
    EXPECT_EQ(video().pixel(0, x, 40), x >= 23 && x < 31 ? ink : background) << x;
}

TEST_P(LineStripTest, BlitWritesTheActivePage) {
  // The graphics layer and the display context each hold an active page, so both are set.
  gfx().SetActivePage(1);
  display().activePage = 1;
  ClearStrip();
  ComposeStripLine(0, 8, 2, 15);
  BlitStrip(16, 30, 8, 1);
  // Strip row 2 lands on y = 32. EGA shows the composed colour 15 from the planes, not the ink 1
  // given to BlitStrip.
  EXPECT_EQ(video().pixel(1, 16, 32), GetParam() == Adapter::Ega ? 15 : 1);
  EXPECT_EQ(video().pixel(0, 16, 32), 0);
}

INSTANTIATE_TEST_SUITE_P(BothAdapters, LineStripTest, ::testing::Values(Adapter::Ega, Adapter::Hercules),
                         [](const auto& info) { return info.param == Adapter::Ega ? "Ega" : "Hercules"; });

}  // namespace
}  // namespace talmo
