// A fresh emulated PC for the text layer's tests: the text layer and those
// below at their start-up values, a minimal host, the graphics layer started
// on the chosen adapter, the display context and the text layer set for it
// as start-up sets them, and a picture of what the screen should show, built
// from the font tables and the positions the markup rules give.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/machine.h"
#include "text/draw_state.h"
#include "text/font.h"
#include "text/line_strip.h"
#include "text/text_engine.h"
#include "text/text_state.h"

namespace talmo::testing {

class FakeHost : public Host {
 public:
  explicit FakeHost(Adapter adapter) : adapter_(adapter) {}
  int DetectAdapter(Adapter& adapter) override {
    adapter = adapter_;
    return 0;
  }
  KeyPair ReadKey() override { return {}; }
  void Present() override {}
  void ToneOn(int) override {}
  void ToneOff() override {}
  void Delay(int) override {}
  long TimeOfDaySeconds() override { return 0; }
  void ConsoleClear() override {}
  void ConsoleWrite(const std::string&) override {}
  bool NotesTexts() const override { return true; }
  void NoteText(int x, int y, std::string_view text) override {
    noted.push_back(std::to_string(x) + " " + std::to_string(y) + ": " + std::string(text));
  }

  std::vector<std::string> noted;  // "X Y: text"

 private:
  Adapter adapter_;
};

inline void StartMachine(FakeHost& host) {
  ResetTextState();
  InstallMachine(&host);
  int driver = kDetect, mode = 0;
  gfx().Init(host, driver, mode);
  ASSERT_EQ(gfx().Result(), grOk);
  DisplayContext& d = display();
  d.maxX = static_cast<int16_t>(gfx().MaxX());
  d.maxY = static_cast<int16_t>(gfx().MaxY());
  d.monoDisplay = video().mono();
  d.colourCount = gfx().MaxColour() + 1;
  d.lineBytes = video().lineBytes();
  SetTextWindow(0, 0, d.maxX - 5, d.maxY);
  SetClipRect({0, d.maxX, 0, d.maxY});
  SetMonoMask(d.monoMask);
  SetColour(15);
  InitLineStrip();
}

inline int W(int glyph) { return fontWidth[glyph]; }
// The width of bytes drawn as themselves.
inline int W(const char* plain) {
  int w = 0;
  for (const char* p = plain; *p; ++p) w += fontWidth[static_cast<uint8_t>(*p)];
  return w;
}

// What the screen should show: a background, and the pixels covered by
// glyphs and lines, whose colours combine as the plane strips do (OR).
class Picture {
 public:
  Picture() : width_(video().width()), height_(video().height()),
              covered_(width_ * height_, false), colour_(width_ * height_, 0) {}

  void Glyph(int glyph, int x, int y, int colour) {
    const int w = fontWidth[glyph];
    for (int r = 0; r < kGlyphRows; ++r)
      for (int c = 0; c < w; ++c)
        if ((fontBitmap[glyph][r] >> (w - 1 - c)) & 1) Cover(x + c, y + r, colour);
  }
  // Pixels x1 .. x2 - 1 of row y.
  void Line(int x1, int x2, int y, int colour) {
    for (int x = x1; x < x2; ++x) Cover(x, y, colour);
  }
  // Keeps only what lies inside the rectangle (inclusive).
  void Crop(int left, int top, int right, int bottom) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (x < left || x > right || y < top || y > bottom) covered_[y * width_ + x] = false;
  }

  // Every pixel of `page`: the covered ones in their colour, the others in
  // the background colour.
  ::testing::AssertionResult Matches(int background, int page = 0) const {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const int i = y * width_ + x;
        const int want = covered_[i] ? colour_[i] : background;
        const int got = video().pixel(page, x, y);
        if (got != want)
          return ::testing::AssertionFailure()
                 << "first difference at (" << x << ", " << y << "): screen " << got << ", expected " << want;
      }
    return ::testing::AssertionSuccess();
  }

 private:
  void Cover(int x, int y, int colour) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
    const int i = y * width_ + x;
    if (video().mono()) {
      colour_[i] = colour;
    } else {
      colour_[i] = covered_[i] ? colour_[i] | colour : colour;
    }
    covered_[i] = true;
  }

  int width_, height_;
  std::vector<bool> covered_;
  std::vector<int> colour_;
};

}  // namespace talmo::testing
