// A started program on the headless host for the figure tests: the screen
// fixture of the toolkit with the training's state (and all below it) at its
// start-up values, and helpers that look at marks and pixels of a page.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/platform/run_log.h"
#include "tests/ui/screen_fixture.h"
#include "training/figure_framework.h"
#include "training/training_state.h"

namespace talmo {

class FigureTest : public ScreenTest {
 protected:
  void ResetState() override { ResetTrainingState(); }
  void StartFigures(std::vector<KeyPair> keys = {}, Adapter adapter = Adapter::Ega) {
    HeadlessOptions options;
    options.adapter = adapter;
    options.log = log.sink();
    StartOn(std::make_unique<HeadlessHost>(keys, options), adapter);
  }
  void TearDown() override {
    ResetTrainingState();
    ScreenTest::TearDown();
  }

  // The texts drawn, as "X Y: text" without markup.
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const std::string& line : log.linesOf("text ")) out.push_back(line.substr(5));
    return out;
  }

  // A marked point at (x, y): the ring in black around the dot in colour 10
  // (white on the monochrome adapter).
  bool MarkedAt(int x, int y, int page = 0) const {
    const int dot = display().monoDisplay ? 1 : 10;
    for (auto [dx, dy] : {std::pair{-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}})
      if (Pixel(x + dx, y + dy, page) != 0) return false;
    for (int dx = -1; dx <= 1; ++dx)
      if (Pixel(x + dx, y, page) != dot) return false;
    return true;
  }

  RunLog log;
};

}  // namespace talmo
