/*
 * Runs the training's animated figures: a driver table gives a figure's module, timing and
 * variants, and a shared frame routine turns a frame number into calls on the module's artist.
 * StartFigureProblem must come first; DrawOpeningFigure then draws frame -1, and AnimateFigure
 * plays frames 0 to lastFrame + 1 on two alternating video pages. The tables, first-call flag,
 * fill colour and statement in figureState() carry over from frame to frame. The rest are drawing
 * helpers for the artists, written so that one helper's colour or line style does not leak into
 * the next.
 */
#include "training/figure_framework.h"

#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "base/memory.h"
#include "text/direct_video.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "training/bent_rod_figures.h"
#include "training/block_figures.h"
#include "training/slider_crank_figures.h"
#include "training/slider_rod_figures.h"
#include "training/spool_figures.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/drawing.h"
#include "ui/field.h"

namespace talmo {

// ---------------------------------------------------------------------------
// Driver table

namespace {

// Entry for a figure without variants. Its single variant has number 0, so a lookup with another
// number finds nothing and gives a last frame of 0.
constexpr FigureDriver Single(FigureModule module, int16_t layoutHeight, int16_t promptY,
                              int16_t lastFrame, int16_t frameDelay, int16_t endDelay) {
  FigureDriver d;
  d.module = module;
  d.layoutHeight = layoutHeight;
  d.promptY = promptY;
  d.frameDelay = frameDelay;
  d.endDelay = endDelay;
  d.variantCount = 1;
  d.variants[0] = FigureVariant{0, lastFrame, {}, {}};
  return d;
}

// Indexed by FigureName, so the order of the entries must follow that enumeration. The layout
// height must equal the one in the figure's own FigureScreen (305 for the blocks, 240 for the bent
// rods): AnimateFigure lays out page 1 from this table, while RunFigureFrame lays out the opening
// page from the screen.
constexpr FigureDriver kDrivers[kFigureCount] = {
    Single(SpoolFigureA, 240, 200, 44, 100, 400),
    Single(BlockFigureA, 305, 150, 66, 100, 400),
    Single(SliderRodFigureA, 240, 220, 60, 50, 400),
    Single(SpoolFigureB, 240, 195, 66, 100, 400),
    Single(BlockFigureB, 305, 180, 66, 100, 400),
    FigureDriver{SliderCrankFigure, 248, 220, 10, 400, true, 4,
                 {{0, 34, {441, 73}, {474, 102}},
                  {1, 40, {446, 81}, {505, 92}},
                  {2, 24, {416, 70}, {453, 75}},
                  {4, 36, {416, 103}, {466, 110}}}},
    FigureDriver{BentRodFigureB, 240, 220, 10, 500, false, 4,
                 {{0, 34, {}, {}}, {3, 68, {}, {}}, {4, 50, {}, {}}, {5, 24, {}, {}}}},
    Single(SpoolFigureC, 240, 195, 44, 100, 400),
    Single(SpoolFigureD, 240, 200, 44, 100, 400),
    Single(SliderRodFigureB, 240, 220, 60, 10, 400),
    FigureDriver{BentRodFigureA, 240, 220, 20, 200, false, 3,
                 {{1, 40, {}, {}}, {2, 26, {}, {}}, {3, 68, {}, {}}}},
    FigureDriver{EqualCrankFigure, 248, 220, 40, 300, true, 4,
                 {{0, 58, {104, 127}, {46, 127}},
                  {1, 60, {94, 126}, {126, 125}},
                  {2, 62, {193, 84}, {239, 85}},
                  {3, 64, {216, 80}, {156, 80}}}},
};

}  // namespace

// A value outside the table gives the first or the last driver instead of reading past the array.
const FigureDriver& FigureDriverOf(FigureName figure) {
  return kDrivers[std::clamp(static_cast<int>(figure), 0, kFigureCount - 1)];
}

// Variants are found by number, not position: BentRodFigureB lists 0, 3, 4 and 5, so its variant 3
// is entry 1. The result points into the driver and is null for an unlisted number.
const FigureVariant* FindFigureVariant(const FigureDriver& driver, int16_t variant) {
  for (int i = 0; i < driver.variantCount; ++i)
    if (driver.variants[i].variant == variant) return &driver.variants[i];
  return nullptr;
}

// With the 0 of an unlisted variant, AnimateFigure still plays two frames: frame 0, and frame 1 as
// the final one.
int16_t FigureLastFrame(const FigureDriver& driver, int16_t variant) {
  const FigureVariant* v = FindFigureVariant(driver, variant);
  return v ? v->lastFrame : 0;
}

// ---------------------------------------------------------------------------
// Shared state

void FreeBlockDeleter::operator()(int8_t* block) const { FreeBlock(block); }

void FreeFigureTables() { figureState().figureTables.reset(); }

// Setting the flag makes the next frame call Prepare, which must refill the tables freed here
// before an artist reads them.
void StartFigureProblem() {
  FreeFigureTables();
  figureState().figureFirstCall = 1;
  figureState().statement = {};
}

// Gives `count` zeroed tables with one byte for each frame from 0 to lastFrame, hence the + 1: the
// bent rod's 14 tables with last frame 34 take 14 * 35 = 490 bytes. The shared state owns the
// block, and the next allocation or FreeFigureTables ends the life of the returned pointer.
int8_t* AllocateFigureTables(int count, int16_t lastFrame) {
  FreeFigureTables();
  const unsigned long size = static_cast<unsigned long>(count) * (lastFrame + 1);
  FigureState& f = figureState();
  f.figureTables.reset(static_cast<int8_t*>(Allocate(size)));
  std::memset(f.figureTables.get(), 0, size);
  return f.figureTables.get();
}

// Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. The result has to fit -128 to
// 127, or the narrowing changes it.
int8_t FigureOffset(double value) { return static_cast<int8_t>(static_cast<int>(value)); }

namespace {
constexpr int kFillColours[16] = {14, 10, 3, 6, 10, 3, 6, 14, 3, 10, 6, 14, 6, 10, 3, 14};
}

// Scales r to an index from 0 to 15. Half of kRandomMax gives 7, colour 14; index 15 is reached
// only by kRandomMax itself, so the last entry hardly ever comes up.
int FigureFillColourFor(int r) {
  const int index = std::clamp(r, 0, kRandomMax) * 15 / kRandomMax;
  return kFillColours[index];
}

// The colour is kept in the shared state because modules read it again at later frames, and a body
// must not change colour while it moves.
int ChooseFigureFillColour() {
  figureState().figureFillColour = FigureFillColourFor(Random());
  return figureState().figureFillColour;
}

// ---------------------------------------------------------------------------
// The problem screen

namespace {

// The look of the problem screen's panels: accent-coloured light edges and
// dark grey shadows. With the menu switch set, a panel is drawn as over a
// menu panel of the colour the problem screen left beneath it (the panel
// colour, or black on the monochrome adapter, where the screen is only
// cleared): the fill is left out only where that colour is already there,
// whatever menu was drawn last.
class PanelLook {
 public:
  // The initialisers save the caller's values before the body overwrites them; the destructor puts
  // the same four back.
  explicit PanelLook(bool menuDrawing)
      : light_(colourRoles().lightColour),
        shadow_(colourRoles().shadowColour),
        menuDrawing_(fieldState().menuDrawing),
        panelFill_(fieldState().panelFill) {
    colourRoles().lightColour = colourRoles().accentColour;
    colourRoles().shadowColour = 8;
    fieldState().menuDrawing = menuDrawing;
    fieldState().panelFill = display().monoDisplay ? 0 : colourRoles().panelColour;
  }
  ~PanelLook() {
    colourRoles().lightColour = light_;
    colourRoles().shadowColour = shadow_;
    fieldState().menuDrawing = menuDrawing_;
    fieldState().panelFill = panelFill_;
  }
  // A copy would restore the saved values a second time, at the end of its own life.
  PanelLook(const PanelLook&) = delete;
  PanelLook& operator=(const PanelLook&) = delete;

