/*
 * Plays the recorded motion by page flipping, then asks whether to go on to the graphs and the
 * results table. ShowMotion first builds pictures of the fixed scene, puts the same window on both
 * video pages, and then alternates the pages, erasing on the hidden one the frame it held two
 * steps before. DrawMotionFrame does both the drawing and the erasing from the motion record, so
 * the record must stay unchanged while the animation runs. InitAnimationLayout has to run first,
 * because it sets the window and the clip rectangle used here. The palette flag set by ShowMotion
 * tells RestoreMotionPalette whether there is anything to undo.
 */
#include "manipulator/animation.h"

#include <cstdint>

#include "manipulator/graphs.h"
#include "manipulator/simulation.h"
#include "manipulator/variant.h"
#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "text/direct_video.h"
#include "text/text_engine.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/drawing.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

// Colour 8 is 1000 in binary, so its three low bits are zero, as they are in the black of the
// lines. A figure pixel of colour 1 over the ground becomes 9, and ANDing the low planes with 8
// brings back 8; over black the same steps give 1 and then 0.
constexpr int kWindowColour = 8;
constexpr int kBorderColour = 5;
constexpr int kEdgeColour = 6;
constexpr int kPartColour = 1, kFigureColour = 2, kCentreColour = 3;

// The saved pictures of the static scene: the rail or the first guide, the
// second guide, and the pivot of O. Freed however the animation is left.
struct SceneImages {
  ImageBuffer* rail = nullptr;
  ImageBuffer* secondGuide = nullptr;
  ImageBuffer* pivot = nullptr;
  SceneImages() = default;
  SceneImages(const SceneImages&) = delete;
  SceneImages& operator=(const SceneImages&) = delete;
  // For supports 0 and 1 secondGuide is never built, so it is still null here.
  ~SceneImages() {
    FreeSaveBuffer(rail);
    FreeSaveBuffer(secondGuide);
    FreeSaveBuffer(pivot);
  }
};

// The plane trick of the colour adapter: writes reach the three lower
// planes only while the guard lives.
class MapMaskGuard {
 public:
  // saved_ takes the old mask before the body writes the new one; the destructor then puts it back
  // on a return and on an exception alike.
  explicit MapMaskGuard(uint8_t mask) : saved_(video().seq.mapMask) { video().seq.mapMask = mask; }
  ~MapMaskGuard() { video().seq.mapMask = saved_; }
  MapMaskGuard(const MapMaskGuard&) = delete;
  MapMaskGuard& operator=(const MapMaskGuard&) = delete;

 private:
  uint8_t saved_;
};

class HelpInYesNoGuard {
 public:
  explicit HelpInYesNoGuard(bool on) : saved_(keyboard().helpInYesNo) { keyboard().helpInYesNo = on; }
  ~HelpInYesNoGuard() { keyboard().helpInYesNo = saved_; }
  HelpInYesNoGuard(const HelpInYesNoGuard&) = delete;
  HelpInYesNoGuard& operator=(const HelpInYesNoGuard&) = delete;

 private:
  bool saved_;
};

bool Mono() { return display().monoDisplay; }

// The ink of the static scene's lines: black on both adapters.
int LineColour() { return Mono() ? 1 : 0; }

