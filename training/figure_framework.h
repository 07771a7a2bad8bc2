// The problem figures of the training: the problem screen (two upper panels
// and the question area), the figure boxes, the marks drawn at points and
// arrow tips, the drawing conventions every figure shares, the frame
// protocol of a figure module and the driver that animates a module on the
// two video pages.
//
// A figure is drawn in three stages that the training calls in turn: the
// opening picture (frame < 0: the still figure on the left, the statement on
// the right), then AnimateFigure (frames 0 ... N on alternate pages, the
// hidden page drawn and then shown), which ends on the final frame (frame
// N + 1: the figure at N with its arrows, angles and labels). The questions
// are then asked on the page the animation left shown and active (page 0,
// since every N is even).
#pragma once

#include <cstdint>
#include <memory>

namespace talmo {

// ---------------------------------------------------------------------------
// Modules and their driver records

// One figure module. `frame` < 0: the opening picture; 0 ... lastFrame: that
// animation frame in the right panel (frame 0 also draws the left panel);
// > lastFrame: the final frame. A nonzero `firstCall` makes the module build
// its frame tables, choose its colour and draw the empty problem screen; it
// then clears the flag. Modules without variants ignore `variant`.
using FigureModule = void (*)(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);

// A screen position in pixels.
struct FigurePoint {
  int16_t x = 0, y = 0;
};

struct FigureRect {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One variant of a module as the driver runs it.
struct FigureVariant {
  int16_t variant = 0;
  int16_t lastFrame = 0;  // N: frames 0 ... N, then the final frame N + 1
  // Where the driver writes the link digits "1" and "2" after the animation
  // (only for drivers with linkDigits).
  FigurePoint digitOne, digitTwo;
};

constexpr int kMaxFigureVariants = 4;

struct FigureDriver {
  FigureModule module = nullptr;
  int16_t layoutHeight = 240;     // the y of the line under the two upper panels
  int16_t promptY = 200;          // top of "Нажмите какую-либо клавишу" after frame 0
  int16_t frameDelay = 100;       // ms between animation frames
  int16_t endDelay = 400;         // ms after the last frame
  // The slider-crank figures number their two links with the digits "1" and
  // "2" once the mechanism stands still.
  bool linkDigits = false;
  int variantCount = 1;
  FigureVariant variants[kMaxFigureVariants] = {};
};

// The twelve figures, in the order of their driver table.
enum class FigureName : int16_t {
  SpoolA,
  BlockA,
  SliderRodA,
  SpoolB,
  BlockB,
  SliderCrank,
  BentRodB,
  SpoolC,
  SpoolD,
  SliderRodB,
  BentRodA,
  EqualCrank,
};
constexpr int kFigureCount = 12;

// The driver record of a figure.
const FigureDriver& FigureDriverOf(FigureName figure);
// The variant row of a driver, or null when the driver has no such variant.
const FigureVariant* FindFigureVariant(const FigureDriver& driver, int16_t variant);
// N of the variant (0 for an unknown variant).
int16_t FigureLastFrame(const FigureDriver& driver, int16_t variant);

// The opening picture of a problem: the module with frame -1 (the caller
// then waits for a key and animates).
void DrawOpeningFigure(const FigureDriver& driver, int16_t variant);
// Runs the animation of a module after its opening picture: frame 0 on page
// 1, shown, the key prompt at the driver's prompt y, frames 1 ... N + 1 on
// pages 0, 1, 0, ... each shown after it is drawn and followed by the frame
// delay, the link digits where the driver has them, and the end delay. The
// page last drawn stays shown and active.
void AnimateFigure(const FigureDriver& driver, int16_t variant);
inline void AnimateFigure(FigureName figure, int16_t variant) {
  AnimateFigure(FigureDriverOf(figure), variant);
}

// ---------------------------------------------------------------------------
// Shared state of the problem in hand

// A block of the memory layer, given back to it when its holder lets go.
struct FreeBlockDeleter {
  void operator()(int8_t* block) const;
};
using FigureTablesBlock = std::unique_ptr<int8_t[], FreeBlockDeleter>;

// The statement of the problem in hand as its opening picture wrote it in
// the right panel over the right figure box, kept for showing it again
// during the questions.
struct FigureStatement {
  FigureRect panel, box;  // the right panel and its figure box
  FigurePoint start;
  const char* const* lines = nullptr;
  int count = 0;
};

// The figures' part of the training's record (training/training_state.h),
// reached through figureState().
struct FigureState {
  // The per-frame tables of the current problem's figure: k tables of N + 1
  // signed bytes each, built by the module's first call. Null between
  // problems.
  FigureTablesBlock figureTables;
  // The firstCall flag the training passes to a problem's module.
  int16_t figureFirstCall = 1;
  // The wheel figures' fill colour, chosen once per problem.
  int figureFillColour = 14;
  // Set by the opening picture; none before it.
  FigureStatement statement;
};
FigureState& figureState();

// Before a problem: any leftover tables freed, figureTables null, firstCall 1.
void StartFigureProblem();
// After a problem: frees the tables if there are any.
void FreeFigureTables();

// Allocates the block of `count` tables for frames 0 ... lastFrame through
// the memory layer (an exhausted heap ends the program there), zeroed, and
// keeps it in figureTables. A block still held is freed first.
int8_t* AllocateFigureTables(int count, int16_t lastFrame);
// Table k of the block.
inline int8_t* FigureTable(int k, int16_t lastFrame) {
  return figureState().figureTables.get() + k * (lastFrame + 1);
}
// A table entry: the value truncated toward zero.
int8_t FigureOffset(double value);

// The random fill colour: the generator's next value r picks entry
// r * 15 / 32767 of the colour table; kept in figureFillColour.
int ChooseFigureFillColour();
// The colour table entry for a generator value r (0 ... 32767).
int FigureFillColourFor(int r);

// ---------------------------------------------------------------------------
// The problem screen

// The empty problem screen with its panel line at y = layoutHeight; on the
// monochrome adapter a black screen.
void DrawProblemLayout(int16_t layoutHeight);
// A filled figure area with a relief edge: black on top and left, a two-pixel
// right edge and the bottom edge in `edge`.
void DrawFigureBox(int x1, int y1, int x2, int y2, int fill, int edge);

// One upper panel of a problem: its rectangle, the start of its given-data
// text and its figure box.
struct FigurePanel {
  FigureRect panel;
  FigurePoint text;
  FigureRect box;
};

// The panel with its given-data text: the rounded button frame (style 7) on
// panelColour in black, with the accent colour for light edges and 8 for
// shadows; `menuDrawing` as the field drawer's switch during the call.
void DrawGivenDataPanel(const FigurePanel& panel, const char* text, bool menuDrawing = true);
// The panel's figure box: fill 11, edge accentColour.
void DrawPanelFigureBox(const FigurePanel& panel);
// Fills the given-data line(s) of the panel with panelColour (the given data
// is hidden while the mechanism moves), down to the figure box's edge.
void HideGivenData(const FigurePanel& panel, const char* text);
// The right panel of the opening picture: the panel with the statement lines
// in black, 13 pixels apart, from `start`.
void DrawStatementPanel(const FigureRect& panel, FigurePoint start, const char* const lines[], int count);

// ---------------------------------------------------------------------------
// The frame protocol

// What a module draws in its own terms; RunFigureFrame calls these in the
// order of the frame protocol.
class FigureArtist {
 public:
  virtual ~FigureArtist() = default;
  // First call of a problem: fill the tables for frames 0 ... lastFrame and
  // choose the colour where the figure has one.
  virtual void Prepare(int16_t lastFrame) = 0;
  // The still figure of the left panel with its labels and given velocity.
  virtual void DrawStill() = 0;
  // The moving mechanism in the right figure box at configuration g.
  virtual void DrawMoving(int16_t g, int16_t lastFrame) = 0;
  // The final additions after configuration lastFrame is drawn.
  virtual void DrawFinal(int16_t lastFrame) = 0;
};

// The fixed parts of a module's screen.
struct FigureScreen {
  int16_t layoutHeight = 240;
  FigurePanel left, right;
  const char* leftGivenData = "";
  const char* rightGivenData = "";
  // The right panel's given data at the final frame (null: rightGivenData).
  const char* finalGivenData = nullptr;
  const char* const* statement = nullptr;
  int statementCount = 0;
  FigurePoint statementStart;
  // The part of the right figure box that the mechanism sweeps, cleared with
  // colour 11 before each of frames 2 ... N.
  FigureRect sweptStrip;
  // The rod and slider-crank figures draw the right panel of frame 1 with
  // the field drawer's menu switch clear.
  bool menuDrawingAtFrameOne = true;
};

// One call of a module: builds on the first call, draws the left panel for
// frame < 1, the statement for frame < 0, and otherwise the right panel
// (whole for frames 0, 1 and the final frame, only the given-data line and
// the swept strip cleared for frames 2 ... N), the mechanism at min(frame,
// N) and, for the final frame, the final additions.
void RunFigureFrame(const FigureScreen& screen, FigureArtist& artist, int16_t frame,
                    int16_t lastFrame, int16_t& firstCall);

// ---------------------------------------------------------------------------
// Marks

// A mark: byte-wide pixel rows (dx, dy, bits, bit 7 leftmost) around a point,
// drawn with DrawSprite in the colour in force; 0-bits leave the screen.
struct FigureMark {
  int count;
  int8_t dx[10];
  int8_t dy[10];
  uint8_t bits[10];
};

extern const FigureMark ringMark;
extern const FigureMark dotMark;
extern const FigureMark hingeMark;
extern const FigureMark discMark;
// Arrowheads are anchored at the middle of their base.
extern const FigureMark arrowUpHead;
extern const FigureMark arrowRightHead;
extern const FigureMark arrowDownHead;
extern const FigureMark arrowLeftHead;
extern const FigureMark smallUpHead;
extern const FigureMark smallDownHead;

void DrawMark(const FigureMark& mark, int x, int y, int colour);

// ---------------------------------------------------------------------------
// Drawing conventions

// A marked point: ringMark in colour 0, dotMark in colour 10 on it.
void DrawPoint(int x, int y);
// A hinge or axle: hingeMark in colour 1 with `centre` in `centreColour` on it.
void DrawHinge(int x, int y, const FigureMark& centre, int centreColour);
// A line of width 1 or 3 in `colour` (the graphics layer's solid line style,
// put back to width 1 afterwards).
void DrawFigureLine(int x1, int y1, int x2, int y2, int colour, int width = 1);
// A dashed reference line of width 1 in colour 1.
void DrawDashedLine(int x1, int y1, int x2, int y2);
// An arc of the graphics layer in colour 1 (degrees, counter-clockwise).
void DrawAngleArc(int x, int y, int startAngle, int endAngle, int radius);
// A filled circle (wheels, pulleys): outline in colour 1, fill `fill`,
// horizontal radius rx and vertical radius ry.
void DrawFilledWheel(int x, int y, int rx, int ry, int fill);
// A filled body (rods, cranks, bars): the polygon of `count` corners (x0,
// y0, x1, y1, ...) filled in `fill` and outlined in colour 1.
void DrawFilledPolygon(int count, const int* points, int fill);
// A hatched support: lines of slope "/" at `step` through the rectangle, in
// colour 1.
void DrawHatching(int x1, int y1, int x2, int y2, int step);

enum class ArrowDirection { Up, Right, Down, Left };
// The given velocity: a width-3 line in colour 13 from (x, y) `length`
// pixels in `direction`, with the arrowhead of that direction at its tip.
// Returns the tip.
FigurePoint DrawGivenVelocity(int x, int y, ArrowDirection direction, int length);
// A label in boxInkColour with its text line's top at (x, y).
void DrawFigureLabel(int x, int y, const char* text);
// A label over a patch of the figure box colour 11 (where it would touch a
// line).
void DrawPatchedLabel(int x, int y, const char* text, const FigureRect& patch);

}  // namespace talmo