 private:
  int light_, shadow_;
  bool menuDrawing_;
  int panelFill_;
};

}  // namespace

void DrawProblemLayout(int16_t layoutHeight) {
  const DisplayContext& d = display();
  if (d.monoDisplay) {
    FillBoxFast(0, 0, d.maxX, d.maxY, 0);
    return;
  }
  const int y = layoutHeight;
  {
    ColourGuard colour(0);
    DrawHLineFast(0, d.maxX, 0);
    DrawHLineFast(0, d.maxX, y);
    DrawHLineFast(0, d.maxX, d.maxY);
    DrawVLine2Fast(319, 0, y + 1);
  }
  const int panel = colourRoles().panelColour;
  FillBoxFast(1, 1, d.maxX - 1, y - 1, panel);
  FillBoxFast(1, y + 2, d.maxX - 1, d.maxY - 1, panel);
  // The fills above must come first: with the menu switch on, the frame counts on the panel colour
  // being there already.
  PanelLook look(true);
  EligiKampon({.rect = {0, y + 1, d.maxX, d.maxY}, .style = {FrameStyle::kRoundedButton, 0, panel, 0}});
}

// The given rectangle is the usable inside; the edges lie around it. For x 27 to 288 and y 29 to
// 295, the top edge is at y 28, the left at x 26 and the bottom at y 296, with the horizontals
// running from x 26 to 290.
void DrawFigureBox(int x1, int y1, int x2, int y2, int fill, int edge) {
  FillBoxFast(x1, y1, x2, y2, fill);
  ColourGuard colour(0);
  DrawHLineFast(x1 - 1, x2 + 2, y1 - 1);
  DrawVLineFast(x1 - 1, y1, y2 + 1);
  SetColour(edge);
  DrawVLine2Fast(x2 + 1, y1, y2);
  DrawHLineFast(x1 - 1, x2 + 2, y2 + 1);
}

void DrawGivenDataPanel(const FigurePanel& p, const char* text, bool menuDrawing) {
  PanelLook look(menuDrawing);
  EligiKampon({{p.panel.x1, p.panel.y1, p.panel.x2, p.panel.y2}, p.text.x, p.text.y, text, PanelStyle()});
}

// Colour 11 is also what RunFigureFrame clears the swept strip with and DrawPatchedLabel its
// patch, so the three must stay equal.
void DrawPanelFigureBox(const FigurePanel& p) {
  DrawFigureBox(p.box.x1, p.box.y1, p.box.x2, p.box.y2, 11, colourRoles().accentColour);
}

void HideGivenData(const FigurePanel& p, const char* text) {
  int lines = 1;
  for (const char* c = text; *c; ++c) lines += *c == '\n';
  // The text's strip rows, inside the panel's frame and above the box's top
  // edge.
  const int bottom = std::min(p.text.y + 21 + 13 * (lines - 1), p.box.y1 - 2);
  // With the text at y 4 and the box from y 29, one line clears down to 25; two lines would reach
  // 38 and are cut to 27, which spares the box's top edge at 28.
  FillBoxFast(p.panel.x1 + 5, p.text.y, p.panel.x2 - 5, bottom, colourRoles().panelColour);
}

void DrawStatementPanel(const FigureRect& r, FigurePoint start, const char* const lines[], int count) {
  PanelLook look(fieldState().menuDrawing);
  const Box panel{.rect = {r.x1, r.y1, r.x2, r.y2}, .textX = start.x, .textY = start.y, .style = PanelStyle()};
  DrawTextLinesPanel(panel, {lines, static_cast<size_t>(count)}, 13);
}

// ---------------------------------------------------------------------------
// Frames and the driver

void RunFigureFrame(const FigureScreen& s, FigureArtist& artist, int16_t frame, int16_t lastFrame,
                    int16_t& firstCall) {
  // Prepare has to run before DrawStill or DrawMoving, since they read its tables. The flag is
  // then cleared, so later frames neither rebuild the tables nor wipe the screen with a new
  // layout.
  if (firstCall) {
    artist.Prepare(lastFrame);
    DrawProblemLayout(s.layoutHeight);
    firstCall = 0;
  }
  if (frame < 1) {
    DrawGivenDataPanel(s.left, s.leftGivenData);
    DrawPanelFigureBox(s.left);
    artist.DrawStill();
  }
  // The opening frame shows the statement where the moving figure will later stand, so it ends
  // before any of the right-hand drawing.
  if (frame < 0) {
    DrawStatementPanel(s.right.panel, s.statementStart, s.statement, s.statementCount);
    figureState().statement = {s.right.panel, s.right.box, s.statementStart, s.statement, s.statementCount};
    return;
  }
  // The final frame repeats the last position: with lastFrame 44, frame 45 uses g = 44, the last
  // entry of the tables.
  const int16_t g = std::min(frame, lastFrame);
  // Tested before frame < 2, so that with lastFrame 0 frame 1 counts as the final one. The whole
  // panel is redrawn here, which brings back the given data hidden during the motion.
  if (frame > lastFrame) {
    DrawGivenDataPanel(s.right, s.finalGivenData ? s.finalGivenData : s.rightGivenData);
    DrawPanelFigureBox(s.right);
  } else if (frame < 2) {
    // Frames 0 and 1 each build the right half of one page. Frame 0 lands on a fresh layout, while
    // frame 1 lands on the page that showed the statement, so there the screen decides about the
    // menu switch.
    DrawGivenDataPanel(s.right, s.rightGivenData, frame == 0 || s.menuDrawingAtFrameOne);
    DrawPanelFigureBox(s.right);
  } else {
    // From frame 2 on, a page still holds the picture of two frames earlier. Only the strip is
    // cleared, so whatever moves must stay inside it or leave traces, and DrawMoving must redraw
    // the fixed parts that cross it.
    HideGivenData(s.right, s.rightGivenData);
    const FigureRect& r = s.sweptStrip;
    FillBoxFast(r.x1, r.y1, r.x2, r.y2, 11);
  }
  artist.DrawMoving(g, lastFrame);
  if (frame > lastFrame) artist.DrawFinal(lastFrame);
}

void DrawOpeningFigure(const FigureDriver& driver, int16_t variant) {
  driver.module(variant, -1, FigureLastFrame(driver, variant), figureState().figureFirstCall);
}

// Page 0 must already hold the opening figure: frame 1 is drawn there without redrawing the left
// half.
void AnimateFigure(const FigureDriver& driver, int16_t variant) {
  const int16_t n = FigureLastFrame(driver, variant);
  SetActivePage(1);
  // The opening frame has normally cleared the first-call flag, so RunFigureFrame will not lay out
  // this second page.
  DrawProblemLayout(driver.layoutHeight);
  driver.module(variant, 0, n, figureState().figureFirstCall);
  gfx().SetVisualPage(1);
  ShowPressAnyKey(driver.promptY);
  for (int f = 1; f <= n + 1; ++f) {
    // Odd frames go to page 0 and even ones to page 1, so each is drawn out of sight and then
    // shown. The last frames in kDrivers are all even, so the final frame, lastFrame + 1, is odd
    // and ends on page 0.
    const int page = f % 2 == 1 ? 0 : 1;
    SetActivePage(page);
    driver.module(variant, static_cast<int16_t>(f), n, figureState().figureFirstCall);
    gfx().SetVisualPage(page);
    host().Delay(driver.frameDelay);
  }
  // The active page is now also the visible one, so the digits appear directly on the final
  // picture.
  if (driver.linkDigits) {
    if (const FigureVariant* v = FindFigureVariant(driver, variant)) {
      DrawFigureLabel(v->digitOne.x, v->digitOne.y, "1");
      DrawFigureLabel(v->digitTwo.x, v->digitTwo.y, "2");
    }
  }
  host().Delay(driver.endDelay);
}

// ---------------------------------------------------------------------------
// Marks

const FigureMark ringMark = {3, {-1, -2, -1}, {-1, 0, 1}, {0xE0, 0x88, 0xE0}};
const FigureMark dotMark = {1, {-1}, {0}, {0xE0}};
const FigureMark hingeMark = {
    5, {-2, -3, -4, -3, -2}, {-2, -1, 0, 1, 2}, {0xF0, 0xCC, 0xC3, 0xCC, 0xF0}};
const FigureMark discMark = {3, {-1, -2, -1}, {-1, 0, 1}, {0xC0, 0xF0, 0xC0}};
// An entry is one byte of pixels at its offset, so a wider row takes two entries eight pixels
// apart: row -2 has dx -4 and 4. arrowDownHead is the same head with the dy signs turned round, so
// change the two together.
const FigureMark arrowUpHead = {10,
                                {0, -1, -2, -3, -4, 4, -5, 3, -6, 2},
                                {-6, -5, -4, -3, -2, -2, -1, -1, 0, 0},
                                {0x80, 0xE0, 0xF8, 0xFE, 0xFF, 0x80, 0xFF, 0xE0, 0xFF, 0xF8}};
const FigureMark arrowRightHead = {10,
                                   {0, 0, 0, 0, 0, 8, 0, 0, 0, 0},
                                   {-4, -3, -2, -1, 0, 0, 1, 2, 3, 4},
                                   {0xC0, 0xF0, 0xFC, 0xFF, 0xFF, 0xC0, 0xFF, 0xFC, 0xF0, 0xC0}};
const FigureMark arrowDownHead = {10,
                                  {0, -1, -2, -3, -4, 4, -5, 3, -6, 2},
                                  {6, 5, 4, 3, 2, 2, 1, 1, 0, 0},
                                  {0x80, 0xE0, 0xF8, 0xFE, 0xFF, 0x80, 0xFF, 0xE0, 0xFF, 0xF8}};
const FigureMark arrowLeftHead = {10,
                                  {-1, -3, -5, -7, -9, -1, -7, -5, -3, -1},
                                  {-4, -3, -2, -1, 0, 0, 1, 2, 3, 4},
                                  {0xC0, 0xF0, 0xFC, 0xFF, 0xFF, 0xC0, 0xFF, 0xFC, 0xF0, 0xC0}};
const FigureMark smallUpHead = {4, {0, -1, -2, -3}, {-3, -2, -1, 0}, {0x80, 0xE0, 0xF8, 0xFE}};
const FigureMark smallDownHead = {4, {0, -1, -2, -3}, {3, 2, 1, 0}, {0x80, 0xE0, 0xF8, 0xFE}};

void DrawMark(const FigureMark& mark, int x, int y, int colour) {
  ColourGuard guard(colour);
  DrawSprite(x, y, mark.dx, mark.dy, mark.bits, mark.count);
}

// ---------------------------------------------------------------------------
// Drawing conventions

void DrawPoint(int x, int y) {
  DrawMark(ringMark, x, y, 0);
  DrawMark(dotMark, x, y, 10);
}

void DrawHinge(int x, int y, const FigureMark& centre, int centreColour) {
  DrawMark(hingeMark, x, y, 1);
  DrawMark(centre, x, y, centreColour);
}

// The line style outlasts the call, so it is set back to solid and 1 wide; otherwise a width of 3
// would carry over into later lines and outlines.
void DrawFigureLine(int x1, int y1, int x2, int y2, int colour, int width) {
  ColourGuard guard(colour);
  gfx().SetLineStyle(kSolidLine, 0xFFFF, width);
  gfx().Line(x1, y1, x2, y2);
  gfx().SetLineStyle(kSolidLine, 0xFFFF, 1);
}

void DrawDashedLine(int x1, int y1, int x2, int y2) {
  ColourGuard guard(1);
  gfx().SetLineStyle(kDashedLine, 0xFFFF, 1);
  gfx().Line(x1, y1, x2, y2);
  gfx().SetLineStyle(kSolidLine, 0xFFFF, 1);
}

// Angles are in degrees, anticlockwise from the right: the bent rod's marks use 180 for a line to
// the left and 270 for one straight down.
void DrawAngleArc(int x, int y, int startAngle, int endAngle, int radius) {
  ColourGuard guard(1);
  gfx().Arc(x, y, startAngle, endAngle, radius);
}

namespace {

// A body's look while it is drawn: a solid fill in its colour, the outline
// in colour 1; the fill style and colour in force come back afterwards.
class BodyLook {
 public:
  explicit BodyLook(int fill) : saved_(fillStyle()), outline_(1) { SetFillStyle(kSolidFill, fill); }
  ~BodyLook() { SetFillStyle(saved_.pattern, saved_.colour); }
  BodyLook(const BodyLook&) = delete;
  BodyLook& operator=(const BodyLook&) = delete;

