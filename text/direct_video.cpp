#include "text/direct_video.h"

#include <algorithm>
#include <cstdlib>

#include "platform/display.h"
#include "platform/machine.h"
#include "text/draw_state.h"

namespace talmo {

namespace {

// clipRect cut to the screen, so that no primitive addresses memory off it.
struct Clip {
  int x0, x1, y0, y1;
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

Clip EffectiveClip() {
  const ClipRect& c = drawState().clipRect;
  const VideoMemory& v = video();
  return Clip{std::max<int>(c.x0, 0), std::min<int>(c.x1, v.width() - 1), std::max<int>(c.y0, 0),
              std::min<int>(c.y1, v.height() - 1)};
}

// Writes masked pixels of one byte in a colour and the write mode in force.
// EGA: programs the graphics controller as the program's own code does (all
// four planes from set/reset, the function select, the bit mask) and loads
// the latches with a read before each write; puts the controller back to its
// power-on values afterwards. Hercules: the monochrome write-mode table.
class PixelWriter {
 public:
  explicit PixelWriter(int colour)
      : v_(video()), page_(display().activePage), mono_(v_.mono()), colour_(colour),
        mode_(drawState().writeMode) {
    if (!mono_) {
      saved_ = v_.gc;
      v_.gc.setReset = static_cast<uint8_t>(colour & 15);
      v_.gc.enableSetReset = 0x0F;
      v_.gc.dataRotate = static_cast<uint8_t>((saved_.dataRotate & ~0x18) | mode_);
    }
  }
  ~PixelWriter() {
    if (!mono_) v_.gc = saved_;
  }
  PixelWriter(const PixelWriter&) = delete;
  PixelWriter& operator=(const PixelWriter&) = delete;

  // `bits`: the pixels of the byte holding pixel x of row y to change.
  void put(int x, int y, uint8_t bits) {
    if (!bits) return;
    const uint32_t offset = v_.byteOffset(page_, x, y);
    if (!mono_) {
      v_.gc.bitMask = bits;
      v_.modify(offset, 0xFF);
      return;
    }
    const uint8_t old = v_.read(offset);
    uint8_t now = old;
    const bool ink = colour_ & 1;
    switch (mode_) {
      case kReplaceMode: now = ink ? old | bits : old & ~bits; break;
      case kAndMode: if (!ink) now = old & ~bits; break;
      case kOrMode: if (ink) now = old | bits; break;
      case kXorMode: if (ink) now = old ^ bits; break;
    }
    if (now != old) v_.write(offset, now);
  }

  // Pixels x1 .. x2 of row y, each byte further masked with `pattern`.
  void span(int x1, int x2, int y, uint8_t pattern = 0xFF) {
    const int first = x1 >> 3, last = x2 >> 3;
    for (int b = first; b <= last; ++b) {
      uint8_t bits = pattern;
      if (b == first) bits &= 0xFF >> (x1 & 7);
      if (b == last) bits &= static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
      put(b * 8, y, bits);
    }
  }

