// The field drawer: a rectangle with a fill (solid or a two-colour
// halftone), one of nine frame styles and a marked-up text clipped to the
// inside. Every window-like thing on the screen is drawn by EligiKampon.
#pragma once

#include <cstdint>

namespace talmo {

// What the field drawer shares with the menu drawer.
struct FieldState {
  int panelFill = 0;          // fill byte of the menu panel being drawn
  bool menuDrawing = false;   // a menu's items are being drawn
  bool pressAnimation = false;  // a chosen button is being pressed
  int fieldFill = 0;          // main fill colour of the last button framed
  int fieldFillSecond = 0;    // its halftone colour
};

// The field state of the toolkit's record.
FieldState& fieldState();

// One row of the frame-type table: the inner rectangle the fill covers
// (insets from x1, y1, x2, y2), whether the fill is a background (buttons'
// fills are not), and the text window's insets.
struct FrameGeometry {
  int8_t fillLeft, fillTop, fillRight, fillBottom;
  bool background;
  int8_t textTop, textRight, textBottom;
};

constexpr int kFrameTypes = 10;
// Frame types above 9 are drawn as type 0.
const FrameGeometry& FrameOf(int frameType);
constexpr bool IsButtonFrame(int frameType) { return frameType >= 6 && frameType <= 9; }

// A fill byte: low nibble the main colour; high nibble 0 = solid, equal to
// the low nibble = a black checkerboard, else a checkerboard of that colour.
struct FillColours {
  int main;
  int second;
};
constexpr FillColours SplitFill(int fill) {
  const int main = fill & 15, high = (fill >> 4) & 15;
  return {main, high == 0 ? main : high == main ? 0 : high};
}

// The fill of a field drawn while remapping is on, that is of a highlighted
// menu item: the second colour through the table, the main colour too when
// the fill is a background. The monochrome adapter shows only black and
// white, so where the table would leave the item in the colour it has when
// plain, the highlighted fill is the opposite one: the highlight always
// shows.
FillColours HighlightedFill(int fillColour, bool background);

// While remapping is on (a highlighted menu item), a label that the
// monochrome adapter would draw in the colour of its own fill is drawn in
// the opposite one.
void EligiKampon(int x1, int y1, int x2, int y2, int textX, int textY, const char* text,
                 int frameType, int textColour, int fillColour, int frameColour);

// Frame styles 1 to 9 in `colour` (remapped while remapping is on) and the
// light and shadow roles; a frame too small for its style is not drawn. The
// colour in force is kept.
void DrawFrame(int x1, int y1, int x2, int y2, int frameType, int colour);

// Scoped menuDrawing, for callers that draw a menu over its own panel.
class MenuDrawingScope {
 public:
  MenuDrawingScope() : saved_(fieldState().menuDrawing) { fieldState().menuDrawing = true; }
  ~MenuDrawingScope() { fieldState().menuDrawing = saved_; }
  MenuDrawingScope(const MenuDrawingScope&) = delete;
  MenuDrawingScope& operator=(const MenuDrawingScope&) = delete;

 private:
  bool saved_;
};

}  // namespace talmo