 private:
  FillStyle saved_;
  ColourGuard outline_;
};

}  // namespace

void DrawFilledWheel(int x, int y, int rx, int ry, int fill) {
  BodyLook look(fill);
  DrawEllipse(x, y, 0, 360, rx, ry, true);
}

// `points` holds `count` pairs of x and y, so 2 * count numbers.
void DrawFilledPolygon(int count, const int* points, int fill) {
  BodyLook look(fill);
  gfx().FillPoly(count, points);
}

void DrawHatching(int x1, int y1, int x2, int y2, int step) {
  ColourGuard guard(1);
  Hatch(x1, y1, x2, y2, step);
}

// Returns the end of the shaft, from which callers place the label; the head reaches beyond it. A
// downward arrow of length 25 returns y + 25, while its head goes on to y + 31.
FigurePoint DrawGivenVelocity(int x, int y, ArrowDirection direction, int length) {
  int tx = x, ty = y;
  const FigureMark* head = &arrowRightHead;
  switch (direction) {
    case ArrowDirection::Up: ty -= length; head = &arrowUpHead; break;
    case ArrowDirection::Right: tx += length; head = &arrowRightHead; break;
    case ArrowDirection::Down: ty += length; head = &arrowDownHead; break;
    case ArrowDirection::Left: tx -= length; head = &arrowLeftHead; break;
  }
  DrawFigureLine(x, y, tx, ty, 13, 3);
  DrawMark(*head, tx, ty, 13);
  return FigurePoint{static_cast<int16_t>(tx), static_cast<int16_t>(ty)};
}

void DrawFigureLabel(int x, int y, const char* text) {
  ColourGuard guard(colourRoles().boxInkColour);
  DrawTextAt(x, y, text);
}

// The patch is cleared first, so that lines already drawn there do not run through the letters.
void DrawPatchedLabel(int x, int y, const char* text, const FigureRect& patch) {
  FillBoxFast(patch.x1, patch.y1, patch.x2, patch.y2, 11);
  DrawFigureLabel(x, y, text);
}

}  // namespace talmo
