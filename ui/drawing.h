// The page switch and the small drawing routines of the figures: fill style
// through the monochrome mapping, aspect-corrected circles, ellipses and
// hatching. They draw with the graphics layer in the colour in force.
#pragma once

namespace talmo {

struct FillStyle {
  int pattern = 1;  // solid
  int colour = 0;
};

// The fill style of the toolkit's record.
FillStyle& fillStyle();

// activePage = page (0 or 1): the graphics layer and the direct primitives
// draw on that page from now on. The visual page is the callers' business.
void SetActivePage(int page);

// Remembers pattern and colour and hands them to the graphics layer, the
// colour through the monochrome mapping on the monochrome adapter.
void SetFillStyle(int pattern, int colour);

// filled: a filled ellipse of radii r and r * aspectFactor; else a circle.
void DrawCircle(int x, int y, int r, bool filled);
// filled: a filled ellipse rx x ry; else the arc from startAngle to endAngle.
void DrawEllipse(int x, int y, int startAngle, int endAngle, int rx, int ry, bool filled);

// Lines of slope -1 ("/") through the rectangle, `step` pixels apart along
// its top edge, the first through (x1 + 2, y1).
void Hatch(int x1, int y1, int x2, int y2, int step);

}  // namespace talmo
