// The four spools rolling without slipping on a horizontal rail, pulled by a
// thread over a guide pulley: figure modules of the training's wheel
// problems (N = 44 for A, C and D, 66 for B; they have no variants).
#pragma once

#include <cstdint>

namespace talmo {

void SpoolFigureA(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);
void SpoolFigureB(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);
void SpoolFigureC(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);
void SpoolFigureD(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);

}  // namespace talmo