// A strip of ground along a horizontal rail (7 rows) or a vertical one (10
// columns) with its line along one edge.
void BuildRailImage(int x1, int y1, bool vertical, int length, bool lineAtFarEdge, ImageBuffer*& image) {
  // Both corners are inclusive, so a length of 100 gives 101 pixels along the rail.
  const int x2 = vertical ? x1 + 9 : x1 + length;
  const int y2 = vertical ? y1 + length : y1 + 6;
  FillBoxFast(x1, y1, x2, y2, kWindowColour);
  ColourGuard ink(LineColour());
  if (vertical) {
    const int lineX = lineAtFarEdge ? x2 : x1;
    // The halftone leaves out the column of the line. With x1 = 100 and the line at the far edge
    // it covers 100 to 108 and the line stands at 109; otherwise the line is at 100 and the
    // halftone covers 101 to 109.
    HalftoneBoxFast(lineAtFarEdge ? x1 : x1 + 1, y1, lineAtFarEdge ? x2 - 1 : x2, y2, kWindowColour);
    DrawVLineFast(lineX, y1, y2);
  } else {
    const int lineY = lineAtFarEdge ? y2 : y1;
    HalftoneBoxFast(x1, lineAtFarEdge ? y1 : y1 + 1, x2, lineAtFarEdge ? y2 - 1 : y2, kWindowColour);
    DrawHLineFast(x1, x2, lineY);
  }
  // The picture is taken from the screen, so everything above must already be drawn on the active
  // page.
  SaveUnder(x1, y1, x2, y2, image);
}

// The saved area is 23 columns by 16 rows with its top left corner at (ox - 11, oy). DrawWindow
// must restore it at that same corner, or the pivot would no longer meet the links at O.
void BuildPivotImage(int ox, int oy, ImageBuffer*& image) {
  FillBoxFast(ox - 11, oy, ox + 11, oy + 15, kWindowColour);
  ColourGuard ink(LineColour());
  DrawLineFast(ox, oy, ox - 8, oy + 8);
  DrawLineFast(ox, oy, ox + 8, oy + 8);
  HalftoneBoxFast(ox - 11, oy + 10, ox + 11, oy + 15, 6);
  DrawHLineFast(ox - 11, ox + 11, oy + 9);
  SaveUnder(ox - 11, oy, ox + 11, oy + 15, image);
}

// The support decides which edge carries the line. With two guides the lines face each other: for
// support 4 the upper strip has its line at the bottom, railY1 + 6, and the lower strip at its
// top, railY2, which leaves the slot between them open.
void BuildImages(SceneImages& images) {
  const MotionRecord& r = motionRecord();
  const VariantState& v = variantState();
  switch (v.structure.support) {
    case 0:
      BuildRailImage(r.railX1, r.railY1, false, r.railX2 - r.railX1, false, images.rail);
      break;
    case 1:
      BuildRailImage(r.railX1, r.railY1, true, r.railY2 - r.railY1, false, images.rail);
      break;
    case 4:
      BuildRailImage(r.railX1, r.railY1, false, r.railX2 - r.railX1, true, images.rail);
      BuildRailImage(r.railX1, r.railY2, false, r.railX2 - r.railX1, false, images.secondGuide);
      break;
    default:
      BuildRailImage(r.railX1, r.railY1, true, r.railY2 - r.railY1, true, images.rail);
      BuildRailImage(r.railX2, r.railY1, true, r.railY2 - r.railY1, false, images.secondGuide);
      break;
  }
  BuildPivotImage(v.pivotX, v.pivotY, images.pivot);
}

