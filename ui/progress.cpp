/*
 * Draws a wait box and fills its bar in parts; ProgressStart must run first, since it puts the
 * geometry and counts in the shared record that ProgressStep and ProgressEnd work from.
 */
#include "ui/progress.h"

#include "platform/cp866.h"
#include "platform/display.h"
#include "text/direct_video.h"
#include "text/draw_state.h"
#include "ui/field.h"

namespace talmo {

namespace {
constexpr int kBarWidth = 230;
}  // namespace

void ProgressStart(int32_t& next, int32_t total, int steps, int y, int colour, int fill) {
  ProgressBar& bar = progressBar();
  ColourGuard keep;
  const int c = display().maxX / 2;
  bar.left = c - 113;
  // Counting both edges, c - 113 to c + 116 is exactly kBarWidth pixels.
  bar.right = c + 116;
  bar.top = y + 25;
  bar.bottom = y + 35;
  bar.total = total;
  // A bar of no parts would divide by zero: it is one part.
  bar.steps = steps < 1 ? 1 : steps;
  bar.stepsDone = 0;
  bar.colour = colour;
  next = total / bar.steps;
  EligiKampon({{c - 150, y, c + 150, y + 48}, bar.left - 1, y + 4,
               "Пожалуйста, немного подождите"_cp866, {FrameStyle::kDouble, colour, fill, colour}});
  DrawFrame({bar.left - 2, bar.top, bar.right + 2, bar.bottom}, FrameStyle::kOutline, colour);
  SetColour(colour);
  for (int dy = 2; dy <= 8; dy += 2) DrawHLineFast(bar.left, bar.right, bar.top + dy);
}

void ProgressStep(int32_t& next) {
  ProgressBar& bar = progressBar();
  ++bar.stepsDone;
  // Multiplied in 64 bits, as total times the part number can exceed 32.
  next = static_cast<int32_t>(static_cast<int64_t>(bar.total) * (bar.stepsDone + 1) / bar.steps);
  if (bar.stepsDone > bar.steps) return;
  // Each edge is computed from bar.left, so rounding does not add up: 4 steps end at offsets 56,
  // 114, 171 and 229, the last being bar.right.
  FillBoxFast(bar.left + (bar.stepsDone - 1) * kBarWidth / bar.steps, bar.top,
              bar.left + bar.stepsDone * kBarWidth / bar.steps - 1, bar.bottom, bar.colour);
}

void ProgressEnd() {
  const ProgressBar& bar = progressBar();
  FillBoxFast(bar.left, bar.top, bar.right, bar.bottom, bar.colour);
}

}  // namespace talmo
