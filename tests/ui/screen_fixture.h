// A fresh emulated PC on the headless host for the toolkit's screen tests:
// the toolkit and every layer below at their start-up values, then graphics
// started and the display context and drawing state set as start-up sets
// them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "tests/platform/run_log.h"
#include "text/draw_state.h"
#include "text/line_strip.h"
#include "text/text_engine.h"
#include "ui/colour_roles.h"
#include "ui/ui_state.h"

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
    ResetState();
    host_ = std::move(host);
    InstallMachine(host_.get());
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
    SetTextWindow(0, 0, d.maxX - 5, d.maxY);
    SetClipRect({0, d.maxX, 0, d.maxY});
    SetMonoMask(d.monoMask);
    SetColour(15);
    InitLineStrip();
    if (mono) colourRoles() = StartupColourRoles(true);
  }

  // The one reset of the fixture's layer, which resets every layer below it;
  // a fixture of a higher layer puts its own here.
  virtual void ResetState() { ResetUiState(); }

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