// The window with its title, border and ground, and the scene's images.
void DrawWindow(const SceneImages& images) {
  const VariantState& v = variantState();
  const AnimationLayout& w = animationLayout();
  const ColourRoles& roles = colourRoles();
  const int maxX = display().maxX, centreX = display().centreX;
  const int titleWidth = TextWidth(v.fullTitle.c_str());
  const int titleX1 = centreX - titleWidth / 2 - (Mono() ? 20 : 36);
  // Mirrors the left edge about the screen. With centreX 320, maxX 639 and a title 200 pixels
  // wide, the monochrome edges are 320 - 100 - 20 = 200 and 639 - 200 = 439.
  const int titleX2 = maxX - titleX1;
  if (Mono()) {
    EligiKampon({{titleX1, w.top - 29, titleX2, w.top - 1}, centreX - titleWidth / 2, w.top - 26,
                 v.fullTitle.c_str(), {FrameStyle::kThickBevel, 0, roles.panelColour, 0}});
    EligiKampon({{w.left, w.top, w.right, w.bottom}, w.left, w.top, "", {FrameStyle::kDouble, 0, 15, 0}});
  } else {
    LightColourScope edges(kEdgeColour);
    EligiKampon({{titleX1, w.top - 29, titleX2, w.top - 1}, centreX - titleWidth / 2, w.top - 26,
                 v.fullTitle.c_str(), {FrameStyle::kThickBevel, 0, kBorderColour, 0}});
    const ScrewColours screws{kEdgeColour, 0, 7, 11};
    DrawScrew(titleX1 - 19, w.top - 15, screws);
    DrawScrew(titleX2 + 20, w.top - 15, screws);
    FillBoxFast(w.left + 3, w.top + 2, w.right - 3, w.top + 6, kBorderColour);
    FillBoxFast(w.left + 3, w.bottom - 6, w.right - 3, w.bottom - 2, kBorderColour);
    FillBoxFast(w.left + 3, w.top + 2, w.left + 10, w.bottom - 2, kBorderColour);
    FillBoxFast(w.right - 10, w.top + 2, w.right - 3, w.bottom - 2, kBorderColour);
    DrawFrame({w.left, w.top, w.right, w.bottom}, FrameStyle::kThickBevel, 0);
    // With the colour layout this ground runs from 38 + 11 = 49 to 604 - 13 = 591 across and from
    // 29 + 7 = 36 to 322 - 8 = 314 down. These are the limits of layout.inner, so a change here
    // must be matched in InitAnimationLayout.
    FillBoxFast(w.left + 11, w.top + 7, w.right - 13, w.bottom - 8, kWindowColour);
  }
  const MotionRecord& r = motionRecord();
  // The pictures go on after the ground, which would otherwise cover them.
  RestoreUnder(r.railX1, r.railY1, images.rail);
  if (v.structure.support == 4) RestoreUnder(r.railX1, r.railY2, images.secondGuide);
  if (v.structure.support == 5) RestoreUnder(r.railX2, r.railY1, images.secondGuide);
  RestoreUnder(v.pivotX - 11, v.pivotY, images.pivot);
}

// The midpoint outline of an ellipse, one pixel per point (as XOR drawing
// needs), around (cx, cy).
void DrawEllipseOutline(int cx, int cy, int a, int b) {
  const long a2 = static_cast<long>(a) * a, b2 = static_cast<long>(b) * b;
  // A point on an axis is its own mirror image. Plotting it twice would cancel it in XOR mode, so
  // the mirrored pixels are skipped when x or y is zero.
  auto plot = [&](int x, int y) {
    PutPixelFast(cx + x, cy + y);
    if (x) PutPixelFast(cx - x, cy + y);
    if (y) PutPixelFast(cx + x, cy - y);
    if (x && y) PutPixelFast(cx - x, cy - y);
  };
  int x = 0, y = b;
  long dx = 0, dy = 2 * a2 * y;
  // Decision values scaled by 4 to stay in integers.
  long d1 = 4 * b2 - 4 * a2 * b + a2;
  // On the flat part of the curve x advances at every step and y drops only when the decision
  // value is not negative. For a = 18 and b = 13 d1 starts at 676 - 16848 + 324 = -15848, so the
  // second point is (1, 13).
  while (dx < dy) {
    plot(x, y);
    ++x;
    dx += 2 * b2;
    if (d1 < 0) {
      d1 += 4 * (dx + b2);
    } else {
      --y;
      dy -= 2 * a2;
      d1 += 4 * (dx - dy + b2);
    }
  }
  // Four times the ellipse equation at (x + 1/2, y - 1); the factor 4 turns the half into the
  // whole number 2x + 1.
  long d2 = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  // On the steep part y drops at every step instead. The first loop ended before plotting its last
  // point, so no point is drawn twice where the two parts meet.
  while (y >= 0) {
    plot(x, y);
    --y;
    dy -= 2 * a2;
    if (d2 > 0) {
      d2 += 4 * (a2 - dy);
    } else {
      ++x;
      dx += 2 * b2;
      d2 += 4 * (dx - dy + a2);
    }
  }
}

