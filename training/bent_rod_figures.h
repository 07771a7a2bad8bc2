// The rod ABC bent at a right angle at C, its ends hinged to sliders in a
// vertical guide and a horizontal channel that cross: BentRodFigureB (the
// velocity of B given; variants 0, 3, 4, 5, the channel left of the guide)
// and BentRodFigureA (the velocity of A given; variants 1, 2, 3, the
// channel right of it). The rod turns while both sliders stay in their
// guides.
#pragma once

#include <cstdint>

namespace talmo {

void BentRodFigureB(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);
void BentRodFigureA(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);

}  // namespace talmo
