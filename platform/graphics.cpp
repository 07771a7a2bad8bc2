/*
 * Draws into the planar video memory of an EGA or Hercules screen, keeping the drawing state that
 * the calls share. Init must succeed before the host shows anything; it resets the state and hands
 * the host pointers to the video memory and the visible page number, which Close takes back.
 * Public drawing calls take viewport coordinates, add the viewport's origin and end in
 * plotClipped, fillSpan or CopyBits, which work on absolute screen coordinates of the active page.
 * Rejected arguments leave the state as it was and put a code in result_, which Result hands over.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "platform/host.h"

namespace talmo {

namespace {

// 8x8 fill patterns, one byte per row (row = screen y mod 8), bit 7 the pixel
// at screen x mod 8 = 0; so patterns of neighbouring fills line up.
constexpr uint8_t kFillPatterns[][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // light "/"
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // "/"
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // "\"
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // light "\"
    {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},  // square hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // interleave
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
};
constexpr int kFillPatternCount = sizeof kFillPatterns / sizeof kFillPatterns[0];

// Line patterns; bit 15 is the first pixel of the line.
constexpr uint16_t kLinePatterns[] = {0xFFFF, 0xCCCC, 0xFE38, 0xF8F8};

// The pixel aspect of each adapter's screen on a 4:3 monitor, x / y scaled
// by 10000; the program sets its own ratio right after start-up.
constexpr int kEgaXAspect = 7292, kHercXAspect = 6444, kYAspect = 10000;

// Eight bits starting at bit `pos` of an MSB-first bit row of `size` bytes;
// bits outside the row read as 0.
uint8_t Get8(const uint8_t* bits, int size, int pos) {
  // The shift rounds down for negative positions too, so a start left of the row works: pos -3
  // gives b = -1 and shift 5, hence three zero bits followed by the top five bits of byte 0.
  const int b = pos >> 3, shift = pos & 7;
  const unsigned hi = (b >= 0 && b < size) ? bits[b] : 0u;
  const unsigned lo = (b + 1 >= 0 && b + 1 < size) ? bits[b + 1] : 0u;
  return static_cast<uint8_t>((((hi << 8) | lo) << shift) >> 8);
}

// Copies `count` bits from bit `from` of `src` to bit `to` of `dst`, leaving
// the other bits of `dst` alone. The source bits must lie inside `src`.
void CopyBits(const uint8_t* src, int srcSize, int from, uint8_t* dst, int to, int count) {
  // GetImage and PutImage pass a zero or negative count when an image lies beside the visible
  // area, so this return is part of their clipping.
  if (count <= 0) return;
  const int end = to + count, first = to >> 3, last = (end - 1) >> 3;
  // Merges the part of destination byte j that the copy covers. With to = 5 and count = 6, byte 0
  // gets mask 0x07 and byte 1 gets 0xE0. Get8 may start before the first wanted source bit or run
  // past the last; the mask discards those extra bits.
  auto edge = [&](int j) {
    const int lo = std::max(to, j * 8) - j * 8;
    const int hi = std::min(end, j * 8 + 8) - j * 8;
    const uint8_t mask = static_cast<uint8_t>((0xFF >> lo) & (0xFF << (8 - hi)));
    const uint8_t value = Get8(src, srcSize, from + (j * 8 - to));
    dst[j] = static_cast<uint8_t>((dst[j] & ~mask) | (value & mask));
  };
  edge(first);
  // When both ends fall in one byte, the first call has already applied both limits.
  if (last == first) return;
  // Whole bytes in between: their source bits are all inside `src`.
  const int offset = from - to, shift = offset & 7;
  // The source byte holding the first bit of the first whole destination byte. That bit lies after
  // `from`, so the dividend is positive and the division rounds down as needed.
  const uint8_t* s = src + ((first + 1) * 8 + offset) / 8;
  if (shift == 0) {
    std::memcpy(dst + first + 1, s, static_cast<size_t>(last - first - 1));
  } else {
    // Each byte joins the tail of one source byte to the head of the next. The shift is 1 to 7
    // here, so s[1] always supplies at least one wanted bit and is never read needlessly.
    for (int j = first + 1; j < last; ++j, ++s) {
      dst[j] = static_cast<uint8_t>((s[0] << shift) | (s[1] >> (8 - shift)));
    }
  }
  edge(last);
}

// The outline of an ellipse in its first quadrant, by the midpoint method:
// calls emit(px, py) for points with px, py >= 0, py counted upwards.
template <typename Emit>
void EllipseQuadrant(int rx, int ry, Emit emit) {
  // A zero radius leaves a straight stroke along one axis or a single point; the second loop
  // starts at 1 so that the origin is emitted once.
  if (rx == 0 || ry == 0) {
    for (int px = 0; px <= rx; ++px) emit(px, 0);
    for (int py = 1; py <= ry; ++py) emit(0, py);
    return;
  }
  // The products below contain both squared radii, which overflow 32 bits at ordinary screen
  // sizes.
  const int64_t rx2 = int64_t{rx} * rx, ry2 = int64_t{ry} * ry;
  int64_t x = 0, y = ry;
  // Decision values are kept four times their true size to stay integral.
  int64_t d = 4 * ry2 - 4 * rx2 * ry + rx2;
  // The flat part, from the top: x advances each time and y drops when the midpoint lies on or
  // outside the curve. Radii 2 and 2 emit (0,2) and (1,2) here, then (2,1) and (2,0) in the steep
  // loop.
  while (ry2 * x < rx2 * y) {
    emit(static_cast<int>(x), static_cast<int>(y));
    if (d < 0) {
      d += 4 * ry2 * (2 * x + 3);
    } else {
      d += 4 * ry2 * (2 * x + 3) - 8 * rx2 * (y - 1);
      --y;
    }
    ++x;
  }
  // Restarts the decision value for the steep part, at the midpoint (x + 1/2, y - 1). The current
  // point has not been emitted yet, so the next loop begins with it and nothing is doubled or
  // lost.
  d = ry2 * (2 * x + 1) * (2 * x + 1) + 4 * rx2 * (y - 1) * (y - 1) - 4 * rx2 * ry2;
  while (y >= 0) {
    emit(static_cast<int>(x), static_cast<int>(y));
    if (d > 0) {
      d += 4 * rx2 * (3 - 2 * y);
    } else {
      d += 8 * ry2 * (x + 1) + 4 * rx2 * (3 - 2 * y);
      ++x;
    }
    --y;
  }
}

}  // namespace

// --- Start and stop ---------------------------------------------------------

void Graphics::Detect(Host& host, int& driver, int& mode) {
  Adapter adapter = Adapter::Ega;
  const int answer = host.DetectAdapter(adapter);
  if (answer < 0) {
    result_ = answer;
    driver = answer;
    mode = 0;
    return;
  }
  if (adapter == Adapter::Hercules) {
    driver = kHercDriver;
    mode = kHercMonoHi;
  } else {
    driver = kEgaDriver;
    mode = kEgaHi;
  }
}

// Loads nothing: it only checks the number, returning it unchanged or an error code that is also
// kept for Result.
int Graphics::RegisterDriver(int driver) {
  if (driver == kEgaDriver || driver == kHercDriver) return driver;
  result_ = grInvalidDriver;
  return grInvalidDriver;
}

// All checks of driver and mode come before the old display is closed, so a rejected call leaves
// an open screen working. If OpenDisplay fails, though, the old display is already gone and the
// drawing state already reset.
void Graphics::Init(Host& host, int driver, int mode) {
  if (driver == kDetect) {
    Detect(host, driver, mode);
    if (driver < 0) return;
  }
  Adapter adapter;
  if (driver == kEgaDriver) {
    adapter = Adapter::Ega;
    if (mode != kEgaHi) {
      result_ = grInvalidMode;
      return;
    }
  } else if (driver == kHercDriver) {
    adapter = Adapter::Hercules;
    if (mode != kHercMonoHi) {
      result_ = grInvalidMode;
      return;
    }
  } else {
    result_ = grInvalidDriver;
    return;
  }
  // The host still holds pointers to video_ and visualPage_ from the previous Init; they must be
  // withdrawn before video_ is replaced.
  if (open_) Close();

  video_ = VideoMemory(adapter);
  xAspect_ = adapter == Adapter::Hercules ? kHercXAspect : kEgaXAspect;
  yAspect_ = kYAspect;
  view_ = Viewport{0, 0, MaxX(), MaxY(), true};
  cpX_ = cpY_ = 0;
  colour_ = MaxColour();
  fillPattern_ = kSolidFill;
  fillColour_ = MaxColour();
  lineStyle_ = kSolidLine;
  linePattern_ = kLinePatterns[kSolidLine];
  lineThickness_ = 1;
  font_ = textDirection_ = 0;
  textSize_ = 1;
  justifyH_ = 0;
  justifyV_ = 2;
  activePage_ = visualPage_ = 0;

  const int answer = host.OpenDisplay(video_);
  if (answer < 0) {
    result_ = answer;
    return;
  }
  // Attached only after the display has opened, so a failed opening leaves the host with no
  // pointers and open_ false.
  host.Attach(&video_, &visualPage_);
  host_ = &host;
  open_ = true;
  result_ = grOk;
}

// Reading clears the code, so a second call gives grOk. Until then an error survives later
// successful setters, but a newer error replaces it and a successful Init clears it.
int Graphics::Result() {
  const int result = result_;
  result_ = grOk;
  return result;
}

std::string Graphics::ErrorText(int code) {
  switch (code) {
    case grOk: return "No error";
    case grNoInitGraph: return "(BGI) graphics not installed";
    case grNotDetected: return "Graphics hardware not detected";
    case grFileNotFound: return "Device driver file not found";
    case grInvalidDriver: return "Invalid device driver file";
    case grNoLoadMem: return "Not enough memory to load driver";
    case grFontNotFound: return "Font file not found";
    case grInvalidMode: return "Invalid graphics mode for selected driver";
    case grError: return "Graphics error";
    case grInvalidFont: return "Invalid font file";
    default: return "Graphics error #" + std::to_string(code);
  }
}

// Does nothing when no display is open, so repeated calls are harmless. The pointers are withdrawn
// before the display closes, and a null host_ keeps SetVisualPage from presenting afterwards.
void Graphics::Close() {
  if (!open_) return;
  host_->Attach(nullptr, nullptr);
  host_->CloseDisplay();
  host_ = nullptr;
  open_ = false;
}

// --- State ------------------------------------------------------------------

void Graphics::SetViewport(int left, int top, int right, int bottom, bool clip) {
  if (left < 0 || top < 0 || right > MaxX() || bottom > MaxY() || right < left || bottom < top) {
    result_ = grError;
    return;
  }
  view_ = Viewport{left, top, right, bottom, clip};
  MoveTo(0, 0);
}

// Only font 0 can be selected: 1 to 10 report a missing font file, other numbers an invalid font.
// Direction and size are looked at only after the font has passed.
void Graphics::SetTextStyle(int font, int direction, int size) {
  if (font < 0 || font > 10) {
    result_ = grInvalidFont;
    return;
  }
  if (font != 0) {
    result_ = grFontNotFound;
    return;
  }
  if (direction < 0 || direction > 1 || size < 0 || size > 10) {
    result_ = grError;
    return;
  }
  font_ = font;
  textDirection_ = direction;
  textSize_ = size;
}

void Graphics::SetTextJustify(int horizontal, int vertical) {
  if (horizontal < 0 || horizontal > 2 || vertical < 0 || vertical > 2) {
    result_ = grError;
    return;
  }
  justifyH_ = horizontal;
  justifyV_ = vertical;
}

// fillSpan indexes the pattern table without a check of its own, so this range test protects it.
// The colour is not tested; fillSpan uses just the bits that have a plane.
void Graphics::SetFillStyle(int pattern, int colour) {
  if (pattern < 0 || pattern >= kFillPatternCount) {
    result_ = grError;
    return;
  }
  fillPattern_ = pattern;
  fillColour_ = colour;
}

// The pattern argument counts only for kUserBitLine, where its low 16 bits are kept; the other
// styles take theirs from the table.
void Graphics::SetLineStyle(int style, unsigned pattern, int thickness) {
  if (style < kSolidLine || style > kUserBitLine || (thickness != 1 && thickness != 3)) {
    result_ = grError;
    return;
  }
  lineStyle_ = style;
  linePattern_ = style == kUserBitLine ? static_cast<uint16_t>(pattern) : kLinePatterns[style];
  lineThickness_ = thickness;
}

// Redirects drawing and reading alone; what the host shows depends on visualPage_.
void Graphics::SetActivePage(int page) {
  if (page != 0 && page != 1) {
    result_ = grError;
    return;
  }
  activePage_ = page;
}

// The host reads the page number through the pointer given by Init, so it is stored before Present
// is called. With no display open the number is just stored.
void Graphics::SetVisualPage(int page) {
  if (page != 0 && page != 1) {
    result_ = grError;
    return;
  }
  visualPage_ = page;
  if (host_) host_->Present();
}

// On a monochrome adapter the call is ignored without an error, even for bad arguments. No Present
// follows; a colour change shows when the page is next converted.
void Graphics::SetPalette(int entry, int value) {
  if (video_.mono()) return;
  if (entry < 0 || entry > 15 || value < 0 || value > 63) {
    result_ = grError;
    return;
  }
  video_.palette[entry] = static_cast<uint8_t>(value);
}

void Graphics::SetAllPalette(const std::array<uint8_t, 16>& palette) {
  if (video_.mono()) return;
  // Every value is checked before the copy, so one bad entry leaves the whole palette unchanged.
  for (uint8_t value : palette) {
    if (value > 63) {
      result_ = grError;
      return;
    }
  }
  video_.palette = palette;
}

// --- Pixels -----------------------------------------------------------------

Graphics::ClipRect Graphics::clipRect() const {
  if (!view_.clip) return {0, 0, MaxX(), MaxY()};
  return {std::max(view_.left, 0), std::max(view_.top, 0), std::min(view_.right, MaxX()),
          std::min(view_.bottom, MaxY())};
}

// The first byte of screen row y in one plane of the active page. Callers limit y to the screen
// first, as nothing is checked here.
uint8_t* Graphics::row(int plane, int y) {
  return video_.plane(plane) + video_.byteOffset(activePage_, 0, y);
}

const uint8_t* Graphics::row(int plane, int y) const {
  return video_.plane(plane) + video_.byteOffset(activePage_, 0, y);
}

void Graphics::plotAbs(int x, int y, int colour) { video_.setPixel(activePage_, x, y, colour); }

void Graphics::plotClipped(int x, int y, int colour, const ClipRect& clip) {
  if (x < clip.x0 || x > clip.x1 || y < clip.y0 || y > clip.y1) return;
  plotAbs(x, y, colour);
}

void Graphics::PutPixel(int x, int y, int colour) {
  plotClipped(x + view_.left, y + view_.top, colour, clipRect());
}

// Reading is bounded by the screen and not by the viewport's clipping; a point off the screen
// gives 0.
int Graphics::GetPixel(int x, int y) const {
  x += view_.left;
  y += view_.top;
  if (x < 0 || x > MaxX() || y < 0 || y > MaxY()) return 0;
  return video_.pixel(activePage_, x, y);
}

// Fills the pixels x1 to x2 inclusive, in absolute coordinates, with the current pattern and
// colour. Planes whose colour bit is 0 are written as zeros too, so the span covers what was there
// instead of mixing with it.
void Graphics::fillSpan(int y, int x1, int x2, const ClipRect& clip) {
  if (y < clip.y0 || y > clip.y1) return;
  x1 = std::max(x1, clip.x0);
  x2 = std::min(x2, clip.x1);
  if (x2 < x1) return;
  const uint8_t pattern = kFillPatterns[fillPattern_][y & 7];
  const int first = x1 >> 3, last = x2 >> 3;
  // The masks keep pixels outside the span: for x1 = 3 and x2 = 12 they are 0x1F in byte 0 and
  // 0xF8 in byte 1.
  const uint8_t firstMask = static_cast<uint8_t>(0xFF >> (x1 & 7));
  const uint8_t lastMask = static_cast<uint8_t>(0xFF << (7 - (x2 & 7)));
  const int planes = video_.mono() ? 1 : 4;
  for (int p = 0; p < planes; ++p) {
    // Pattern bits take the fill colour, the others the background (colour 0).
    const uint8_t value = (fillColour_ >> p) & 1 ? pattern : 0;
    uint8_t* bytes = row(p, y);
    auto put = [&](int i, uint8_t mask) {
      bytes[i] = static_cast<uint8_t>((bytes[i] & ~mask) | (value & mask));
    };
    // Within a single byte both limits apply at once; separate writes would spill past each end,
    // and the memset length below would be negative.
    if (first == last) {
      put(first, firstMask & lastMask);
      continue;
    }
    put(first, firstMask);
    std::memset(bytes + first + 1, value, static_cast<size_t>(last - first - 1));
    put(last, lastMask);
  }
}

// --- Lines ------------------------------------------------------------------

void Graphics::plotLinePoint(int x, int y, bool xMajor, const ClipRect& clip) {
  plotClipped(x, y, colour_, clip);
  if (lineThickness_ != 3) return;
  if (xMajor) {
    plotClipped(x, y - 1, colour_, clip);
    plotClipped(x, y + 1, colour_, clip);
  } else {
    plotClipped(x - 1, y, colour_, clip);
    plotClipped(x + 1, y, colour_, clip);
  }
}

// Lines are stepped pixel by pixel (the pattern runs from the first point), so
// clipping never moves a pixel; a line wholly beside the clipping rectangle is
// skipped at once.
void Graphics::drawLine(int x1, int y1, int x2, int y2) {
  const ClipRect clip = clipRect();
  // A thick line reaches one pixel further, so it may be skipped only when it lies beyond that
  // extra pixel as well.
  const int margin = lineThickness_ == 3 ? 1 : 0;
  if ((x1 < clip.x0 - margin && x2 < clip.x0 - margin) || (x1 > clip.x1 + margin && x2 > clip.x1 + margin) ||
      (y1 < clip.y0 - margin && y2 < clip.y0 - margin) || (y1 > clip.y1 + margin && y2 > clip.y1 + margin)) {
    return;
  }
  const int64_t dx = std::llabs(int64_t{x2} - x1), dy = std::llabs(int64_t{y2} - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool xMajor = dx >= dy;
  const int64_t steps = std::max(dx, dy);
  // Starting at half the longer side centres the steps. From (0,0) to (4,2) the error starts at 2
  // and the pixels are (0,0), (1,0), (2,1), (3,1) and (4,2).
  int64_t error = xMajor ? dx / 2 : dy / 2;
  int x = x1, y = y1;
  for (int64_t i = 0; i <= steps; ++i) {
    // Pixel i uses bit 15 - (i mod 16), counting clipped pixels too; 0xCCCC thus gives two on, two
    // off.
    if (linePattern_ & (0x8000 >> (i & 15))) plotLinePoint(x, y, xMajor, clip);
    if (xMajor) {
      x += sx;
      error -= dy;
      if (error < 0) {
        y += sy;
        error += dx;
      }
    } else {
      y += sy;
      error -= dx;
      if (error < 0) {
        x += sx;
        error += dy;
      }
    }
  }
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
  drawLine(x1 + view_.left, y1 + view_.top, x2 + view_.left, y2 + view_.top);
}

// The sides run round the corners in turn, and the line pattern starts afresh on each of them.
void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

// Fills without an outline, accepting corners in either order. Rows are limited before the loop,
// so a bar far larger than the screen costs only its visible rows.
void Graphics::Bar(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const ClipRect clip = clipRect();
  const int top = std::max(y1 + view_.top, clip.y0), bottom = std::min(y2 + view_.top, clip.y1);
  for (int y = top; y <= bottom; ++y) fillSpan(y, x1 + view_.left, x2 + view_.left, clip);
}

// --- Curves -----------------------------------------------------------------

// Angles are in degrees, counter-clockwise from +x with y up on the screen.
// A point of the outline belongs to the arc when its parametric angle lies in
// the range, with half a pixel's angle of slack so that the end pixels are
// there. Thickness 3 draws the outline at the radii r - 1, r and r + 1.
void Graphics::drawEllipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius,
                           bool whole) {
  x += view_.left;
  y += view_.top;
  xRadius = std::abs(xRadius);
  yRadius = std::abs(yRadius);
  if (endAngle - startAngle >= 360) whole = true;
  double from = 0, to = 360;
  if (!whole) {
    // Brings both angles into 0 to 359 and then lets the end pass 360 when the arc crosses 0
    // degrees: -30 to 30 becomes 330 to 390.
    from = ((startAngle % 360) + 360) % 360;
    to = ((endAngle % 360) + 360) % 360;
    if (to < from) to += 360;
  }
  const ClipRect clip = clipRect();
  const int spread = lineThickness_ == 3 ? 1 : 0;
  for (int k = -spread; k <= spread; ++k) {
    const int rx = xRadius + k, ry = yRadius + k;
    // With thickness 3 and a zero radius the inner outline would have a negative radius, so it is
    // left out.
    if (rx < 0 || ry < 0) continue;
    // Half a pixel is 0.5 / r radians, or 90 / (pi * r) degrees, about 0.29 degrees at radius 100.
    // The 1 avoids dividing by zero.
    const double slack = 90.0 / std::numbers::pi / std::max({rx, ry, 1});
    auto inArc = [&](int dx, int dy) {
      if (whole) return true;
      // Cross-multiplying by the radii gives the parametric angle without a division: with radii
      // 100 and 50, the offset (71, -35) is at about 45 degrees, not at its geometric 26. dy is
      // negated because screen y grows downwards.
      double angle = std::atan2(-double(dy) * rx, double(dx) * ry) * 180.0 / std::numbers::pi;
      if (angle < 0) angle += 360;
      // The range may extend past 360 or, with the slack, below 0, so the angle is also tried one
      // turn up and down. In the range 330 to 390, a point at 10 matches as 370.
      return (angle >= from - slack && angle <= to + slack) ||
             (angle + 360 >= from - slack && angle + 360 <= to + slack) ||
             (angle - 360 >= from - slack && angle - 360 <= to + slack);
    };
    EllipseQuadrant(rx, ry, [&](int px, int py) {
      const int points[4][2] = {{px, -py}, {-px, -py}, {-px, py}, {px, py}};
      for (const auto& p : points) {
        if (inArc(p[0], p[1])) plotClipped(x + p[0], y + p[1], colour_, clip);
      }
    });
  }
}

void Graphics::Circle(int x, int y, int radius) {
  // Scales the vertical radius so that the circle looks round on non-square pixels. With the EGA
  // ratio set by Init, radius 100 gives 72, the fraction being cut off.
  const int yRadius = static_cast<int>(int64_t{radius} * xAspect_ / yAspect_);
  drawEllipse(x, y, 0, 360, radius, yRadius, true);
}

void Graphics::Arc(int x, int y, int startAngle, int endAngle, int radius) {
  const int yRadius = static_cast<int>(int64_t{radius} * xAspect_ / yAspect_);
  drawEllipse(x, y, startAngle, endAngle, radius, yRadius, false);
}

// Both radii are taken in pixels as given, without the aspect scaling of Circle and Arc.
void Graphics::Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius) {
  drawEllipse(x, y, startAngle, endAngle, xRadius, yRadius, false);
}

void Graphics::FillEllipse(int x, int y, int xRadius, int yRadius) {
  xRadius = std::abs(xRadius);
  yRadius = std::abs(yRadius);
  std::vector<int> halfWidth(static_cast<size_t>(yRadius) + 1, 0);
  EllipseQuadrant(xRadius, yRadius, [&](int px, int py) {
    // The flat part of the outline emits several points in one row; the widest one sets the span.
    halfWidth[py] = std::max(halfWidth[py], px);
  });
  const ClipRect clip = clipRect();
  const int cx = x + view_.left, cy = y + view_.top;
  for (int py = 0; py <= yRadius; ++py) {
    fillSpan(cy - py, cx - halfWidth[py], cx + halfWidth[py], clip);
    if (py != 0) fillSpan(cy + py, cx - halfWidth[py], cx + halfWidth[py], clip);
  }
  // The outline comes last so that its line colour lies over the ends of the filled spans.
  drawEllipse(x, y, 0, 360, xRadius, yRadius, true);
}

// Points are x, y pairs in viewport coordinates, and the last is joined to the first, so the
// caller need not repeat it. Crossings are paired from left to right, so an area the outline
// encloses twice stays unfilled.
void Graphics::FillPoly(int numPoints, const int* points) {
  if (numPoints < 1) return;
  const ClipRect clip = clipRect();
  int yMin = points[1], yMax = points[1];
  for (int i = 1; i < numPoints; ++i) {
    yMin = std::min(yMin, points[2 * i + 1]);
    yMax = std::max(yMax, points[2 * i + 1]);
  }
  // Clipping is done in absolute rows and converted back, as the loop compares y with the
  // unshifted points.
  yMin = std::max(yMin + view_.top, clip.y0) - view_.top;
  yMax = std::min(yMax + view_.top, clip.y1) - view_.top;
  // Scan lines through the pixel rows; an edge counts on the rows from its
  // upper end up to, not including, its lower end, so that a vertex shared by
  // two edges is crossed once. The outline drawn afterwards covers the rows
  // and ends the half-open rule leaves out.
  std::vector<double> crossings;
  for (int y = yMin; y <= yMax; ++y) {
    crossings.clear();
    for (int i = 0; i < numPoints; ++i) {
      const int j = (i + 1) % numPoints;
      const int xa = points[2 * i], ya = points[2 * i + 1];
      const int xb = points[2 * j], yb = points[2 * j + 1];
      // Horizontal edges have no single crossing and would divide by zero below; the outline draws
      // them.
      if (ya == yb) continue;
      if (y < std::min(ya, yb) || y >= std::max(ya, yb)) continue;
      // For the triangle (0,0), (10,0), (0,10), row 5 crosses at 5 and 0, which sorting turns into
      // the span 0 to 5.
      crossings.push_back(xa + double(y - ya) * (xb - xa) / (yb - ya));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      fillSpan(y + view_.top, static_cast<int>(std::lround(crossings[k])) + view_.left,
               static_cast<int>(std::lround(crossings[k + 1])) + view_.left, clip);
    }
  }
  for (int i = 0; i < numPoints; ++i) {
    const int j = (i + 1) % numPoints;
    Line(points[2 * i], points[2 * i + 1], points[2 * j], points[2 * j + 1]);
  }
}

// --- Images -----------------------------------------------------------------

unsigned Graphics::ImageSize(int x1, int y1, int x2, int y2) const {
  const unsigned width = static_cast<unsigned>(std::abs(x2 - x1)) + 1;
  const unsigned height = static_cast<unsigned>(std::abs(y2 - y1)) + 1;
  const unsigned planes = video_.mono() ? 1 : 4;
  return 4 + height * planes * ((width + 7) / 8);
}

// The buffer must hold ImageSize bytes for the same corners. The header stores width - 1 and
// height - 1, low byte first; each row then holds its planes from the highest number down. The
// viewport shifts the area but does not clip it.
void Graphics::GetImage(int x1, int y1, int x2, int y2, ImageBuffer* buffer) const {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  const int width = x2 - x1 + 1, height = y2 - y1 + 1;
  buffer[0] = static_cast<uint8_t>((width - 1) & 0xFF);
  buffer[1] = static_cast<uint8_t>((width - 1) >> 8);
  buffer[2] = static_cast<uint8_t>((height - 1) & 0xFF);
  buffer[3] = static_cast<uint8_t>((height - 1) >> 8);
  const int rowBytes = (width + 7) / 8, planes = video_.mono() ? 1 : 4;
  const int sx1 = x1 + view_.left, sy1 = y1 + view_.top;
  const int from = std::max(sx1, 0), to = std::min(sx1 + width - 1, MaxX());
  uint8_t* data = buffer + 4;
  // Parts of the area off the screen are never copied, so they must already read as colour 0.
  std::memset(data, 0, static_cast<size_t>(height) * planes * rowBytes);
  for (int r = 0; r < height; ++r) {
    const int y = sy1 + r;
    if (y < 0 || y > MaxY()) continue;
    for (int k = 0; k < planes; ++k) {
      uint8_t* out = data + (static_cast<size_t>(r) * planes + k) * rowBytes;
      // The destination bit skips pixels left of the screen: when sx1 is -3, screen pixel 0 lands
      // in bit 3.
      CopyBits(row(planes - 1 - k, y), video_.lineBytes(), from, out, from - sx1, to - from + 1);
    }
  }
}

// Overwrites the pixels under the image within the clipping rectangle. The plane count comes from
// the current adapter and not from the buffer, so the image must have been taken with the same
// number of planes.
void Graphics::PutImage(int x, int y, const ImageBuffer* buffer) {
  const int width = (buffer[0] | (buffer[1] << 8)) + 1;
  const int height = (buffer[2] | (buffer[3] << 8)) + 1;
  const int rowBytes = (width + 7) / 8, planes = video_.mono() ? 1 : 4;
  const ClipRect clip = clipRect();
  const int sx = x + view_.left, sy = y + view_.top;
  const int from = std::max(sx, clip.x0), to = std::min(sx + width - 1, clip.x1);
  if (to < from) return;
  const uint8_t* data = buffer + 4;
  // Starts at the first visible image row: with sy three rows above the rectangle, r begins at 3.
  for (int r = std::max(0, clip.y0 - sy); r < height && sy + r <= clip.y1; ++r) {
    for (int k = 0; k < planes; ++k) {
      const uint8_t* in = data + (static_cast<size_t>(r) * planes + k) * rowBytes;
      CopyBits(in, rowBytes, from - sx, row(planes - 1 - k, sy + r), from, to - from + 1);
    }
  }
}

// --- Pages ------------------------------------------------------------------

void Graphics::ClearDevice() {
  const int planes = video_.mono() ? 1 : 4;
  for (int p = 0; p < planes; ++p) {
    std::memset(video_.plane(p) + (activePage_ ? VideoMemory::kPageSize : 0), 0, VideoMemory::kPageSize);
  }
  MoveTo(0, 0);
}

}  // namespace talmo