// The part D: rows of widths 5, 9, 11, 13, 13, 13, 11, 9, 5.
void DrawPart(int x, int y) {
  static constexpr int kHalfWidth[9] = {2, 4, 5, 6, 6, 6, 5, 4, 2};
  // The rows run from y - 4 to y + 4, each drawn once, so a second XOR pass removes the part
  // completely.
  for (int i = 0; i < 9; ++i) DrawHLineFast(x - kHalfWidth[i], x + kHalfWidth[i], y - 4 + i);
}

void DrawRing(int x, int y) {
  DrawHLineFast(x - 1, x + 1, y - 2);
  DrawHLineFast(x - 1, x + 1, y + 2);
  for (int dy : {-1, 1}) {
    PutPixelFast(x - 2, y + dy);
    PutPixelFast(x + 2, y + dy);
  }
  PutPixelFast(x - 3, y);
  PutPixelFast(x + 3, y);
}

// Fills rows of 3, 5 and 3 pixels, exactly the hole that DrawRing leaves, without touching the
// ring itself.
void DrawRingCentre(int x, int y) {
  DrawHLineFast(x - 1, x + 1, y - 1);
  DrawHLineFast(x - 2, x + 2, y);
  DrawHLineFast(x - 1, x + 1, y + 1);
}

// The left and right strokes end in neighbouring columns, x - 5 and x - 6, so they share no pixel
// that XOR would cancel.
void DrawGripper(int x, int y) {
  DrawLineFast(x - 1, y - 2, x - 5, y - 7);
  DrawLineFast(x - 6, y - 7, x - 10, y - 2);
  DrawLineFast(x - 1, y + 2, x - 5, y + 7);
  DrawLineFast(x - 6, y + 7, x - 10, y + 2);
}

}  // namespace

void InitAnimationLayout() {
  AnimationLayout& layout = animationLayout();
  if (display().monoDisplay)
    layout = AnimationLayout{40, 30, 600, 320, {}};
  else
    layout = AnimationLayout{38, 29, 604, 322, {}};
  // The frames stay inside the ground of the window: the simulation's
  // window (40, 30)-(600, 320) less 9 pixels left and right and 6 at the top
  // and bottom, which on the colour adapter is just the ground inside the
  // wider border.
  const MotionWindow& m = motionWindow();
  // The order of the values is left, right, top, bottom, not corner by corner: 49, 591, 36, 314
  // for the window named above.
  layout.inner = ClipRect{static_cast<int16_t>(m.left + 9), static_cast<int16_t>(m.right - 9),
                          static_cast<int16_t>(m.top + 6), static_cast<int16_t>(m.bottom - 6)};
}

// A second call does nothing, because the first clears the flag. On the monochrome adapter the
// flag is cleared without touching a palette.
void RestoreMotionPalette() {
  bool& paletteChanged = motionPaletteChanged();
  if (!paletteChanged) return;
  if (!display().monoDisplay) RestoreSavedPalette();
  paletteChanged = false;
}

