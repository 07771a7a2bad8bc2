// The progress bar "Пожалуйста, немного подождите": a box with a bar of 230
// pixels that fills in `steps` equal parts. The caller counts its work and
// calls ProgressStep each time the counter reaches `next`.
#pragma once

#include <cstdint>

namespace talmo {

struct ProgressBar {
  int left = 0, right = 0, top = 0, bottom = 0;
  int32_t total = 0;
  int steps = 1;
  int stepsDone = 0;
  int colour = 0;
};

// The progress bar of the toolkit's record.
ProgressBar& progressBar();

// Draws the box at y (centred on the screen) in `colour` on `fill`; `next` is
// the first threshold, total / steps. The colour in force is kept.
void ProgressStart(int32_t& next, int32_t total, int steps, int y, int colour, int fill);
// One more part of the bar; `next` becomes the following threshold. Steps
// beyond the last draw nothing.
void ProgressStep(int32_t& next);
// Fills the whole bar.
void ProgressEnd();

}  // namespace talmo
