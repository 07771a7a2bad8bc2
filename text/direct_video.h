// Direct-video primitives: pixels, lines, boxes and byte-wide sprites written
// straight into the video memory of the active page, in drawColour and
// writeMode, clipped to clipRect (draw_state.h). On the EGA each byte goes
// through the graphics controller (set/reset = colour, all four planes,
// function = writeMode, bit mask = the pixels), so one write changes all
// planes; on the Hercules adapter the write modes act as on one EGA plane.
// Lines are always solid. Coordinates are screen pixels.
#pragma once

#include <cstdint>

namespace talmo {

void PutPixelFast(int x, int y);
// Integer stepping along the longer axis; points outside clipRect are skipped.
void DrawLineFast(int x1, int y1, int x2, int y2);
void DrawHLineFast(int x1, int x2, int y);
void DrawVLineFast(int x, int y1, int y2);
// Two pixels wide: columns x and x + 1; nothing unless x0 <= x < x1.
void DrawVLine2Fast(int x, int y1, int y2);

// The rectangle, edges included, in `colour` (through the colour-remapping
// table while it is on; on the Hercules adapter through the monochrome mask).
void FillBoxFast(int x1, int y1, int x2, int y2, int colour);
// EGA: a checkerboard, bytes 0xAA on odd rows and 0x55 on even rows;
// Hercules: solid, as FillBoxFast.
void HalftoneBoxFast(int x1, int y1, int x2, int y2, int colour);

// n byte-wide patterns: pattern i (bit 7 leftmost) at (x + dx[i], y + dy[i]);
// its 1-bits are drawn, its 0-bits leave the screen.
void DrawSprite(int x, int y, const int8_t dx[], const int8_t dy[], const uint8_t bits[], int n);

}  // namespace talmo
