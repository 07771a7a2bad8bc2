// The graphics layer: the BGI-style operations the program draws with, on top
// of the emulated adapter. All coordinates are relative to the viewport;
// drawing is clipped to the viewport when its clipping is on, and always to
// the screen. Everything is drawn on the active page.
//
// The layer writes pixels into the video memory directly, bypassing the
// graphics controller and the sequencer, so that whatever the direct-video
// primitives leave in those registers (a write mode, a map mask of 7) does not
// change what the layer draws, and the layer never disturbs their latches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/video_memory.h"

namespace talmo {

class Host;

// Result codes of the graphics layer (0 = ok, negative = error).
enum GraphResult : int {
  grOk = 0,
  grNoInitGraph = -1,
  grNotDetected = -2,
  grFileNotFound = -3,
  grInvalidDriver = -4,
  grNoLoadMem = -5,
  grFontNotFound = -8,
  grInvalidMode = -10,
  grError = -11,
  grInvalidFont = -13,
};

enum GraphDriver : int { kDetect = 0, kEgaDriver = 3, kHercDriver = 7 };
enum GraphMode : int { kEgaHi = 1, kHercMonoHi = 0 };

// kUserBitLine takes the 16-bit pattern given to SetLineStyle; bit 15 is the
// first pixel of a line.
enum LineStyle : int { kSolidLine = 0, kDottedLine = 1, kCentreLine = 2, kDashedLine = 3, kUserBitLine = 4 };
enum FillPattern : int {
  kEmptyFill = 0, kSolidFill, kLineFill, kLtSlashFill, kSlashFill, kBkSlashFill,
  kLtBkSlashFill, kHatchFill, kXHatchFill, kInterleaveFill, kWideDotFill, kCloseDotFill
};

struct Viewport {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool clip = true;
};

// A saved image: words 0 and 1 (little-endian) are width - 1 and height - 1,
// then the pixel data, row by row, each row ceil(width / 8) bytes per plane
// with bit 7 of its first byte the leftmost pixel. EGA: each row holds four
// plane rows in the order of the colour bits 8, 4, 2, 1 (planes 3, 2, 1, 0);
// Hercules: one row. Bits past the width are 0. Pixels of the rectangle that
// lie off the screen are saved as colour 0.
using ImageBuffer = uint8_t;

class Graphics {
 public:
  Graphics() = default;

  // The host answers detection; `Init` makes the video memory of the adapter.
  void Detect(Host& host, int& driver, int& mode);
  void Init(Host& host, int driver, int mode);
  int Result();                     // returns and clears the last result
  static std::string ErrorText(int code);
  void Close();
  bool open() const { return open_; }

  // Registration of a linked-in driver: checks the driver number.
  int RegisterDriver(int driver);

  VideoMemory& video() { return video_; }
  const VideoMemory& video() const { return video_; }

  int MaxX() const { return video_.width() - 1; }
  int MaxY() const { return video_.height() - 1; }
  int MaxColour() const { return video_.mono() ? 1 : 15; }

  void SetAspectRatio(int xAspect, int yAspect) { xAspect_ = xAspect; yAspect_ = yAspect; }
  void GetAspectRatio(int& xAspect, int& yAspect) const { xAspect = xAspect_; yAspect = yAspect_; }

  void SetViewport(int left, int top, int right, int bottom, bool clip);
  Viewport GetViewport() const { return view_; }
  void MoveTo(int x, int y) { cpX_ = x; cpY_ = y; }
  int GetX() const { return cpX_; }
  int GetY() const { return cpY_; }

  // The default 8x8 text font and justification: recorded only. Only the
  // default font (0) is built in; other font numbers 1..10 would need a font
  // file (grFontNotFound), others are grInvalidFont.
  void SetTextStyle(int font, int direction, int size);
  void SetTextJustify(int horizontal, int vertical);
  struct TextSettings {
    int font, direction, size, horizontal, vertical;
  };
  TextSettings GetTextSettings() const { return {font_, textDirection_, textSize_, justifyH_, justifyV_}; }

  // On the Hercules adapter colours are 0 and 1 (callers apply the
  // monochrome mapping); only the adapter's bits of a colour are drawn.
  void SetColour(int colour) { colour_ = colour; }
  int GetColour() const { return colour_; }
  void SetFillStyle(int pattern, int colour);
  void SetLineStyle(int style, unsigned pattern, int thickness);

  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;
  void Line(int x1, int y1, int x2, int y2);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Bar(int x1, int y1, int x2, int y2);
  void Circle(int x, int y, int radius);
  void Arc(int x, int y, int startAngle, int endAngle, int radius);
  void Ellipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius);
  void FillEllipse(int x, int y, int xRadius, int yRadius);
  void FillPoly(int numPoints, const int* points);  // x0, y0, x1, y1, ...

  // Bytes needed by GetImage for the rectangle: 4 + height * planes *
  // ceil(width / 8), the true size even past 64 KiB (a whole EGA page). PutImage writes only the pixels inside the clipping
  // rectangle, so a put-image at the place of the get-image restores them.
  unsigned ImageSize(int x1, int y1, int x2, int y2) const;
  void GetImage(int x1, int y1, int x2, int y2, ImageBuffer* buffer) const;
  void PutImage(int x, int y, const ImageBuffer* buffer);  // copy mode

  // Pages 0 and 1; another number is refused with grError. Showing a page
  // has the host present it at once.
  void SetActivePage(int page);
  void SetVisualPage(int page);
  int activePage() const { return activePage_; }
  int visualPage() const { return visualPage_; }
  // The host that showing a page presents; returns the one it replaces
  // (an off-screen page puts a host that shows nothing in for a while).
  Host* ReplaceHost(Host* host) { return std::exchange(host_, host); }
  // Clears the active page to colour 0 and moves the pen to (0, 0).
  void ClearDevice();

  // EGA colour values 0..63; on the Hercules adapter setting does nothing.
  std::array<uint8_t, 16> GetPalette() const { return video_.palette; }
  void SetPalette(int entry, int value);
  void SetAllPalette(const std::array<uint8_t, 16>& palette);

 private:
  struct ClipRect {
    int x0, y0, x1, y1;  // screen pixels, inclusive
  };
  ClipRect clipRect() const;
  void plotAbs(int x, int y, int colour);
  void plotClipped(int x, int y, int colour, const ClipRect& clip);  // screen coordinates
  void plotLinePoint(int x, int y, bool xMajor, const ClipRect& clip);
  void fillSpan(int y, int x1, int x2, const ClipRect& clip);  // screen coordinates, fill style
  void drawLine(int x1, int y1, int x2, int y2);                // screen coordinates, line style
  void drawEllipse(int x, int y, int startAngle, int endAngle, int xRadius, int yRadius, bool whole);
  uint8_t* row(int plane, int y);
  const uint8_t* row(int plane, int y) const;

  VideoMemory video_{Adapter::Ega};
  bool open_ = false;
  int result_ = grOk;
  int xAspect_ = 10000, yAspect_ = 10000;
  Viewport view_{0, 0, VideoMemory::kEgaWidth - 1, VideoMemory::kEgaHeight - 1, true};
  int cpX_ = 0, cpY_ = 0;
  int colour_ = 15;
  int fillPattern_ = kSolidFill, fillColour_ = 15;
  int lineStyle_ = kSolidLine, lineThickness_ = 1;
  uint16_t linePattern_ = 0xFFFF;
  int font_ = 0, textDirection_ = 0, textSize_ = 1;
  int justifyH_ = 0, justifyV_ = 2;
  int activePage_ = 0, visualPage_ = 0;
  Host* host_ = nullptr;
};

}  // namespace talmo
