// The direct-drawing state shared by the text engine, the direct-video
// primitives and the graphics layer's notion of the current colour: the
// colour in force, the write mode and clip rectangle of the fast primitives,
// the colour-remapping table of highlighted menu items, the monochrome mask in
// force, and the palette saved by the animation's overlay palette.
#pragma once

#include <array>
#include <cstdint>

namespace talmo {

enum WriteMode : int { kReplaceMode = 0, kAndMode = 8, kOrMode = 16, kXorMode = 24 };

// Inclusive screen rectangle the direct primitives draw into.
struct ClipRect {
  int16_t x0 = 0, x1 = 639, y0 = 0, y1 = 349;
};

struct DrawState {
  int currentColour = 15;  // the colour last set with SetColour
  int drawColour = 15;     // the value written: currentColour, or its monochrome bit
  int writeMode = kReplaceMode;
  ClipRect clipRect;
  // The monochrome mapping mask in force: display().monoMask, or a menu's own
  // mask while the menu is drawn or run.
  uint16_t monoMask = 0x3333;
};

// The drawing state of the text layer's record.
DrawState& drawState();

// currentColour = c; drawColour = c on the EGA, MonoColour(c, monoMask) on the
// Hercules adapter; the graphics layer draws in drawColour from now on.
void SetColour(int colour);

void SetWriteMode(int mode);
void SetClipRect(const ClipRect& rect);
// The monochrome mask in force; drawColour follows at once.
void SetMonoMask(uint16_t mask);

// The colour-remapping table: while `on`, every colour a text or a field asks
// for is drawn as table[colour].
struct ColourRemap {
  std::array<uint8_t, 16> table{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  bool on = false;
};

ColourRemap& colourRemap();
void LoadRemapTable(const uint8_t table[16]);
void SetRemapOn(bool on);
// table[colour] while the switch is on, else colour.
int RemapColour(int colour);

// The palette read by SetOverlayPalette before it installed the overlay.
const std::array<uint8_t, 16>& savedPalette();

// The colours of the saved palette that the animation palette shows: as 0,
// as 8, and as both k and k + 8 for k = 1 to 7 (pairs[k - 1]).
struct OverlayColours {
  int colour0 = 0, colour8 = 0;
  std::array<int, 7> pairs{};
};
// The animation palette: working[0] = saved[colour0], working[8] =
// saved[colour8] and working[k] = working[k + 8] = saved[pairs[k - 1]].
void SetOverlayPalette(const OverlayColours& colours);
// Installs savedPalette again.
void RestoreSavedPalette();

// Scoped changes of the drawing state: each saves the value on entry, sets
// the new one, and puts the saved one back when it goes out of scope.
class ColourGuard {
 public:
  ColourGuard() : saved_(drawState().currentColour) {}
  explicit ColourGuard(int colour) : ColourGuard() { SetColour(colour); }
  ~ColourGuard() { SetColour(saved_); }
  ColourGuard(const ColourGuard&) = delete;
  ColourGuard& operator=(const ColourGuard&) = delete;

 private:
  int saved_;
};

class WriteModeGuard {
 public:
  explicit WriteModeGuard(int mode) : saved_(drawState().writeMode) { SetWriteMode(mode); }
  ~WriteModeGuard() { SetWriteMode(saved_); }
  WriteModeGuard(const WriteModeGuard&) = delete;
  WriteModeGuard& operator=(const WriteModeGuard&) = delete;

 private:
  int saved_;
};

class ClipRectGuard {
 public:
  explicit ClipRectGuard(const ClipRect& rect) : saved_(drawState().clipRect) { SetClipRect(rect); }
  ~ClipRectGuard() { SetClipRect(saved_); }
  ClipRectGuard(const ClipRectGuard&) = delete;
  ClipRectGuard& operator=(const ClipRectGuard&) = delete;

 private:
  ClipRect saved_;
};

class MonoMaskGuard {
 public:
  explicit MonoMaskGuard(uint16_t mask) : saved_(drawState().monoMask) { SetMonoMask(mask); }
  ~MonoMaskGuard() { SetMonoMask(saved_); }
  MonoMaskGuard(const MonoMaskGuard&) = delete;
  MonoMaskGuard& operator=(const MonoMaskGuard&) = delete;

 private:
  uint16_t saved_;
};

// The remapping switch (the table itself is loaded by the menus and left).
class RemapGuard {
 public:
  explicit RemapGuard(bool on) : saved_(colourRemap().on) { SetRemapOn(on); }
  ~RemapGuard() { SetRemapOn(saved_); }
  RemapGuard(const RemapGuard&) = delete;
  RemapGuard& operator=(const RemapGuard&) = delete;

 private:
  bool saved_;
};

}  // namespace talmo
