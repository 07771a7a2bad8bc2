// The field drawer: a rectangle with a fill (solid or a two-colour
// halftone), one of nine frame styles and a marked-up text clipped to the
// inside. Every window-like thing on the screen is drawn by EligiKampon.
//
// A field is a Box: its rectangle, where its text starts, the text, and its
// style (frame style, text colour, fill byte, frame colour), in that order,
// so that a box reads as it is drawn:
//   EligiKampon({{x1, y1, x2, y2}, textX, textY, text,
//                {FrameStyle::kDouble, ink, paper, ink}});
// A field without text gives its members by name and leaves the text out:
//   EligiKampon({.rect = {0, y, maxX, maxY}, .style = {FrameStyle::kRoundedButton, 0, panel, 0}});
// The boxes (boxes.h) and the menus' entries (menu.h) take the same Box.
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

// A rectangle on the screen, both corners included.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The frame styles by the look each gives. The numbers are the frame types
// that the menus' entries and the screens' tables store; a number above 9 is
// drawn as kNone.
enum class FrameStyle : uint8_t {
  kNone = 0,
  kOutline = 1,        // a plain outline, its sides two pixels wide
  kDouble = 2,         // two thin frames one inside the other: the message boxes
  kRoundedDouble = 3,  // the double frame with rounded corners
  kRaisedEdge = 4,     // light top and left edges, the right and bottom ones in the frame colour
  kThickBevel = 5,     // a bevel three pixels wide, light at the top and left
  // The buttons: an outline, a light top and left bevel, a shadowed right
  // and bottom one. Their fills are never remapped (see EligiKampon).
  kButton = 6,
  kRoundedButton = 7,  // also the panels of the screens
  // A button chosen with Enter in a menu is held flat for a moment (RunMenu).
  kPressableButton = 8,
  kRoundedPressableButton = 9,
};

// How a field looks.
struct FieldStyle {
  FrameStyle frame = FrameStyle::kNone;
  int textColour = 0;
  int fillColour = 0;  // a fill byte (SplitFill)
  int frameColour = 0;
};

// The looks most screens share, in the colour roles in force when called.
// The screens' panels and their menus' entries: black text and frame on
// panelColour.
FieldStyle PanelStyle(FrameStyle frame = FrameStyle::kRoundedButton);
// The message boxes, notes and questions: the text and the double frame in
// boxInkColour on `paper` (boxPaperColour, notePaperColour, ...).
FieldStyle MessageBoxStyle(int paper);

// A field: its rectangle, the pen's start for its text (the first line's
// left end and the top of its strip), its marked-up text (empty or null
// draws none) and its style.
struct Box {
  Rect rect;
  int textX = 0, textY = 0;
  const char* text = "";
  FieldStyle style;
};

// One row of the frame-type table: the inner rectangle the fill covers
// (insets from x1, y1, x2, y2), whether the fill is a background (buttons'
// fills are not), and the text window's insets.
struct FrameGeometry {
  int8_t fillLeft, fillTop, fillRight, fillBottom;
  bool background;
  int8_t textTop, textRight, textBottom;
};

constexpr int kFrameTypes = 10;
// Styles above kRoundedPressableButton have the geometry of kNone.
const FrameGeometry& FrameOf(FrameStyle frame);
constexpr bool IsButtonFrame(FrameStyle frame) {
  return frame >= FrameStyle::kButton && frame <= FrameStyle::kRoundedPressableButton;
}
constexpr bool IsPressableButton(FrameStyle frame) {
  return frame == FrameStyle::kPressableButton || frame == FrameStyle::kRoundedPressableButton;
}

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

// Draws a field: the fill over the frame's inner rectangle, the frame, and
// the text clipped to the frame's text window (left edge textX). While
// remapping is on (a highlighted menu item), a label that the monochrome
// adapter would draw in the colour of its own fill is drawn in the opposite
// one.
void EligiKampon(const Box& box);

// A frame of every style but kNone in `colour` (remapped while remapping is
// on) and the light and shadow roles; a frame too small for its style is not
// drawn. The colour in force is kept.
void DrawFrame(const Rect& rect, FrameStyle frame, int colour);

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
