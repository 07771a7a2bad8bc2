#include "ui/drawing.h"

#include "platform/display.h"
#include "platform/machine.h"
#include "text/draw_state.h"

namespace talmo {

void SetActivePage(int page) {
  display().activePage = page & 1;
  gfx().SetActivePage(display().activePage);
}

void SetFillStyle(int pattern, int colour) {
  FillStyle& style = fillStyle();
  style.pattern = pattern;
  style.colour = colour;
  const int c = display().monoDisplay ? MonoColour(colour, drawState().monoMask) : colour;
  gfx().SetFillStyle(pattern, c);
}

void DrawCircle(int x, int y, int r, bool filled) {
  if (filled) {
    gfx().FillEllipse(x, y, r, static_cast<int>(r * display().aspectFactor));
  } else {
    gfx().Circle(x, y, r);
  }
}

void DrawEllipse(int x, int y, int startAngle, int endAngle, int rx, int ry, bool filled) {
  if (filled) {
    gfx().FillEllipse(x, y, rx, ry);
  } else {
    gfx().Ellipse(x, y, startAngle, endAngle, rx, ry);
  }
}

void Hatch(int x1, int y1, int x2, int y2, int step) {
  if (step < 1) step = 1;
  for (int k = x1 + 2;; k += step) {
    // The line x + y = y1 + k enters at the top edge, or at the right edge
    // once it passes the top right corner, and leaves at the left edge, or
    // at the bottom edge once it passes the bottom left corner.
    const int sum = y1 + k;
    int sx = sum - y1, sy = y1;
    if (sx > x2) {
      sx = x2;
      sy = sum - x2;
    }
    if (sy > y2) return;
    int ex = x1, ey = sum - x1;
    if (ey > y2) {
      ey = y2;
      ex = sum - y2;
    }
    gfx().Line(sx, sy, ex, ey);
  }
}

}  // namespace talmo
