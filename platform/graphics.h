// The graphics layer: the BGI-style operations the program draws with, on top
// of the emulated adapter. Coordinates are viewport-relative where the
// operation is, clipped to the viewport when clipping is on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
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
  grInvalidMode = -10,
  grError = -11,
  grInvalidFont = -13,
};

enum GraphDriver : int { kDetect = 0, kEgaDriver = 3, kHercDriver = 7 };
enum GraphMode : int { kEgaHi = 1, kHercMonoHi = 0 };

enum LineStyle : int { kSolidLine = 0, kDottedLine = 1, kCentreLine = 2, kDashedLine = 3 };
enum FillPattern : int {
  kEmptyFill = 0, kSolidFill, kLineFill, kLtSlashFill, kSlashFill, kBkSlashFill,
  kLtBkSlashFill, kHatchFill, kXHatchFill, kInterleaveFill, kWideDotFill, kCloseDotFill
};

struct Viewport {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool clip = true;
};

// A saved image: words 0 and 1 are width - 1 and height - 1, then the pixel
// data (EGA: per row, four plane rows; Hercules: one row).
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

  // The default 8x8 text font and justification: recorded only.
  void SetTextStyle(int font, int direction, int size);
  void SetTextJustify(int horizontal, int vertical);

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

  // Bytes needed by GetImage for the rectangle (4 + data).
  unsigned ImageSize(int x1, int y1, int x2, int y2) const;
  void GetImage(int x1, int y1, int x2, int y2, ImageBuffer* buffer) const;
  void PutImage(int x, int y, const ImageBuffer* buffer);  // copy mode

  void SetActivePage(int page);
  void SetVisualPage(int page);
  int activePage() const { return activePage_; }
  int visualPage() const { return visualPage_; }
  void ClearDevice();

  std::array<uint8_t, 16> GetPalette() const { return video_.palette; }
  void SetPalette(int entry, int value);
  void SetAllPalette(const std::array<uint8_t, 16>& palette);

 private:
  void plot(int x, int y);  // viewport-relative, current colour, line/fill rules applied by callers
  void plotAbs(int x, int y, int colour);
  void thickPlot(int x, int y);
  void hspan(int x1, int x2, int y, bool patterned);
  void drawLinePattern(int x1, int y1, int x2, int y2);

  VideoMemory video_{Adapter::Ega};
  bool open_ = false;
  int result_ = grOk;
  int xAspect_ = 10000, yAspect_ = 10000;
  Viewport view_;
  int cpX_ = 0, cpY_ = 0;
  int colour_ = 15;
  int fillPattern_ = kSolidFill, fillColour_ = 15;
  int lineStyle_ = kSolidLine, lineThickness_ = 1;
  unsigned linePattern_ = 0xFFFF;
  int activePage_ = 0, visualPage_ = 0;
  Host* host_ = nullptr;
};

}  // namespace talmo
