// A started program on the headless host for the figure tests: the screen
// fixture of the toolkit with the figures' shared state at its start-up
// values, and helpers that look at marks and pixels of a page.
#pragma once

#include <string>
#include <vector>

#include "tests/ui/screen_fixture.h"
#include "training/figure_framework.h"

namespace talmo {

class FigureTest : public ScreenTest {
 protected:
  void StartFigures(std::vector<KeyPair> keys = {}, Adapter adapter = Adapter::Ega) {
    Start(std::move(keys), adapter);
    ResetFigureState();
  }
  void TearDown() override {
    ResetFigureState();
    ScreenTest::TearDown();
  }

  // The pixels of colour `colour` in the 19 x 15 square around (x, y), as
  // rows of '#' and '.', for comparing a mark with its drawing by hand.
  std::string Around(int x, int y, int colour, int page = 0) const {
    std::string out;
    for (int dy = -7; dy <= 7; ++dy) {
      for (int dx = -9; dx <= 9; ++dx) out += Pixel(x + dx, y + dy, page) == colour ? '#' : '.';
      out += '\n';
    }
    return out;
  }
};

}  // namespace talmo
