/*
 * Paints boxes, input panels, text lines and screw heads over the current screen, and keeps the
 * pixels beneath so that a caller can put them back. Work runs in one order: clamp the rectangle,
 * save under it if a buffer was given, draw the field with EligiKampon, then add what stands on
 * it. Saving after drawing would store the box itself. Both prompts at the end share
 * boxSaveBuffer, which holds a single image, so opening one box with it replaces the image of the
 * box before.
 */
#include "ui/boxes.h"

#include <algorithm>

#include "platform/cp866.h"
#include "platform/display.h"
#include "platform/machine.h"
#include "base/memory.h"
#include "text/direct_video.h"
#include "text/draw_state.h"
#include "text/text_engine.h"
#include "ui/colour_roles.h"
#include "ui/field.h"
#include "ui/keyboard.h"

namespace talmo {

namespace {

const char* const kPressAnyKey = "Нажмите какую-либо клавишу"_cp866;
const char* const kNoEscape = "От ответа Вам так просто не уйти^3!"_cp866;

// The screw head, one sprite per colour: rows as (dx, dy, pattern), bit 7
// the leftmost pixel.
struct SpriteLayer {
  int8_t dx[5], dy[5];
  uint8_t bits[5];
  int n;
};
// Each column i of a layer is one row of pixels: (-3, -3, 0xE0) sets the three pixels x - 3 to x -
// 1 on line y - 3. The layer's n keeps the zero-filled rest of a shorter layer out of the drawing.
constexpr SpriteLayer kScrew[4] = {
    {{-3, -4, -4, -4, -1}, {-3, -2, -1, 0, 1}, {0xE0, 0xC2, 0xC4, 0x88, 0x80}, 5},  // light rim
    {{1, 0, -1, -2}, {-2, -1, 0, 1}, {0x80, 0x80, 0x80, 0x80}, 4},                  // slot
    {{3, 3, 3, 2, -1}, {-1, 0, 1, 2, 3}, {0x80, 0xC0, 0xC0, 0xE0, 0xF8}, 5},        // dark rim
    {{2, 1}, {1, 2}, {0x80, 0x80}, 2},                                              // highlight
};

// Each edge is clamped on its own, so a box reaching past the screen is cut, not shifted: with
// maxX 639, an x range of 600 to 700 becomes 600 to 639.
Rect ClampToScreen(int x1, int y1, int x2, int y2) {
  const DisplayContext& d = display();
  return {std::clamp(x1, 0, int{d.maxX}), std::clamp(y1, 0, int{d.maxY}),
          std::clamp(x2, 0, int{d.maxX}), std::clamp(y2, 0, int{d.maxY})};
}

Rect ClampToScreen(const Rect& r) { return ClampToScreen(r.x1, r.y1, r.x2, r.y2); }

// The box with its rectangle moved to `rect`.
Box MovedTo(const Box& box, const Rect& rect) {
  // Only the rectangle changes; textX and textY stay as given, so cutting a box at the screen edge
  // does not move its text.
  Box moved = box;
  moved.rect = rect;
  return moved;
}

// Joins two bytes, low byte first: 0x2C and 0x01 give 300.
int ImageWord(const ImageBuffer* buffer, int index) {
  return buffer[2 * index] | buffer[2 * index + 1] << 8;
}

void EntryArea(const Rect& e, bool shadow, const Rect& box) {
  FillBoxFast(e.x1, e.y1, e.x2, e.y2, 0);
  // The shadow reaches two pixels right of the entry area and one below it. With box.x2 = 300, an
  // entry ending at 298 still gets one, its last column on 300; an entry ending at 299 gets none.
  if (!shadow || e.x2 >= box.x2 - 1 || e.y2 >= box.y2) return;
  ColourGuard keep(colourRoles().lightColour);
  DrawHLineFast(e.x1 + 1, e.x2 + 2, e.y2 + 1);
  DrawVLine2Fast(e.x2 + 1, e.y1 + 1, e.y2);
  PutPixelFast(e.x2 + 2, e.y1);
  SetColour(0);
  PutPixelFast(e.x1, e.y2 + 1);
  PutPixelFast(e.x2 + 1, e.y1);
}

void InputPanel(const Box& field, const Rect& e, bool shadow, ImageBuffer** buffer) {
  const Rect box = ClampToScreen(field.rect);
  // The entry is clamped to the already clamped box. std::clamp needs its lower bound not above
  // the upper, so the caller's rectangle must have x1 <= x2 and y1 <= y2.
  const Rect entry{std::clamp(e.x1, box.x1, box.x2), std::clamp(e.y1, box.y1, box.y2),
                   std::clamp(e.x2, box.x1, box.x2), std::clamp(e.y2, box.y1, box.y2)};
  if (buffer) SaveUnder(box.x1, box.y1, box.x2, box.y2, *buffer);
  EligiKampon(MovedTo(field, box));
  EntryArea(entry, shadow, box);
}

void DrawLines(const Box& box, std::span<const char* const> lines, int lineStep) {
  SetColour(box.style.textColour);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i]) DrawTextAt(box.textX, box.textY + static_cast<int>(i) * lineStep, lines[i]);
}

}  // namespace

