// The text layer's state in one record: the drawing state of the direct
// primitives, the colour-remapping table and the saved palette, the line
// strip, and the text engine's window, line height and print buffer. The
// thin accessors of each part (drawState(), lineStrip(), textWindow(), ...)
// read it; only the owners' operations write it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/video_memory.h"
#include "text/draw_state.h"
#include "text/line_strip.h"
#include "text/text_engine.h"

namespace talmo {

struct TextState {
  DrawState draw;
  ColourRemap remap;
  std::array<uint8_t, 16> savedPalette = VideoMemory::kDefaultPalette;
  LineStrip strip;
  // Start-up value: 0, 0, maxX - 5, maxY of the EGA; start-up sets it for the
  // adapter found.
  TextWindow textWindow;
  int16_t lineHeight = 13;
  std::array<char, kPrintBufferSize> printBuffer{};
};

TextState& textState();

// Puts the whole record back to its start-up values (colour 15, replace mode,
// the EGA's clip rectangle and monochrome mask, remapping off with the
// identity table, the adapter's default palette saved, no strip, the EGA's
// text window, line height 13), then the base layer's.
void ResetTextState();

}  // namespace talmo
