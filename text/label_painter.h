// Labels in the system's own font for what a host draws around the emulated
// screen (the window's key bar): a one-line CP866 text painted into an ink
// mask at the adapter's resolution, never onto a page of the video memory.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "text/font.h"

namespace talmo {

// Fills `ink` with width x kGlyphRows bytes, row by row (row 0 the glyphs'
// top row), 1 where a glyph has ink and 0 elsewhere, and returns the width:
// every byte of `cp866` drawn as its own glyph, one after another, without
// markup (a label has no escapes). An empty text paints nothing (width 0).
int PaintLabel(std::string_view cp866, std::vector<uint8_t>& ink);

}  // namespace talmo
