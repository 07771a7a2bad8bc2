#include "text/line_strip.h"

#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/machine.h"
#include "base/memory.h"
#include "text/font.h"
#include "text/text_engine.h"

namespace talmo {

uint8_t* stripMask = nullptr;
uint8_t* stripPlane[4] = {nullptr, nullptr, nullptr, nullptr};
bool rowUsed[kStripRows] = {};
int stripLineBytes = 0;

namespace {

bool StripFitsDisplay() {
  const DisplayContext& d = display();
  return stripMask && stripLineBytes == d.lineBytes && (stripPlane[0] != nullptr) == !d.monoDisplay;
}

inline uint8_t* MaskRow(int row) { return stripMask + row * stripLineBytes; }
inline uint8_t* PlaneRow(int plane, int row) { return stripPlane[plane] + row * stripLineBytes; }

}  // namespace

void InitLineStrip() {
  if (StripFitsDisplay()) return;
  if (stripMask) FreeBlock(stripMask);
  if (stripPlane[0]) FreeBlock(stripPlane[0]);
  const DisplayContext& d = display();
  stripLineBytes = d.lineBytes;
  const unsigned long size = static_cast<unsigned long>(stripLineBytes) * kStripRows;
  stripMask = static_cast<uint8_t*>(Allocate(size));
  if (d.monoDisplay) {
    std::fill(std::begin(stripPlane), std::end(stripPlane), nullptr);
  } else {
    // One block split into four consecutive plane buffers.
    auto* planes = static_cast<uint8_t*>(Allocate(4 * size));
    for (int p = 0; p < 4; ++p) stripPlane[p] = planes + p * size;
  }
  ClearStrip();
}

void ClearStrip() {
  if (!StripFitsDisplay()) {
    InitLineStrip();
    return;
  }
  const size_t size = static_cast<size_t>(stripLineBytes) * kStripRows;
  std::memset(stripMask, 0, size);
  if (stripPlane[0]) std::memset(stripPlane[0], 0, 4 * size);
  std::fill(std::begin(rowUsed), std::end(rowUsed), false);
}

void ComposeGlyph(int glyph, int x, int rowOffset, int ink) {
  if (glyph < 0 || glyph >= kGlyphCount || x < 0) return;
  const int byte = x >> 3;
  if (byte >= stripLineBytes) return;
  const int width = fontWidth[glyph];
  // Placed in a 24-bit field whose bit 23 is pixel 8 * byte of the strip.
  const int shift = 24 - width - (x & 7);
  const int parts = std::min(3, stripLineBytes - byte);
  for (int r = 0; r < kGlyphRows; ++r) {
    const uint16_t word = fontBitmap[glyph][r];
    const int row = rowOffset + r;
    if (word == 0 || row < 0 || row >= kStripRows) continue;
    const uint32_t bits = static_cast<uint32_t>(word) << shift;
    const uint8_t part[3] = {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                             static_cast<uint8_t>(bits)};
    uint8_t* mask = MaskRow(row) + byte;
    for (int k = 0; k < parts; ++k) mask[k] |= part[k];
    if (stripPlane[0]) {
      for (int p = 0; p < 4; ++p) {
        if (!(ink & (8 >> p))) continue;
        uint8_t* plane = PlaneRow(p, row) + byte;
        for (int k = 0; k < parts; ++k) plane[k] |= part[k];
      }
    }
    rowUsed[row] = true;
  }
}

void ComposeStripLine(int x1, int x2, int row, int ink) {
  if (row < 0 || row >= kStripRows) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, stripLineBytes * 8);
  if (x2 <= x1) return;
  const int first = x1 >> 3, last = (x2 - 1) >> 3;
  for (int b = first; b <= last; ++b) {
    uint8_t bits = 0xFF;
    if (b == first) bits &= 0xFF >> (x1 & 7);
    if (b == last) bits &= static_cast<uint8_t>(0xFF << (7 - ((x2 - 1) & 7)));
    MaskRow(row)[b] |= bits;
    if (stripPlane[0]) {
      for (int p = 0; p < 4; ++p)
        if (ink & (8 >> p)) PlaneRow(p, row)[b] |= bits;
    }
  }
  rowUsed[row] = true;
}

bool BlitStrip(int x, int y, int width, int ink) {
  const TextWindow& w = textWindow;
  const DisplayContext& d = display();
  if (w.left < 0 || w.right > d.maxX || w.top < 0 || w.bottom > d.maxY || w.right < w.left ||
      w.bottom < w.top || x > w.right || !StripFitsDisplay())
    return false;
  if (x < w.left) x = w.left;
  const int last = std::min(x + width - 1, static_cast<int>(w.right));
  if (last < x) return false;
  const int pixels = last - x + 1;
  const int bytes = std::min((pixels + 7) >> 3, stripLineBytes);
  const uint8_t tail = static_cast<uint8_t>(0xFF << ((8 - (pixels & 7)) & 7));
  const bool mono = stripPlane[0] == nullptr;
  Graphics& g = gfx();
  bool put = false;
  for (int i = 0; i < kStripRows; ++i) {
    const int row = y + i;
    if (!rowUsed[i] || row < w.top || row > w.bottom) continue;
    g.GetImage(x, row, last, row, scratchImage);
    uint8_t* data = scratchImage + 4;
    const uint8_t* mask = MaskRow(i);
    for (int k = 0; k < bytes; ++k) {
      const uint8_t m = k == bytes - 1 ? mask[k] & tail : mask[k];
      if (!m) continue;
      if (mono) {
        data[k] = ink ? data[k] | m : data[k] & ~m;
      } else {
        // The image rows come in the order of the colour bits 8, 4, 2, 1, as
        // the plane strips do.
        for (int p = 0; p < 4; ++p) {
          uint8_t& screen = data[p * bytes + k];
          screen = (screen & ~m) | (PlaneRow(p, i)[k] & m);
        }
      }
    }
    g.PutImage(x, row, scratchImage);
    put = true;
  }
  return put;
}

}  // namespace talmo
