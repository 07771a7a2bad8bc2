// The display context: the screen's extent and the adapter's traits, set
// once by start-up (StartGraphics) and read everywhere. `activePage` is
// switched only through SetActivePage of the dialog toolkit.
#pragma once

#include <cstdint>

namespace talmo {

struct DisplayContext {
  int16_t maxX = 639, maxY = 349;
  int16_t centreX = 319, centreY = 174;
  bool monoDisplay = false;
  int colourCount = 16;
  uint16_t monoMask = 0x3333;
  double aspectFactor = 0.7142;
  int lineBytes = 80;
  int activePage = 0;
};

// The display context of the platform's record.
DisplayContext& display();

// Monochrome mapping: colour c is drawn as bit (15 - c) of the mask.
constexpr int MonoColour(int colour, uint16_t mask) { return (mask >> (15 - (colour & 15))) & 1; }

}  // namespace talmo
