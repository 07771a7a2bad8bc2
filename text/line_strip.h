// The line strip: one line of text is composed off screen, 22 pixel rows
// high and one screen row wide, then merged into the screen row by row so
// that the background under the glyphs stays. Bit 7 of byte 0 of a row is
// the line's first pixel.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace talmo {

constexpr int kStripRows = 22;

struct LineStrip {
  // The union of everything composed on the line: kStripRows x stripLineBytes.
  std::vector<uint8_t> stripMask;
  // EGA only (empty on the Hercules adapter): one buffer per colour bit, for
  // the bits 8, 4, 2 and 1 in this order, one after another; a composed
  // pixel is set in the planes whose bit is set in its ink.
  std::vector<uint8_t> stripPlanes;
  // Set for every strip row that received at least one bit.
  std::array<bool, kStripRows> rowUsed{};
  // The row length the buffers were made for (display().lineBytes).
  int stripLineBytes = 0;

  // Plane p's buffer; null on the Hercules adapter.
  uint8_t* stripPlane(int p) {
    return stripPlanes.empty() ? nullptr : stripPlanes.data() + p * kStripRows * stripLineBytes;
  }
};

// The line strip of the text layer's record.
LineStrip& lineStrip();

// Makes the strip buffers for the display context's adapter (start-up does
// this once; a second call with the same adapter keeps the buffers, another
// adapter gets new ones).
void InitLineStrip();

// Zeroes stripMask, the planes and rowUsed (making the strip first if the
// display context has changed adapter since).
void ClearStrip();

// ORs glyph `glyph` into the strip with its leftmost pixel at strip pixel x
// and its top row on strip row rowOffset, in colour `ink`. Parts beyond the
// strip's right end are dropped; the caller advances x by the glyph's width.
// The text engine, which composes glyph after glyph, names the strip itself.
void ComposeGlyph(int glyph, int x, int rowOffset, int ink);
void ComposeGlyph(LineStrip& strip, int glyph, int x, int rowOffset, int ink);

// ORs the pixels x1 .. x2 - 1 of strip row `row` (rows past 21: nothing).
void ComposeStripLine(int x1, int x2, int row, int ink);
void ComposeStripLine(LineStrip& strip, int x1, int x2, int row, int ink);

// Merges the composed strip onto the active page with its first pixel at
// screen (x, y), `width` pixels wide, inside the text window: a line left of
// the window starts at its left edge, pixels past its right edge and rows
// outside its top..bottom are not drawn, and nothing is drawn when the window
// is not on the screen. On the Hercules adapter `ink` (0 or 1) is the colour
// of every composed pixel; on the EGA the plane strips carry the colours.
// Returns whether any row of the strip reached the screen.
bool BlitStrip(int x, int y, int width, int ink);

}  // namespace talmo
