// The animation of the recorded motion on two video pages: the window with
// its rail and pivot, the 161 frames drawn and erased with the direct-video
// primitives, one page shown while the other is drawn; then the questions
// that lead to the graphs and the table of results.
//
// On the colour adapter the figure is drawn in colours 1 to 3 over the
// window colour 8 with the writes limited to the three lower planes, and
// erased by the same drawing in colour 8 in AND mode; the overlay palette
// makes colours k and k + 8 look alike, so the picture under the figure
// never changes. On the monochrome adapter the figure is drawn and erased in
// XOR mode.
#pragma once

#include "text/draw_state.h"

namespace talmo {

struct AnimationLayout {
  int left = 0, top = 0, right = 0, bottom = 0;  // the window
  ClipRect inner;  // where the frames are drawn: the window less 9 and 6 pixels
};

// Kept in the typical calculation's record (manipulator/manipulator_state.h);
// unset until start-up sets it.
AnimationLayout& animationLayout();

// Once at start-up: the window (38, 29)-(604, 322) on the colour adapter,
// (40, 30)-(600, 320) on the monochrome one.
void InitAnimationLayout();

// Whether the animation's palette is still installed (the menus, the graphs
// and the table put the saved palette back); false at start-up.
bool& motionPaletteChanged();
// The saved palette again, if the animation changed it.
void RestoreMotionPalette();

// Frame k of the record in the drawing mode in force: drawn, or, with
// `erase`, removed again (colour 8 on the colour adapter; on the monochrome
// adapter the same XOR drawing).
void DrawMotionFrame(int k, bool erase);

// The animation's picture at frame k as one still on the active page (an
// off-screen one): the window with its title, rail and pivot and frame k in
// it with its paths, and on the colour adapter the animation's palette in
// the graphics layer; the palette the screens keep stays saved as it was.
void DrawMotionStill(int k);

// The animation and then, as the student asks, the graphs and the table;
// then, but under --classic, the offer of the report (manipulator/report.h).
void ShowMotion();

}  // namespace talmo
