/*
 * Composes a line of text off screen and merges it into the screen. The compose functions OR
 * glyphs and lines into a mask and, on the EGA, into four colour planes, and mark the rows they
 * touch. BlitStrip then reads back the marked rows that lie in the text window, changes the pixels
 * under the mask and writes them out. The strip is one shared record and a blit does not empty it,
 * so ClearStrip must come before the next line.
 */
#include "text/line_strip.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/machine.h"
#include "base/memory.h"
#include "text/font.h"
#include "text/text_engine.h"
#include "text/text_state.h"

namespace talmo {

namespace {

// Empty planes stand for the Hercules adapter, so a strip made for the other adapter fails here
// even if the row lengths agree.
bool StripFitsDisplay(const LineStrip& s) {
  const DisplayContext& d = display();
  return !s.stripMask.empty() && s.stripLineBytes == d.lineBytes && s.stripPlanes.empty() == d.monoDisplay;
}

inline uint8_t* MaskRow(LineStrip& s, int row) { return s.stripMask.data() + row * s.stripLineBytes; }

// Row `row` of each plane strip (the EGA's only).
struct PlaneRows {
  uint8_t* plane[4] = {};
  PlaneRows() = default;
  PlaneRows(LineStrip& s, int row) {
    for (int p = 0; p < 4; ++p) plane[p] = s.stripPlane(p) + row * s.stripLineBytes;
  }
};

}  // namespace

void InitLineStrip() {
  LineStrip& s = lineStrip();
  if (StripFitsDisplay(s)) return;
  const DisplayContext& d = display();
  s.stripLineBytes = d.lineBytes;
  const size_t size = static_cast<size_t>(s.stripLineBytes) * kStripRows;
  s.stripMask.assign(size, 0);
  if (d.monoDisplay) {
    s.stripPlanes.clear();
  } else {
    s.stripPlanes.assign(4 * size, 0);
  }
  // The buffers now match the display, so this call does not come back here; it is needed to reset
  // rowUsed.
  ClearStrip();
}

void ClearStrip() {
  LineStrip& s = lineStrip();
  if (!StripFitsDisplay(s)) {
    InitLineStrip();
    return;
  }
  std::fill(s.stripMask.begin(), s.stripMask.end(), 0);
  std::fill(s.stripPlanes.begin(), s.stripPlanes.end(), 0);
  s.rowUsed.fill(false);
}

void ComposeGlyph(int glyph, int x, int rowOffset, int ink) {
  ComposeGlyph(lineStrip(), glyph, x, rowOffset, ink);
}

void ComposeGlyph(LineStrip& s, int glyph, int x, int rowOffset, int ink) {
  if (glyph < 0 || glyph >= kGlyphCount || x < 0) return;
  const int stripLineBytes = s.stripLineBytes;
  const int byte = x >> 3;
  if (byte >= stripLineBytes) return;
  // The buffers' addresses held here: the bytes written below could alias
  // the record's own fields.
  uint8_t* const maskStart = s.stripMask.data() + byte;
  uint8_t* const planeStart = s.stripPlanes.empty() ? nullptr : s.stripPlanes.data() + byte;
  const int planeBytes = kStripRows * stripLineBytes;
  bool* const rowUsed = s.rowUsed.data();
  const int width = fontWidth[glyph];
  // Placed in a 24-bit field whose bit 23 is pixel 8 * byte of the strip.
  const int shift = 24 - width - (x & 7);
  // A glyph can touch three bytes: width 13 at x & 7 = 7 gives shift 4 and fills bits 16 to 4.
  // Near the right end fewer are written, or the glyph would run on into the next row.
  const int parts = std::min(3, stripLineBytes - byte);
  for (int r = 0; r < kGlyphRows; ++r) {
    const uint16_t word = fontBitmap[glyph][r];
    const int row = rowOffset + r;
    // Blank glyph rows leave rowUsed alone, which spares BlitStrip a read and write of the screen.
    if (word == 0 || row < 0 || row >= kStripRows) continue;
    const uint32_t bits = static_cast<uint32_t>(word) << shift;
    const uint8_t part[3] = {static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                             static_cast<uint8_t>(bits)};
    uint8_t* mask = maskStart + row * stripLineBytes;
    for (int k = 0; k < parts; ++k) mask[k] |= part[k];
    if (planeStart) {
      for (int p = 0; p < 4; ++p) {
        // Ink 10 goes to planes 0 and 2. Ink 0 sets no plane, yet its mask bits make the blit draw
        // colour 0. Where glyphs overlap their inks are ORed, 1 and 4 giving 5.
        if (!(ink & (8 >> p))) continue;
        uint8_t* plane = planeStart + p * planeBytes + row * stripLineBytes;
        for (int k = 0; k < parts; ++k) plane[k] |= part[k];
      }
    }
    rowUsed[row] = true;
  }
}

void ComposeStripLine(int x1, int x2, int row, int ink) {
  ComposeStripLine(lineStrip(), x1, x2, row, ink);
}

void ComposeStripLine(LineStrip& s, int x1, int x2, int row, int ink) {
  if (row < 0 || row >= kStripRows) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, s.stripLineBytes * 8);
  if (x2 <= x1) return;
  const int first = x1 >> 3, last = (x2 - 1) >> 3;
  for (int b = first; b <= last; ++b) {
    uint8_t bits = 0xFF;
    if (b == first) bits &= 0xFF >> (x1 & 7);
    // x2 is exclusive: for x1 = 3 and x2 = 13, byte 0 gets 0x1F and byte 1 gets 0xF8, pixels 3 to
    // 12.
    if (b == last) bits &= static_cast<uint8_t>(0xFF << (7 - ((x2 - 1) & 7)));
    MaskRow(s, row)[b] |= bits;
    if (!s.stripPlanes.empty()) {
      const PlaneRows rows(s, row);
      for (int p = 0; p < 4; ++p)
        if (ink & (8 >> p)) rows.plane[p][b] |= bits;
    }
  }
  s.rowUsed[row] = true;
}

