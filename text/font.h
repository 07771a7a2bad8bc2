// The system's own bitmap font: 358 glyphs of 12 rows. Row 0 is the top row;
// a glyph of width w uses bits w - 1 (leftmost pixel) down to 0. The tables
// are compiled at build time from the glyph pictures in text/glyphs.txt.
#pragma once

#include <cstdint>

namespace talmo {

constexpr int kGlyphCount = 358;
constexpr int kGlyphRows = 12;

extern const uint16_t fontBitmap[kGlyphCount][kGlyphRows];
extern const uint8_t fontWidth[kGlyphCount];

}  // namespace talmo
