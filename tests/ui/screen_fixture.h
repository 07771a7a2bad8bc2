// A fresh emulated PC on the headless host for the toolkit's screen tests:
// graphics started as start-up starts them, every shared state of the
// layers below and of the toolkit at its start-up value.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "base/exit.h"
#include "base/memory.h"
#include "tests/platform/run_log.h"
#include "text/draw_state.h"
#include "text/line_strip.h"
#include "text/text_engine.h"
#include "ui/boxes.h"
#include "ui/colour_roles.h"
#include "ui/drawing.h"
#include "ui/field.h"
#include "ui/keyboard.h"
#include "ui/progress.h"

namespace talmo {

class ScreenTest : public ::testing::Test {
 protected:
  // Starts the machine with the keys the program will read.
  void Start(std::vector<KeyPair> keys = {}, Adapter adapter = Adapter::Ega) {
    HeadlessOptions options;
    options.adapter = adapter;
    log_.clear();
    options.log = log_.sink();
    StartOn(std::make_unique<HeadlessHost>(keys, options), adapter);
  }
  void StartOn(std::unique_ptr<HeadlessHost> host, Adapter adapter) {
    host_ = std::move(host);
    InstallMachine(host_.get());
    ResetExitState();
    ResetMemoryState();
    ResetDisplayContext();
    const bool mono = adapter == Adapter::Hercules;
    gfx().Init(*host_, mono ? kHercDriver : kEgaDriver, mono ? kHercMonoHi : kEgaHi);
    ASSERT_EQ(gfx().Result(), grOk);
    DisplayContext& d = display();
    d.monoDisplay = mono;
    d.lineBytes = mono ? 90 : 80;
    d.maxX = static_cast<int16_t>(gfx().MaxX());
    d.maxY = static_cast<int16_t>(gfx().MaxY());
    d.centreX = static_cast<int16_t>(d.maxX / 2);
    d.centreY = static_cast<int16_t>(d.maxY / 2);
    d.colourCount = mono ? 2 : 16;
    d.aspectFactor = mono ? 0.6428 : 0.7142;
    gfx().SetAspectRatio(mono ? 6428 : 7142, 10000);
    gfx().SetViewport(0, 0, d.maxX, d.maxY, true);
    ResetDrawState();
    ResetTextEngine();
    InitLineStrip();
    ResetColourRoles();
    if (mono) colourRoles() = StartupColourRoles(true);
    ResetFieldState();
    ResetBoxes();
    ResetProgressBar();
    ResetFillStyle();
    InitKeyStack();
    ResetKeyboardState();
  }

  void TearDown() override { ResetBoxes(); }

  int Pixel(int x, int y, int page = 0) const { return video().pixel(page, x, y); }
  // Counts the pixels of colour `colour` in the rectangle.
  int Count(int x1, int y1, int x2, int y2, int colour, int page = 0) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += Pixel(x, y, page) == colour;
    return n;
  }

  HeadlessHost& headless() { return *host_; }
  // What the host logged since Start (a host given to StartOn logs elsewhere).
  const RunLog& runLog() const { return log_; }

 private:
  RunLog log_;
  std::unique_ptr<HeadlessHost> host_;
};

inline KeyPair Key(uint8_t ascii) { return {ascii, 0}; }
inline KeyPair Ext(uint8_t scan) { return {0, scan}; }

}  // namespace talmo
