/*
 * Holds the one drawing state and remapping table of the program and passes colour changes on to
 * the graphics layer. SetColour is the path by which a colour reaches gfx(): it keeps the
 * requested colour apart from the value drawn, so that SetMonoMask can derive the drawn value
 * again. The overlay palette functions work in a pair through savedPalette.
 */
#include "text/draw_state.h"

#include "platform/display.h"
#include "platform/machine.h"

namespace talmo {

namespace {
DrawState state;
ColourRemap remap;
}  // namespace

std::array<uint8_t, 16> savedPalette = VideoMemory::kDefaultPalette;

DrawState& drawState() { return state; }
ColourRemap& colourRemap() { return remap; }

void ResetDrawState() {
  // SetColour comes last because it maps the colour through the monoMask assigned here.
  const DisplayContext& d = display();
  state = DrawState{};
  state.clipRect = ClipRect{0, d.maxX, 0, d.maxY};
  state.monoMask = d.monoMask;
  remap = ColourRemap{};
  savedPalette = VideoMemory::kDefaultPalette;
  SetColour(15);
}

void SetColour(int colour) {
  state.currentColour = colour;
  state.drawColour = display().monoDisplay ? MonoColour(colour, state.monoMask) : colour;
  gfx().SetColour(state.drawColour);
}

// Keeps bits 3 and 4 only, so the result is 0, 8, 16 or 24; 25 becomes 24.
void SetWriteMode(int mode) { state.writeMode = mode & 0x18; }

void SetClipRect(const ClipRect& rect) { state.clipRect = rect; }

void SetMonoMask(uint16_t mask) {
  state.monoMask = mask;
  SetColour(state.currentColour);
}

void LoadRemapTable(const uint8_t table[16]) {
  for (int c = 0; c < 16; ++c) remap.table[c] = table[c];
}

void SetRemapOn(bool on) { remap.on = on; }

int RemapColour(int colour) { return remap.on ? remap.table[colour & 15] : colour; }

void SetOverlayPalette(int c0, int c8, int c1, int c2, int c3, int c4, int c5, int c6, int c7) {
  savedPalette = gfx().GetPalette();
  // Colours are looked up in savedPalette, not in working, so an entry already replaced cannot
  // affect a later one.
  std::array<uint8_t, 16> working = savedPalette;
  working[0] = savedPalette[c0 & 15];
  working[8] = savedPalette[c8 & 15];
  const int pair[7] = {c1, c2, c3, c4, c5, c6, c7};
  for (int k = 1; k <= 7; ++k) working[k] = working[k + 8] = savedPalette[pair[k - 1] & 15];
  gfx().SetAllPalette(working);
}

void RestoreSavedPalette() { gfx().SetAllPalette(savedPalette); }

}  // namespace talmo
