/*
 * Paints a label in two passes: the widths are summed first, because the row length must be known
 * before a pixel can be placed.
 */
#include "text/label_painter.h"

namespace talmo {

int PaintLabel(std::string_view cp866, std::vector<uint8_t>& ink) {
  int width = 0;
  for (const char c : cp866) width += fontWidth[static_cast<uint8_t>(c)];
  ink.assign(static_cast<size_t>(width) * kGlyphRows, 0);
  int x = 0;
  for (const char c : cp866) {
    const int glyph = static_cast<uint8_t>(c);
    const int w = fontWidth[glyph];
    for (int r = 0; r < kGlyphRows; ++r) {
      const uint16_t bits = fontBitmap[glyph][r];
      uint8_t* row = ink.data() + static_cast<size_t>(r) * width + x;
      // Bit w - 1 is the leftmost pixel: at w = 8, column 0 reads bit 7.
      for (int col = 0; col < w; ++col) row[col] = (bits >> (w - 1 - col)) & 1;
    }
    x += w;
  }
  return width;
}

}  // namespace talmo
