// The straight rod AB whose ends are hinged to sliders, A in a vertical
// guide and B in a horizontal channel, with its midpoint C: two figures,
// mirror images of each other (N = 60; they have no variants). The rod
// turns by 1.5 degrees a frame, from 60 to -30 degrees for A and from 120
// to 210 degrees for B.
#pragma once

#include <cstdint>

namespace talmo {

void SliderRodFigureA(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);
void SliderRodFigureB(int16_t variant, int16_t frame, int16_t lastFrame, int16_t& firstCall);

}  // namespace talmo
