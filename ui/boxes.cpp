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
constexpr SpriteLayer kScrew[4] = {
    {{-3, -4, -4, -4, -1}, {-3, -2, -1, 0, 1}, {0xE0, 0xC2, 0xC4, 0x88, 0x80}, 5},  // light rim
    {{1, 0, -1, -2}, {-2, -1, 0, 1}, {0x80, 0x80, 0x80, 0x80}, 4},                  // slot
    {{3, 3, 3, 2, -1}, {-1, 0, 1, 2, 3}, {0x80, 0xC0, 0xC0, 0xE0, 0xF8}, 5},        // dark rim
    {{2, 1}, {1, 2}, {0x80, 0x80}, 2},                                              // highlight
};

struct Rect {
  int x1, y1, x2, y2;
};

Rect ClampToScreen(int x1, int y1, int x2, int y2) {
  const DisplayContext& d = display();
  return {std::clamp(x1, 0, int{d.maxX}), std::clamp(y1, 0, int{d.maxY}),
          std::clamp(x2, 0, int{d.maxX}), std::clamp(y2, 0, int{d.maxY})};
}

int ImageWord(const ImageBuffer* buffer, int index) {
  return buffer[2 * index] | buffer[2 * index + 1] << 8;
}

void EntryArea(int ex1, int ey1, int ex2, int ey2, bool shadow, int x2, int y2) {
  FillBoxFast(ex1, ey1, ex2, ey2, 0);
  if (!shadow || ex2 >= x2 - 1 || ey2 >= y2) return;
  ColourGuard keep(colourRoles().lightColour);
  DrawHLineFast(ex1 + 1, ex2 + 2, ey2 + 1);
  DrawVLine2Fast(ex2 + 1, ey1 + 1, ey2);
  PutPixelFast(ex2 + 2, ey1);
  SetColour(0);
  PutPixelFast(ex1, ey2 + 1);
  PutPixelFast(ex2 + 1, ey1);
}

void InputPanel(int x1, int y1, int x2, int y2, int textX, int textY, const char* text,
                int frameType, int textColour, int fillColour, int frameColour, int ex1, int ey1,
                int ex2, int ey2, bool shadow, ImageBuffer** buffer) {
  const Rect box = ClampToScreen(x1, y1, x2, y2);
  const Rect entry{std::clamp(ex1, box.x1, box.x2), std::clamp(ey1, box.y1, box.y2),
                   std::clamp(ex2, box.x1, box.x2), std::clamp(ey2, box.y1, box.y2)};
  if (buffer) SaveUnder(box.x1, box.y1, box.x2, box.y2, *buffer);
  EligiKampon(box.x1, box.y1, box.x2, box.y2, textX, textY, text, frameType, textColour,
              fillColour, frameColour);
  EntryArea(entry.x1, entry.y1, entry.x2, entry.y2, shadow, box.x2, box.y2);
}

void DrawLines(int textX, int textY, int count, const char* const lines[], int lineStep,
               int textColour) {
  SetColour(textColour);
  for (int i = 0; i < count; ++i)
    if (lines[i]) DrawTextAt(textX, textY + i * lineStep, lines[i]);
}

}  // namespace

void SaveUnder(int x1, int y1, int x2, int y2, ImageBuffer*& buffer) {
  const Rect r = ClampToScreen(x1, y1, x2, y2);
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

void ShowMessageBox(int x1, int y1, int x2, int y2, int textX, int textY, const char* text,
                    int frameType, int textColour, int fillColour, int frameColour,
                    ImageBuffer*& buffer) {
  SaveUnder(x1, y1, x2, y2, buffer);
  EligiKampon(x1, y1, x2, y2, textX, textY, text, frameType, textColour, fillColour, frameColour);
}

void ShowInputBox(int x1, int y1, int x2, int y2, int textX, int textY, const char* text,
                  int frameType, int textColour, int fillColour, int frameColour, int ex1,
                  int ey1, int ex2, int ey2, bool shadow, ImageBuffer*& buffer) {
  InputPanel(x1, y1, x2, y2, textX, textY, text, frameType, textColour, fillColour, frameColour,
             ex1, ey1, ex2, ey2, shadow, &buffer);
}

void DrawInputPanel(int x1, int y1, int x2, int y2, int textX, int textY, const char* text,
                    int frameType, int textColour, int fillColour, int frameColour, int ex1,
                    int ey1, int ex2, int ey2, bool shadow) {
  InputPanel(x1, y1, x2, y2, textX, textY, text, frameType, textColour, fillColour, frameColour,
             ex1, ey1, ex2, ey2, shadow, nullptr);
}

void ShowTextLinesBox(int x1, int y1, int x2, int y2, int textX, int textY, int count,
                      const char* const lines[], int lineStep, int frameType, int textColour,
                      int fillColour, int frameColour, ImageBuffer*& buffer) {
  const Rect r = ClampToScreen(x1, y1, x2, y2);
  SaveUnder(r.x1, r.y1, r.x2, r.y2, buffer);
  EligiKampon(r.x1, r.y1, r.x2, r.y2, textX, textY, "", frameType, textColour, fillColour,
              frameColour);
  if (count < 1) return;
  TextWindowGuard window(textX, r.y1, r.x2, r.y2);
  DrawLines(textX, textY, count, lines, lineStep, textColour);
}

void DrawTextLinesPanel(int x1, int y1, int x2, int y2, int textX, int textY, int count,
                        const char* const lines[], int lineStep, int frameType, int textColour,
                        int fillColour, int frameColour) {
  EligiKampon(x1, y1, x2, y2, textX, textY, "", frameType, textColour, fillColour, frameColour);
  if (count < 1) return;
  const FrameGeometry& g = FrameOf(frameType);
  TextWindowGuard window(textX, y1 + g.textTop, x2 - g.textRight, y2 - g.textBottom);
  DrawLines(textX, textY, count, lines, lineStep, textColour);
}

void DrawPanel(int x1, int y1, int x2, int y2, int frameType, int textColour, int fillColour,
               int frameColour, int insetX, int insetY, int screwColour, int screwShade) {
  EligiKampon(x1, y1, x2, y2, 0, 0, "", frameType, textColour, fillColour, frameColour);
  DrawScrew(x1 + insetX, y1 + insetY, screwColour, 0, screwShade, 11);
  DrawScrew(x2 - insetX, y1 + insetY, screwColour, 0, screwShade, 11);
  DrawScrew(x1 + insetX, y2 - insetY, screwColour, 0, screwShade, 11);
  DrawScrew(x2 - insetX, y2 - insetY, screwColour, 0, screwShade, 11);
}

void DrawScrew(int x, int y, int c1, int c2, int c3, int c4) {
  const int colours[4] = {c1, c2, c3, c4};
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
  const int x1 = maxX / 2 - w / 2 - 20;
  ShowMessageBox(x1, y, maxX - x1, y + 33, maxX / 2 - w / 2, y + 6, kPressAnyKey, 2, 0, 15, 0,
                 boxSaveBuffer());
  SetColour(colourRoles().boxInkColour);
  WaitKey();
  RestoreUnder(x1, y, boxSaveBuffer());
}

int ShowNoEscape() {
  const DisplayContext& d = display();
  const int w = TextWidth(kNoEscape);
  const int x1 = d.centreX - w / 2 - 20;
  const ColourRoles& roles = colourRoles();
  ShowMessageBox(x1, 230, d.maxX - x1, 275, d.centreX - w / 2, 242, kNoEscape, 2,
                 roles.boxInkColour, roles.notePaperColour, roles.boxInkColour, boxSaveBuffer());
  return x1;
}

}  // namespace talmo
