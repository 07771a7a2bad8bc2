// The slider-crank mechanisms: a crank OA turning about the fixed hinge O,
// a connecting rod AB with its midpoint C and a slider B in a horizontal
// channel. SliderCrankFigure (variants 0, 1, 2, 4) has the channel's axis
// at h = 60 below O and a rod longer than the crank; EqualCrankFigure
// (variants 0 to 3) has the channel's axis through O and crank and rod of
// one length. The crank turns at a constant step to the configuration the
// questions ask about.
#pragma once

#include <cstdint>

namespace talmo {

void SliderCrankFigure(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);
void EqualCrankFigure(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);

}  // namespace talmo
