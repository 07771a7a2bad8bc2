// The two stepped blocks hanging from a ceiling on one rope and pulled up by
// another over a fixed pulley: figure modules of the training's wheel
// problems (N = 66; they have no variants).
#pragma once

#include <cstdint>

namespace talmo {

void BlockFigureA(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);
void BlockFigureB(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);

}  // namespace talmo