// k must lie between 0 and kMotionFrames - 1. To erase, call it with the same k that was drawn on
// that page, since the paths drawn depend on k as well as the figure.
void DrawMotionFrame(int k, bool erase) {
  const MotionRecord& r = motionRecord();
  const VariantState& v = variantState();
  const int support = v.structure.support;
  const bool mono = Mono();
  ColourGuard keep;
  WriteModeGuard mode(mono ? kXorMode : erase ? kAndMode : kReplaceMode);
  auto colour = [&](int c) { SetColour(mono ? 15 : erase ? kWindowColour : c); };

  const ScreenPoint o{static_cast<int16_t>(v.pivotX), static_cast<int16_t>(v.pivotY)};
  const ScreenPoint p[5] = {o, r.p1[k], r.p2[k], r.c[k], r.p4[k]};
  // The slider keeps the coordinate across its guide from frame 0 and takes the other from frame
  // k, so it stays in line with the rail even if the recorded C varies sideways. The link to C
  // still ends at the recorded point.
  const bool acrossX = support == 1 || support == 5;
  const int cx = acrossX ? r.c[0].x : r.c[k].x;
  const int cy = acrossX ? r.c[k].y : r.c[0].y;
  const ScreenPoint m = r.m[k];

  colour(kPartColour);
  // The whole path is drawn anew with each frame, since erasing a frame also removes its dots.
  // Frame 5 plots points 0 to 4, and the part itself stands at point 5.
  for (int j = 0; j < k; ++j) PutPixelFast(r.d[j].x, r.d[j].y);
  DrawPart(r.d[k].x, r.d[k].y);

  colour(kFigureColour);
  for (int j = 0; j < k; ++j) PutPixelFast(r.m[j].x, r.m[j].y);
  const VariantStructure& s = v.structure;
  DrawLineFast(o.x, o.y, p[1].x, p[1].y);
  // a2, a3 and a4 say from which earlier point a link starts: 0 is O, 1 is p1, 2 is p2, 3 is C.
  // The mask keeps the index within these four.
  DrawLineFast(p[s.a2 & 3].x, p[s.a2 & 3].y, p[2].x, p[2].y);
  DrawLineFast(p[s.a3 & 3].x, p[s.a3 & 3].y, p[3].x, p[3].y);
  DrawLineFast(p[s.a4 & 3].x, p[s.a4 & 3].y, p[4].x, p[4].y);

  switch (support) {
    case 0:
    case 1: {
      const Spokes& sp = r.spokes[k];
      // Each spoke is a full diameter, drawn from an offset to its opposite through the centre.
      DrawLineFast(cx + sp.s1x, cy + sp.s1y, cx - sp.s1x, cy - sp.s1y);
      DrawLineFast(cx + sp.s2x, cy + sp.s2y, cx - sp.s2x, cy - sp.s2y);
      DrawEllipseOutline(cx, cy, 18, mono ? 12 : 13);
      break;
    }
    case 4:
      DrawHLineFast(cx - 15, cx + 15, cy - 5);
      DrawHLineFast(cx - 15, cx + 15, cy + 5);
      // The sides stop one row short of the top and bottom lines, so no corner is drawn twice and
      // lost in XOR mode.
      DrawVLine2Fast(cx - 15, cy - 4, cy + 4);
      DrawVLine2Fast(cx + 14, cy - 4, cy + 4);
      break;
    default:
      DrawHLineFast(cx - 8, cx + 8, cy - 10);
      DrawHLineFast(cx - 8, cx + 8, cy + 10);
      DrawVLineFast(cx - 8, cy - 9, cy + 9);
      DrawVLineFast(cx + 8, cy - 9, cy + 9);
      break;
  }

  DrawGripper(m.x, m.y);
  const ScreenPoint joints[5] = {o, p[1], p[2], {static_cast<int16_t>(cx), static_cast<int16_t>(cy)}, m};
  for (const ScreenPoint& j : joints) DrawRing(j.x, j.y);
  if (!mono) {
    colour(kCentreColour);
    for (const ScreenPoint& j : joints) DrawRingCentre(j.x, j.y);
  }
}