bool BlitStrip(int x, int y, int width, int ink) {
  LineStrip& s = lineStrip();
  const TextWindow& w = textWindow();
  const DisplayContext& d = display();
  if (w.left < 0 || w.right > d.maxX || w.top < 0 || w.bottom > d.maxY || w.right < w.left ||
      w.bottom < w.top || x > w.right || !StripFitsDisplay(s))
    return false;
  if (x < w.left) x = w.left;
  const int last = std::min(x + width - 1, static_cast<int>(w.right));
  if (last < x) return false;
  const int pixels = last - x + 1;
  const int bytes = std::min((pixels + 7) >> 3, s.stripLineBytes);
  // Masks off the bits past the last pixel: 13 pixels take 2 bytes and a tail of 0xF8, while 16
  // pixels give a shift of 0 and a tail of 0xFF.
  const uint8_t tail = static_cast<uint8_t>(0xFF << ((8 - (pixels & 7)) & 7));
  const bool mono = s.stripPlanes.empty();
  uint8_t* const image = scratchImage();
  Graphics& g = gfx();
  bool put = false;
  for (int i = 0; i < kStripRows; ++i) {
    const int row = y + i;
    if (!s.rowUsed[i] || row < w.top || row > w.bottom) continue;
    // The image row starts at pixel x as the strip row starts at its pixel 0, so the bytes line up
    // without shifting for an x inside a screen byte.
    g.GetImage(x, row, last, row, image);
    uint8_t* data = image + 4;
    const uint8_t* mask = MaskRow(s, i);
    const PlaneRows rows = mono ? PlaneRows{} : PlaneRows(s, i);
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
          // A masked pixel takes its bit from all four planes, so colour bits of the background
          // that the ink lacks are cleared; unmasked pixels keep theirs.
          screen = (screen & ~m) | (rows.plane[p][k] & m);
        }
      }
    }
    g.PutImage(x, row, image);
    put = true;
  }
  return put;
}

}  // namespace talmo
