/*
 * Paints a field in layers: the fill, the frame over it, then the text clipped to a window inside
 * the frame. EligiKampon runs this sequence, taking the insets from kFrames, and DrawFrame picks
 * the line routine for the style, drawing nothing if the rectangle is too small for it. Button
 * frames also repaint parts of the fill, so EligiKampon leaves the fill colours in fieldState()
 * before calling DrawFrame. While the highlight remap is on, fill colours are settled first and
 * then drawn with the remap switched off.
 */
#include "ui/field.h"

#include <optional>

#include "platform/display.h"
#include "platform/machine.h"
#include "text/direct_video.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "ui/colour_roles.h"

namespace talmo {

namespace {

// By frame style, in the order of their numbers.
constexpr FrameGeometry kFrames[kFrameTypes] = {
    // fill insets      background  text insets top / right / bottom
    {0, 0, 0, 0, true, 0, 0, 0},   // kNone
    {2, 1, 2, 1, true, 1, 2, 1},   // kOutline
    {0, 0, 0, 0, true, 5, 9, 5},   // kDouble
    {0, 0, 0, 0, true, 5, 14, 5},  // kRoundedDouble
    {2, 1, 2, 1, true, 1, 2, 1},   // kRaisedEdge
    {3, 2, 3, 2, true, 2, 3, 2},   // kThickBevel
    {2, 2, 2, 2, false, 2, 2, 2},  // kButton
    {5, 3, 4, 3, false, 3, 3, 2},  // kRoundedButton
    {2, 2, 2, 2, false, 2, 2, 2},  // kPressableButton
    {5, 3, 4, 3, false, 3, 3, 2},  // kRoundedPressableButton
};

void H(int xa, int xb, int y) { DrawHLineFast(xa, xb, y); }
void V(int x, int ya, int yb) { DrawVLineFast(x, ya, yb); }
// Covers columns x and x + 1, which is why a right-hand side ending on x2 is drawn from x2 - 1.
void V2(int x, int ya, int yb) { DrawVLine2Fast(x, ya, yb); }
void P(int x, int y) { PutPixelFast(x, y); }

void Light() { SetColour(colourRoles().lightColour); }
void Shadow() { SetColour(colourRoles().shadowColour); }

void DoubleFrame(int x1, int y1, int x2, int y2) {
  H(x1 + 3, x2 - 3, y1 + 2);
  V2(x1 + 3, y1 + 3, y2 - 3);
  V2(x2 - 4, y1 + 3, y2 - 3);
  H(x1 + 3, x2 - 3, y2 - 2);
  H(x1 + 7, x2 - 7, y1 + 4);
  V2(x1 + 7, y1 + 5, y2 - 5);
  V2(x2 - 8, y1 + 5, y2 - 5);
  H(x1 + 7, x2 - 7, y2 - 4);
}

// Each rounded corner is a pair of arcs one pixel apart, so that it is as
// thick as the two-pixel sides.
void ArcPair(int x, int y, int dx, int start, int end) {
  gfx().Arc(x, y, start, end, 6);
  gfx().Arc(x + dx, y, start, end, 6);
}

// The arcs are centred on the corner points themselves, so the corners curve into the box. Radius
// 6 around x1 + 3, with the second arc one pixel further, reaches x1 + 10, and the straight top
// edge takes over at x1 + 11.
void RoundedDoubleFrame(int x1, int y1, int x2, int y2) {
  H(x1 + 11, x2 - 11, y1 + 2);
  ArcPair(x1 + 3, y1 + 2, 1, 270, 360);
  ArcPair(x2 - 3, y1 + 2, -1, 180, 270);
  V2(x1 + 3, y1 + 7, y2 - 7);
  V2(x2 - 4, y1 + 7, y2 - 7);
  ArcPair(x1 + 3, y2 - 2, 1, 0, 90);
  ArcPair(x2 - 3, y2 - 2, -1, 90, 180);
  H(x1 + 11, x2 - 11, y2 - 2);
  H(x1 + 14, x2 - 14, y1 + 4);
  ArcPair(x1 + 6, y1 + 4, 1, 280, 360);
  ArcPair(x2 - 6, y1 + 4, -1, 180, 260);
  V2(x1 + 7, y1 + 8, y2 - 8);
  V2(x2 - 8, y1 + 9, y2 - 9);
  ArcPair(x1 + 6, y2 - 4, 1, 0, 80);
  ArcPair(x2 - 6, y2 - 4, -1, 95, 180);
  H(x1 + 14, x2 - 14, y2 - 4);
}

// The right side is drawn in the colour DrawFrame has already set. Light() then replaces that
// colour, so it is passed in as well and set again for the bottom edge.
void RaisedEdge(int x1, int y1, int x2, int y2, int colour) {
  V2(x2 - 1, y1, y2 - 1);
  Light();
  V2(x1, y1 + 1, y2);
  H(x1 + 1, x2 - 1, y1);
  SetColour(colour);
  H(x1 + 1, x2 - 1, y2);
}

// The right and bottom sides use the colour in force on entry and so must come before Light().
// Each column starts one row lower or higher than its neighbour, which cuts the top right and
// bottom left corners diagonally.
void ThickBevel(int x1, int y1, int x2, int y2) {
  V(x2, y1, y2 - 2);
  V(x2 - 1, y1 + 1, y2 - 1);
  V(x2 - 2, y1 + 2, y2);
  H(x1 + 2, x2 - 3, y2 - 1);
  H(x1 + 1, x2 - 3, y2);
  Light();
  V(x1, y1 + 2, y2);
  V(x1 + 1, y1 + 1, y2 - 1);
  V(x1 + 2, y1, y2 - 2);
  H(x1 + 3, x2 - 1, y1);
  H(x1 + 3, x2 - 2, y1 + 1);
}

void ButtonOutline(int x1, int y1, int x2, int y2) {
  H(x1, x2, y1);
  H(x1, x2, y2);
  V(x1, y1 + 1, y2 - 1);
  V(x2, y1 + 1, y2 - 1);
}

void ButtonBevel(int x1, int y1, int x2, int y2) {
  Light();
  H(x1 + 1, x2 - 2, y1 + 1);
  V(x1 + 1, y1 + 2, y2 - 2);
  Shadow();
  V(x2 - 1, y1 + 1, y2 - 2);
  H(x1 + 1, x2 - 1, y2 - 1);
}

void RoundedButtonOutline(int x1, int y1, int x2, int y2) {
  H(x1 + 2, x2 - 2, y1);
  P(x1 + 1, y1 + 1);
  P(x2 - 1, y1 + 1);
  V(x1, y1 + 2, y2 - 1);
  V(x2, y1 + 1, y2 - 2);
  P(x2 - 1, y2 - 1);
  H(x1 + 1, x2 - 2, y2);
}

void RoundedButtonBevel(int x1, int y1, int x2, int y2) {
  Light();
  H(x1 + 2, x2 - 2, y1 + 1);
  H(x1 + 1, x2 - 3, y1 + 2);
  V(x1 + 1, y1 + 3, y2 - 1);
  V2(x1 + 2, y1 + 3, y2 - 2);
  Shadow();
  V2(x2 - 2, y1 + 2, y2 - 2);
  H(x1 + 2, x2 - 2, y2 - 1);
  // Closes the gap between fill and bevel. The fill of a rounded button runs from x1 + 5 to x2 - 4
  // and down to y2 - 3, while the bevel ends at x1 + 3 and starts again at x2 - 2 and y2 - 1;
  // these lines take x1 + 4, x2 - 3 and y2 - 2.
  SetColour(fieldState().fieldFill);
  V(x1 + 4, y1 + 3, y2 - 3);
  V(x2 - 3, y1 + 3, y2 - 3);
  H(x1 + 4, x2 - 3, y2 - 2);
}

struct Band {
  int x1, y1, x2, y2;
};

// The pressed look: the bevel painted over in the button's own fill, held
// for a quarter of a second, then the bevel again.
void PressButton(const Band (&bands)[4]) {
  {
    // The stored fill colours are final, so they are drawn without the remap. Solid colour first,
    // checkerboard second, as in EligiKampon, makes the bands match the button's face.
    RemapGuard plain(false);
    for (const Band& b : bands) {
      FillBoxFast(b.x1, b.y1, b.x2, b.y2, fieldState().fieldFill);
      HalftoneBoxFast(b.x1, b.y1, b.x2, b.y2, fieldState().fieldFillSecond);
    }
  }
  host().Delay(250);
}

// Black (0) or white (1): how the monochrome mask in force draws a colour.
int InkOf(int colour) { return MonoColour(colour, drawState().monoMask); }

// A colour number the mask in force draws in `ink`; -1 if it draws none so.
int ColourOfInk(int ink) {
  // The lowest matching number wins. If the mask draws all sixteen colours alike, there is none
  // for the other ink, so callers must test for -1.
  for (int c = 0; c < 16; ++c)
    if (InkOf(c) == ink) return c;
  return -1;
}

}  // namespace

FieldStyle PanelStyle(FrameStyle frame) { return {frame, 0, colourRoles().panelColour, 0}; }

FieldStyle MessageBoxStyle(int paper) {
  const int ink = colourRoles().boxInkColour;
  return {FrameStyle::kDouble, ink, paper, ink};
}

const FrameGeometry& FrameOf(FrameStyle frame) {
  const int number = static_cast<int>(frame);
  // A number past the table gets the insets of kNone; EligiKampon then fills the whole rectangle
  // and draws no frame.
  return kFrames[number < kFrameTypes ? number : 0];
}

void DrawFrame(const Rect& rect, FrameStyle frame, int colour) {
  ColourGuard keep;
  const int x1 = rect.x1, y1 = rect.y1, x2 = rect.x2, y2 = rect.y2;
  const int w = x2 - x1, h = y2 - y1;
  colour = RemapColour(colour);
  SetColour(colour);
  switch (frame) {
    case FrameStyle::kOutline:
      H(x1, x2, y1);
      H(x1, x2, y2);
      V2(x1, y1 + 1, y2 - 1);
      V2(x2 - 1, y1 + 1, y2 - 1);
      break;
    case FrameStyle::kDouble:
      // At height 10 the inner sides run from y1 + 5 to y2 - 5, a single row; one pixel less and
      // their ends would cross.
      if (w > 15 && h > 9) DoubleFrame(x1, y1, x2, y2);
      break;
    case FrameStyle::kRoundedDouble:
      if (w > 15 && h > 9) RoundedDoubleFrame(x1, y1, x2, y2);
      break;
    case FrameStyle::kRaisedEdge:
      if (w > 3 && h > 1) RaisedEdge(x1, y1, x2, y2, colour);
      break;
    case FrameStyle::kThickBevel:
      if (w > 5 && h > 3) ThickBevel(x1, y1, x2, y2);
      break;
    case FrameStyle::kButton:
    case FrameStyle::kPressableButton:
      if (w > 3 && h > 3) {
        // The pressed branch paints only the ring that the bevel then covers again; it does not
        // draw the outline.
        if (frame == FrameStyle::kPressableButton && fieldState().pressAnimation) {
          PressButton({{x1 + 1, y1 + 1, x2 - 1, y1 + 1},
                       {x1 + 1, y1 + 2, x1 + 1, y2 - 2},
                       {x2 - 1, y1 + 2, x2 - 1, y2 - 2},
                       {x1 + 1, y2 - 1, x2 - 1, y2 - 1}});
        } else {
          ButtonOutline(x1, y1, x2, y2);
        }
        ButtonBevel(x1, y1, x2, y2);
      }
      break;
    case FrameStyle::kRoundedButton:
    case FrameStyle::kRoundedPressableButton:
      if (w > 8 && h > 6) {
        if (frame == FrameStyle::kRoundedPressableButton && fieldState().pressAnimation) {
          PressButton({{x1 + 2, y1 + 1, x2 - 2, y1 + 2},
                       {x1 + 1, y1 + 3, x1 + 4, y2 - 3},
                       {x2 - 3, y1 + 2, x2 - 1, y2 - 2},
                       {x1 + 1, y2 - 2, x2 - 2, y2 - 1}});
        } else {
          RoundedButtonOutline(x1, y1, x2, y2);
        }
        RoundedButtonBevel(x1, y1, x2, y2);
      }
      break;
    default:
      break;
  }
}

FillColours HighlightedFill(int fillColour, bool background) {
  const FillColours plain = SplitFill(fillColour);
  FillColours fill = plain;
  // Styles without background, the buttons, keep their main colour when highlighted; only the
  // checkerboard colour changes.
  if (background) fill.main = RemapColour(fill.main);
  fill.second = RemapColour(fill.second);
  // On the monochrome adapter the checkerboard of the second colour is
  // solid, so the second colour alone decides what the field looks like.
  if (display().monoDisplay && InkOf(fill.second) == InkOf(plain.second)) {
    if (const int inverted = ColourOfInk(1 - InkOf(plain.second)); inverted >= 0) {
      fill.second = inverted;
      if (background) fill.main = inverted;
    }
  }
  return fill;
}

void EligiKampon(const Box& box) {
  const int x1 = box.rect.x1, y1 = box.rect.y1, x2 = box.rect.x2, y2 = box.rect.y2;
  const FieldStyle& style = box.style;
  const FrameGeometry& g = FrameOf(style.frame);
  const bool highlighted = colourRemap().on;
  const FillColours fill =
      highlighted ? HighlightedFill(style.fillColour, g.background) : SplitFill(style.fillColour);
  const FillColours panel = SplitFill(fieldState().panelFill);
  // For a rounded button from x 100 to 200 the insets 5 and 4 give a fill from 105 to 196.
  const int ix1 = x1 + g.fillLeft, iy1 = y1 + g.fillTop, ix2 = x2 - g.fillRight, iy2 = y2 - g.fillBottom;
  {
    // The colours are final here: the boxes must not remap them again.
    RemapGuard plain(false);
    // While a menu is being drawn, a field in the panel's main colour relies on the panel already
    // being there and skips the solid fill. If the second colours agree too, no fill is painted.
    if (fieldState().menuDrawing && fill.main == panel.main) {
      if (fill.second != panel.second) HalftoneBoxFast(ix1, iy1, ix2, iy2, fill.second);
    } else {
      FillBoxFast(ix1, iy1, ix2, iy2, fill.main);
      if (fill.second != fill.main) HalftoneBoxFast(ix1, iy1, ix2, iy2, fill.second);
    }
  }
  if (style.frame != FrameStyle::kNone && static_cast<int>(style.frame) < kFrameTypes) {
    if (!g.background) {
      // Must be set before DrawFrame: PressButton and RoundedButtonBevel read these values and
      // would otherwise paint with those of the button drawn before.
      fieldState().fieldFill = fill.main;
      fieldState().fieldFillSecond = fill.second;
      RemapGuard plain(false);
      DrawFrame(box.rect, style.frame, style.frameColour);
    } else {
      DrawFrame(box.rect, style.frame, style.frameColour);
    }
  }
  if (box.text && *box.text) {
    TextWindowGuard window(box.textX, y1 + g.textTop, x2 - g.textRight, y2 - g.textBottom);
    int labelColour = style.textColour;
    std::optional<RemapGuard> asChosen;
    // A highlighted label whose ink equals that of the fill would vanish. If both come out as 1, a
    // colour drawn as 0 is taken for the text.
    if (highlighted && display().monoDisplay &&
        InkOf(RemapColour(style.textColour)) == InkOf(fill.second)) {
      if (const int opposite = ColourOfInk(1 - InkOf(fill.second)); opposite >= 0) {
        labelColour = opposite;
        // Keeps the remap from changing the replacement colour. Held in the optional, the guard
        // outlives this block and still covers SetColour and DrawText below.
        asChosen.emplace(false);
      }
    }
    SetColour(labelColour);
    int16_t x = static_cast<int16_t>(box.textX), y = static_cast<int16_t>(box.textY);
    DrawText(x, y, box.text, kDrawText);
    gfx().MoveTo(x, y);
  }
}

}  // namespace talmo