void ShowMotion() {
  const bool mono = Mono();
  const DisplayContext& d = display();
  const AnimationLayout& w = animationLayout();
  SceneImages images;
  HelpInYesNoGuard noHelp(false);
  ColourGuard keepColour;

  SetActivePage(1);
  gfx().ClearDevice();
  // The pictures are drawn at their final places on page 1 and captured there; DrawWindow then
  // paints over that page and puts them back.
  BuildImages(images);
  DrawWindow(images);
  SetActivePage(0);
  if (!mono) {
    const ColourRoles& roles = colourRoles();
    SetOverlayPalette({0, 11, {12, 9, 11, 10, roles.panelColour, roles.accentColour, 8}});
    // Has to go with the new palette: without the flag RestoreMotionPalette would return at once
    // and leave the overlay in place.
    motionPaletteChanged() = true;
  }
  DrawWindow(images);

  const ClipRect screen = drawState().clipRect;
  // The boxes of the questions stand across the window's bottom edge.
  auto ask = [&](const char* text, int y1, int y2, int textY, int fill, int ink) {
    const int width = TextWidth(text);
    const int x1 = d.centreX - width / 2 - 20;
    ShowMessageBox({{x1, y1, d.maxX - x1, y2}, d.centreX - width / 2, textY, text,
                    {FrameStyle::kDouble, ink, fill, ink}},
                   boxSaveBuffer());
    // The caller needs the left edge to restore the screen under the box, as it depends on the
    // width of the text.
    return x1;
  };
  // The first questions are drawn while only three planes can be written, and on the colour
  // adapter both 4 and 0 fit in three bits. A fill of 10 would lose its top bit there.
  const int boxFill = mono ? 10 : 4, boxInk = mono ? 1 : 0;
  bool wantGraphs = false, wantResults = false;
  {
    MapMaskGuard planes(mono ? 0x0F : 0x07);
    {
      ClipRectGuard inner(w.inner);
      DrawMotionFrame(0, false);
    }
    {
      ClipRect bottomFree = w.inner;
      // The box reaches 23 rows below the window's bottom edge, so this limit is taken from the
      // screen's clip rectangle instead of the inner one.
      bottomFree.y1 = screen.y1;
      ClipRectGuard open(bottomFree);
      const int x1 = ask("Нажмите какую-либо клавишу"_cp866, w.bottom - 22, w.bottom + 23, w.bottom - 10,
                         boxFill, boxInk);
      WaitKey();
      RestoreUnder(x1, w.bottom - 22, boxSaveBuffer());
    }
    {
      ClipRectGuard inner(w.inner);
      for (int k = 1; k < kMotionFrames; ++k) {
        const int page = k % 2;
        SetActivePage(page);
        // Frame 1 goes on the still empty page 1 and erases nothing. Frame 2 goes on page 0 and
        // erases frame 0, frame 3 on page 1 erases frame 1, and so on.
        if (k >= 2) DrawMotionFrame(k - 2, true);
        DrawMotionFrame(k, false);
        // The page is shown only when its frame is complete, so the erasing is never seen.
        gfx().SetVisualPage(page);
        if (!mono) host().Delay(60);
      }
    }
    int x1 = ask("Хотите ли Вы строить графики^3?"_cp866, w.bottom - 22, w.bottom + 23, w.bottom - 10,
                 boxFill, boxInk);
    wantGraphs = AskYesNo() == 1;
    RestoreUnder(x1, w.bottom - 22, boxSaveBuffer());
    if (!wantGraphs) {
      x1 = ask("Интересуют ли Вас численные результаты^3?"_cp866, w.bottom - 22, w.bottom + 23,
               w.bottom - 10, boxFill, boxInk);
      wantResults = AskYesNo() == 1;
      RestoreUnder(x1, w.bottom - 22, boxSaveBuffer());
    }
  }
  // The plane mask and the clip rectangle are back to their earlier values here, which the graphs
  // and the table need to draw in full colour over the whole screen.
  SetActivePage(0);
  gfx().SetVisualPage(0);
  // Applies to the question after the graphs; noHelp still puts the caller's setting back on
  // return.
  keyboard().helpInYesNo = true;

  if (wantGraphs) {
    ShowGraphs();
    const int x1 = ask("Интересуют ли Вас численные результаты^3?"_cp866, w.bottom - 67, w.bottom - 22,
                       w.bottom - 55, 10, 0);
    wantResults = AskYesNo() == 1;
    RestoreUnder(x1, w.bottom - 67, boxSaveBuffer());
  }
  if (wantResults) ShowResultsTable();
}

}  // namespace talmo