 private:
  VideoMemory& v_;
  int page_;
  bool mono_;
  int colour_;
  int mode_;
  GraphicsController saved_{};
};

inline uint8_t PixelBit(int x) { return static_cast<uint8_t>(0x80 >> (x & 7)); }

// The colour a box asks for, as the adapter writes it.
int BoxColour(int colour) {
  const int c = RemapColour(colour);
  return display().monoDisplay ? MonoColour(c, drawState().monoMask) : c;
}

// Rounds i * d / n to the nearest integer, halves away from zero; in 64
// bits, since a line between 16-bit points may be 65535 pixels long.
inline int StepOffset(int i, int d, int n) {
  const int q = static_cast<int>((2LL * i * std::abs(d) + n) / (2LL * n));
  return d < 0 ? -q : q;
}

void FillBox(int x1, int y1, int x2, int y2, int colour, bool halftone) {
  const Clip c = EffectiveClip();
  x1 = std::max(x1, c.x0);
  x2 = std::min(x2, c.x1);
  y1 = std::max(y1, c.y0);
  y2 = std::min(y2, c.y1);
  if (x2 < x1 || y2 < y1) return;
  PixelWriter w(BoxColour(colour));
  for (int y = y1; y <= y2; ++y) w.span(x1, x2, y, halftone ? ((y & 1) ? 0xAA : 0x55) : 0xFF);
}

}  // namespace

void PutPixelFast(int x, int y) {
  if (!EffectiveClip().contains(x, y)) return;
  PixelWriter(drawState().drawColour).put(x, y, PixelBit(x));
}

void DrawLineFast(int x1, int y1, int x2, int y2) {
  const Clip c = EffectiveClip();
  const int dx = x2 - x1, dy = y2 - y1;
  const int n = std::max(std::abs(dx), std::abs(dy));
  PixelWriter w(drawState().drawColour);
  for (int i = 0; i <= n; ++i) {
    const int x = n ? x1 + StepOffset(i, dx, n) : x1;
    const int y = n ? y1 + StepOffset(i, dy, n) : y1;
    if (c.contains(x, y)) w.put(x, y, PixelBit(x));
  }
}

void DrawHLineFast(int x1, int x2, int y) {
  const Clip c = EffectiveClip();
  if (y < c.y0 || y > c.y1) return;
  x1 = std::max(x1, c.x0);
  x2 = std::min(x2, c.x1);
  if (x2 < x1) return;
  PixelWriter(drawState().drawColour).span(x1, x2, y);
}

void DrawVLineFast(int x, int y1, int y2) {
  const Clip c = EffectiveClip();
  if (x < c.x0 || x > c.x1) return;
  y1 = std::max(y1, c.y0);
  y2 = std::min(y2, c.y1);
  PixelWriter w(drawState().drawColour);
  for (int y = y1; y <= y2; ++y) w.put(x, y, PixelBit(x));
}

void DrawVLine2Fast(int x, int y1, int y2) {
  const Clip c = EffectiveClip();
  if (x < c.x0 || x >= c.x1) return;
  y1 = std::max(y1, c.y0);
  y2 = std::min(y2, c.y1);
  PixelWriter w(drawState().drawColour);
  const uint8_t left = static_cast<uint8_t>(0xC0 >> (x & 7));
  const bool spills = (x & 7) == 7;
  for (int y = y1; y <= y2; ++y) {
    w.put(x, y, left);
    if (spills) w.put(x + 1, y, 0x80);
  }
}

void FillBoxFast(int x1, int y1, int x2, int y2, int colour) { FillBox(x1, y1, x2, y2, colour, false); }

void HalftoneBoxFast(int x1, int y1, int x2, int y2, int colour) {
  FillBox(x1, y1, x2, y2, colour, !display().monoDisplay);
}

void DrawSprite(int x, int y, const int8_t dx[], const int8_t dy[], const uint8_t bits[], int n) {
  const Clip c = EffectiveClip();
  PixelWriter w(drawState().drawColour);
  for (int i = 0; i < n; ++i) {
    const int row = y + dy[i];
    if (row < c.y0 || row > c.y1) continue;
    const int px = x + dx[i];
    unsigned pattern = bits[i];
    if (px < c.x0) {
      if (px < c.x0 - 7) continue;
      pattern &= 0xFFu >> (c.x0 - px);
    }
    if (px > c.x1 - 7) {
      if (px > c.x1) continue;
      pattern &= (0xFFu << (7 - (c.x1 - px))) & 0xFF;
    }
    if (!pattern) continue;
    // Rounds down: a pattern may start left of pixel 0 with its visible
    // pixels in byte 0.
    const int byte = px >> 3;
    const int shift = px - byte * 8;
    const uint8_t high = static_cast<uint8_t>(pattern >> shift);
    const uint8_t low = static_cast<uint8_t>(pattern << (8 - shift));
    if (high && byte >= 0) w.put(byte * 8, row, high);
    if (shift && low) w.put(byte * 8 + 8, row, low);
  }
}

}  // namespace talmo