void SaveUnder(int x1, int y1, int x2, int y2, ImageBuffer*& buffer) {
  const Rect r = ClampToScreen(x1, y1, x2, y2);
  // The image's first two words are compared with width and height less one, so a box from 100 to
  // 199 matches a stored 99. Position plays no part: a box of equal size elsewhere reuses the
  // buffer.
  const bool sameSize =
      buffer && ImageWord(buffer, 0) == r.x2 - r.x1 && ImageWord(buffer, 1) == r.y2 - r.y1;
  if (!sameSize) {
    FreeSaveBuffer(buffer);
    buffer = static_cast<ImageBuffer*>(Allocate(gfx().ImageSize(r.x1, r.y1, r.x2, r.y2)));
  }
  gfx().GetImage(r.x1, r.y1, r.x2, r.y2, buffer);
}

void RestoreUnder(int x, int y, const ImageBuffer* buffer) {
  if (!buffer) return;
  const DisplayContext& d = display();
  gfx().PutImage(std::clamp(x, 0, int{d.maxX}), std::clamp(y, 0, int{d.maxY}), buffer);
}

void FreeSaveBuffer(ImageBuffer*& buffer) {
  if (buffer) FreeBlock(buffer);
  buffer = nullptr;
}

ScrewColours PanelScrews() { return {colourRoles().accentColour, 0, 8, 11}; }

void ShowMessageBox(const Box& box, ImageBuffer*& buffer) {
  SaveUnder(box.rect.x1, box.rect.y1, box.rect.x2, box.rect.y2, buffer);
  EligiKampon(box);
}

void ShowInputBox(const Box& box, const Rect& entry, bool shadow, ImageBuffer*& buffer) {
  InputPanel(box, entry, shadow, &buffer);
}

void DrawInputPanel(const Box& box, const Rect& entry, bool shadow) {
  InputPanel(box, entry, shadow, nullptr);
}

void ShowTextLinesBox(const Box& box, std::span<const char* const> lines, int lineStep,
                      ImageBuffer*& buffer) {
  const Rect r = ClampToScreen(box.rect);
  SaveUnder(r.x1, r.y1, r.x2, r.y2, buffer);
  EligiKampon(MovedTo(box, r));
  // The field is already drawn here, so an empty list still leaves a box on the screen.
  if (lines.empty()) return;
  TextWindowGuard window(box.textX, r.y1, r.x2, r.y2);
  DrawLines(box, lines, lineStep);
}

void DrawTextLinesPanel(const Box& box, std::span<const char* const> lines, int lineStep) {
  EligiKampon(box);
  if (lines.empty()) return;
  const FrameGeometry& g = FrameOf(box.style.frame);
  const Rect& r = box.rect;
  TextWindowGuard window(box.textX, r.y1 + g.textTop, r.x2 - g.textRight, r.y2 - g.textBottom);
  DrawLines(box, lines, lineStep);
}

void DrawPanel(const Rect& r, const FieldStyle& style, int insetX, int insetY,
               const ScrewColours& screws) {
  EligiKampon({.rect = r, .style = style});
  DrawScrew(r.x1 + insetX, r.y1 + insetY, screws);
  DrawScrew(r.x2 - insetX, r.y1 + insetY, screws);
  DrawScrew(r.x1 + insetX, r.y2 - insetY, screws);
  DrawScrew(r.x2 - insetX, r.y2 - insetY, screws);
}

void DrawScrew(int x, int y, const ScrewColours& c) {
  const int colours[4] = {c.rim, c.slot, c.shade, c.highlight};
  ColourGuard keep;
  for (int i = 0; i < 4; ++i) {
    const SpriteLayer& layer = kScrew[i];
    SetColour(colours[i]);
    DrawSprite(x, y, layer.dx, layer.dy, layer.bits, layer.n);
  }
}

void ShowPressAnyKey(int y) {
  const int maxX = display().maxX;
  const int w = TextWidth(kPressAnyKey);
  // Half the text and 20 pixels of margin left of the middle; the right edge mirrors it. With maxX
  // 639 and a text 200 wide, x1 is 199, the box ends at 440 and the text starts at 219.
  const int x1 = maxX / 2 - w / 2 - 20;
  ShowMessageBox({{x1, y, maxX - x1, y + 33}, maxX / 2 - w / 2, y + 6, kPressAnyKey,
                  {FrameStyle::kDouble, 0, 15, 0}},
                 boxSaveBuffer());
  SetColour(colourRoles().boxInkColour);
  WaitKey();
  RestoreUnder(x1, y, boxSaveBuffer());
}

int ShowNoEscape() {
  const DisplayContext& d = display();
  const int w = TextWidth(kNoEscape);
  const int x1 = d.centreX - w / 2 - 20;
  ShowMessageBox({{x1, 230, d.maxX - x1, 275}, d.centreX - w / 2, 242, kNoEscape,
                  MessageBoxStyle(colourRoles().notePaperColour)},
                 boxSaveBuffer());
  return x1;
}

}  // namespace talmo
