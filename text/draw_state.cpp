/*
 * Keeps the drawing state in step: the colour asked for is stored beside the value written, so a
 * new monochrome mask can redo the mapping, and the overlay palette is built from a saved copy.
 */
#include "text/draw_state.h"

#include "platform/display.h"
#include "platform/machine.h"
#include "text/text_state.h"

namespace talmo {

void SetColour(int colour) {
  DrawState& state = drawState();
  state.currentColour = colour;
  state.drawColour = display().monoDisplay ? MonoColour(colour, state.monoMask) : colour;
  gfx().SetColour(state.drawColour);
}

// Only bits 3 and 4 survive, so 27 is stored as 24, kXorMode.
void SetWriteMode(int mode) { drawState().writeMode = mode & 0x18; }

void SetClipRect(const ClipRect& rect) { drawState().clipRect = rect; }

void SetMonoMask(uint16_t mask) {
  DrawState& state = drawState();
  state.monoMask = mask;
  SetColour(state.currentColour);
}

void LoadRemapTable(const uint8_t table[16]) {
  ColourRemap& remap = colourRemap();
  for (int c = 0; c < 16; ++c) remap.table[c] = table[c];
}

void SetRemapOn(bool on) { colourRemap().on = on; }

int RemapColour(int colour) {
  const ColourRemap& remap = colourRemap();
  return remap.on ? remap.table[colour & 15] : colour;
}

void SetOverlayPalette(const OverlayColours& colours) {
  // Saves whatever palette is in force, so RestoreSavedPalette belongs between two overlays.
  std::array<uint8_t, 16>& saved = textState().savedPalette;
  saved = gfx().GetPalette();
  std::array<uint8_t, 16> working = saved;
  working[0] = saved[colours.colour0 & 15];
  working[8] = saved[colours.colour8 & 15];
  // With pairs[0] = 5, entries 1 and 9 both show saved[5].
  for (int k = 1; k <= 7; ++k) working[k] = working[k + 8] = saved[colours.pairs[k - 1] & 15];
  gfx().SetAllPalette(working);
}

void RestoreSavedPalette() { gfx().SetAllPalette(savedPalette()); }

}  // namespace talmo
